/*
 * Serialises a ScoreSnapshot into the compact JSON the live feed serves. The output has a players
 * array, atTable, currentRun, innings and a clock object, then the optional match and countdown
 * objects. Those two appear only when the snapshot holds them. Missing figures inside any object
 * are written as null, so the keys stay the same from one snapshot to the next.
 */
#include "ScoreSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace scoring {

namespace {

// An absent value becomes JSON null rather than a missing key. A present 64-bit value goes out as
// a double, since JSON numbers are doubles.
QJsonValue orNull(const std::optional<qint64>& v)
{
    return v ? QJsonValue(double(*v)) : QJsonValue(QJsonValue::Null);
}

QString clockModeName(ScoreSnapshot::ClockMode m)
{
    // Off and any value outside the three named ones both fall through to "off".
    switch (m) {
    case ScoreSnapshot::ClockMode::Shot:
        return QStringLiteral("shot");
    case ScoreSnapshot::ClockMode::ShotAndPlayers:
        return QStringLiteral("shot+players");
    case ScoreSnapshot::ClockMode::Off:
        break;
    }
    return QStringLiteral("off");
}

} // namespace

QByteArray ScoreSnapshot::toJson() const
{
    QJsonArray list;
    for (const Player& p : players) {
        QJsonObject o;
        o.insert(QStringLiteral("name"), p.name);
        o.insert(QStringLiteral("total"), orNull(p.total));
        o.insert(QStringLiteral("innings"), double(p.innings));
        o.insert(QStringLiteral("average"), p.average);
        o.insert(QStringLiteral("bestRun"), orNull(p.bestRun));
        o.insert(QStringLiteral("lastRun"),
            p.lastRun ? QJsonValue(*p.lastRun) : QJsonValue(QJsonValue::Null));
        // Whole seconds, truncated by the integer division: 61999 ms gives 61.
        o.insert(QStringLiteral("timeSeconds"), double(p.timeMs / 1000));
        list.append(o);
    }
    QJsonObject clock;
    clock.insert(QStringLiteral("mode"), clockModeName(clockMode));
    clock.insert(QStringLiteral("running"), clockRunning);
    clock.insert(QStringLiteral("seconds"), double(clockSeconds));

    QJsonObject root;
    root.insert(QStringLiteral("players"), list);
    root.insert(QStringLiteral("atTable"), atTable);
    root.insert(QStringLiteral("currentRun"), currentRun);
    root.insert(QStringLiteral("innings"), double(innings));
    root.insert(QStringLiteral("clock"), clock);
    // When match is absent the key is left out entirely rather than written as null; countdown
    // below works the same way.
    if (match) {
        QJsonObject m;
        m.insert(QStringLiteral("discipline"), match->discipline);
        m.insert(QStringLiteral("distance"),
            QJsonArray { orNull(match->distance[0]), orNull(match->distance[1]) });
        m.insert(QStringLiteral("toMake"),
            QJsonArray { orNull(match->toMake[0]), orNull(match->toMake[1]) });
        m.insert(QStringLiteral("maxInnings"), orNull(match->maxInnings));
        m.insert(QStringLiteral("inningsLeft"), orNull(match->inningsLeft));
        m.insert(QStringLiteral("equalising"), match->equalising);
        m.insert(QStringLiteral("over"), match->over);
        m.insert(QStringLiteral("winner"), match->winner);
        root.insert(QStringLiteral("match"), m);
    }
    if (countdown) {
        QJsonObject c;
        c.insert(QStringLiteral("seconds"), double(countdown->seconds));
        c.insert(QStringLiteral("warning"), countdown->warning);
        c.insert(QStringLiteral("extensionsLeft"),
            QJsonArray { countdown->extensionsLeft[0], countdown->extensionsLeft[1] });
        c.insert(QStringLiteral("extensions"), countdown->extensionsPerMatch);
        root.insert(QStringLiteral("countdown"), c);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace scoring
