#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

namespace printserver {

// The club side of a league, the [LIGUE] section of the print server's settings file. Without a
// server address and a key the print server pushes nothing and shows nothing of it.
//
//   [LIGUE]
//   Serveur=https://ligue.example.org/
//   Cle=0123456789ab.<64 hex>
//   AttenteMax=300        ; the longest wait between two tries, in seconds
//   Tables=1=http://192.168.1.21:8081,2=http://192.168.1.22:8081   ; live feeds to relay
struct LeagueSettings
{
    QUrl server;
    QString key; // a secret: never logged nor shown beyond its public prefix
    int maxWaitSeconds = 300;
    // The tables whose live feed is relayed to the league: number and feed address (http only).
    QList<std::pair<int, QUrl>> tables;

    bool enabled() const { return server.isValid() && !server.isEmpty() && !key.isEmpty(); }

    // A missing file or section is the club side off. When the file holds a key, it is made
    // readable by its owner only (the file keeps those permissions through later saves).
    static LeagueSettings load(const QString& iniPath);
};

// The key as it may be shown: its public prefix, the secret part elided.
QString ShownKey(const QString& key);

} // namespace printserver
