/*
 * Builds the federation upload files from stored matches. Each exporter takes matches from
 * LeagueStore, orders them with oldestFirst and renders them: GermanResultCsv and InningsCsv build
 * rows of text fields that joinRecords turns into CSV, while FrenchTournamentJson nests matches
 * under their phase and pool in indented JSON. Dates and times are parsed from the stored playedAt
 * text and rewritten in each file's own form.
 */
#include "Exports.h"

#include "core/CsvExport.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace league {

namespace {

QList<MatchRecord> oldestFirst(QList<MatchRecord> matches)
{
    // Compares the stored playedAt text, which in the fixed-width yyyy-MM-ddTHH:mm form follows
    // time order; equal times fall back to id, so the order does not depend on how the store
    // returned them.
    std::stable_sort(
        matches.begin(), matches.end(), [](const MatchRecord& a, const MatchRecord& b) {
            return a.playedAt != b.playedAt ? a.playedAt < b.playedAt : a.id < b.id;
        });
    return matches;
}

QDateTime playedAt(const MatchRecord& m)
{
    // Text in any other form gives an invalid QDateTime, whose date and time fields then come out
    // empty.
    return QDateTime::fromString(m.playedAt, QStringLiteral("yyyy-MM-ddTHH:mm"));
}

QString highRun(const std::optional<qint64>& v)
{
    // An absent high run is written as "0", as it is written as 0 in the JSON.
    return v ? QString::number(*v) : QStringLiteral("0");
}

QByteArray joinRecords(const QList<QStringList>& records, QChar separator)
{
    QString out;
    for (const QStringList& fields : records) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << core::CsvField(f, separator);
        out += quoted.join(separator) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

} // namespace

QByteArray GermanResultCsv(LeagueStore& store, const Competition& competition)
{
    QList<MatchRecord> matches = oldestFirst(store.matches(QDate(), competition.id));
    const auto group = [](const MatchRecord& m) { return m.pool.isEmpty() ? m.phase : m.pool; };
    // Stable, so within one group and game the oldest-first order still holds; the group is the
    // pool, or the phase when there is no pool.
    std::stable_sort(
        matches.begin(), matches.end(), [&](const MatchRecord& a, const MatchRecord& b) {
            return group(a) != group(b) ? group(a) < group(b) : a.game < b.game;
        });
    QList<QStringList> records;
    // Counts the position in the whole sorted list and is never reset per group: the third line,
    // if its game is 0, is numbered 3.
    int running = 0;
    for (const MatchRecord& m : matches) {
        ++running;
        const QDateTime t = playedAt(m);
        // An empty group is written as "1", and the set column is always "1".
        records.append({ group(m).isEmpty() ? QStringLiteral("1") : group(m),
            QString::number(m.game > 0 ? m.game : running), QStringLiteral("1"), m.licence1,
            m.licence2, QString::number(m.points1), QString::number(m.points2),
            QString::number(m.innings1), QString::number(m.innings2), highRun(m.highRun1),
            highRun(m.highRun2), t.toString(QStringLiteral("dd.MM.yyyy")),
            t.toString(QStringLiteral("HH:mm")) });
    }
    return joinRecords(records, QLatin1Char(';'));
}

QByteArray FrenchTournamentJson(LeagueStore& store, const Competition& competition)
{
    // Phases and pools in the order their first match was played.
    QList<std::pair<QString, QList<std::pair<QString, QJsonArray>>>> phases;
    for (const MatchRecord& m : oldestFirst(store.matches(QDate(), competition.id))) {
        // Phases and pools are found by linear search and appended on first sight, so iterating
        // oldest first puts them in the order of their first match.
        auto phase = std::find_if(
            phases.begin(), phases.end(), [&](const auto& p) { return p.first == m.phase; });
        if (phase == phases.end())
            phase = phases.insert(phases.end(), { m.phase, {} });
        auto pool = std::find_if(phase->second.begin(), phase->second.end(),
            [&](const auto& p) { return p.first == m.pool; });
        if (pool == phase->second.end())
            pool = phase->second.insert(phase->second.end(), { m.pool, {} });
        const auto player = [](const QString& licence, const QString& name, qint64 points,
                                qint64 innings, const std::optional<qint64>& high) {
            return QJsonObject { { QStringLiteral("licence"), licence },
                { QStringLiteral("name"), name }, { QStringLiteral("points"), points },
                { QStringLiteral("innings"), innings },
                { QStringLiteral("highRun"), high ? *high : 0 } };
        };
        const QDateTime t = playedAt(m);
        pool->second.append(QJsonObject { { QStringLiteral("game"), m.game },
            { QStringLiteral("date"), t.toString(QStringLiteral("yyyy-MM-dd")) },
            { QStringLiteral("time"), t.toString(QStringLiteral("HH:mm")) },
            { QStringLiteral("player1"),
                player(m.licence1, m.player1, m.points1, m.innings1, m.highRun1) },
            { QStringLiteral("player2"),
                player(m.licence2, m.player2, m.points2, m.innings2, m.highRun2) } });
    }
    QJsonArray phaseArray;
    for (const auto& [phaseName, pools] : phases) {
        QJsonArray poolArray;
        for (const auto& [poolName, matches] : pools)
            poolArray.append(QJsonObject {
                { QStringLiteral("name"), poolName }, { QStringLiteral("matches"), matches } });
        phaseArray.append(QJsonObject {
            { QStringLiteral("name"), phaseName }, { QStringLiteral("pools"), poolArray } });
    }
    const QJsonObject root {
        { QStringLiteral("competition"),
            QJsonObject { { QStringLiteral("name"), competition.name },
                { QStringLiteral("season"), competition.season },
                { QStringLiteral("discipline"), competition.discipline },
                { QStringLiteral("distance"), competition.distance },
                { QStringLiteral("inningsLimit"), competition.inningsLimit } } },
        { QStringLiteral("phases"), phaseArray }
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray InningsCsv(LeagueStore& store)
{
    QList<QStringList> records { { QStringLiteral("uuid"), QStringLiteral("date"),
        QStringLiteral("club"), QStringLiteral("competition"), QStringLiteral("player1"),
        QStringLiteral("licence1"), QStringLiteral("player2"), QStringLiteral("licence2"),
        QStringLiteral("inning"), QStringLiteral("run1"), QStringLiteral("run2") } };
    const auto run
        = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); };
    for (const MatchRecord& m : oldestFirst(store.matches())) {
        // Every line repeats the match's fields; a competition id of 0 or less leaves that field
        // empty.
        const QStringList match { m.uuid, m.playedAt, m.club,
            m.competitionId > 0 ? QString::number(m.competitionId) : QString(), m.player1,
            m.licence1, m.player2, m.licence2 };
        const auto innings = store.innings(m.id);
        // A match with no stored innings still gets one line, with empty inning and run fields.
        if (innings.isEmpty())
            records.append(match + QStringList { QString(), QString(), QString() });
        // Innings are numbered from 1, and an absent run is an empty field, not 0 as in the German
        // file.
        for (qsizetype i = 0; i < innings.size(); ++i)
            records.append(match
                + QStringList {
                    QString::number(i + 1), run(innings[i].first), run(innings[i].second) });
    }
    return joinRecords(records, QLatin1Char(','));
}

} // namespace league
