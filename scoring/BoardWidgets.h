#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace scoring {

// A label of the scoreboard: clickable, plain text, with a tag, and drawn smaller than its font
// when the text would not fit, so that a long name or a big number is never clipped.
class BoardLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoardLabel)
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

public:
    explicit BoardLabel(const QString& name, QWidget* parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    QColor textColor() const;
    void setTextColor(const QColor& c);
    void setPixelSize(int px);
    void setPixelSizeF(double px);
    // A name keeps its size: when it does not fit, the first names become initials ("É.
    // Vandenbroucke"), and what still does not fit ends in "…". Other labels shrink to fit.
    void setKeepsSize(bool keep) { m_keepsSize = keep; }
    // The text as drawn in a width at the given pixel size, by the rule above.
    static QString fitted(const QString& text, const QFont& font, int width);

Q_SIGNALS:
    void clicked(QObject* sender);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int m_tag = 0;
    bool m_pressed = false;
    bool m_keepsSize = false;
};

// The two players' names at one size: the longer one may shrink the pair to three quarters of
// fullPx; past that both keep that size and a name that still does not fit is abbreviated, so
// that neither is ever drawn smaller than the other (both are read from across the room).
void FitNamesTogether(BoardLabel* name1, BoardLabel* name2, int fullPx);

// A filled box with an optional black frame: the players' boxes, the current-run box, the
// scoreboard's background and the key test box.
class ColorBox final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColorBox)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)

public:
    ColorBox(const QString& name, QColor fill, int borderWidth, QWidget* parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor& c);
    int borderWidth() const { return m_border; }
    void setBorderWidth(int w);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_fill;
    int m_border;
};

} // namespace scoring
