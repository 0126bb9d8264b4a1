/*
 * Appends a scored sheet to an archive file of lines, and warns when the archive grows past a
 * limit. It also formats a sheet's date and time with the separators of the system locale's short
 * formats. appendSheet reads the archive's lines, adds the sheet's header and innings lines, and
 * writes everything back. However it returns, the table is left on its last row.
 */
#include "Archive.h"

#include "core/SheetFormat.h"
#include "core/SheetIndex.h"

#include <climits>

#include <QFileInfo>
#include <QLocale>

namespace scoring {

namespace {

// Puts the table back on its last row when archiving ends, however it ends.
struct LastRowOnExit
{
    core::InningsTable& table;
    ~LastRowOnExit() { table.last(); }
};

// Returns the first punctuation character of a locale format pattern, or fallback if there is
// none. The apostrophe is skipped because it quotes literal text in the pattern; for example,
// "dd.MM.yyyy" gives '.'.
QChar separatorOf(const QString& format, QChar fallback)
{
    for (const QChar c : format) {
        if (c.isPunct() && c != QLatin1Char('\''))
            return c;
    }
    return fallback;
}

} // namespace

Archive::Result Archive::appendSheet(const QString& archivePath, const QString& name1,
    const QString& name2, const QString& dateTimeText, core::InningsTable& table)
{
    LastRowOnExit lastRow { table };
    Result result;
    // An empty table leaves the archive untouched and returns the default result, with no warning.
    if (table.rowCount() == 0)
        return result;

    // The warning counts the archive's lines as read plus the sheet's header and innings lines;
    // the count needs no list of them.
    const qsizetype before
        = QFileInfo::exists(archivePath) ? core::SheetIndex::open(archivePath).lineCount() : 0;

    // A missing archive starts from no lines, so the first sheet creates the file.
    core::SheetLines lines;
    if (QFileInfo::exists(archivePath))
        lines = core::LoadLinesFromFile(archivePath);
    core::SheetToLines(lines, name1, name2, dateTimeText, table);
    core::SaveLinesToFile(lines, archivePath);

    result.written = true;
    // The count is the lines already there, plus one header line, plus one line per innings row,
    // clamped to int. For example, 40 archived lines and 12 rows give 53.
    result.lineCount = int(qMin<qsizetype>(before + 1 + table.rowCount(), INT_MAX));
    if (result.lineCount > WarnAbove)
        result.warning = warningText(archivePath, result.lineCount);
    return result;
}

QString Archive::warningText(const QString& archivePath, int lineCount)
{
    return QStringLiteral("Le fichier historique :\r\n") + archivePath
        + QStringLiteral("\r\ncontient ") + QString::number(lineCount)
        + QStringLiteral(
            " lignes\r\naprès la compétition en cours faites en une copie et supprimez le de "
            "l'emplacement actuel");
}

QString SheetDateTimeText(const QDateTime& t)
{
    const QLocale locale = QLocale::system();
    return core::FormatSheetDateTime(t,
        separatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/')),
        separatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':')));
}

} // namespace scoring
