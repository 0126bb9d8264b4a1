#pragma once

#include <QString>

class QLockFile;
class QWidget;

namespace scoring {

// One running Scorvane per data folder: two of them would overwrite each other's sheet.
//
// The lock file of the data folder; QLockFile removes a lock whose program is gone (killed,
// crashed), so only a running Scorvane blocks a start.
QString InstanceLockPath(const QString& dataFolder);

// Takes the lock. When another running Scorvane holds it, says so in a message box and returns
// false: the caller then exits without writing anything. A folder where no lock can be made (read
// only) does not stop the start: the sheet's own saves report the problem.
bool ClaimDataFolder(QLockFile& lock, const QString& dataFolder, QWidget* parent = nullptr);

} // namespace scoring
