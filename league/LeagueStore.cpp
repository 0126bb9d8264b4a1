/*
 * Stores the league in SQL: clubs with their access keys, seasons, competitions, pushed matches
 * with their innings, and one standing line per player and competition. Every query goes through
 * m_db.exec, which hands back a query reference; each reader steps through its rows and then calls
 * finish before the next exec. push is the write path: it checks the fixture, competition and
 * licences, stores the match once per uuid, then its innings rows and its standing lines, all in
 * one transaction. standings reads those lines and ranks them with RanksBefore, while playerSeason
 * rebuilds a player's line from their matches through addSide.
 */
#include "LeagueStore.h"

#include "core/SeasonStats.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <map>

namespace league {

namespace {

// An absent value binds as a typed SQL NULL rather than 0, so an unknown high run stays NULL in
// the table and optionalValue reads it back as nullopt.
QVariant nullable(const std::optional<qint64>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<qlonglong>());
}

std::optional<qint64> optionalValue(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// Ids of 0 or below mean "none" and are stored as NULL. For example, a push with no competition
// binds NULL into matches.competition_id, and MatchColumns turns it back into 0 with COALESCE.
QVariant nullableId(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<qlonglong>());
}

// UTC time in ISO text, written to created_at and received_at.
QString nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate); }

// The column order is what readMatches reads by index, from 0 to 20. The COALESCE calls turn a
// missing licence, competition or fixture into '' or 0, so only the high runs can come back null.
// Callers append their own WHERE and ORDER BY.
const QString MatchColumns = QStringLiteral(
    "SELECT m.id, m.uuid, c.name, m.played_at, m.player1_name, m.player2_name,"
    " m.player1_key, m.player2_key, COALESCE(p1.licence, ''), COALESCE(p2.licence, ''),"
    " m.points1, m.points2, m.innings1, m.innings2, m.high_run1, m.high_run2,"
    " COALESCE(m.competition_id, 0), COALESCE(f.phase, ''), COALESCE(f.pool, ''),"
    " COALESCE(f.game, 0), m.table_number"
    " FROM matches m JOIN clubs c ON c.id = m.club_id"
    " LEFT JOIN players p1 ON p1.id = m.player1_id"
    " LEFT JOIN players p2 ON p2.id = m.player2_id"
    " LEFT JOIN fixtures f ON f.id = m.fixture_id");

QList<MatchRecord> readMatches(QSqlQuery& q)
{
    QList<MatchRecord> out;
    while (q.next()) {
        MatchRecord m;
        m.id = q.value(0).toLongLong();
        m.uuid = q.value(1).toString();
        m.club = q.value(2).toString();
        m.playedAt = q.value(3).toString();
        m.player1 = q.value(4).toString();
        m.player2 = q.value(5).toString();
        m.key1 = q.value(6).toString();
        m.key2 = q.value(7).toString();
        m.licence1 = q.value(8).toString();
        m.licence2 = q.value(9).toString();
        m.points1 = q.value(10).toLongLong();
        m.points2 = q.value(11).toLongLong();
        m.innings1 = q.value(12).toLongLong();
        m.innings2 = q.value(13).toLongLong();
        m.highRun1 = optionalValue(q.value(14));
        m.highRun2 = optionalValue(q.value(15));
        m.competitionId = q.value(16).toLongLong();
        m.phase = q.value(17).toString();
        m.pool = q.value(18).toString();
        m.game = q.value(19).toInt();
        m.table = q.value(20).toInt();
        out.append(std::move(m));
    }
    // Frees the query so the next exec on the same database can run.
    q.finish();
    return out;
}

