#include "MessageBox.h"

#include <QCoreApplication>

namespace printserver {

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
    const QString& caption, const QString& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    ShowMessageBox(parent, QMessageBox::Critical,
        QCoreApplication::translate("printserver", "Erreur"), message, QMessageBox::Ok,
        QMessageBox::Ok);
}

QString NoPrinterText()
{
    return QCoreApplication::translate("printserver", "Aucune imprimante n'est installée.");
}

QString PrintNotStartedText()
{
    return QCoreApplication::translate("printserver", "L'impression n'a pas pu commencer.");
}

QString OutOfMemoryText()
{
    return QCoreApplication::translate("printserver",
        "Mémoire insuffisante : les matchs chargés sont trop nombreux pour les statistiques ou "
        "l'export. Rien n'a été écrit.");
}

} // namespace printserver
