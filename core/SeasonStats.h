#pragma once

#include "SheetFormat.h"
#include "SheetIndex.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace core {

// A run counts when it is a whole number of 0 or more, as on the printed report: an empty,
// non-numeric, negative or out-of-range run is an inning not played.
std::optional<qint32> RunValue(const QString& run);

// One player's side of one match.
struct MatchSide
{
    qint64 points = 0;
    qint64 innings = 0;
    std::optional<qint32> bestRun;
};

struct MatchSummary
{
    MatchSide side1, side2;
    // No inning played by either player: a sheet that was started and left.
    bool played() const { return side1.innings > 0 || side2.innings > 0; }
};

MatchSummary SummarizeMatch(const SheetMatch& match);
// The same from the runs as numbers, -1 for a run that does not count.
MatchSummary SummarizeRuns(const SheetIndex::RunNumbers& runs);

// The runs of a match as numbers, as SheetIndex::runNumbers gives them.
SheetIndex::RunNumbers RunNumbersOf(const SheetMatch& match);

// How many innings the report and the per-inning export show, by one rule: runs are paired by
// position, and an inning that only one player has at the end of the lists is no row (the empty
// inning a sheet ends with after player 2's run among them).
qsizetype InningsShown(const SheetIndex::RunNumbers& runs);

// Who won the match, by the rules its sheet carries (totals alone without them).
MatchOutcome OutcomeOf(const SheetMatch& header, const MatchSummary& summary);

// The date of a sheet's header ("dd/mm/yyyy hh:mm", whatever the separators; a year written first
// is read as year, month, day) as a number that sorts; -1 without day, month and year.
qint64 SheetDateKey(QStringView text);

// Every match of a source in order, its header (no runs) with its runs as numbers.
using MatchVisitor = std::function<void(const SheetMatch& header, const SheetIndex::RunNumbers&)>;
void ForEachMatch(const SheetIndex& index, const MatchVisitor& visit);
void ForEachMatch(const QList<SheetMatch>& matches, const MatchVisitor& visit);

// Lets each match through once: the same date, names, rules and runs seen again is a duplicate
// (an archive sent twice, a file opened twice). Keyed on a 128-bit digest of the match, so that a
// season of millions of matches is checked without keeping any of their texts.
class UniqueMatchFilter
{
public:
    bool firstTime(const SheetMatch& header, const SheetIndex::RunNumbers& runs);

private:
    struct Key
    {
        quint64 a, b;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const { return std::size_t(k.a); }
    };
    std::unordered_set<Key, KeyHash> m_seen;
};

// The key under which a player's matches are gathered: letters without their accents, in one case,
// blanks collapsed, so "Léo Dupré", "LEO DUPRE" and " leo  dupre" are one player.
QString PlayerKey(const QString& name);

// A player's season over every match where he played (in either seat).
struct PlayerSeason
{
    QString name; // as first seen
    int matches = 0, won = 0, drawn = 0, lost = 0;
    qint64 points = 0, innings = 0;
    std::optional<qint32> bestRun;
    // The best match average, kept as its fraction so that comparisons are exact.
    qint64 bestMatchPoints = 0, bestMatchInnings = 0;

    QString average(QChar decimalSeparator) const; // "0.000" without innings
    QString bestMatchAverage(QChar decimalSeparator) const; // likewise
};

// points1/innings1 > points2/innings2, exactly (no rounding, no overflow); no innings ranks lowest.
bool AverageAbove(qint64 points1, qint64 innings1, qint64 points2, qint64 innings2);

// Matches with the same date, names and runs once, in their first order.
QList<SheetMatch> UniqueMatches(const QList<SheetMatch>& matches);

// Every player of `matches` (duplicates counted once, unplayed sheets left out), in the order
// they first appear. Won, drawn and lost follow the rules each sheet carries, else the totals; a
// match its rules had not ended counts in none of the three.
QList<PlayerSeason> ComputeSeason(const QList<SheetMatch>& matches);

// The same, one match at a time, for sources too large to hold as texts. Duplicates must already
// be left out (UniqueMatchFilter).
class SeasonBuilder
{
public:
    void add(const SheetMatch& header, const SheetIndex::RunNumbers& runs);
    const QList<PlayerSeason>& players() const { return m_players; }
    // The date texts of the earliest and the latest match played, empty when none has a date.
    QString firstDate() const { return m_first.text; }
    QString lastDate() const { return m_last.text; }

private:
    PlayerSeason& playerFor(const QString& name);

    QList<PlayerSeason> m_players;
    QHash<QString, qsizetype> m_index; // by PlayerKey
    // A season names the same few players thousands of times: each spelling is folded once.
    QHash<QString, qsizetype> m_bySpelling;
    struct Dated
    {
        qint64 key = -1;
        QString text;
    };
    Dated m_first, m_last;
};

} // namespace core