// Reads the current row of a query built on CompetitionColumns. The caller has already called next
// and calls finish afterwards.
Competition readCompetition(QSqlQuery& q)
{
    Competition c;
    c.id = q.value(0).toLongLong();
    c.name = q.value(1).toString();
    c.season = q.value(2).toString();
    c.discipline = q.value(3).toString();
    c.distance = q.value(4).toInt();
    c.inningsLimit = q.value(5).toInt();
    c.pointsWin = q.value(6).toInt();
    c.pointsDraw = q.value(7).toInt();
    c.pointsLoss = q.value(8).toInt();
    return c;
}

const QString CompetitionColumns = QStringLiteral(
    "SELECT c.id, c.name, s.name, c.discipline, c.distance, c.innings_limit, c.points_win,"
    " c.points_draw, c.points_loss FROM competitions c JOIN seasons s ON s.id = c.season_id");

// Adds one seat of one match to a player's line.
void addSide(PlayerLine& line, const QString& name, const QString& licence, qint64 points,
    qint64 innings, std::optional<qint64> bestRun, qint64 opponentPoints, const Competition* c)
{
    // The first non-empty name and licence are kept. In playerSeason the matches arrive newest
    // first, so these come from the player's latest match.
    if (line.name.isEmpty())
        line.name = name;
    if (line.licence.isEmpty())
        line.licence = licence;
    ++line.matches;
    // The result comes from comparing points alone: equal points is a draw. When c is null, as in
    // playerSeason, matchPoints stays 0.
    if (points > opponentPoints) {
        ++line.won;
        line.matchPoints += c ? c->pointsWin : 0;
    } else if (points == opponentPoints) {
        ++line.drawn;
        line.matchPoints += c ? c->pointsDraw : 0;
    } else {
        ++line.lost;
        line.matchPoints += c ? c->pointsLoss : 0;
    }
    line.points += points;
    line.innings += innings;
    // A known run replaces a missing best or a smaller one. A match with no high run never clears
    // the best already held.
    if (bestRun && (!line.bestRun || *bestRun > *line.bestRun))
        line.bestRun = bestRun;
    // The best single match is picked with core::AverageAbove. A match of 0 innings is never
    // taken. bestMatchInnings of 0 means "none yet", so the first match with innings always fills
    // it.
    if (innings > 0
        && (line.bestMatchInnings == 0
            || core::AverageAbove(points, innings, line.bestMatchPoints, line.bestMatchInnings))) {
        line.bestMatchPoints = points;
        line.bestMatchInnings = innings;
    }
}

// A match counts once either side has an innings. A sheet with 0 innings on both sides adds
// nothing to a season line.
bool played(const MatchRecord& m) { return m.innings1 > 0 || m.innings2 > 0; }

} // namespace

// This key ties a player's matches and standing lines together. A licensed player is keyed by
// licence, as "L:" plus the licence; anyone else is keyed by "N:" plus core::PlayerKey of the
// name. push writes the same key into matches and standing_lines, and standings strips "L:" to
// recover the licence.
QString PlayerLineKey(const QString& licence, const QString& name)
{
    if (!licence.isEmpty())
        return QStringLiteral("L:") + licence;
    return QStringLiteral("N:") + core::PlayerKey(name);
}

// Ranks by match points first, highest first. Next comes average: AverageAbove is asked both ways,
// so a tie in either direction falls through. Then best run, where an unknown run counts as -1,
// below any real run. Last is the name, ascending. Example: two players on 6 match points, one
// with 120 points in 40 innings and one with 100 in 40; the first ranks ahead.
bool RanksBefore(const PlayerLine& a, const PlayerLine& b)
{
    if (a.matchPoints != b.matchPoints)
        return a.matchPoints > b.matchPoints;
    if (core::AverageAbove(a.points, a.innings, b.points, b.innings))
        return true;
    if (core::AverageAbove(b.points, b.innings, a.points, a.innings))
        return false;
    if (a.bestRun.value_or(-1) != b.bestRun.value_or(-1))
        return a.bestRun.value_or(-1) > b.bestRun.value_or(-1);
    return a.name < b.name;
}

