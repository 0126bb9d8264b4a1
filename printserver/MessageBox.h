#pragma once

#include <QMessageBox>

namespace printserver {

// Every message box of the program is built here: plain text (names, paths and received text
// are never read as markup), named "MessageBox" so that a test can tell it from other dialogs.
// Returns the button pressed; the default button is left to Qt when none is given.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
    const QString& caption, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The error box: "Erreur", the message, OK.
void ShowErrorBox(QWidget* parent, const QString& message);

// Texts that more than one window shows in its error box.
QString NoPrinterText(); // "Aucune imprimante n'est installée."
QString PrintNotStartedText(); // "L'impression n'a pas pu commencer."
QString OutOfMemoryText(); // the statistics or an export did not fit in memory

} // namespace printserver
