#pragma once

// The boxes are shared with the scoring program (widgets/MessageBox.h).
#include "widgets/MessageBox.h"

namespace printserver {

using widgets::ShowErrorBox;
using widgets::ShowMessageBox;

// Texts that more than one window shows in its error box.
QString NoPrinterText(); // "Aucune imprimante n'est installée."
QString PrintNotStartedText(); // "L'impression n'a pas pu commencer."
QString OutOfMemoryText(); // the statistics or an export did not fit in memory

} // namespace printserver
