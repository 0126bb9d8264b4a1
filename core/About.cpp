#include "About.h"

#include <QCoreApplication>

namespace core {

QString AboutText(const QString& description)
{
    // One arg() call: a description holding "%2" stays as written.
    return QCoreApplication::translate(
        "core::About", "%1 version %2\n%3\n\nLicence : GPL-3.0-or-later\nQt %4")
        .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
            description, QString::fromLatin1(qVersion()));
}

QString AboutTitle()
{
    return QCoreApplication::translate("core::About", "À propos de %1")
        .arg(QCoreApplication::applicationName());
}

} // namespace core
