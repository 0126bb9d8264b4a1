#include "Migrations.h"

namespace league {

const QList<Migration>& Migrations()
{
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
    };
    return steps;
}

} // namespace league
