#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace scoring {

// The read-only live feed of the score: a small HTTP/1.1 server that answers GET /score.json,
// /overlay and /tableau, and upgrades GET /live to a WebSocket that receives the score at each
// change. Nothing it receives changes the match. At most MaxClients connections are open at once
// (more are answered 503 and closed) and a request head over MaxRequestBytes is refused.
class LiveFeed final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LiveFeed)

public:
    static constexpr int MaxClients = 64;
    static constexpr qint64 MaxRequestBytes = qint64(8) * 1024;
    // A client that has not sent its whole request by then gives its place up.
    static constexpr int RequestTimeoutMs = 10000;

    explicit LiveFeed(QObject* parent = nullptr);
    ~LiveFeed() override;

    // Port 0 lets the system choose; serverPort() tells which. False with errorString() set when
    // the address cannot be listened on.
    bool listen(const QHostAddress& address, quint16 port);
    void close();
    bool isListening() const;
    quint16 serverPort() const;
    QHostAddress serverAddress() const;
    QString errorString() const { return m_error; }

    // The JSON served by /score.json; pushed to every WebSocket when it differs from the last.
    void publish(const QByteArray& json);
    const QByteArray& current() const { return m_json; }

    int clientCount(); // every open connection: plain, being upgraded, or WebSocket
    int liveClientCount() const { return int(m_live.size()); }

Q_SIGNALS:
    void liveClientsChanged();

private:
    void acceptConnections();
    void readRequest(QTcpSocket* socket);
    void respond(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body,
        const QByteArray& extraHeaders = {}, bool sendBody = true);
    void upgrade(QTcpSocket* socket);
    void addLiveClient();

    QTcpServer* m_server;
    QWebSocketServer* m_ws;
    QSet<QTcpSocket*> m_sockets; // plain connections, still ours
    // Handed to the WebSocket server, which rewires them: watched through guarded pointers.
    QList<QPointer<QTcpSocket>> m_upgrading;
    QSet<QWebSocket*> m_live;
    QByteArray m_json = QByteArrayLiteral("{}");
    QString m_error;
};

} // namespace scoring
