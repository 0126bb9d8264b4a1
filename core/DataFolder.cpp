/*
 * Picks the data folder: `SCORVANE_DATA_DIR` if set, then %PUBLIC%/Documents on Windows, the
 * user's documents folder, and finally the home folder. It creates that folder and returns its
 * cleaned absolute path.
 */
#include "DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace core {

QString DataFolder()
{
    QString folder = qEnvironmentVariable("SCORVANE_DATA_DIR");
#ifdef Q_OS_WIN
    if (folder.isEmpty() && qEnvironmentVariableIsSet("PUBLIC"))
        folder = qEnvironmentVariable("PUBLIC") + QStringLiteral("/Documents");
#endif
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    return QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace core
