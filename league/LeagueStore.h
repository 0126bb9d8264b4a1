#pragma once

#include "ClubKeys.h"
#include "LeagueDatabase.h"
#include "PushRequest.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace league {

struct Club
{
    qint64 id = 0;
    QString name;
};

struct LicensedPlayer
{
    QString licence, name, club; // club empty when the player has none
};

struct Competition
{
    qint64 id = 0;
    QString name, season, discipline;
    int distance = 0, inningsLimit = 0;
    int pointsWin = 2, pointsDraw = 1, pointsLoss = 0;
};

// One stored match as the API and the pages show it.
struct MatchRecord
{
    qint64 id = 0;
    QString uuid, club, playedAt; // playedAt: "yyyy-MM-ddTHH:mm"
    QString player1, player2, key1, key2, licence1, licence2;
    qint64 points1 = 0, points2 = 0, innings1 = 0, innings2 = 0;
    std::optional<qint64> highRun1, highRun2;
    qint64 competitionId = 0; // 0: none
    QString phase, pool;
    int game = 0, table = 0;
};

// A player's line in a competition's table, or his whole season.
struct PlayerLine
{
    QString key, name, licence;
    int matches = 0, won = 0, drawn = 0, lost = 0;
    qint64 matchPoints = 0, points = 0, innings = 0;
    std::optional<qint64> bestRun;
    qint64 bestMatchPoints = 0, bestMatchInnings = 0;
};

struct PushOutcome
{
    enum class Result { Stored, AlreadyStored, Forbidden, Invalid };
    Result result;
    QString reason; // for Forbidden and Invalid
};

// What the league knows and how it changes; every method takes its own transaction where it
// writes. Throws LeagueError when the database fails.
class LeagueStore final
{
public:
    explicit LeagueStore(LeagueDatabase& db)
        : m_db(db)
    {
    }

    LeagueDatabase& database() { return m_db; }

    // The new club's key is in the result, and nowhere else ever again.
    ClubKey addClub(const QString& name);
    std::optional<Club> clubForKey(const QString& key);
    std::optional<Club> clubNamed(const QString& name);
    QList<Club> clubs();
    // Every player with a licence, by name: what a club matches its players against.
    QList<LicensedPlayer> players();

    qint64 addSeason(const QString& name);
    qint64 addCompetition(const QString& season, const Competition& c);
    std::optional<Competition> competition(qint64 id);
    std::optional<Competition> competitionNamed(const QString& season, const QString& name);
    QList<Competition> competitions();

    // Stores the match once per uuid, with its innings; a club pushes only for itself.
    PushOutcome push(const Club& club, const PushRequest& request);

    // Newest first. A null date: every day.
    QList<MatchRecord> matches(const QDate& day = QDate(), qint64 competitionId = 0);
    QList<MatchRecord> matchesOfPlayer(const QString& key);
    // The runs of one match, inning by inning (nothing: not played).
    QList<std::pair<std::optional<qint64>, std::optional<qint64>>> innings(qint64 matchId);

    // Match points, then general average, then best run, then name.
    QList<PlayerLine> standings(const Competition& c);
    std::optional<PlayerLine> playerSeason(const QString& key);

private:
    LeagueDatabase& m_db;
};

// "L:<licence>" for a known player, else "N:" and the name as core::PlayerKey folds it.
QString PlayerLineKey(const QString& licence, const QString& name);

// a ranks before b in a table.
bool RanksBefore(const PlayerLine& a, const PlayerLine& b);

} // namespace league
