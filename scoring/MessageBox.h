#pragma once

// The boxes are shared with the print server (widgets/MessageBox.h).
#include "widgets/MessageBox.h"

namespace scoring {
using widgets::ShowErrorBox;
using widgets::ShowMessageBox;
} // namespace scoring
