/*
 * Helpers that `main` runs before any application object exists. They decode `argv`, answer --help
 * and --version, strip Qt's own options, and reject bad arguments (exit code 2) or a missing
 * display (exit code 1). `RefuseBadArguments` parses with whatever options the parser holds, so -h
 * and --version are only known to it once `AnswerHelpOrVersion` has added them. `NoDisplayGuard`
 * puts its own message handler in place while the application object is made: non-fatal messages
 * are held and replayed when the guard ends, and a fatal one becomes a single line and exit code
 * 1. Each printing path first calls `AttachParentConsole`, so on Windows the text reaches the
 * starting console.
 */
#include "CommandLine.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace core {

namespace {

// Encodes in the local 8-bit encoding and flushes at once, so the text is out before a following
// `std::_Exit`, which does not flush stdio streams.
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

// `argv[0]` stays first, so callers that use `arguments.value(0)` get the program name as it was
// called.
QStringList ArgumentsFromMain(int argc, char** argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

std::optional<int> AnswerHelpOrVersion(QCommandLineParser& parser, const QStringList& arguments)
{
    parser.addHelpOption();
    parser.addVersionOption();
    // Qt's own options are still in the list and unknown to the parser: look for ours by name.
    const QStringList asked = arguments.mid(1);
    // Only whole-argument matches count: "--version=1" or "-hv" are not taken as requests here.
    const auto has = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (asked.contains(QLatin1String(name)))
                return true;
        return false;
    };
    // Help is tested before version, so "-v -h" prints the help text.
    if (has({ "-h", "--help", "-?", "--help-all" })) {
        AttachParentConsole();
        // Without an application object the parser cannot name the program: name it as called.
        QString text = parser.helpText();
        // For "./scorer --help", every "<executable_name>" in the usage text becomes "./scorer".
        text.replace(QLatin1String("<executable_name>"), arguments.value(0));
        print(stdout, text);
        return 0;
    }
    if (has({ "-v", "--version" })) {
        AttachParentConsole();
        print(stdout,
            QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion()
                + u'\n');
        return 0;
    }
    return std::nullopt;
}

// Example: {"prog", "-style", "fusion", "--reverse", "-style=x", "a.txt"} gives {"prog", "a.txt"}.
// After "--", everything is copied unchanged, including "--" itself.
QStringList WithoutToolkitOptions(const QStringList& arguments)
{
    // The options QGuiApplication, QApplication and the X11 platform take, with and without a
    // value; Qt accepts each with one dash or two.
    static const char* const withValue[] = { "platform", "platformpluginpath", "platformtheme",
        "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display",
        "geometry", "title", "name", "style", "stylesheet", "qmljsdebugger" };
    static const char* const alone[] = { "reverse", "widgetcount", "nograb", "dograb", "sync" };
    QStringList out;
    out.reserve(arguments.size());
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--")) { // what follows is file names
            out << arguments.mid(i);
            break;
        }
        // The program name is kept even if it begins with a dash, and anything not starting with
        // '-' is kept.
        if (i == 0 || !a.startsWith(u'-')) {
            out << a;
            continue;
        }
        QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype eq = name.indexOf(u'=');
        const bool inlineValue = eq >= 0;
        if (inlineValue)
            name.truncate(eq);
        const auto in = [&name](const auto& list) {
            for (const char* n : list)
                if (name == QLatin1String(n))
                    return true;
            return false;
        };
        // A valued option written as "-style fusion" also drops the next argument. When it is the
        // last argument, `i` runs past the end and the loop stops.
        if (in(withValue)) {
            if (!inlineValue)
                ++i; // its value
            continue;
        }
        // A flag given a value, such as "-reverse=1", is kept so that the parser reports it as
        // unknown.
        if (in(alone) && !inlineValue)
            continue;
        out << a;
    }
    return out;
}

