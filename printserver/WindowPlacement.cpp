#include "WindowPlacement.h"

#include <QWidget>
#include <algorithm>

namespace printserver {

namespace {

constexpr QSize DesignedSize(785, 528);
constexpr qreal ScreenShare = 0.8;
constexpr int SmallestSide = 100;

} // namespace

QSize InitialWindowSize(const QSize& available)
{
    const auto side = [](int screen, int designed) {
        if (screen <= 0)
            return designed; // no screen known: the designed size
        return std::min(screen, std::max(designed, int(screen * ScreenShare)));
    };
    return QSize(side(available.width(), DesignedSize.width()),
        side(available.height(), DesignedSize.height()));
}

bool RestoreWindowGeometry(QWidget& window, const QByteArray& saved)
{
    if (saved.isEmpty())
        return false;
    // Qt takes bytes cut short for a geometry of their own (a window of a pixel): a window that
    // comes out smaller than any the user could have left is put back as it was.
    const QSize before = window.size();
    const bool moved = window.testAttribute(Qt::WA_Moved);
    const Qt::WindowStates states = window.windowState();
    if (window.restoreGeometry(saved) && window.width() >= SmallestSide
        && window.height() >= SmallestSide)
        return true;
    window.setWindowState(states);
    window.resize(before);
    window.setAttribute(Qt::WA_Moved, moved); // the window manager places it, as before
    return false;
}

} // namespace printserver
