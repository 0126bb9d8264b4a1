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

// The arguments without the toolkit's own options (-platform NAME, -style NAME, -reverse, ...),
// which the application object takes out later: what is left is ours to check before it exists.
QStringList WithoutToolkitOptions(const QStringList& arguments);

// Qt's own options taken out (WithoutToolkitOptions, or the application object's arguments): an
// unknown option, a missing value or more than maxPositional file arguments print the error and
// the usage on the error output and return 2. Returns nothing when the arguments are good.
std::optional<int> RefuseBadArguments(
    QCommandLineParser& parser, const QStringList& arguments, int maxPositional = -1);

// A window needs a display: when the platform the toolkit would load needs a display server and
// the environment names none, prints one line on the error output and returns 1. Nothing when a
// display is named or the platform needs none (offscreen, a frame buffer).
std::optional<int> RefuseWithoutDisplay(const QStringList& arguments);

// Held while the application object is made: when the toolkit still cannot open the display (a
// display named but not there), its fatal error becomes one line on the error output and exit
// code 1 instead of an abort.
class NoDisplayGuard
{
public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

// A Windows GUI program has no console of its own: in a batch form, write to the console of the
// command prompt that started it. Does nothing elsewhere.
void AttachParentConsole();

} // namespace core
