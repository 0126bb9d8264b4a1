#pragma once

#include "LeagueStore.h"
#include "LiveBoard.h"

#include <QByteArray>
#include <QDate>

namespace league {

// The public pages: plain HTML, no script, every text from a sheet or the league escaped.
QByteArray IndexPage(const QList<Competition>& competitions);
QByteArray ResultsPage(const QDate& day, const QList<MatchRecord>& matches);
QByteArray StandingsPage(const Competition& competition, const QList<PlayerLine>& lines);
QByteArray PlayerPage(const PlayerLine& line, const QList<MatchRecord>& matches);
// The tables playing now; the page reloads itself every second (no script: a refresh header).
QByteArray LivePage(const QList<LiveBoard::Table>& tables);

// The link to a player's page.
QString PlayerLink(const QString& key);

} // namespace league
