#pragma once

#include <QStringList>

namespace league {

// The secretary's command line (init, club add, import, export, serve, ...): parses the
// arguments as the program received them, runs the command and returns the exit code. Every
// command ends with one line: its result on the standard output, or the reason it failed on the
// error output with a non-zero code. A QCoreApplication must exist; serve runs its event loop.
int RunLeagueCommand(const QStringList& arguments);

} // namespace league
