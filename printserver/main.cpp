#include "printserver/BatchPdf.h"
#include "printserver/MainPrn.h"

#include <QApplication>

int main(int argc, char** argv)
{
    printserver::PrepareBatch(argc, argv);
    QApplication app(argc, argv);
    if (const auto rc = printserver::RunBatch(QApplication::arguments()))
        return *rc;
    printserver::TMainFrm w;
    w.show();
    return app.exec();
}
