#include "PrnInstance.h"

#include "MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

namespace printserver {

QString PrnInstanceLockPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("ScorvanePrn.lock"));
}

bool ClaimPrnDataFolder(QLockFile& lock, const QString& dataFolder, QWidget* parent)
{
    // Age alone never makes a lock stale: the print server stays open for a whole season's
    // evening. Only a holder that is gone does.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0) || lock.error() != QLockFile::LockFailedError)
        return true;
    ShowMessageBox(parent, QMessageBox::Warning,
        QCoreApplication::translate("printserver::PrnInstance", "Avertissement"),
        QCoreApplication::translate("printserver::PrnInstance",
            "ScorvanePrn est déjà ouvert sur ce dossier de données :\r\n%1\r\n"
            "Utilisez la fenêtre déjà ouverte : un second ScorvanePrn effacerait les "
            "réglages de l'autre.")
            .arg(QDir::toNativeSeparators(dataFolder)));
    return false;
}

} // namespace printserver
