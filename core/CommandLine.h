#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace core {

// The arguments as `main` received them, decoded, before any application object exists: --help and
// --version must answer on a machine without a display, and a renamed executable still finds its
// file argument.
QStringList ArgumentsFromMain(int argc, char** argv);

// Before the application object exists, so that they answer without a display: adds --help and
// --version to `parser` and, when `arguments` ask for one of them, prints it on the standard output
// and returns 0. Returns nothing otherwise.
std::optional<int> AnswerHelpOrVersion(QCommandLineParser& parser, const QStringList& arguments);

// After the application object has taken Qt's own options (-platform, -style, ...) out of the
// arguments: an unknown option or a missing value prints the error and the usage on the error
// output and returns 2. Returns nothing when the arguments are good.
std::optional<int> RefuseBadArguments(QCommandLineParser& parser, const QStringList& arguments);

// A Windows GUI program has no console of its own: in a batch form, write to the console of the
// command prompt that started it. Does nothing elsewhere.
void AttachParentConsole();

} // namespace core
