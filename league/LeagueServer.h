#pragma once

#include "FailureThrottle.h"
#include "LeagueStore.h"
#include "LiveBoard.h"

#include <QAbstractHttpServer>
#include <QHostAddress>

namespace league {

class GuardedTcpServer;

// The league's HTTP side on Qt HTTP Server: the JSON API the clubs push to and the public pages.
// Requests are parsed by the library; this class routes them and keeps what a connection may
// cost bounded: so many connections, so many bytes per request, so long per request.
class LeagueServer final : public QAbstractHttpServer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeagueServer)

public:
    struct Limits
    {
        int maxConnections = 512; // one more is answered 503 and closed
        qint64 maxRequestBytes = 256 * 1024; // headers and body; beyond: 413 and closed
        int requestTimeoutMs = 30000; // a request not complete by then: the connection is closed
        FailureThrottle::Limits failures;
    };

    explicit LeagueServer(LeagueStore& store, const Limits& limits, QObject* parent = nullptr);
    explicit LeagueServer(LeagueStore& store, QObject* parent = nullptr)
        : LeagueServer(store, Limits(), parent)
    {
    }
    ~LeagueServer() override;

    // The port listened on (the system's choice for 0), or 0 with the reason in errorText.
    quint16 listenOn(const QHostAddress& address, quint16 port, QString* errorText = nullptr);
    int connectionCount() const;

    // Admin routes answer only when a key is set: its SHA-256, from a file the secretary keeps.
    void setAdminKeyHash(const QByteArray& hash) { m_adminKeyHash = hash; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Reply;
    Reply route(const QHttpServerRequest& request);
    // The club the request's key belongs to; else the refusal to answer (401, or 429 while the
    // address is slowed down).
    std::optional<Club> authenticate(const QHttpServerRequest& request, Reply& refusal);
    Reply pushMatch(const QHttpServerRequest& request);
    Reply pushLive(const QHttpServerRequest& request);
    Reply listMatches(const QHttpServerRequest& request);
    Reply addClub(const QHttpServerRequest& request);
    Reply page(const QHttpServerRequest& request);

    LeagueStore& m_store;
    Limits m_limits;
    FailureThrottle m_throttle;
    QByteArray m_adminKeyHash;
    LiveBoard m_live;
    GuardedTcpServer* m_tcp = nullptr;
};

// "ADDRESS:PORT", "[v6]:PORT" or ":PORT" (every address); false when unreadable.
bool ParseListenAddress(const QString& text, QHostAddress& address, quint16& port);

} // namespace league
