#pragma once

#include <QString>

class QWidget;

namespace widgets {

// The program's "À propos" box (core::AboutText under the program's icon), named "AProposBox";
// returns once it is closed.
void ShowAboutBox(QWidget* parent, const QString& description);

} // namespace widgets
