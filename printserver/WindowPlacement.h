#pragma once

#include <QByteArray>
#include <QSize>

class QWidget;

namespace printserver {

// The main window's size when no geometry was saved: a share of the screen's available area, so
// that the preview is readable on a large screen, and never less than the window's designed
// 785 by 528 unless the screen itself is smaller.
QSize InitialWindowSize(const QSize& available);

// Puts the window back where `saved` (from QWidget::saveGeometry) says; false, leaving the window
// as it is, when nothing was saved or the bytes are not a usable geometry. A screen that has gone
// since is dealt with by Qt, which brings the window back onto a screen that is there.
bool RestoreWindowGeometry(QWidget& window, const QByteArray& saved);

} // namespace printserver
