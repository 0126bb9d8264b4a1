#pragma once

#include "core/SeasonStats.h"

#include <QList>
#include <QString>

class QPagedPaintDevice;

namespace printserver {

// The season's table: one row per player in the order given, on as many A4 pages as the players
// need, "page N / M" on each.
class StatsReport
{
public:
    StatsReport(QString title, QList<core::PlayerSeason> players);

    const QList<core::PlayerSeason>& players() const { return m_players; }
    bool render(QPagedPaintDevice& device) const; // false when the device cannot be painted on
    void exportPdf(const QString& path) const; // throws core::FileError

    // Best general average first, then more points, then the name.
    static QList<core::PlayerSeason> Ranked(QList<core::PlayerSeason> players);

private:
    QString m_title;
    QList<core::PlayerSeason> m_players;
};

} // namespace printserver
