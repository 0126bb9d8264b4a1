#pragma once

#include <QString>

class QLockFile;
class QWidget;

namespace printserver {

// One running ScorvanePrn per data folder: the last one closed would overwrite the other's
// settings, and both would take the same received sheets from the inbox. Scorvane has a lock of
// its own: the two programs share the folder as they always have.
QString PrnInstanceLockPath(const QString& dataFolder);

// Takes the lock. When another running ScorvanePrn holds it, says so in a message box and returns
// false: the caller then exits with 1 without writing anything. A folder where no lock can be
// made (read only) does not stop the start; a lock left by a program that is gone is taken over.
bool ClaimPrnDataFolder(QLockFile& lock, const QString& dataFolder, QWidget* parent = nullptr);

} // namespace printserver
