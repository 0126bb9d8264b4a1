#pragma once

#include <QString>

namespace core {

// The text of a program's "À propos" box: its name and version (the project's), what it is, the
// licence and the version of Qt it runs on. Plain text.
QString AboutText(const QString& description);

// The box's caption: "À propos de <program>".
QString AboutTitle();

} // namespace core
