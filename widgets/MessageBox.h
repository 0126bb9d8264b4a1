#pragma once

#include <QMessageBox>

namespace widgets {

// Every message box of both programs is built here: plain text (names, paths and received text
// are never read as markup), named "MessageBox" so that a test can tell it from other dialogs.
// Returns the button pressed; the default button is left to Qt when none is given. A pixel size
// above 0 sets the size of the box's text and buttons.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
    const QString& caption, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton, int pixelSize = 0);

// The error box: "Erreur", the message, OK.
void ShowErrorBox(QWidget* parent, const QString& message);

} // namespace widgets
