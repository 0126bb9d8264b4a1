#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace core {

// The rules a match was played under, as they travel with its sheet: one more item at the end of
// the header line, written only when rules are set. Readers that take three items ignore it.
//
//   regles=D1/D2/R/E/DISCIPLINE
//
// D1 and D2 the points each player had to reach, R the innings limit (0: none for each), E 1 when
// player 2 gets the equalising inning and 0 when he does not, DISCIPLINE the rest of the item, free
// text (possibly empty). For example "regles=30/20/50/1/Libre".
struct MatchRulesItem
{
    QString Discipline; // a TAB, CR, LF or NUL in it is written as a blank
    qint32 Distance1 = 0, Distance2 = 0; // 0: none; two different ones are a handicap
    qint32 MaxInnings = 0; // 0: no limit
    bool Equalising = true;

    // Whether a match under these rules can end by itself (the discipline alone cannot end it).
    bool decides() const { return Distance1 > 0 || Distance2 > 0 || MaxInnings > 0; }
    friend bool operator==(const MatchRulesItem&, const MatchRulesItem&) = default;
};

QString FormatMatchRulesItem(const MatchRulesItem& rules);
// Anything that is not exactly one such item (a date, a name cut by a TAB, a number out of range)
// is no rules.
std::optional<MatchRulesItem> ParseMatchRulesItem(QStringView item);

enum class MatchOutcome { Undecided, Player1, Player2, Draw };

// Who won, from the totals and the innings each player played. With rules, as the scoreboard
// decides: a distance reached (after the equalising inning), else the innings limit run out (with a
// handicap, each total's share of its distance); a match the rules have not ended is undecided.
// Without rules the higher total wins and equal totals are a draw, as sheets always read.
MatchOutcome DecideMatch(const std::optional<MatchRulesItem>& rules, qint64 total1, qint64 innings1,
    qint64 total2, qint64 innings2);

} // namespace core
