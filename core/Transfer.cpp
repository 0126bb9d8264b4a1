#include "Transfer.h"

#include "Error.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>
#include <QtEndian>

#include <cerrno>
#include <cstring>

namespace core {

namespace {

const QString& lineTooLongText()
{
    static const QString text = QStringLiteral("Longueur de ligne maximale dépassée.");
    return text;
}

// A frame's count comes from the peer, so it can never size anything: these two limits keep a
// hostile or broken sender from filling the memory with lines.
constexpr qint64 MaxFrameLines = qint64(2) << 20;

struct SocketReason
{
    int code;
    const char* text; // UTF-8
};

// The system's error number and its French reason, for the errors a one-shot client can meet.
SocketReason reasonOf(QAbstractSocket::SocketError error)
{
#ifdef Q_OS_WIN
    constexpr bool win = true;
#else
    constexpr bool win = false;
#endif
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return { win ? 10061 : ECONNREFUSED, "Connexion refusée." };
    case QAbstractSocket::RemoteHostClosedError:
        return { win ? 10054 : ECONNRESET, "Connexion réinitialisée par le correspondant." };
    case QAbstractSocket::HostNotFoundError:
        return { win ? 11001 : 1 /* HOST_NOT_FOUND of the resolver */, "Hôte non trouvé." };
    case QAbstractSocket::SocketAccessError:
        return { win ? 10013 : EACCES, "Permission refusée." };
    case QAbstractSocket::SocketResourceError:
        return { win ? 10055 : ENOBUFS, "Aucun espace tampon disponible." };
    case QAbstractSocket::SocketTimeoutError:
        return { win ? 10060 : ETIMEDOUT, "Délai de connexion dépassé." };
    case QAbstractSocket::NetworkError:
        return { win ? 10051 : ENETUNREACH, "Réseau inaccessible." };
    case QAbstractSocket::AddressInUseError:
        return { win ? 10048 : EADDRINUSE, "Adresse déjà utilisée." };
    case QAbstractSocket::SocketAddressNotAvailableError:
        return { win ? 10049 : EADDRNOTAVAIL, "Adresse demandée non valide." };
    case QAbstractSocket::UnsupportedSocketOperationError:
        return { win ? 10045 : EOPNOTSUPP, "Opération non prise en charge." };
    default:
        return { 0, "Erreur réseau inconnue." };
    }
}

QString socketErrorText(QAbstractSocket::SocketError error)
{
    const SocketReason reason = reasonOf(error);
    return QStringLiteral("Erreur de socket n° %1\r\n%2")
        .arg(reason.code)
        .arg(QString::fromUtf8(reason.text));
}

[[noreturn]] void failSocket(QTcpSocket& socket, QAbstractSocket::SocketError error)
{
    socket.abort();
    throw TransferError(socketErrorText(error));
}

QHostAddress resolveIPv4(const QString& host)
{
    QHostAddress address;
    if (address.setAddress(host) && address.protocol() == QAbstractSocket::IPv4Protocol)
        return address;
    const QHostInfo info = QHostInfo::fromName(host);
    for (const QHostAddress& candidate : info.addresses()) {
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol)
            return candidate;
    }
    throw TransferError(socketErrorText(QAbstractSocket::HostNotFoundError));
}

} // namespace

QByteArray EncodeFrame(const QStringList& lines)
{
    qsizetype size = 4;
    for (const QString& line : lines)
        size += line.size() + 2;

    QByteArray frame(size, Qt::Uninitialized);
    char* out = frame.data();
    qToBigEndian<qint32>(qint32(lines.size()), out);
    out += 4;
    for (const QString& line : lines) {
        // The wire is 7-bit: a code unit outside ASCII (each half of a surrogate too) is "?".
        for (const QChar c : line)
            *out++ = c.unicode() < 0x80 ? char(c.unicode()) : '?';
        *out++ = '\r';
        *out++ = '\n';
    }
    return frame;
}

FrameReader::Status FrameReader::fail(const QString& text)
{
    m_error = text;
    m_partial = QByteArray();
    m_lines.clear();
    return m_status = Status::Failed;
}

