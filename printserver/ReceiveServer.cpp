/*
 * Accepts TCP connections and feeds each one's bytes to its own core::FrameReader until a whole
 * frame of lines is read. It then emits the frame with the sender's address and closes that
 * connection. One read buffer is shared by all sockets, and m_held is the total held across all
 * readers. Limits on connection count, held bytes, silence and frame time are kept by dropping
 * connections: the quietest when there are too many, the largest when over budget, and late ones
 * on a one-second timer. Each removal erases the connection and subtracts its held bytes from
 * m_held.
 */
#include "ReceiveServer.h"

#include "core/Clock.h"
#include "core/Log.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace printserver {

namespace {

// An IPv4 sender reaching the dual-stack listener shows as a plain IPv4 address.
QString senderText(const QHostAddress& address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}

} // namespace

ReceiveServer::ReceiveServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_idleTimer(new QTimer(this))
    , m_buffer(ReadBufferBytes, Qt::Uninitialized)
{
    connect(m_server, &QTcpServer::newConnection, this, &ReceiveServer::accept);
    // Limits are checked once a second, so a connection can outlive one by up to a second.
    m_idleTimer->setInterval(1000);
    connect(m_idleTimer, &QTimer::timeout, this, &ReceiveServer::dropIdle);
}

ReceiveServer::~ReceiveServer()
{
    // Cuts each socket's signals to this object, so none of the lambdas that capture this can run
    // once destruction has begun.
    for (const auto& entry : m_connections)
        entry.first->disconnect(this);
}

bool ReceiveServer::listen(quint16 port)
{
    // A second call while listening returns true without rebinding, even when it names another
    // port.
    if (m_server->isListening())
        return true;
    if (!m_server->listen(QHostAddress::Any, port))
        return false;
    m_idleTimer->start();
    return true;
}

QAbstractSocket::SocketError ReceiveServer::serverError() const { return m_server->serverError(); }

quint16 ReceiveServer::serverPort() const { return m_server->serverPort(); }

bool ReceiveServer::isListening() const { return m_server->isListening(); }

// Unlike stop, this keeps the current connections and the idle timer.
void ReceiveServer::closeListener() { m_server->close(); }

void ReceiveServer::stop()
{
    m_server->close();
    m_idleTimer->stop();
    // A sheet still arriving on another connection is dropped with it.
    while (!m_connections.empty())
        drop(m_connections.begin()->first, QStringLiteral("receiving stopped"));
}

void ReceiveServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // At the limit, the connection whose last activity is oldest is dropped, so the newcomer
        // is always kept.
        if (int(m_connections.size()) >= m_limits.maxConnections) {
            const auto quietest = std::min_element(
                m_connections.begin(), m_connections.end(), [](const auto& a, const auto& b) {
                    return a.second.lastActivityMs < b.second.lastActivityMs;
                });
            drop(quietest->first,
                QStringLiteral("too many connections, the one silent for longest goes"));
        }
        Connection& connection = m_connections[socket];
        // Both times start at accept. startedMs bounds the whole frame; each read refreshes
        // lastActivityMs.
        connection.lastActivityMs = connection.startedMs = core::clock().monotonicMs();
        socket->setReadBufferSize(ReadBufferBytes);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        // A sender that closes before its frame is complete is forgotten (and logged).
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Reads what arrived before the hang-up first. A frame completed by those last bytes
            // is still emitted, and drop then finds nothing to drop.
            read(socket);
            drop(socket, QStringLiteral("the sender hung up before its sheet was complete"));
        });
        // Bytes that arrived before readyRead was connected are read at once.
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void ReceiveServer::read(QTcpSocket* socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    core::FrameReader& reader = it->second.reader;
    while (socket->bytesAvailable() > 0) {
        const qint64 got = socket->read(m_buffer.data(), m_buffer.size());
        if (got <= 0)
            break;
        it->second.lastActivityMs = core::clock().monotonicMs();
        const qint64 heldBefore = reader.heldBytes();
        const auto status = reader.feed(QByteArrayView(m_buffer.constData(), got));
        // Adds only the change in this reader's holdings, which keeps m_held the sum over all
        // connections.
        m_held += reader.heldBytes() - heldBefore;
        switch (status) {
        case core::FrameReader::Status::NeedMore:
            keepWithinBudget();
            // The budget check may have dropped this very socket as the largest holder.
            if (!m_connections.contains(socket))
                return;
            continue;
        case core::FrameReader::Status::Failed:
            drop(socket, QStringLiteral("not a sheet: ") + reader.errorText());
            return;
        case core::FrameReader::Status::Done: {
            // This connection is erased here rather than through drop, so its bytes leave the
            // total here.
            m_held -= reader.heldBytes();
            const core::FrameLines lines = reader.takeFrame();
            const QString sender = senderText(socket->peerAddress());
            m_connections.erase(it);
            // The signals are cut before the close, so the disconnected handler cannot log this
            // finished sheet as a hang-up.
            socket->disconnect(this);
            socket->disconnectFromHost();
            socket->deleteLater();
            // A slot of the first signal may delete the server; the QPointer stops the second
            // signal from being emitted from a deleted object.
            QPointer<ReceiveServer> alive(this);
            Q_EMIT frameReceivedFrom(lines, sender);
            if (alive)
                Q_EMIT frameReceived(lines);
            return;
        }
        }
    }
}

void ReceiveServer::drop(QTcpSocket* socket, const QString& why)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    // An empty reason drops without logging.
    if (!why.isEmpty())
        qCWarning(core::lcNet).noquote()
            << "connection from" << senderText(socket->peerAddress()) << "dropped:" << why;
    m_held -= it->second.reader.heldBytes();
    m_connections.erase(it);
    socket->disconnect(this);
    // Unlike disconnectFromHost, abort discards pending data and closes at once.
    socket->abort();
    socket->deleteLater();
}

void ReceiveServer::keepWithinBudget()
{
    // Drops the largest holder until the total fits. With a budget of 100 and holdings of 70, 50
    // and 10, the 70 goes and 60 remains.
    while (m_held > m_limits.heldBytes && !m_connections.empty()) {
        const auto largest = std::max_element(
            m_connections.begin(), m_connections.end(), [](const auto& a, const auto& b) {
                return a.second.reader.heldBytes() < b.second.reader.heldBytes();
            });
        drop(largest->first, QStringLiteral("too much held across connections, the largest goes"));
    }
}

void ReceiveServer::dropIdle()
{
    const qint64 now = core::clock().monotonicMs();
    // Late connections are collected first, because drop erases from the map being walked.
    std::vector<std::pair<QTcpSocket*, QString>> late;
    for (const auto& [socket, connection] : m_connections) {
        // Silence is tested first, so a connection that is both silent and slow is logged as
        // silent.
        if (now - connection.lastActivityMs >= m_limits.idleMs)
            late.emplace_back(socket, QStringLiteral("silent for too long"));
        else if (now - connection.startedMs >= m_limits.frameMs)
            late.emplace_back(socket, QStringLiteral("the frame took too long"));
    }
    for (const auto& [socket, why] : late)
        drop(socket, why);
}

} // namespace printserver
