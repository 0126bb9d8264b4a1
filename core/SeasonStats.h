#pragma once

#include "SheetFormat.h"

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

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
// they first appear. Won, drawn and lost compare the two totals.
QList<PlayerSeason> ComputeSeason(const QList<SheetMatch>& matches);

} // namespace core
