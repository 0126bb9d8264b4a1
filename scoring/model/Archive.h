#pragma once

#include "MatchRules.h"
#include "core/InningsTable.h"
#include "core/MatchRulesItem.h"

#include <QDateTime>
#include <QString>

namespace scoring {

// The archive FeuilleMatch.txt, to which every finished sheet is appended.
class Archive
{
public:
    // Past this many lines the scorer is asked to copy the archive away.
    static constexpr int WarnAbove = 2000;

    struct Result
    {
        bool written = false; // false: the table had no row, no file was touched
        int lineCount = 0; // lines of the archive as read, plus those appended
        QString warning; // the long-archive warning to show, empty when none
    };

    // Appends the sheet's bytes to the archive in the encoding it was found in, leaving the older
    // sheets' bytes as they were, and replaces the file atomically. Throws core::FileError; the
    // table is left on its last row in every case.
    static Result appendSheet(const QString& archivePath, const QString& name1,
        const QString& name2, const QString& dateTimeText, core::InningsTable& table,
        const std::optional<core::MatchRulesItem>& rules = std::nullopt);

    static QString warningText(const QString& archivePath, int lineCount);
};

// The date and time of a sheet's header line, with the date and time separators of the
// machine's regional settings ("/" and ":" when they have none).
QString SheetDateTimeText(const QDateTime& t);

// The rules written on the sheets the scorer archives, sends and prints: none when nothing is set,
// so such a sheet is the same bytes as ever.
std::optional<core::MatchRulesItem> SheetRules(const MatchSettings& settings);

} // namespace scoring
