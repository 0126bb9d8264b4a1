/*
 * Supplies the translated error-box texts shared by several print-server windows; each is looked
 * up under the "printserver" context, so a loaded translation replaces the French.
 */
#include "MessageBox.h"

#include <QCoreApplication>

namespace printserver {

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