// Throws LeagueError for a name that is empty after simplifying, or one already in use. The name
// check and the insert share one transaction. Only the new key's prefix and hash are written; the
// whole ClubKey goes back to the caller.
ClubKey LeagueStore::addClub(const QString& name)
{
    const QString clean = name.simplified();
    if (clean.isEmpty())
        throw LeagueError(QCoreApplication::translate("league", "Le nom du club est vide."));
    LeagueDatabase::Transaction t(m_db);
    if (clubNamed(clean))
        throw LeagueError(
            QCoreApplication::translate("league", "Le club \"%1\" existe déjà.").arg(clean));
    ClubKey key = NewClubKey();
    // A prefix already taken (one chance in 2^48 per club) is drawn again.
    for (;;) {
        QSqlQuery& q
            = m_db.exec(QStringLiteral("SELECT 1 FROM clubs WHERE key_prefix = ?"), { key.prefix });
        const bool taken = q.next();
        q.finish();
        if (!taken)
            break;
        key = NewClubKey();
    }
    // The hash is stored as Latin-1 text, and clubForKey reads it back with toLatin1, so both
    // sides must keep the same encoding.
    m_db.exec(QStringLiteral("INSERT INTO clubs (name, key_prefix, key_hash, created_at)"
                             " VALUES (?, ?, ?, ?)"),
        { clean, key.prefix, QString::fromLatin1(key.hash), nowText() });
    t.commit();
    return key;
}

// Finds the club by the prefix taken from the key; addClub keeps prefixes distinct, so at most one
// row matches. The club is returned only when the stored hash equals KeyHash of the presented key
// under SameHash. An unreadable key, an unknown prefix or a wrong hash each give nullopt.
std::optional<Club> LeagueStore::clubForKey(const QString& key)
{
    const std::optional<QString> prefix = KeyPrefix(key);
    if (!prefix)
        return std::nullopt;
    QSqlQuery& q = m_db.exec(
        QStringLiteral("SELECT id, name, key_hash FROM clubs WHERE key_prefix = ?"), { *prefix });
    if (!q.next())
        return std::nullopt;
    Club c { q.value(0).toLongLong(), q.value(1).toString() };
    const QByteArray stored = q.value(2).toString().toLatin1();
    q.finish();
    if (!SameHash(stored, KeyHash(key)))
        return std::nullopt;
    return c;
}

std::optional<Club> LeagueStore::clubNamed(const QString& name)
{
    // Matches the exact text. addClub passes the simplified name, which is the form names are
    // stored in.
    QSqlQuery& q = m_db.exec(QStringLiteral("SELECT id, name FROM clubs WHERE name = ?"), { name });
    std::optional<Club> c;
    if (q.next())
        c = Club { q.value(0).toLongLong(), q.value(1).toString() };
    q.finish();
    return c;
}

QList<Club> LeagueStore::clubs()
{
    QSqlQuery& q = m_db.exec(QStringLiteral("SELECT id, name FROM clubs ORDER BY name"));
    QList<Club> out;
    while (q.next())
        out.append(Club { q.value(0).toLongLong(), q.value(1).toString() });
    q.finish();
    return out;
}

// The name is simplified before storing, and the new id comes back from RETURNING.
qint64 LeagueStore::addSeason(const QString& name)
{
    const QString clean = name.simplified();
    if (clean.isEmpty())
        throw LeagueError(QCoreApplication::translate("league", "Le nom de la saison est vide."));
    LeagueDatabase::Transaction t(m_db);
    QSqlQuery& q = m_db.exec(
        QStringLiteral("INSERT INTO seasons (name) VALUES (?) RETURNING id"), { clean });
    q.next();
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    t.commit();
    return id;
}

