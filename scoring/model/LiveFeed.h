#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace scoring {

// The read-only live feed of the score: a small HTTP/1.1 server that answers GET /score.json,
// /overlay and /tableau, and upgrades GET /live to a WebSocket that receives the score at each
// change. Nothing it receives changes the match. At most MaxClients connections are open at once
// (more are answered 503 and closed) and a request head over MaxRequestBytes is refused. A
// browser's WebSocket is taken only from the feed's own pages (its Origin names this server).
class LiveFeed final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LiveFeed)

public:
    static constexpr int MaxClients = 64;
    static constexpr qint64 MaxRequestBytes = qint64(8) * 1024;
    // A client that has not sent its whole request by then gives its place up.
    static constexpr int RequestTimeoutMs = 10000;
    // A viewer that has more than this not yet sent gets no more messages until it has caught
    // up, and then only the latest score: a viewer that stops reading costs a bounded amount.
    static constexpr qint64 MaxUnsentBytes = qint64(64) * 1024;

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
    int liveClientCount() const; // WebSockets still connected
    // The most bytes any viewer has waiting to be sent by this process.
    qint64 largestBacklog() const;

    // Requests under /remote are handed, head unread, to the phone remote when it shares this
    // port; unset, they are answered 404 as any unknown path.
    void setRemoteHandler(std::function<void(QTcpSocket*)> handler)
    {
        m_remoteHandler = std::move(handler);
    }

Q_SIGNALS:
    void liveClientsChanged();

private:
    void acceptConnections();
    void readRequest(QTcpSocket* socket);
    void respond(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body,
        const QByteArray& extraHeaders = {}, bool sendBody = true);
    void upgrade(QTcpSocket* socket);
    void addLiveClient();
    void dropLiveClient(QWebSocket* ws);
    void sendLatest(QWebSocket* ws);

    QTcpServer* m_server;
    QWebSocketServer* m_ws;
    QSet<QTcpSocket*> m_sockets; // plain connections, still ours
    // Handed to the WebSocket server, which rewires them: watched through guarded pointers.
    QList<QPointer<QTcpSocket>> m_upgrading;
    QSet<QWebSocket*> m_live;
    QSet<QWebSocket*> m_behind; // viewers that skipped a score while they could not keep up
    QByteArray m_json = QByteArrayLiteral("{}");
    QString m_error;
    std::function<void(QTcpSocket*)> m_remoteHandler;
};

} // namespace scoring
