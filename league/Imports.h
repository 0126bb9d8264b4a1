#pragma once

#include "LeagueStore.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace league {

// RFC 4180 records (quotes, doubled quotes, CR LF or LF), ';' or ',' as the header line uses;
// a UTF-8 byte-order mark is skipped. Throws LeagueError on an unclosed quote.
QList<QStringList> ReadCsv(const QByteArray& bytes);

// Players, with a header line naming the columns licence, name and club (in any order); a known
// licence is updated. All lines or none: a bad line (unknown club, no licence) throws LeagueError
// naming it. Returns the number of lines read.
int ImportPlayers(LeagueStore& store, const QByteArray& csv);

// Fixtures, with a header naming season, competition, phase, pool, game, home, away, licence1,
// licence2, scheduled (all but season and competition optional). All or none, as above.
int ImportFixtures(LeagueStore& store, const QByteArray& csv);

} // namespace league
