#pragma once

#include "LeagueOutbox.h"
#include "LeagueSettings.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

namespace printserver {

// Pushes the outbox's waiting sheets to the league, one at a time, oldest first
// (POST /api/v1/matches with the club's key). A sheet the league stores, or already holds, is
// sent; one it refuses (a wrong key, not one sheet, too large, for another club) is refused with
// the league's reason and not tried again; an unreachable or failing league is tried again later,
// each wait twice the last, up to the settings' longest.
class LeagueClient final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeagueClient)

public:
    struct Limits
    {
        int firstWaitMs = 2000;
        int maxWaitMs = 300000;
        int timeoutMs = 30000; // one push, from the connection to the answer
    };

    LeagueClient(LeagueOutbox& outbox, const LeagueSettings& settings, QObject* parent = nullptr);
    ~LeagueClient() override;

    void setLimits(const Limits& limits) { m_limits = limits; }
    const Limits& limits() const { return m_limits; }

    // Tries what is due now (a newly recorded sheet is due at once).
    void kick();
    bool isPushing() const { return m_reply != nullptr; }
    // Held: no new push starts (one under way ends); released: what is due goes.
    void setHeld(bool held)
    {
        m_held = held;
        if (!held)
            kick();
    }

    // The body of a push: the uuid and the sheet, with the table's rules when its header has them.
    static QByteArray PushBody(const LeagueOutbox::Entry& entry);

Q_SIGNALS:
    void entryChanged(qint64 id);

private:
    void pushNext();
    void answered(QNetworkReply* reply, qint64 id, int attempts);
    void planNext();

    LeagueOutbox& m_outbox;
    LeagueSettings m_settings;
    Limits m_limits;
    QNetworkAccessManager* m_network;
    QNetworkReply* m_reply = nullptr;
    QTimer m_timer;
    bool m_held = false;
};

} // namespace printserver
