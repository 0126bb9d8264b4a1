/*
 * Writes the sheet to tmp.txt in the given folder and starts the print program detached, with an
 * optional --lang pair placed before the path. Two function-local statics hold the program
 * override and the language. The static setters write them, and each hand-off reads them, so a
 * change applies from the next hand-off on.
 */
#include "PrintHandOff.h"

#include "core/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace scoring {

namespace {

QString& programOverride()
{
    static QString program;
    return program;
}

QString& language()
{
    static QString code;
    return code;
}

} // namespace

QString PrintHandOff::tmpPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("tmp.txt"));
}

QString PrintHandOff::program()
{
    // A non-empty override replaces the program found next to the executable.
    if (!programOverride().isEmpty())
        return programOverride();
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("ScorvanePrn.exe");
#else
    const QString name = QStringLiteral("ScorvanePrn");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void PrintHandOff::handOff(const core::SheetLines& lines, const QString& folder)
{
    const QString path = tmpPath(folder);
    // If writing throws, the exception leaves before any process is started.
    core::SaveLinesToFile(lines, path);
    // The path travels as one argument, never through a shell: blanks and quotes arrive whole.
    QStringList arguments;
    if (!language().isEmpty())
        arguments << QStringLiteral("--lang") << language();
    arguments << QDir::toNativeSeparators(path);
    // startDetached does not wait, so the only failure caught here is the program not starting,
    // not how it ends.
    if (!QProcess::startDetached(program(), arguments))
        throw core::FileError(
            QCoreApplication::translate("scoring", "Impossible de lancer le programme \"%1\".")
                .arg(QDir::toNativeSeparators(program())));
}

void PrintHandOff::setLanguage(const QString& code) { language() = code; }

void PrintHandOff::setProgramForTests(const QString& program) { programOverride() = program; }

} // namespace scoring