// The season is looked up by its simplified name, and that lookup runs before the competition's
// name is checked. Either failure throws LeagueError, and nothing is committed.
qint64 LeagueStore::addCompetition(const QString& season, const Competition& c)
{
    LeagueDatabase::Transaction t(m_db);
    QSqlQuery& s = m_db.exec(
        QStringLiteral("SELECT id FROM seasons WHERE name = ?"), { season.simplified() });
    if (!s.next())
        throw LeagueError(
            QCoreApplication::translate("league", "La saison \"%1\" n'existe pas.").arg(season));
    const qint64 seasonId = s.value(0).toLongLong();
    s.finish();
    if (c.name.simplified().isEmpty())
        throw LeagueError(
            QCoreApplication::translate("league", "Le nom de la compétition est vide."));
    QSqlQuery& q = m_db.exec(
        QStringLiteral("INSERT INTO competitions (season_id, name, discipline, distance,"
                       " innings_limit, points_win, points_draw, points_loss)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
        { seasonId, c.name.simplified(), c.discipline, c.distance, c.inningsLimit, c.pointsWin,
            c.pointsDraw, c.pointsLoss });
    q.next();
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    t.commit();
    return id;
}

QList<LicensedPlayer> LeagueStore::players()
{
    // Every licensed player with their club's name, or '' when they have none, ordered by name and
    // then licence.
    QSqlQuery& q = m_db.exec(
        QStringLiteral("SELECT p.licence, p.name, COALESCE(c.name, '') FROM players p"
                       " LEFT JOIN clubs c ON c.id = p.club_id ORDER BY p.name, p.licence"),
        {});
    QList<LicensedPlayer> list;
    while (q.next())
        list.append({ q.value(0).toString(), q.value(1).toString(), q.value(2).toString() });
    q.finish();
    return list;
}

std::optional<Competition> LeagueStore::competition(qint64 id)
{
    // nullopt when no competition has this id.
    QSqlQuery& q = m_db.exec(CompetitionColumns + QStringLiteral(" WHERE c.id = ?"), { id });
    std::optional<Competition> c;
    if (q.next())
        c = readCompetition(q);
    q.finish();
    return c;
}

std::optional<Competition> LeagueStore::competitionNamed(const QString& season, const QString& name)
{
    QSqlQuery& q
        = m_db.exec(CompetitionColumns + QStringLiteral(" WHERE s.name = ? AND c.name = ?"),
            { season.simplified(), name.simplified() });
    std::optional<Competition> c;
    if (q.next())
        c = readCompetition(q);
    q.finish();
    return c;
}

QList<Competition> LeagueStore::competitions()
{
    QSqlQuery& q = m_db.exec(CompetitionColumns + QStringLiteral(" ORDER BY s.name, c.name"));
    QList<Competition> out;
    while (q.next())
        out.append(readCompetition(q));
    q.finish();
    return out;
}

// Each early return leaves the transaction uncommitted. Forbidden covers a body naming another
// club, or a fixture this club plays in neither as home nor as away. Invalid covers an unknown
// fixture, competition or licence, or a competition that differs from the fixture's.
PushOutcome LeagueStore::push(const Club& club, const PushRequest& r)
{
    using Result = PushOutcome::Result;
    if (r.club && *r.club != club.name)
        return { Result::Forbidden, QStringLiteral("the key belongs to another club") };

    LeagueDatabase::Transaction t(m_db);
    qint64 competitionId = r.competition.value_or(0);
    qint64 fixtureId = 0;
    // A fixture pins the competition: its own competition_id replaces the one in the body, which
    // may only repeat it.
    if (r.fixture) {
        QSqlQuery& f = m_db.exec(QStringLiteral("SELECT competition_id, home_club_id, away_club_id"
                                                " FROM fixtures WHERE id = ?"),
            { *r.fixture });
        if (!f.next())
            return { Result::Invalid, QStringLiteral("unknown fixture") };
        const qint64 fixtureCompetition = f.value(0).toLongLong();
        const qint64 home = f.value(1).toLongLong(), away = f.value(2).toLongLong();
        f.finish();
        if (home != club.id && away != club.id)
            return { Result::Forbidden, QStringLiteral("the fixture is not this club's") };
        if (r.competition && *r.competition != fixtureCompetition)
            return { Result::Invalid, QStringLiteral("the fixture is of another competition") };
        competitionId = fixtureCompetition;
        fixtureId = *r.fixture;
    }
    std::optional<Competition> comp;
    if (competitionId > 0) {
        comp = competition(competitionId);
        if (!comp)
            return { Result::Invalid, QStringLiteral("unknown competition") };
    }
    qint64 playerIds[2] = { 0, 0 };
    const QString licences[2] = { r.licence1, r.licence2 };
    // Licences are optional. Each one given must exist, and the player id found is stored next to
    // the name.
    for (int i = 0; i < 2; ++i) {
        if (licences[i].isEmpty())
            continue;
        QSqlQuery& p = m_db.exec(
            QStringLiteral("SELECT id FROM players WHERE licence = ?"), { licences[i] });
        if (!p.next())
            return { Result::Invalid, QStringLiteral("unknown licence %1").arg(licences[i]) };
        playerIds[i] = p.value(0).toLongLong();
        p.finish();
    }

    // Points, innings and best runs of both sides come from the sheet, both for the matches row
    // and for the standing lines.
    const core::MatchSummary s = core::SummarizeMatch(r.match);
    const auto best = [](const std::optional<qint32>& v) {
        return v ? std::optional<qint64>(*v) : std::nullopt;
    };
    // The match's rules: what the table played (said in the body, else written in the sheet's
    // header), else what the competition sets.
    const std::optional<core::MatchRulesItem>& played = r.match.Rules;
    const QString discipline = !r.discipline.isEmpty() ? r.discipline
        : played && !played->Discipline.isEmpty()      ? played->Discipline
        : comp                                         ? comp->discipline
                                                       : QString();
    // The sheet's distance is used only when both sides played the same one. Example: Distance1
    // 100 and Distance2 80 give 0, so the competition's distance is used, or 0 without a
    // competition.
    const int playedDistance
        = played && played->Distance1 == played->Distance2 ? played->Distance1 : 0;
    const int distance = r.distance > 0 ? r.distance
        : playedDistance > 0            ? playedDistance
        : comp                          ? comp->distance
                                        : 0;
    const int limit = r.inningsLimit > 0   ? r.inningsLimit
        : played && played->MaxInnings > 0 ? played->MaxInnings
        : comp                             ? comp->inningsLimit
                                           : 0;
    // ON CONFLICT on uuid with RETURNING means a repeated push returns no row. The function then
    // answers AlreadyStored, and the innings and standing lines are not added a second time.
    // played_at is stored as yyyy-MM-ddTHH:mm text, which matches() compares as strings.
    QSqlQuery& ins = m_db.exec(
        QStringLiteral(
            "INSERT INTO matches (uuid, club_id, fixture_id, competition_id, table_number,"
            " played_at, player1_name, player2_name, player1_key, player2_key, player1_id,"
            " player2_id, points1, points2, innings1, innings2, high_run1, high_run2, discipline,"
            " distance, innings_limit, sheet, received_at)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (uuid) DO NOTHING RETURNING id"),
        { r.uuid, club.id, nullableId(fixtureId), nullableId(competitionId), r.table,
            r.playedAt.toString(QStringLiteral("yyyy-MM-ddTHH:mm")), r.match.Player1Name,
            r.match.Player2Name, PlayerLineKey(r.licence1, r.match.Player1Name),
            PlayerLineKey(r.licence2, r.match.Player2Name), nullableId(playerIds[0]),
            nullableId(playerIds[1]), s.side1.points, s.side2.points, s.side1.innings,
            s.side2.innings, nullable(best(s.side1.bestRun)), nullable(best(s.side2.bestRun)),
            discipline, distance, limit, r.sheet, nowText() });
    if (!ins.next()) {
        ins.finish();
        return { Result::AlreadyStored, QString() };
    }
    const qint64 matchId = ins.value(0).toLongLong();
    ins.finish();
    // One innings row per index, up to the longer side, numbered from 1. A side that is shorter,
    // or a run that RunValue cannot read, gets NULL.
    const qsizetype rows = std::max(r.match.Runs1.size(), r.match.Runs2.size());
    for (qsizetype i = 0; i < rows; ++i) {
        const auto run = [&](const QStringList& runs) {
            if (i >= runs.size())
                return QVariant(QMetaType::fromType<qlonglong>());
            const std::optional<qint32> v = core::RunValue(runs[i]);
            return v ? QVariant(qint64(*v)) : QVariant(QMetaType::fromType<qlonglong>());
        };
        m_db.exec(QStringLiteral(
                      "INSERT INTO innings (match_id, number, run1, run2) VALUES (?, ?, ?, ?)"),
            { matchId, qint64(i + 1), run(r.match.Runs1), run(r.match.Runs2) });
    }
    // Only a played match within a competition counts. Each seat adds 1 match, a win, draw or loss
    // flag, its points and its innings, and best_run keeps the larger value. Example: a line of 2
    // matches, 50 points and best 8, plus a win of 30 points with best 5, becomes 3 matches, one
    // more win, 80 points and best 8. On conflict the line's name is left as first inserted, and
    // match points are not stored.
    if (competitionId > 0 && s.played()) {
        // The competition's table, in the same transaction as the match it counts.
        const struct
        {
            QString key, name;
            qint64 points, opponent, innings;
            std::optional<qint64> best;
        } seats[2] = {
            { PlayerLineKey(r.licence1, r.match.Player1Name), r.match.Player1Name, s.side1.points,
                s.side2.points, s.side1.innings, best(s.side1.bestRun) },
            { PlayerLineKey(r.licence2, r.match.Player2Name), r.match.Player2Name, s.side2.points,
                s.side1.points, s.side2.innings, best(s.side2.bestRun) },
        };
        for (const auto& seat : seats)
            m_db.exec(
                QStringLiteral(
                    "INSERT INTO standing_lines (competition_id, player_key, name, matches, won,"
                    " drawn, lost, points, innings, best_run) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"
                    " ON CONFLICT (competition_id, player_key) DO UPDATE SET"
                    " matches = standing_lines.matches + 1,"
                    " won = standing_lines.won + excluded.won,"
                    " drawn = standing_lines.drawn + excluded.drawn,"
                    " lost = standing_lines.lost + excluded.lost,"
                    " points = standing_lines.points + excluded.points,"
                    " innings = standing_lines.innings + excluded.innings,"
                    " best_run = CASE WHEN excluded.best_run IS NOT NULL AND"
                    " (standing_lines.best_run IS NULL OR excluded.best_run > "
                    "standing_lines.best_run)"
                    " THEN excluded.best_run ELSE standing_lines.best_run END"),
                { competitionId, seat.key, seat.name, seat.points > seat.opponent ? 1 : 0,
                    seat.points == seat.opponent ? 1 : 0, seat.points < seat.opponent ? 1 : 0,
                    seat.points, seat.innings, nullable(seat.best) });
    }
    t.commit();
    return { Result::Stored, QString() };
}

QList<MatchRecord> LeagueStore::matches(const QDate& day, qint64 competitionId)
{
    // "WHERE 1 = 1" lets each filter that follows start with AND. An invalid day and a
    // competitionId of 0 each mean "no filter".
    QString sql = MatchColumns + QStringLiteral(" WHERE 1 = 1");
    QVariantList values;
    if (day.isValid()) {
        // played_at is text with minute precision. The range from the day's ISO date, inclusive,
        // to the next day's, exclusive, takes every match of that day in string order.
        sql += QStringLiteral(" AND m.played_at >= ? AND m.played_at < ?");
        values << day.toString(Qt::ISODate) << day.addDays(1).toString(Qt::ISODate);
    }
    if (competitionId > 0) {
        sql += QStringLiteral(" AND m.competition_id = ?");
        values << competitionId;
    }
    sql += QStringLiteral(" ORDER BY m.played_at DESC, m.id DESC");
    return readMatches(m_db.exec(sql, values));
}

QList<MatchRecord> LeagueStore::matchesOfPlayer(const QString& key)
{
    // Matches in which the key sits in either seat, newest first.
    return readMatches(m_db.exec(MatchColumns
            + QStringLiteral(" WHERE m.player1_key = ? OR m.player2_key = ?"
                             " ORDER BY m.played_at DESC, m.id DESC"),
        { key, key }));
}

// Run pairs in innings order; a NULL run becomes nullopt.
QList<std::pair<std::optional<qint64>, std::optional<qint64>>> LeagueStore::innings(qint64 matchId)
{
    QSqlQuery& q = m_db.exec(
        QStringLiteral("SELECT run1, run2 FROM innings WHERE match_id = ? ORDER BY number"),
        { matchId });
    QList<std::pair<std::optional<qint64>, std::optional<qint64>>> out;
    while (q.next())
        out.append({ optionalValue(q.value(0)), optionalValue(q.value(1)) });
    q.finish();
    return out;
}

QList<PlayerLine> LeagueStore::standings(const Competition& c)
{
    QSqlQuery& q = m_db.exec(
        QStringLiteral("SELECT player_key, name, matches, won, drawn, lost, points, innings,"
                       " best_run FROM standing_lines WHERE competition_id = ?"),
        { c.id });
    QList<PlayerLine> out;
    while (q.next()) {
        PlayerLine l;
        l.key = q.value(0).toString();
        l.name = q.value(1).toString();
        // Only licence keys carry a licence, which is the text after "L:".
        if (l.key.startsWith(QLatin1String("L:")))
            l.licence = l.key.mid(2);
        l.matches = q.value(2).toInt();
        l.won = q.value(3).toInt();
        l.drawn = q.value(4).toInt();
        l.lost = q.value(5).toInt();
        // Match points are computed here from the competition's current settings, in qint64.
        // Example: 3 won, 1 drawn and 1 lost at 2/1/0 points give 7.
        l.matchPoints = qint64(l.won) * c.pointsWin + qint64(l.drawn) * c.pointsDraw
            + qint64(l.lost) * c.pointsLoss;
        l.points = q.value(6).toLongLong();
        l.innings = q.value(7).toLongLong();
        l.bestRun = optionalValue(q.value(8));
        out.append(std::move(l));
    }
    q.finish();
    // Ranks the lines with RanksBefore.
    std::sort(out.begin(), out.end(), RanksBefore);
    return out;
}

// Rebuilds the player's line from every match carrying the key, across all competitions and none.
// No match points are added, because addSide gets nullptr. Gives nullopt when no played match
// exists.
std::optional<PlayerLine> LeagueStore::playerSeason(const QString& key)
{
    std::optional<PlayerLine> line;
    for (const MatchRecord& m : matchesOfPlayer(key)) {
        if (!played(m))
            continue;
        if (!line)
            line = PlayerLine { key, {}, {}, 0, 0, 0, 0, 0, 0, 0, std::nullopt, 0, 0 };
        // Each seat that bears the key adds that side's figures, with the other side's points as
        // the opponent.
        if (m.key1 == key)
            addSide(*line, m.player1, m.licence1, m.points1, m.innings1, m.highRun1, m.points2,
                nullptr);
        if (m.key2 == key)
            addSide(*line, m.player2, m.licence2, m.points2, m.innings2, m.highRun2, m.points1,
                nullptr);
    }
    return line;
}

} // namespace league
