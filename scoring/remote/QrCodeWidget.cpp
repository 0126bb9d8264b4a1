/*
 * Turns a text into a monochrome QImage with one pixel per module using libqrencode, and paints it
 * scaled by a whole factor, centred on white. setText re-encodes only when the text changes and
 * then requests a repaint, so paintEvent merely scales the stored image.
 */
#include "QrCodeWidget.h"

#include <QPainter>
#include <qrencode.h>

namespace scoring {

QrCodeWidget::QrCodeWidget(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(120, 120);
}

QImage QrCodeWidget::encode(const QString& text)
{
    if (text.isEmpty())
        return QImage();
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits; medium error correction,
    // 8-bit data. A null result gives a null image.
    QRcode* code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return QImage();
    // Example: a 25-module code gives a 33-pixel square.
    const int side = code->width + 2 * QuietZone;
    QImage image(side, side, QImage::Format_Mono);
    // Index 0 is white, so the fill leaves the quiet zone and light modules white.
    image.fill(0);
    image.setColorCount(2);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1) // the lowest bit: a dark module
                image.setPixel(x + QuietZone, y + QuietZone, 1);
    QRcode_free(code);
    return image;
}

void QrCodeWidget::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_modules = encode(text);
    update();
}

QSize QrCodeWidget::sizeHint() const { return QSize(200, 200); }

void QrCodeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_modules.isNull())
        return;
    // Example: a 200x200 widget and a 33-pixel image give scale 6, side 198 and a one-pixel
    // margin; a widget smaller than the image still draws at scale 1.
    const int scale = qMax(1, qMin(width(), height()) / m_modules.width());
    const int side = scale * m_modules.width();
    const QRect target((width() - side) / 2, (height() - side) / 2, side, side);
    // Whole pixels per module, no smoothing: sharp edges for the camera.
    p.drawImage(target, m_modules);
}

} // namespace scoring
