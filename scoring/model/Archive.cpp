/*
 * Appends a finished sheet to the archive file and builds the date text and rules that sheets
 * carry. appendSheet renders the table into lines through core::SheetToLines, appends them to the
 * file and reports the archive's resulting line count, with a warning once it passes WarnAbove. A
 * guard object puts the table on its last row on every way out, including the early return for an
 * empty table and an exception thrown while writing.
 */
#include "Archive.h"

#include "core/SheetFormat.h"

#include <QCoreApplication>
#include <QLocale>
#include <limits>

namespace scoring {

namespace {

// Puts the table back on its last row when archiving ends, however it ends.
struct LastRowOnExit
{
    core::InningsTable& table;
    ~LastRowOnExit() { table.last(); }
};

// Takes the first punctuation character of a format, skipping the apostrophe that quotes literal
// text in Qt formats: "dd/MM/yyyy" gives '/', "HH:mm" gives ':', and a format without punctuation
// gives the fallback.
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
    const QString& name2, const QString& dateTimeText, core::InningsTable& table,
    const std::optional<core::MatchRulesItem>& rules)
{
    LastRowOnExit lastRow { table };
    Result result;
    if (table.rowCount() == 0)
        return result;

    core::SheetLines sheet;
    core::SheetToLines(sheet, name1, name2, dateTimeText, table, rules);
    const qsizetype lineCount = core::AppendLinesToFile(sheet.lines, archivePath);

    result.written = true;
    // The count is a qsizetype, so it is capped at the largest int before narrowing.
    result.lineCount = int(qMin<qsizetype>(lineCount, std::numeric_limits<int>::max()));
    if (result.lineCount > WarnAbove)
        result.warning = warningText(archivePath, result.lineCount);
    return result;
}

QString Archive::warningText(const QString& archivePath, int lineCount)
{
    return QCoreApplication::translate("scoring::Archive",
        "Le fichier historique :\r\n%1\r\ncontient %2 lignes\r\naprès la compétition en cours "
        "faites en une copie et supprimez le de l'emplacement actuel")
        .arg(archivePath, QString::number(lineCount));
}

QString SheetDateTimeText(const QDateTime& t)
{
    const QLocale locale = QLocale::system();
    return core::FormatSheetDateTime(t,
        separatorOf(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/')),
        separatorOf(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':')));
}

std::optional<core::MatchRulesItem> SheetRules(const MatchSettings& settings)
{
    // No rules only when the settings are inactive and no discipline is named; either one alone
    // yields an item.
    if (!settings.active() && settings.Discipline.isEmpty())
        return std::nullopt;
    return core::MatchRulesItem { settings.Discipline, settings.Distance1, settings.Distance2,
        settings.MaxReprises, settings.Egalisation };
}

} // namespace scoring
