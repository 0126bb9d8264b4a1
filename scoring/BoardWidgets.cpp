/*
 * Draws the scoreboard's labels and boxes. BoardLabel paints its own text: a label that keeps its
 * size is abbreviated by fitted, and any other label shrinks its pixel size to the width. In both
 * cases, glyphs that overhang the aligned edge are pulled inside. FitNamesTogether picks one pixel
 * size for two names and marks both to keep it. ColorBox fills its rect and draws its frame wholly
 * inside it.
 */
#include "BoardWidgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace scoring {

namespace {

// Pixels a glyph hangs outside its advance, plus one for its antialiased edge.
int overhang(double bearing) { return bearing < 0 ? int(std::ceil(-bearing)) + 1 : 0; }

} // namespace

BoardLabel::BoardLabel(const QString& name, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QColor BoardLabel::textColor() const { return palette().color(QPalette::WindowText); }

void BoardLabel::setTextColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void BoardLabel::setPixelSize(int px)
{
    QFont f = font();
    // QFont accepts no pixel size below 1, so smaller values are raised to 1.
    f.setPixelSize(qMax(1, px));
    setFont(f);
}

void BoardLabel::setPixelSizeF(double px)
{
    // Pixel sizes are whole; a point size of the same number keeps the fraction on a 72 dpi
    // device, so round to the nearest pixel instead.
    setPixelSize(int(px + 0.5));
}

QString BoardLabel::fitted(const QString& text, const QFont& font, int width)
{
    const QFontMetricsF fm(font);
    // Text that fits is returned as is. Otherwise every word but the last becomes its initial and
    // a dot, and the result is elided at the right if it is still too wide. For example, "Jean
    // Paul Martin" becomes "J. P. Martin".
    if (fm.horizontalAdvance(text) <= width)
        return text;
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        words[i] = words[i].left(1) + u'.';
    const QString initials = words.join(u' ');
    return fm.elidedText(initials, Qt::ElideRight, width);
}

void FitNamesTogether(BoardLabel* name1, BoardLabel* name2, int fullPx)
{
    if (fullPx <= 0)
        return;
    // Each name that does not fit scales the size by room over width, and the smaller result wins.
    // For example, a 40 px name 300 wide in 240 px of room gives 32. The size never drops below
    // three quarters of fullPx (30 for 40).
    int px = fullPx;
    for (BoardLabel* l : { name1, name2 }) {
        QFont f = l->font();
        f.setPixelSize(fullPx);
        const double w = QFontMetricsF(f).horizontalAdvance(l->text());
        const int room = l->contentsRect().width() - 2;
        if (w > room && w > 0 && room > 0)
            px = qMin(px, int(fullPx * room / w));
    }
    px = qMax(px, fullPx * 3 / 4);
    for (BoardLabel* l : { name1, name2 }) {
        // Both names are marked to keep their size, so painting then abbreviates them instead of
        // shrinking them further.
        l->setKeepsSize(true);
        if (l->font().pixelSize() != px)
            l->setPixelSize(px);
    }
}

void BoardLabel::mousePressEvent(QMouseEvent* e)
{
    m_pressed = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void BoardLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs a left press and a left release inside the label; a release dragged outside
    // cancels it.
    const bool click
        = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        Q_EMIT clicked(this);
}

void BoardLabel::paintEvent(QPaintEvent* e)
{
    // Pixmaps and empty text are left to QLabel's own painting.
    if (!pixmap().isNull() || text().isEmpty()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    QFont f = font();
    const QRect area = contentsRect();
    QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(text());
    QString t = text();
    if (m_keepsSize) {
        t = fitted(t, f, area.width() - 2); // the ink kept inside, below, takes a pixel or two
    } else if (w > area.width() && w > 0 && f.pixelSize() > 0) {
        // The text shrinks in proportion to the room. For example, a 30 px font whose text is 400
        // wide in 300 px is drawn at 22 px. Only the painter's font changes, not the label's.
        f.setPixelSize(qMax(1, int(f.pixelSize() * area.width() / w)));
        p.setFont(f);
    }
    // Large glyphs such as "J" hang out of their advance; keep their ink inside the label so it
    // does not run into the frame of the player's box.
    QRect inked = area;
    const QFontMetricsF used(f);
    // fitted may elide the text away entirely, and then there is nothing to draw.
    if (t.isEmpty())
        return;
    // Only the edge the text is aligned to is inset, by the overhang of the first or last glyph.
    if (alignment() & Qt::AlignLeft)
        inked.setLeft(area.left() + overhang(used.leftBearing(t.front())));
    else if (alignment() & Qt::AlignRight)
        inked.setRight(area.right() - overhang(used.rightBearing(t.back())));
    p.setPen(textColor());
    p.drawText(inked, int(alignment()) | Qt::TextSingleLine, t);
}

ColorBox::ColorBox(const QString& name, QColor fill, int borderWidth, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
    , m_border(borderWidth)
{
    setObjectName(name);
}

void ColorBox::setFillColor(const QColor& c)
{
    m_fill = c;
    update();
}

void ColorBox::setBorderWidth(int w)
{
    m_border = w;
    update();
}

void ColorBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_fill);
    if (m_border > 0) {
        // The pen straddles the path, so the rectangle is inset by half the border width to keep
        // the whole frame inside the widget.
        const double half = m_border / 2.0;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, m_border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

} // namespace scoring
