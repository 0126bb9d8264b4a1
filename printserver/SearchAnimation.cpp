/*
 * Draws a folder with a magnifying glass looping over it. A timer advances a frame counter modulo
 * FrameCount and repaints, and paintEvent derives the glass's position from that counter alone.
 * stop halts the timer and goes back to frame 0.
 */
#include "SearchAnimation.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace printserver {

SearchAnimation::SearchAnimation(QWidget* parent)
    : QWidget(parent)
{
    // 60 ms per frame: the 27 frames of a loop take 1.62 s.
    m_timer.setInterval(60);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % FrameCount;
        update();
    });
}

void SearchAnimation::start() { m_timer.start(); }

void SearchAnimation::stop()
{
    m_timer.stop();
    m_frame = 0;
    update();
}

bool SearchAnimation::isPlaying() const { return m_timer.isActive(); }

int SearchAnimation::frame() const { return m_frame; }

void SearchAnimation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 2 px so the pens stay inside the widget.
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);

    // The folder: a tab and a body, with a few sheets sticking out.
    const QRectF body(area.left() + area.width() * 0.08, area.top() + area.height() * 0.30,
        area.width() * 0.70, area.height() * 0.62);
    QPainterPath folder;
    folder.moveTo(body.left(), body.top());
    folder.lineTo(body.left(), body.top() - body.height() * 0.18);
    folder.lineTo(body.left() + body.width() * 0.35, body.top() - body.height() * 0.18);
    folder.lineTo(body.left() + body.width() * 0.42, body.top());
    folder.closeSubpath();
    folder.addRoundedRect(body, 3, 3);
    p.setPen(QPen(QColor(150, 110, 20), 1.2));
    p.setBrush(QColor(245, 205, 90));
    // simplified merges the tab and the body into one outline, with no line between them.
    p.drawPath(folder.simplified());
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    for (int i = 0; i < 3; ++i) {
        const qreal x = body.left() + body.width() * (0.15 + 0.22 * i);
        p.drawRect(QRectF(
            x, body.top() - body.height() * 0.10, body.width() * 0.18, body.height() * 0.35));
    }

    // The glass goes to and fro over the folder once per loop.
    const qreal t = qreal(m_frame) / FrameCount;
    // sweep is 0 at t = 0, 1 at t = 0.5 and 0 again at the end, so the glass crosses right and
    // comes back.
    const qreal sweep = 0.5 - 0.5 * std::cos(2 * M_PI * t);
    const qreal radius = area.height() * 0.22;
    // The centre goes from one radius in from the body's left edge to its right edge. The sine
    // lifts it in the first half of the loop: at t = 0.25 it is 15 % of the body's height above
    // the line at 45 %.
    const QPointF centre(body.left() + radius + sweep * (body.width() - radius),
        body.top() + body.height() * 0.45 - std::sin(2 * M_PI * t) * body.height() * 0.15);
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    // The handle runs diagonally down-right from 0.7 to 1.6 radii. It is drawn before the lens,
    // which covers its inner end.
    p.drawLine(
        centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.6, radius * 1.6));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(190, 225, 255, 170));
    p.drawEllipse(centre, radius, radius);
}

} // namespace printserver
