#pragma once

#include <QLoggingCategory>

// What the programs log, by subject. Only warnings show by default (a refused connection, a failed
// write, a damaged file put aside); switch on the rest with QT_LOGGING_RULES, for example
//   QT_LOGGING_RULES="scorvane.*.debug=true" Scorvane
namespace core {
Q_DECLARE_LOGGING_CATEGORY(lcFiles) // scorvane.files: sheets, archive, settings written and read
Q_DECLARE_LOGGING_CATEGORY(lcNet) // scorvane.net: sending, receiving, connections
Q_DECLARE_LOGGING_CATEGORY(lcKeys) // scorvane.keys: key presses and what they did
} // namespace core
