#pragma once

#include "core/SeasonStats.h"

#include <QList>
#include <QString>

class QPagedPaintDevice;

namespace printserver {

// The season's ranking: one row per player, best general average first (then more points, then
// the name), on as many A4 pages as the players need.
class StatsReport
{
public:
    StatsReport(QString title, QList<core::PlayerSeason> players);

    // The rows in ranking order.
    const QList<core::PlayerSeason>& players() const { return m_players; }
    bool render(QPagedPaintDevice& device) const; // false when the device cannot be painted on
    void exportPdf(const QString& path) const; // throws core::FileError

    static QList<core::PlayerSeason> Ranked(QList<core::PlayerSeason> players);

private:
    QString m_title;
    QList<core::PlayerSeason> m_players;
};

} // namespace printserver
