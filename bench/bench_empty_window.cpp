// The anchor of bench_coldstart: an empty Qt Widgets window, shown, then quit once painted
// (SCORVANE_QUIT_WHEN_SHOWN). Links Qt Widgets only.
#include "core/QuitWhenShown.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(785, 528);
    core::QuitWhenShown::install(&window);
    window.show();
    return app.exec();
}