void FrameReader::appendLine(QByteArrayView bytes)
{
    // One CR before the LF belongs to the line end; any other CR stays in the line.
    if (!bytes.isEmpty() && bytes.back() == '\r')
        bytes.chop(1);
    // Innings lines repeat a lot ("3\t0"): a short line seen lately is shared, not allocated.
    QString* recent = nullptr;
    if (bytes.size() <= 8) {
        recent = &m_recent[qHash(bytes) % m_recent.size()];
        if (recent->size() == bytes.size() && QLatin1StringView(bytes) == *recent) {
            m_lines.append(*recent);
            return;
        }
    }
    QString line = QString::fromLatin1(bytes);
    // Bytes 80 to FF are not 7-bit text: each becomes U+FFFD.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            line[i] = QChar::ReplacementCharacter;
    }
    if (recent)
        *recent = line;
    m_lines.append(std::move(line));
}

FrameReader::Status FrameReader::feed(QByteArrayView bytes)
{
    if (m_status != Status::NeedMore)
        return m_status;

    const char* p = bytes.data();
    const char* const end = p + bytes.size();

    while (m_countRead < 4) {
        if (p == end)
            return m_status;
        m_countBytes[m_countRead++] = *p++;
        if (m_countRead == 4) {
            m_remaining = qFromBigEndian<qint32>(m_countBytes);
            if (m_remaining <= 0)
                return m_status = Status::Done;
        }
    }

    while (p != end) {
        const auto available = qsizetype(end - p);
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(available)));
        const qsizetype before = lf ? qsizetype(lf - p) : available;
        if (m_partial.size() + before > MaxLineBytes)
            return fail(lineTooLongText());
        m_lineBytes += lf ? before + 1 : before;
        if (m_lineBytes > MaxFrameLineBytes || m_lines.size() >= MaxFrameLines)
            return fail(QStringLiteral("Taille maximale de trame dépassée."));
        if (!lf) {
            m_partial.append(p, before);
            return m_status;
        }
        if (m_partial.isEmpty()) {
            appendLine(QByteArrayView(p, before));
        } else {
            m_partial.append(p, before);
            appendLine(m_partial);
            m_partial.truncate(0);
        }
        p = lf + 1;
        if (--m_remaining == 0) {
            m_partial = QByteArray();
            return m_status = Status::Done;
        }
    }
    return m_status;
}

QStringList FrameReader::takeLines() { return std::exchange(m_lines, QStringList()); }

QString FrameReader::errorText() const { return m_error; }

QStringList ReadSheetLines(QIODevice& connection)
{
    FrameReader reader;
    QByteArray buffer(64 * 1024, Qt::Uninitialized); // one buffer for every read
    for (;;) {
        const qint64 got = connection.read(buffer.data(), buffer.size());
        if (got > 0) {
            switch (reader.feed(QByteArrayView(buffer.constData(), got))) {
            case FrameReader::Status::Done:
                return reader.takeLines();
            case FrameReader::Status::Failed:
                throw TransferError(reader.errorText());
            case FrameReader::Status::NeedMore:
                continue;
            }
        }
        // No time limit: a peer that stays connected and silent is waited for.
        if (connection.waitForReadyRead(-1) || connection.bytesAvailable() > 0)
            continue;
        const auto* socket = qobject_cast<const QAbstractSocket*>(&connection);
        if (socket && socket->error() != QAbstractSocket::RemoteHostClosedError
            && socket->error() != QAbstractSocket::UnknownSocketError)
            throw TransferError(socketErrorText(socket->error()));
        throw TransferError(QStringLiteral("Connexion fermée par le correspondant."));
    }
}

void SendSheetLines(const QString& host, int port, const QStringList& lines)
{
    detail::SendSheetLines(host, port, lines, detail::ConnectTimeoutMs);
}

void detail::SendSheetLines(
    const QString& host, int port, const QStringList& lines, int connectTimeoutMs)
{
    const auto port16 = quint16(port & 0xFFFF);
    // Both checks come before any lookup or connection; the errors carry no text.
    if (host.isEmpty())
        throw TransferError(QString());
    if (port16 == 0)
        throw TransferError(QString());

    const QHostAddress address = resolveIPv4(host);

    QTcpSocket socket;
    socket.connectToHost(address, port16);
    if (!socket.waitForConnected(connectTimeoutMs)) {
        const QAbstractSocket::SocketError error = socket.error();
        if (error == QAbstractSocket::SocketTimeoutError
            || socket.state() != QAbstractSocket::UnconnectedState) {
            socket.abort();
            throw TransferError(QStringLiteral("Délai de connexion."));
        }
        failSocket(socket, error);
    }

    const QByteArray frame = EncodeFrame(lines);
    if (socket.write(frame) != frame.size())
        failSocket(socket, socket.error());
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(-1))
            failSocket(socket, socket.error());
    }
    // Graceful close: the peer sees the end of the stream after the last byte. Nothing is read.
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.abort();
}

} // namespace core
