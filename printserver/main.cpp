#include "printserver/MainPrn.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    printserver::TMainFrm w;
    w.show();
    return app.exec();
}
