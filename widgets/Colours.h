#pragma once

#include <QColor>

namespace widgets {

// The colours of the scoreboard, the same on the scorer's window and the spectator screen.
inline const QColor BoardBackground = QColor::fromRgba(0xFF23221D);
inline const QColor BoardText = QColor::fromRgba(0xFFF0FFFF); // azure, on the background
inline const QColor PlayerColours[2]
    = { QColor::fromRgba(0xFFF4EDED), QColor::fromRgba(0xFFE5E54F) };
inline const QColor ShotClockWarning = QColor::fromRgba(0xFFFF5A36);

} // namespace widgets
