#include "SingleInstance.h"

#include "MessageBox.h"
#include <QCoreApplication>

#include <QDir>
#include <QLockFile>
#include <QMessageBox>

namespace scoring {

QString InstanceLockPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("Scorvane.lock"));
}

bool ClaimDataFolder(QLockFile& lock, const QString& dataFolder, QWidget* parent)
{
    // Age alone never makes a lock stale: a match lasts hours. Only a holder that is gone does.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0) || lock.error() != QLockFile::LockFailedError)
        return true;
    ShowMessageBox(parent, QMessageBox::Warning,
        QCoreApplication::translate("scoring::SingleInstance", "Avertissement"),
        QCoreApplication::translate("scoring::SingleInstance",
            "Scorvane est déjà ouvert sur ce dossier de données :\r\n%1\r\n"
            "Utilisez la fenêtre déjà ouverte : un second Scorvane effacerait les "
            "séries de l'autre.")
            .arg(QDir::toNativeSeparators(dataFolder)));
    return false;
}

} // namespace scoring
