#pragma once

#include "InningsTable.h"
#include "MatchRulesItem.h"
#include "TextCodec.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace core {

// Sheet lines with the encoding they were read in, which writing them back keeps.
struct SheetLines
{
    QStringList lines;
    TextEncoding encoding = TextEncoding::Unset;
};

// One match found in sheet lines; runs stay text.
struct SheetMatch
{
    QString MatchDate, Player1Name, Player2Name;
    QStringList Runs1, Runs2;
    // From the header line's last item, when it has more than three and that one is rules.
    std::optional<MatchRulesItem> Rules {};
    friend bool operator==(const SheetMatch&, const SheetMatch&) = default;
};

// "dd/mm/yyyy hh:nn" with the given separators.
QString FormatSheetDateTime(
    const QDateTime& t, QChar dateSep = QLatin1Char('/'), QChar timeSep = QLatin1Char(':'));

// Appends the header line and one line per inning; leaves the table on its last row. A NUL, TAB,
// CR or LF in a name is written as a blank.
void SheetToLines(SheetLines& lines, const QString& name1, const QString& name2,
    const QString& dateTimeText, InningsTable& table);
// The same, with the match rules as a fourth item of the header line when they are given and
// set (a decisive rule or a discipline): a sheet without rules is the same bytes as above.
void SheetToLines(SheetLines& lines, const QString& name1, const QString& name2,
    const QString& dateTimeText, InningsTable& table, const std::optional<MatchRulesItem>& rules);

void SaveLinesToFile(const SheetLines& lines, const QString& path); // throws core::FileError
SheetLines LoadLinesFromFile(const QString& path); // throws core::FileError

// Appends the lines to a sheet file in the file's own encoding (a new or empty file: Ansi), after
// its bytes, which stay exactly as they were (but a NUL, which would hide all that follows it,
// becomes a blank), and replaces the file atomically. Returns how many
// lines the file now reads as. Throws core::FileError with the messages of the two above.
qsizetype AppendLinesToFile(const QStringList& lines, const QString& path);
QList<SheetMatch> ParseSheetLines(const QStringList& lines);

} // namespace core
