#include "CommandLine.h"

#include <QCoreApplication>

#include <cstdio>
#include <initializer_list>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace core {

namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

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
    const auto has = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (asked.contains(QLatin1String(name)))
                return true;
        return false;
    };
    if (has({ "-h", "--help", "-?", "--help-all" })) {
        AttachParentConsole();
        // Without an application object the parser cannot name the program: name it as called.
        QString text = parser.helpText();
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

std::optional<int> RefuseBadArguments(QCommandLineParser& parser, const QStringList& arguments)
{
    if (parser.parse(arguments))
        return std::nullopt;
    AttachParentConsole();
    print(stderr, parser.errorText() + u'\n' + parser.helpText());
    return 2;
}

void AttachParentConsole()
{
#ifdef Q_OS_WIN
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

} // namespace core
