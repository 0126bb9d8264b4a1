#pragma once

#include "LeagueStore.h"

#include <QByteArray>

namespace league {

// The files the secretary uploads to the federations, built from a competition's stored matches
// in the order they were played (then by pool and game for the German form).

// One line a match, ';' separated, CR LF, UTF-8 without a header line: group; game; set;
// licence 1; licence 2; points 1; points 2; innings 1; innings 2; high run 1; high run 2;
// dd.mm.yyyy; hh:mm.
QByteArray GermanResultCsv(LeagueStore& store, const Competition& competition);

// The tournament's results: phases, their pools, their matches with licences and scores.
QByteArray FrenchTournamentJson(LeagueStore& store, const Competition& competition);

// Every match and every inning of the league, one line an inning, ',' separated with a header.
QByteArray InningsCsv(LeagueStore& store);

} // namespace league
