#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <utility>

namespace league {

// The scores of the clubs' tables while they play, as their print servers relay each table's live
// feed. Kept in memory only: a live score is worth its last value, and a restart loses nothing
// the sheets will not bring. Only the figures the page shows are kept from a feed.
class LiveBoard
{
public:
    struct Table
    {
        QString club;
        int table = 0;
        QString player1, player2;
        qint64 total1 = 0, total2 = 0;
        qint64 innings = 0;
        qint64 currentRun = 0;
        int atTable = 0; // 0 or 1: who plays
        bool over = false;
        QDateTime updated; // UTC
    };

    // The body of POST /api/v1/live: {"table": N, "feed": {the table's /score.json}}; the reason
    // when it is not one.
    static std::optional<Table> Decode(const QByteArray& body, QString* why);

    void update(qint64 clubId, const QString& club, Table table, const QDateTime& now);
    // The tables heard from in the last `freshSeconds`, by club then table.
    QList<Table> tables(const QDateTime& now, qint64 freshSeconds = 900) const;

private:
    QMap<std::pair<qint64, int>, Table> m_tables;
};

} // namespace league
