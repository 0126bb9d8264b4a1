#include "scoring/FeuilleMain2.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    scoring::TMainFrm w;
    w.showMaximized();
    return app.exec();
}
