/*
 * Holds the league's schema as numbered steps of SQL text. Step 1 creates the clubs, their tables,
 * players, seasons, competitions, fixtures, matches and their innings. It also adds indexes for
 * reading matches by time, by competition and by either player key. Step 2 adds a per-competition
 * table of player totals and fills it from the matches already stored.
 */
#include "Migrations.h"

namespace league {

// Uniqueness carries rules here. A club name and a key prefix appear once, a match uuid once, a
// licence once, a competition name once per season, a table number once per club and an inning
// number once per match, so a second insert of any of these fails in the database. A match keeps
// its own discipline, distance and innings limit beside its competition id, and only its high runs
// may be NULL.
const QList<Migration>& Migrations()
{
    // Built on the first call only. In step 2 each match counts from both sides: the UNION ALL
    // reads it once as player 1 against player 2 and once the other way. A 30–25 match therefore
    // gives the first key won 1 and 30 points, and the second lost 1 and 25 points. Matches with
    // no competition, or with no inning on either side, are left out. MIN(name) picks one spelling
    // when a key has several, and MAX ignores NULL runs, so best_run stays NULL only when no run
    // was ever recorded.
    static const QList<Migration> steps = {
        { 1,
            {
                QStringLiteral("CREATE TABLE clubs (id {id}, name TEXT NOT NULL UNIQUE,"
                               " key_prefix TEXT NOT NULL UNIQUE, key_hash TEXT NOT NULL,"
                               " created_at TEXT NOT NULL)"),
                QStringLiteral("CREATE TABLE club_tables (id {id},"
                               " club_id BIGINT NOT NULL REFERENCES clubs(id),"
                               " number INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '',"
                               " UNIQUE (club_id, number))"),
                QStringLiteral(
                    "CREATE TABLE players (id {id}, name TEXT NOT NULL,"
                    " club_id BIGINT REFERENCES clubs(id), licence TEXT NOT NULL UNIQUE)"),
                QStringLiteral("CREATE TABLE seasons (id {id}, name TEXT NOT NULL UNIQUE)"),
                // Distance 0: the federation's formula decides it per player.
                QStringLiteral("CREATE TABLE competitions (id {id},"
                               " season_id BIGINT NOT NULL REFERENCES seasons(id),"
                               " name TEXT NOT NULL, discipline TEXT NOT NULL DEFAULT '',"
                               " distance INTEGER NOT NULL DEFAULT 0,"
                               " innings_limit INTEGER NOT NULL DEFAULT 0,"
                               " points_win INTEGER NOT NULL DEFAULT 2,"
                               " points_draw INTEGER NOT NULL DEFAULT 1,"
                               " points_loss INTEGER NOT NULL DEFAULT 0,"
                               " UNIQUE (season_id, name))"),
                QStringLiteral("CREATE TABLE fixtures (id {id},"
                               " competition_id BIGINT NOT NULL REFERENCES competitions(id),"
                               " phase TEXT NOT NULL DEFAULT '', pool TEXT NOT NULL DEFAULT '',"
                               " game INTEGER NOT NULL DEFAULT 0,"
                               " home_club_id BIGINT REFERENCES clubs(id),"
                               " away_club_id BIGINT REFERENCES clubs(id),"
                               " player1_id BIGINT REFERENCES players(id),"
                               " player2_id BIGINT REFERENCES players(id),"
                               " scheduled TEXT NOT NULL DEFAULT '')"),
                // played_at is "yyyy-MM-ddTHH:mm", so that text order is time order. A player
                // key is "L:<licence>" for a known player, else "N:<name folded>".
                QStringLiteral("CREATE TABLE matches (id {id}, uuid TEXT NOT NULL UNIQUE,"
                               " club_id BIGINT NOT NULL REFERENCES clubs(id),"
                               " fixture_id BIGINT REFERENCES fixtures(id),"
                               " competition_id BIGINT REFERENCES competitions(id),"
                               " table_number INTEGER NOT NULL DEFAULT 0,"
                               " played_at TEXT NOT NULL,"
                               " player1_name TEXT NOT NULL, player2_name TEXT NOT NULL,"
                               " player1_key TEXT NOT NULL, player2_key TEXT NOT NULL,"
                               " player1_id BIGINT REFERENCES players(id),"
                               " player2_id BIGINT REFERENCES players(id),"
                               " points1 BIGINT NOT NULL, points2 BIGINT NOT NULL,"
                               " innings1 BIGINT NOT NULL, innings2 BIGINT NOT NULL,"
                               " high_run1 BIGINT, high_run2 BIGINT,"
                               " discipline TEXT NOT NULL DEFAULT '',"
                               " distance INTEGER NOT NULL DEFAULT 0,"
                               " innings_limit INTEGER NOT NULL DEFAULT 0,"
                               " sheet TEXT NOT NULL, received_at TEXT NOT NULL)"),
                // The runs as the sheet has them; NULL for an inning the player did not play.
                QStringLiteral("CREATE TABLE innings ("
                               " match_id BIGINT NOT NULL REFERENCES matches(id),"
                               " number INTEGER NOT NULL, run1 BIGINT, run2 BIGINT,"
                               " PRIMARY KEY (match_id, number))"),
                QStringLiteral("CREATE INDEX matches_played_at ON matches (played_at)"),
                QStringLiteral("CREATE INDEX matches_competition ON matches (competition_id)"),
                QStringLiteral("CREATE INDEX matches_player1 ON matches (player1_key)"),
                QStringLiteral("CREATE INDEX matches_player2 ON matches (player2_key)"),
            } },
        // A competition's table kept up to date by each push, so that reading it costs the
        // number of players, not the number of matches; filled from the matches already stored.
        { 2,
            {
                QStringLiteral("CREATE TABLE standing_lines ("
                               " competition_id BIGINT NOT NULL REFERENCES competitions(id),"
                               " player_key TEXT NOT NULL, name TEXT NOT NULL,"
                               " matches BIGINT NOT NULL, won BIGINT NOT NULL,"
                               " drawn BIGINT NOT NULL, lost BIGINT NOT NULL,"
                               " points BIGINT NOT NULL, innings BIGINT NOT NULL, best_run BIGINT,"
                               " PRIMARY KEY (competition_id, player_key))"),
                QStringLiteral(
                    "INSERT INTO standing_lines (competition_id, player_key, name,"
                    " matches, won, drawn, lost, points, innings, best_run)"
                    " SELECT c, k, MIN(name), COUNT(*),"
                    " SUM(CASE WHEN pts > opp THEN 1 ELSE 0 END),"
                    " SUM(CASE WHEN pts = opp THEN 1 ELSE 0 END),"
                    " SUM(CASE WHEN pts < opp THEN 1 ELSE 0 END), SUM(pts), SUM(inn),"
                    " MAX(hr) FROM ("
                    "SELECT m.competition_id AS c, m.player1_key AS k, m.player1_name AS name,"
                    " m.points1 AS pts, m.points2 AS opp, m.innings1 AS inn, m.high_run1 AS hr"
                    " FROM matches m WHERE m.competition_id IS NOT NULL"
                    " AND (m.innings1 > 0 OR m.innings2 > 0)"
                    " UNION ALL "
                    "SELECT m.competition_id AS c, m.player2_key AS k, m.player2_name AS name,"
                    " m.points2 AS pts, m.points1 AS opp, m.innings2 AS inn, m.high_run2 AS hr"
                    " FROM matches m WHERE m.competition_id IS NOT NULL"
                    " AND (m.innings1 > 0 OR m.innings2 > 0)"
                    ") s GROUP BY c, k"),
            } },
    };
    // Returns a reference to the one static list, so no copy is made per call and every caller
    // sees the steps in the same order.
    return steps;
}

} // namespace league
