// The anchor of bench_coldstart: an empty Qt Widgets window, shown, then quit once painted
// (SCORVANE_QUIT_WHEN_SHOWN). Links Qt Widgets only. With --text the window shows one line of
// text, the least any window that draws text does.
#include "core/QuitWhenShown.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(785, 528);
    if (argc > 1 && QByteArray(argv[1]) == "--text")
        (new QLabel(QStringLiteral("Joueur 1"), &window))->move(20, 20);
    core::QuitWhenShown::install(&window);
    window.show();
    return app.exec();
}
