#pragma once

#include "core/SeasonStats.h"

#include <QDate>
#include <QList>
#include <QString>

class QPagedPaintDevice;

namespace printserver {

// What the table is of: the club's title (empty: none), the dates of the first and the last match
// counted as their sheets write them, and the day it was made.
struct StatsHeading
{
    QString title;
    QString firstDate, lastDate;
    QDate made;
};

// The season's table: one row per player in the order given, on as many A4 pages as the players
// need, with on each the heading, "page N / M" and the key to the column letters. Averages take
// the decimal separator of the regional settings.
class StatsReport
{
public:
    StatsReport(StatsHeading heading, QList<core::PlayerSeason> players);
    // The lines above the table and under it, as printed.
    QString periodLine() const;
    static QString keyLine();

    const QList<core::PlayerSeason>& players() const { return m_players; }
    bool render(QPagedPaintDevice& device) const; // false when the device cannot be painted on
    void exportPdf(const QString& path) const; // throws core::FileError

    // Best general average first, then more points, then the name.
    static QList<core::PlayerSeason> Ranked(QList<core::PlayerSeason> players);

private:
    StatsHeading m_heading;
    QList<core::PlayerSeason> m_players;
};

} // namespace printserver
