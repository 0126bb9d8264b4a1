#pragma once

#include "LeagueSettings.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;

namespace printserver {

// Relays each table's live feed (the JSON its scoring program serves at /score.json) to the
// league's live page: every second each table is read, and a score that changed is pushed
// (POST /api/v1/live with the club's key). Only the latest score matters: nothing is queued, a
// failed relay is simply made again by the next change or the next round.
class LiveRelay final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LiveRelay)

public:
    explicit LiveRelay(const LeagueSettings& settings, QObject* parent = nullptr);
    ~LiveRelay() override;

    void setIntervalMs(int ms) { m_timer.setInterval(ms); }
    void start() { m_timer.start(); }
    int relayed() const { return m_relayed; } // scores the league took

Q_SIGNALS:
    void relayedChanged();

private:
    struct Table
    {
        int number = 0;
        QUrl feed;
        QByteArray lastRelayed;
        bool busy = false;
    };
    void poll();
    void relay(Table& table, const QByteArray& feed);

    LeagueSettings m_settings;
    QList<Table> m_tables;
    QNetworkAccessManager* m_network;
    QTimer m_timer;
    int m_relayed = 0;
};

} // namespace printserver
