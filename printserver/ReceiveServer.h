#pragma once

#include "core/Transfer.h"

#include <QAbstractSocket>
#include <QObject>

#include <map>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace printserver {

// The receiving end of the sheet transfer, without any window: accepts connections, reads one
// frame from each and reports every complete frame. Whatever arrives on the port, what it holds
// stays bounded: so many connections, so many bytes across all of them, no silent connection
// kept for ever.
class ReceiveServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReceiveServer)

public:
    struct Limits
    {
        int maxConnections = 256; // one more drops the connection silent for longest
        qint64 idleMs = 30000; // a connection that sends nothing for this long is dropped
        // A whole frame, from the connection to its last line: a sender trickling a byte now and
        // then keeps clear of idleMs for ever. Ten minutes carry the largest frame at 1 Mbit/s.
        qint64 frameMs = 10 * 60 * 1000;
        // Line bytes held across connections (two frames of the largest size); beyond, the
        // connection holding most is dropped, so that a small sheet still gets through.
        qint64 heldBytes = 2 * core::FrameReader::MaxFrameLineBytes;
    };
    static constexpr qint64 ReadBufferBytes = qint64(64) * 1024; // unread data per connection

    explicit ReceiveServer(QObject* parent = nullptr);
    ~ReceiveServer() override;

    void setLimits(const Limits& limits) { m_limits = limits; }
    const Limits& limits() const { return m_limits; }

    // Every IPv4 and IPv6 address of the machine; false with serverError() when it cannot bind.
    bool listen(quint16 port);
    QAbstractSocket::SocketError serverError() const;
    quint16 serverPort() const;
    bool isListening() const;
    void stop(); // closes the listener and hangs up on every connection
    // Closes the listener only: new senders are refused by the system (their send fails), the
    // frames already arriving go on. listen() opens it again.
    void closeListener();

    int connectionCount() const { return int(m_connections.size()); }
    qint64 heldBytes() const { return m_held; }

    // Drops the connections silent for too long, or taking too long over their frame; a timer
    // runs it every second while listening or while frames are arriving.
    void dropIdle();

Q_SIGNALS:
    void frameReceived(const core::FrameLines& lines);
    // The same frame with the sender's address ("192.168.1.20"), sent just before frameReceived.
    void frameReceivedFrom(const core::FrameLines& lines, const QString& sender);

private:
    struct Connection
    {
        core::FrameReader reader;
        qint64 lastActivityMs = 0;
        qint64 startedMs = 0;
    };

    void accept();
    void read(QTcpSocket* socket);
    // Forgets a connection and hangs up on it; `why` is logged when given.
    void drop(QTcpSocket* socket, const QString& why = QString());
    void keepWithinBudget();

    QTcpServer* m_server;
    QTimer* m_idleTimer;
    Limits m_limits;
    std::map<QTcpSocket*, Connection> m_connections;
    qint64 m_held = 0;
    QByteArray m_buffer; // one read buffer for every connection
};

} // namespace printserver