// A negative `maxPositional` sets no limit. With `maxPositional` 1 and files "a b", the extra one
// reported is "b" (index 1). With 0, the message says the program takes no file.
std::optional<int> RefuseBadArguments(
    QCommandLineParser& parser, const QStringList& arguments, int maxPositional)
{
    QString error;
    if (!parser.parse(arguments)) {
        error = parser.errorText();
    } else if (maxPositional >= 0 && parser.positionalArguments().size() > maxPositional) {
        const QString extra = parser.positionalArguments().value(maxPositional);
        error = maxPositional == 0
            ? QCoreApplication::translate("core::CommandLine",
                "Argument inattendu : « %1 » (le programme ne prend aucun fichier).")
                  .arg(extra)
            : QCoreApplication::translate("core::CommandLine", "Argument en trop : « %1 ».")
                  .arg(extra);
    } else {
        return std::nullopt;
    }
    AttachParentConsole();
    QString help = parser.helpText();
    help.replace(QLatin1String("<executable_name>"), arguments.value(0));
    print(stderr, error + u'\n' + help);
    return 2;
}

// Only on Unix other than macOS. `QT_QPA_PLATFORM` is overridden by the last "-platform NAME" pair
// in the arguments. An empty platform is refused only when both DISPLAY and WAYLAND_DISPLAY are
// unset or empty, and "xcb" is refused when DISPLAY is. Any other name is let through.
std::optional<int> RefuseWithoutDisplay(const QStringList& arguments)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments.at(i) == QLatin1String("-platform")
            || arguments.at(i) == QLatin1String("--platform"))
            platform = arguments.at(i + 1);
    // The first of a list ("wayland;xcb") is tried first; only the display servers' platforms
    // need one.
    platform = platform.section(u';', 0, 0).section(u':', 0, 0).trimmed();
    // True when the variable is unset or empty, despite the names.
    const bool x11 = qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    bool missing = false;
    if (platform.isEmpty())
        missing = x11 && wayland;
    else if (platform == QLatin1String("xcb"))
        missing = x11;
    if (!missing)
        return std::nullopt;
    print(stderr,
        QCoreApplication::translate("core::CommandLine",
            "%1 : aucun écran (DISPLAY n'est pas défini) ; lancez-le dans une session graphique.")
                .arg(QCoreApplication::applicationName())
            + u'\n');
    return 1;
#else
    Q_UNUSED(arguments);
    return std::nullopt;
#endif
}

namespace {

// The handler in place before the guard; the destructor puts it back.
QtMessageHandler previousHandler = nullptr;

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString message;
};
// A function-local static, so the list exists when the first message arrives, whatever the order
// in which statics are set up.
std::vector<HeldMessage>& heldMessages()
{
    static std::vector<HeldMessage> held;
    return held;
}

// `std::_Exit` ends without destructors or atexit handlers, so the held messages are never shown
// in that case. The category is copied into a `QByteArray` so it outlives the call.
void noDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        // The platform plugin's lines say the same thing in several ways: one line instead.
        print(stderr,
            QCoreApplication::translate("core::CommandLine",
                "%1 : impossible d'ouvrir l'écran ; lancez-le dans une session graphique.")
                    .arg(QCoreApplication::applicationName())
                + u'\n');
        std::_Exit(1);
    }
    // Kept until the display is known to be there: then they are passed on as they came.
    heldMessages().push_back({ type, QByteArray(context.category), message });
}

} // namespace

NoDisplayGuard::NoDisplayGuard() { previousHandler = qInstallMessageHandler(noDisplayHandler); }

// The previous handler goes back first, so the replay reaches it and not the held list. The swap
// empties the shared list before the replay. Each replayed message has its category only, without
// file, line or function.
NoDisplayGuard::~NoDisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    std::vector<HeldMessage> held;
    held.swap(heldMessages());
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.message);
    }
}

void AttachParentConsole()
{
#ifdef Q_OS_WIN
    // Fails when there is no parent console, for example when started from the desktop. `stdout`
    // and `stderr` are then left as they were.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

} // namespace core
