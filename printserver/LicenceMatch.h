#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace printserver {

// A player of the league's list (GET /api/v1/players).
struct LeaguePlayer
{
    QString licence, name, club;
    friend bool operator==(const LeaguePlayer&, const LeaguePlayer&) = default;
};

QList<LeaguePlayer> ParseLeaguePlayers(const QByteArray& json);

// The league's players a sheet's name may be: the same letters without accents or case, the
// words in either order ("Dupré Léo" is "Léo Dupré"). One is a match; several are a question for
// the user, never a guess; none is no licence.
QList<LeaguePlayer> LicenceCandidates(const QString& sheetName, const QList<LeaguePlayer>& players);

// The key a name's answer is remembered under.
QString LicenceNameKey(const QString& name);

} // namespace printserver
