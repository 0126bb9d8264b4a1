#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace scoring {

// Paints a QR code of a text (the remote's address), black on white with its quiet zone, as
// large as the widget allows in whole pixels per module so that a phone's camera reads it.
class QrCodeWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QrCodeWidget)

public:
    explicit QrCodeWidget(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return m_text; }
    // One pixel per module, quiet zone included; a null image when the text is empty or too long.
    const QImage& modules() const { return m_modules; }

    static QImage encode(const QString& text);
    static constexpr int QuietZone = 4; // modules of white around the code

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QImage m_modules;
};

} // namespace scoring
