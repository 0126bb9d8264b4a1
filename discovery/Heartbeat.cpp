/*
 * Builds and reads the UDP heartbeat a table sends: a fixed magic line followed by the table name
 * in UTF-8. Names lose control and format characters, have their whitespace collapsed and are cut
 * to MaxTableNameChars. HeartbeatSender beats once when started, then on each timer tick, to a set
 * host and port, resolving a host name asynchronously and using its first IPv4 address.
 * HeartbeatListener binds a UDP port on all IPv4 addresses and emits heard with the name and
 * sender address for each datagram that decodes.
 */
#include "Heartbeat.h"
#include "Mdns.h"

#include <QHostInfo>
#include <QNetworkDatagram>
#include <QStringDecoder>
#include <QTimer>
#include <QUdpSocket>

namespace discovery {

namespace {
const QByteArray Magic = QByteArrayLiteral("SCORVANE-TABLE 1\n");

// Control and format characters become spaces before simplified(), so a name with embedded line
// ends ends up on one line.
QString tidyName(const QString& name)
{
    QString out;
    for (const QChar c : name)
        out.append(c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                ? QLatin1Char(' ')
                : c);
    return out.simplified().left(MaxTableNameChars);
}
} // namespace

QByteArray EncodeHeartbeat(const QString& tableName)
{
    return Magic + tidyName(tableName).toUtf8();
}

std::optional<QString> DecodeHeartbeat(const QByteArray& datagram)
{
    // A datagram that is too long, or lacks the magic prefix, is dropped without further work.
    if (datagram.size() > MaxHeartbeatBytes || !datagram.startsWith(Magic))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(datagram.sliced(Magic.size()));
    // Any invalid UTF-8 in the name refuses the whole datagram rather than decoding it partly.
    if (utf8.hasError())
        return std::nullopt;
    // The name is tidied again here, since the sender's tidying cannot be relied on.
    return tidyName(name);
}

HeartbeatSender::HeartbeatSender(QObject* parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(HeartbeatIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &HeartbeatSender::beat);
}

HeartbeatSender::~HeartbeatSender()
{
    // Aborting the pending lookup keeps its callback from reaching a destroyed sender.
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(m_lookup);
}

void HeartbeatSender::setTarget(const QString& host, quint16 port)
{
    m_host = host.trimmed();
    m_port = port;
}

void HeartbeatSender::start()
{
    m_timer->start();
    // The first beat goes out at once instead of one interval later.
    beat();
}

void HeartbeatSender::stop()
{
    m_timer->stop();
    if (m_lookup >= 0)
        QHostInfo::abortHostLookup(m_lookup);
    m_lookup = -1;
}

bool HeartbeatSender::isActive() const { return m_timer->isActive(); }

void HeartbeatSender::beat()
{
    if (m_host.isEmpty() || m_port == 0)
        return;
    // A literal address needs no lookup, so it is sent to on every tick.
    const QHostAddress address(m_host);
    if (!address.isNull()) {
        sendTo(address, m_port);
        return;
    }
    // At most one lookup runs at a time, so a slow resolver skips beats instead of piling up
    // lookups.
    if (m_lookup >= 0)
        return; // the last lookup has not answered yet
    // The port is captured at lookup time, so a later setTarget does not change where this answer
    // is sent.
    const quint16 port = m_port;
    m_lookup = QHostInfo::lookupHost(m_host, this, [this, port](const QHostInfo& info) {
        m_lookup = -1;
        // Only an IPv4 address is used, matching the listener's AnyIPv4 bind; a host with no IPv4
        // address is silently not beaten.
        for (const QHostAddress& a : info.addresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                sendTo(a, port);
                return;
            }
        }
    });
}

void HeartbeatSender::sendTo(const QHostAddress& address, quint16 port)
{
    // A lost beat is what the receiver counts; a failed send is only worth a debug line.
    if (m_socket->writeDatagram(EncodeHeartbeat(m_name), address, port) < 0)
        qCDebug(lcDiscovery) << "heartbeat not sent:" << m_socket->errorString();
}

HeartbeatListener::HeartbeatListener(QObject* parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &HeartbeatListener::read);
}

HeartbeatListener::~HeartbeatListener() = default;

bool HeartbeatListener::listen(quint16 port)
{
    // Closing first lets listen be called again to move to another port.
    stop();
    if (m_socket->bind(QHostAddress::AnyIPv4, port))
        return true;
    qCWarning(lcDiscovery) << "cannot hear the tables on UDP port" << port << ":"
                           << m_socket->errorString();
    return false;
}

void HeartbeatListener::stop() { m_socket->close(); }

bool HeartbeatListener::isListening() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

quint16 HeartbeatListener::port() const { return m_socket->localPort(); }

void HeartbeatListener::read()
{
    while (m_socket->hasPendingDatagrams()) {
        // Asking for one byte more than the limit lets an oversized datagram reach DecodeHeartbeat
        // as too long, so it is refused rather than cut to a size that passes.
        const QNetworkDatagram d = m_socket->receiveDatagram(MaxHeartbeatBytes + 1);
        if (const std::optional<QString> name = DecodeHeartbeat(d.data())) {
            QHostAddress from = d.senderAddress();
            bool isV4 = false;
            const quint32 v4 = from.toIPv4Address(&isV4);
            if (isV4)
                from = QHostAddress(v4);
            Q_EMIT heard(*name, from.toString());
        }
    }
}

} // namespace discovery
