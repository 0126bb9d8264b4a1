/*
 * Turns the league's player list into LeaguePlayer values and finds which of them a sheet's name
 * may be. LicenceNameKey gives sheet names and league names one comparable form, and
 * LicenceCandidates keeps each league player whose key equals the sheet name's.
 */
#include "LicenceMatch.h"

#include "core/SeasonStats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace printserver {

QList<LeaguePlayer> ParseLeaguePlayers(const QByteArray& json)
{
    QList<LeaguePlayer> list;
    for (const QJsonValue& v :
        QJsonDocument::fromJson(json).object().value(QStringLiteral("players")).toArray()) {
        const QJsonObject o = v.toObject();
        LeaguePlayer p { o.value(QStringLiteral("licence")).toString(),
            o.value(QStringLiteral("name")).toString(),
            o.value(QStringLiteral("club")).toString() };
        // Entries without a licence or a name are dropped; a document that does not parse reads as
        // no players, so the list comes back empty.
        if (!p.licence.isEmpty() && !p.name.isEmpty())
            list.append(p);
    }
    return list;
}

QString LicenceNameKey(const QString& name)
{
    // The words sorted: the order of first and last names differs between sheets and lists.
    QStringList words = core::PlayerKey(name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Two names with the same words in any order, such as "Léo Dupré" and "Dupré Léo", get one
    // key.
    std::sort(words.begin(), words.end());
    return words.join(QLatin1Char(' '));
}

QList<LeaguePlayer> LicenceCandidates(const QString& sheetName, const QList<LeaguePlayer>& players)
{
    const QString key = LicenceNameKey(sheetName);
    QList<LeaguePlayer> found;
    // A name with no words matches nobody, rather than every player whose key is also empty.
    if (key.isEmpty())
        return found;
    for (const LeaguePlayer& p : players)
        if (LicenceNameKey(p.name) == key)
            found.append(p);
    return found;
}

} // namespace printserver
