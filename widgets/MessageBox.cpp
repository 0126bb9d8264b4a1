/*
 * Builds each message box on the stack, runs it modally with exec() and returns the button
 * pressed; the error box is this same box with a critical icon and only OK.
 */
#include "MessageBox.h"

#include <QCoreApplication>

namespace widgets {

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
    const QString& caption, const QString& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, int pixelSize)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    // At 0 or below the box keeps its inherited font; the box's font also reaches its buttons.
    if (pixelSize > 0) {
        QFont f = box.font();
        f.setPixelSize(pixelSize);
        box.setFont(f);
    }
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec() returns the pressed standard button's value as an int, so it is cast back here.
    return QMessageBox::StandardButton(box.exec());
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    ShowMessageBox(parent, QMessageBox::Critical, QCoreApplication::translate("widgets", "Erreur"),
        message, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace widgets
