/*
 * Turns a club's live-feed POST body into a Table, keeps the latest Table per club id and table
 * number in memory, and lists the recently heard ones for the live page. Decode checks and trims
 * the body, update stamps the club name and arrival time and replaces any earlier Table for the
 * same pair, and tables filters by that time and sorts.
 */
#include "LiveBoard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace league {

namespace {
constexpr int MaxTables = 1000; // a club's tables, and a few spare: beyond, nothing is kept
constexpr qsizetype MaxName = 200;

// Reads any feed count. A value that is not a number gives 0, and a number is cut into 0..1000000,
// so -3 becomes 0 and 2500000 becomes 1000000.
qint64 count(const QJsonValue& v)
{
    return v.isDouble() ? std::clamp<qint64>(qint64(v.toDouble()), 0, 1000000) : 0;
}
} // namespace

// why must point somewhere, because every rejection writes its reason there.
std::optional<LiveBoard::Table> LiveBoard::Decode(const QByteArray& body, QString* why)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    const QJsonObject o = doc.object();
    const QJsonValue table = o.value(QStringLiteral("table"));
    const QJsonObject feed = o.value(QStringLiteral("feed")).toObject();
    const QJsonArray players = feed.value(QStringLiteral("players")).toArray();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        *why = QStringLiteral("body is not a JSON object");
        return std::nullopt;
    }
    // A fraction such as 2.5 fails the last test, since it does not equal its integer reading.
    if (!table.isDouble() || table.toDouble() < 1 || table.toDouble() > MaxTables
        || table.toDouble() != double(table.toInt())) {
        *why = QStringLiteral("table is not a number from 1 to %1").arg(MaxTables);
        return std::nullopt;
    }
    if (players.size() != 2 || !players[0].isObject() || !players[1].isObject()) {
        *why = QStringLiteral("feed does not have two players");
        return std::nullopt;
    }
    Table t;
    t.table = table.toInt();
    const QJsonObject p1 = players[0].toObject(), p2 = players[1].toObject();
    t.player1 = p1.value(QStringLiteral("name")).toString().left(MaxName);
    t.player2 = p2.value(QStringLiteral("name")).toString().left(MaxName);
    t.total1 = count(p1.value(QStringLiteral("total")));
    t.total2 = count(p2.value(QStringLiteral("total")));
    t.innings = count(feed.value(QStringLiteral("innings")));
    t.currentRun = count(feed.value(QStringLiteral("currentRun")));
    // Only exactly 1 means the second player. Anything else, a missing field included, means the
    // first.
    t.atTable = feed.value(QStringLiteral("atTable")).toInt() == 1 ? 1 : 0;
    t.over = feed.value(QStringLiteral("match")).toObject().value(QStringLiteral("over")).toBool();
    return t;
}

void LiveBoard::update(qint64 clubId, const QString& club, Table table, const QDateTime& now)
{
    table.club = club;
    table.updated = now;
    m_tables.insert({ clubId, table.table }, table);
}

QList<LiveBoard::Table> LiveBoard::tables(const QDateTime& now, qint64 freshSeconds) const
{
    QList<Table> list;
    // Stale entries stay in the map and are only left out of the list. A time later than now gives
    // a negative age and is kept.
    for (const Table& t : m_tables)
        if (t.updated.secsTo(now) <= freshSeconds)
            list.append(t);
    std::sort(list.begin(), list.end(), [](const Table& a, const Table& b) {
        return std::pair(a.club, a.table) < std::pair(b.club, b.table);
    });
    return list;
}

} // namespace league
