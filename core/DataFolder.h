#pragma once

#include <QString>

namespace core {

// The shared documents folder where both programs keep their files: SCORVANE_DATA_DIR when set,
// else the public documents folder on Windows, else the user's documents folder. Created when
// missing.
QString DataFolder();

} // namespace core
