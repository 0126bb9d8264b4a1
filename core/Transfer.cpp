#include "Transfer.h"

#include "Error.h"
#include "Windows1252.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QMutex>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

namespace {

QString lineTooLongText()
{
    return QCoreApplication::translate("core::Transfer", "Longueur de ligne maximale dépassée.");
}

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
        return { win ? 10061 : ECONNREFUSED,
            QT_TRANSLATE_NOOP("core::Transfer", "Connexion refusée.") };
    case QAbstractSocket::RemoteHostClosedError:
        return { win ? 10054 : ECONNRESET,
            QT_TRANSLATE_NOOP("core::Transfer", "Connexion réinitialisée par le correspondant.") };
    case QAbstractSocket::HostNotFoundError:
        return { win ? 11001 : 1 /* HOST_NOT_FOUND of the resolver */,
            QT_TRANSLATE_NOOP("core::Transfer", "Hôte non trouvé.") };
    case QAbstractSocket::SocketAccessError:
        return { win ? 10013 : EACCES, QT_TRANSLATE_NOOP("core::Transfer", "Permission refusée.") };
    case QAbstractSocket::SocketResourceError:
        return { win ? 10055 : ENOBUFS,
            QT_TRANSLATE_NOOP("core::Transfer", "Aucun espace tampon disponible.") };
    case QAbstractSocket::SocketTimeoutError:
        return { win ? 10060 : ETIMEDOUT,
            QT_TRANSLATE_NOOP("core::Transfer", "Délai de connexion dépassé.") };
    case QAbstractSocket::NetworkError:
        return { win ? 10051 : ENETUNREACH,
            QT_TRANSLATE_NOOP("core::Transfer", "Réseau inaccessible.") };
    case QAbstractSocket::AddressInUseError:
        return { win ? 10048 : EADDRINUSE,
            QT_TRANSLATE_NOOP("core::Transfer", "Adresse déjà utilisée.") };
    case QAbstractSocket::SocketAddressNotAvailableError:
        return { win ? 10049 : EADDRNOTAVAIL,
            QT_TRANSLATE_NOOP("core::Transfer", "Adresse demandée non valide.") };
    case QAbstractSocket::UnsupportedSocketOperationError:
        return { win ? 10045 : EOPNOTSUPP,
            QT_TRANSLATE_NOOP("core::Transfer", "Opération non prise en charge.") };
    default:
        return { 0, QT_TRANSLATE_NOOP("core::Transfer", "Erreur réseau inconnue.") };
    }
}

} // namespace

QString SocketErrorText(QAbstractSocket::SocketError error)
{
    const SocketReason reason = reasonOf(error);
    return QCoreApplication::translate("core::Transfer", "Erreur de socket n° %1\r\n%2")
        .arg(reason.code)
        .arg(QCoreApplication::translate("core::Transfer", reason.text));
}

namespace {

[[noreturn]] void failSocket(QTcpSocket& socket, QAbstractSocket::SocketError error)
{
    socket.abort();
    throw TransferError(SocketErrorText(error));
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
    throw TransferError(SocketErrorText(QAbstractSocket::HostNotFoundError));
}

#if defined(__SSE2__)
// The set bits of a 16-bit mask, in a few instructions whatever the processor (a population
// count instruction is not in the base x86-64 set, and the library call costs more than this).
constexpr int bitCount16(unsigned x)
{
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return int((x + (x >> 8)) & 0x1Fu);
}
#endif

// The LFs of a block, in order. Lines are mostly a few bytes ("3\t0\r"): sixteen bytes are
// compared at once and each LF is then a bit, rather than a call per line.
class LfScanner
{
public:
    LfScanner(const char* begin, const char* end)
        : m_next(begin)
        , m_end(end)
    {
    }

    // The next LF, or null when there is none left.
    const char* next()
    {
#if defined(__SSE2__)
        while (m_mask == 0) {
            if (m_next == m_end)
                return nullptr;
            m_chunk = m_next;
            if (m_end - m_chunk >= 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_chunk));
                m_mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
                m_next += 16;
            } else {
                for (int i = 0; m_chunk + i != m_end; ++i)
                    m_mask |= unsigned(m_chunk[i] == '\n') << i;
                m_next = m_end;
            }
        }
        const char* const lf = m_chunk + qCountTrailingZeroBits(m_mask);
        m_mask &= m_mask - 1;
        return lf;
#else
        if (m_next == m_end)
            return nullptr;
        const auto* lf
            = static_cast<const char*>(std::memchr(m_next, '\n', size_t(m_end - m_next)));
        m_next = lf ? lf + 1 : m_end;
        return lf;
#endif
    }

private:
    const char* m_next;
    const char* const m_end;
#if defined(__SSE2__)
    const char* m_chunk = nullptr;
    unsigned m_mask = 0;
#endif
};

// The line as UTF-8 at `out`; a surrogate without its pair is sent as "?". Returns the end.
char* writeUtf8(const char16_t* in, qsizetype n, char* out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight units at a time while they are ASCII: the innings lines and most names.
    const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), zero)) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
        out += 8;
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t u = QChar::surrogateToUcs4(c, in[++i]);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            *out++ = '?';
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

const char* firstHighByte(const char* p, const char* end)
{
    // Eight bytes at a time: almost every frame is 7-bit text from end to end.
    constexpr quint64 highBits = 0x8080808080808080ULL;
    while (end - p >= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        if (word & highBits)
            break;
        p += 8;
    }
    for (; p != end; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return p;
    }
    return end;
}

// One line, its line end included, onto the text: as UTF-8 when it is valid UTF-8, otherwise
// as 7-bit text with each byte above 7F shown as U+FFFD (what a sender of 7-bit text meant).
void appendLine(QString& text, QByteArrayView line)
{
    const char* const high = firstHighByte(line.data(), line.data() + line.size());
    if (high == line.data() + line.size()) {
        text.append(QLatin1StringView(line));
    } else if (line.isValidUtf8()) {
        text.append(QString::fromUtf8(line));
    } else {
        for (const char c : line)
            text.append(static_cast<unsigned char>(c) < 0x80 ? QChar::fromLatin1(c)
                                                             : QChar(QChar::ReplacementCharacter));
    }
}

} // namespace

namespace {

// Writes lines from `next` on, each as UTF-8 and CR LF, while the worst case of the next one
// (three bytes per UTF-16 unit) fits before `limit`; returns the end of what was written and
// moves `next` past the lines written.
// A million strings are a million places in memory: the text of the line 48 lines ahead is
// fetched while this one is written (16 ahead, it was still on its way when needed).
char* encodeLines(
    const QStringList& lines, qsizetype& next, char* out, const char* limit, qsizetype& longest)
{
    const QString* const list = lines.constData();
    const qsizetype count = lines.size();
    qsizetype i = next;
    for (; i < count; ++i) {
#if defined(__GNUC__)
        if (i + 48 < count)
            __builtin_prefetch(list[i + 48].constData());
#endif
        const QString& line = list[i];
        if (limit - out < 3 * line.size() + 2)
            break;
        char* const start = out;
        out = writeUtf8(reinterpret_cast<const char16_t*>(line.constData()), line.size(), out);
        longest = std::max(longest, qsizetype(out - start));
        *out++ = '\r';
        *out++ = '\n';
    }
    next = i;
    return out;
}

// The frame of the lines into `frame`, whose room is reused when it has enough; returns the
// bytes of the longest line.
qsizetype encodeFrameInto(const QStringList& lines, QByteArray& frame)
{
    // Lines go out as UTF-8, so that accented names arrive whole. Lines that are plain ASCII -
    // every innings line - are the same bytes as before, and a receiver that reads 7-bit text
    // shows a replacement sign where it used to show "?".
    frame.resize(std::max(frame.capacity(), 4 + 8 * lines.size()));
    qToBigEndian<qint32>(qint32(lines.size()), frame.data());
    qsizetype used = 4, next = 0, longest = 0;
    for (;;) {
        char* const out = frame.data() + used;
        used = encodeLines(lines, next, out, frame.constData() + frame.size(), longest)
            - frame.constData();
        if (next == lines.size())
            break;
        // Grown by doubling (the allocator moves large blocks without copying them).
        frame.resize(std::max(2 * frame.size(), used + 3 * lines.at(next).size() + 2));
    }
    frame.resize(used);
    return longest;
}

// Lines of a sheet file written into a frame as they are found, each as UTF-8 and CR LF.
class FrameWriter
{
public:
    explicit FrameWriter(QByteArray& frame, qsizetype expected)
        : m_frame(frame)
    {
        m_frame.resize(std::max(m_frame.capacity(), 4 + expected));
    }

    // Room for a line of `units` characters at the worst (three bytes each) and its CR LF.
    char* room(qsizetype units)
    {
        if (m_frame.size() - m_used < 3 * units + 2)
            m_frame.resize(std::max(2 * m_frame.size(), m_used + 3 * units + 2));
        return m_frame.data() + m_used;
    }
    void lineEndsAt(char* end)
    {
        char* const start = m_frame.data() + m_used;
        m_longest = std::max(m_longest, qsizetype(end - start));
        *end++ = '\r';
        *end++ = '\n';
        m_used = end - m_frame.constData();
        ++m_count;
    }
    void ascii(const char* b, const char* e)
    {
        char* const out = room(e - b);
        std::memcpy(out, b, size_t(e - b));
        lineEndsAt(out + (e - b));
    }
    void text(QStringView line)
    {
        char* const out = room(line.size());
        lineEndsAt(writeUtf8(line.utf16(), line.size(), out));
    }
    qsizetype finish()
    {
        m_frame.resize(m_used);
        qToBigEndian<qint32>(qint32(m_count), m_frame.data());
        return m_longest;
    }

private:
    QByteArray& m_frame;
    qsizetype m_used = 4;
    qsizetype m_count = 0;
    qsizetype m_longest = 0;
};

// The lines of 8-bit text as a sheet file is read: a line runs up to a CR or an LF, then one CR
// and one LF are skipped; a NUL ends the text. Lines with a byte above 7F are decoded first.
template <typename Decode>
void writeByteLines(QByteArrayView text, FrameWriter& writer, Decode&& decode)
{
    if (text.isEmpty())
        return; // an empty view may have no data pointer at all
    if (const void* nul = std::memchr(text.data(), 0, size_t(text.size())))
        text = text.first(static_cast<const char*>(nul) - text.data());
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* const start = p;
        while (p < end && (*p > '\r' || (*p != '\r' && *p != '\n')))
            ++p;
        if (firstHighByte(start, p) == p)
            writer.ascii(start, p);
        else
            writer.text(decode(QByteArrayView(start, p)));
        if (p < end && *p == '\r')
            ++p;
        if (p < end && *p == '\n')
            ++p;
    }
}

// The same rule on UTF-16 text (where a NUL unit ends it).
void writeUnitLines(QStringView text, FrameWriter& writer)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end && *p != 0) {
        const char16_t* const start = p;
        while (p < end && (*p > u'\r' || (*p != u'\r' && *p != u'\n' && *p != 0)))
            ++p;
        writer.text(QStringView(start, p));
        if (p < end && *p == u'\r')
            ++p;
        if (p < end && *p == u'\n')
            ++p;
    }
}

qsizetype encodeSheetFileInto(QByteArrayView bytes, QByteArray& frame)
{
    FrameWriter writer(frame, bytes.size() + bytes.size() / 8);
    const QByteArrayView utf8Mark("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Mark)) {
        // As the file is read: each line on its own, a U+FEFF at its start kept as text.
        QStringDecoder utf8(QStringConverter::Utf8,
            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        writeByteLines(bytes.sliced(utf8Mark.size()), writer,
            [&](QByteArrayView line) { return QString(utf8(line)); });
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool big = bytes.startsWith("\xFE\xFF");
        const QByteArrayView units = bytes.sliced(2);
        QString text(units.size() / 2, Qt::Uninitialized); // an odd last byte is no character
        // Nothing to swap when empty, and an empty view may have no data pointer at all.
        if (!text.isEmpty() && big)
            qFromBigEndian<quint16>(units.data(), text.size(), text.data());
        else if (!text.isEmpty())
            qFromLittleEndian<quint16>(units.data(), text.size(), text.data());
        writeUnitLines(text, writer);
    } else {
        writeByteLines(bytes, writer, [](QByteArrayView line) { return decodeWindows1252(line); });
    }
    return writer.finish();
}

// The buffer of the last send, kept for the next one: a frame of several megabytes freshly
// allocated costs its page faults again on every send. Up to this size; a larger one is freed.
constexpr qsizetype KeptSendBufferBytes = qsizetype(32) << 20;
QMutex sendBufferMutex;
QByteArray sendBuffer;

class ReusedSendBuffer
{
public:
    ReusedSendBuffer()
    {
        const QMutexLocker lock(&sendBufferMutex);
        bytes = std::exchange(sendBuffer, QByteArray());
    }
    ~ReusedSendBuffer()
    {
        // Shared still (the socket kept a reference) or too large: let it go.
        if (!bytes.isDetached() || bytes.capacity() > KeptSendBufferBytes)
            return;
        const QMutexLocker lock(&sendBufferMutex);
        if (sendBuffer.capacity() < bytes.capacity())
            sendBuffer = std::move(bytes);
    }
    ReusedSendBuffer(const ReusedSendBuffer&) = delete;
    ReusedSendBuffer& operator=(const ReusedSendBuffer&) = delete;

    QByteArray bytes;
};

} // namespace

QByteArray EncodeFrame(const QStringList& lines) { return detail::EncodeFrame(lines, nullptr); }

QByteArray detail::EncodeFrame(const QStringList& lines, qsizetype* longestLine)
{
    QByteArray frame;
    const qsizetype longest = encodeFrameInto(lines, frame);
    frame.squeeze();
    if (longestLine)
        *longestLine = longest;
    return frame;
}

QByteArray EncodeSheetFileFrame(QByteArrayView fileBytes)
{
    QByteArray frame;
    encodeSheetFileInto(fileBytes, frame);
    frame.squeeze();
    return frame;
}

QString FrameLines::decodeText(QByteArrayView bytes)
{
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const char* high = firstHighByte(begin, end);
    if (high == end)
        return QString::fromLatin1(bytes); // 7-bit text, the common case
    // Everything before the line holding the first byte above 7F is 7-bit; from there on each
    // line is decoded on its own, so that one sender's line never changes how another reads.
    const char* p = high;
    while (p != begin && p[-1] != '\n')
        --p;
    QString text;
    text.reserve(bytes.size());
    text.append(QLatin1StringView(begin, p));
    while (p != end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* const next = lf ? lf + 1 : end;
        appendLine(text, QByteArrayView(p, next));
        p = next;
    }
    return text;
}

QString FrameLines::decode(QByteArrayView line)
{
    // One CR before the LF belongs to the line end; any other CR stays in the line.
    if (!line.isEmpty() && line.back() == '\r')
        line.chop(1);
    return decodeText(line);
}

QStringList FrameLines::toStringList() const
{
    QStringList lines;
    lines.reserve(m_count);
    // Innings lines repeat a lot ("3\t0"): a short line seen lately is shared, not allocated.
    std::array<QString, 256> recent;
    const char* p = m_bytes.constData();
    const char* const end = p + m_bytes.size();
    while (p != end && lines.size() < m_count) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        QByteArrayView line(p, lf ? lf : end);
        p = lf ? lf + 1 : end;
        if (!line.isEmpty() && line.back() == '\r')
            line.chop(1);
        if (line.size() <= 8) {
            QString& seen = recent[qHash(line) % recent.size()];
            if (seen.size() != line.size() || QLatin1StringView(line) != seen)
                seen = decodeText(line);
            lines.append(seen);
        } else {
            lines.append(decodeText(line));
        }
    }
    return lines;
}

FrameReader::Status FrameReader::fail(const QString& text)
{
    m_error = text;
    m_bytes = QByteArray();
    m_held = 0;
    m_lines = 0;
    m_lineStart = 0;
    return m_status = Status::Failed;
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

    // The block is scanned for LFs many bytes at a time and the limits are checked on the way;
    // what belongs to the frame is then kept in one copy.
    qint64 pending = m_held - m_lineStart; // the start of a line held already
    const char* scan = p;
#if defined(__SSE2__)
    // Most lines are a few bytes. While the frame's end and its limits are far off, sixteen
    // bytes holding an LF are taken at once and their LFs only counted: only the line their
    // first LF ends can be long. Anything closer to a limit is left to the line-by-line loop.
    for (const char* chunk = p; end - chunk >= 16; chunk += 16) {
        const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk));
        const unsigned lfMask
            = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes16, _mm_set1_epi8('\n'))));
        if (lfMask == 0)
            continue; // the line goes on; it is measured at its LF
        const int lfCount = bitCount16(lfMask);
        if (lfCount >= m_remaining || m_lines + lfCount > MaxFrameLines
            || m_held + (chunk + 16 - p) > MaxFrameLineBytes
            || pending + (chunk + qCountTrailingZeroBits(lfMask) - scan) > MaxLineBytes)
            break;
        m_lines += lfCount;
        m_remaining -= lfCount;
        pending = 0;
        scan = chunk + (31 - qCountLeadingZeroBits(lfMask)) + 1;
    }
#endif
    LfScanner lfs(scan, end);
    while (scan != end) {
        const char* lf = lfs.next();
        const qsizetype before = (lf ? lf : end) - scan;
        if (pending + before > MaxLineBytes)
            return fail(lineTooLongText());
        const qint64 taken = m_held + (scan - p) + before + (lf ? 1 : 0);
        if (taken > MaxFrameLineBytes || m_lines >= MaxFrameLines)
            return fail(QCoreApplication::translate(
                "core::Transfer", "Taille maximale de trame dépassée."));
        if (!lf) {
            pending += before;
            break;
        }
        ++m_lines;
        pending = 0;
        scan = lf + 1;
        if (--m_remaining == 0) {
            keep(p, scan - p);
            m_lineStart = m_held;
            return m_status = Status::Done;
        }
    }
    keep(p, end - p);
    m_lineStart = m_held - pending;
    return m_status;
}

void FrameReader::keep(const char* bytes, qsizetype size)
{
    m_held += size;
    m_bytes.append(bytes, size);
}

FrameLines FrameReader::takeFrame()
{
    if (m_status != Status::Done)
        return FrameLines();
    // Done comes right after an LF: everything held belongs to the frame's lines.
    QByteArray bytes = std::exchange(m_bytes, QByteArray());
    m_held = 0;
    m_lineStart = 0;
    return FrameLines(std::move(bytes), std::exchange(m_lines, 0));
}

QStringList FrameReader::takeLines() { return takeFrame().toStringList(); }

QString FrameReader::errorText() const { return m_error; }

QString detail::FrameRefusal(QByteArrayView frame)
{
    if (frame.size() < 4)
        return QString();
    qint64 remaining = qFromBigEndian<qint32>(frame.data());
    const char* p = frame.data() + 4;
    const char* const end = frame.data() + frame.size();
    qint64 lines = 0;
    // The receiver reads only the announced lines; a line holding an LF arrives as two.
    while (remaining > 0 && p != end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const qsizetype before = (lf ? lf : end) - p;
        if (before > FrameReader::MaxLineBytes)
            return QCoreApplication::translate("core::Transfer",
                "Envoi impossible : la ligne %1 compte %2 octets, le serveur "
                "d'impression en accepte au plus %3 par ligne.")
                .arg(lines + 1)
                .arg(before)
                .arg(FrameReader::MaxLineBytes);
        ++lines;
        --remaining;
        p = lf ? lf + 1 : end;
    }
    if (lines > FrameReader::MaxFrameLines)
        return QCoreApplication::translate("core::Transfer",
            "Envoi impossible : %1 lignes, le serveur d'impression en accepte "
            "au plus %2 par envoi.")
            .arg(lines)
            .arg(FrameReader::MaxFrameLines);
    const qint64 bytes = (p - frame.data()) - 4;
    if (bytes > FrameReader::MaxFrameLineBytes)
        return QCoreApplication::translate("core::Transfer",
            "Envoi impossible : %1 octets, le serveur d'impression en accepte "
            "au plus %2 par envoi.")
            .arg(bytes)
            .arg(FrameReader::MaxFrameLineBytes);
    return QString();
}

QStringList ReadSheetLines(QIODevice& connection)
{
    FrameReader reader;
    QByteArray buffer(qsizetype(64) * 1024, Qt::Uninitialized); // one buffer for every read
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
            throw TransferError(SocketErrorText(socket->error()));
        throw TransferError(QCoreApplication::translate(
            "core::Transfer", "Connexion fermée par le correspondant."));
    }
}

namespace {

// Sends the frame that `encode` writes into the buffer it is given (returning the bytes of its
// longest line); `lineCount` is known before encoding for lines, -1 for a file's bytes.
template <typename Encode>
void sendFrame(const QString& host, int port, int connectTimeoutMs, int stallLimitMs,
    qsizetype lineCount, Encode&& encode)
{
    const auto port16 = quint16(port & 0xFFFF);
    // Both checks come before any lookup or connection; the errors carry no text.
    if (host.isEmpty())
        throw TransferError(QString());
    if (port16 == 0)
        throw TransferError(QString());

    ReusedSendBuffer buffer; // outlives the socket, which shares its bytes
    QByteArray& frame = buffer.bytes;
    // What the receiver would refuse is not sent at all: it would only hang up half-way, and the
    // sender would read "connection reset" instead of the reason. A line holding an LF arrives
    // as shorter lines, never as more lines than announced, so a frame within the limits line by
    // line needs no scan as the receiver would read it.
    const qsizetype longest = encode(frame);
    if (lineCount < 0)
        lineCount = qFromBigEndian<qint32>(frame.constData());
    if (lineCount > FrameReader::MaxFrameLines || longest + 1 > FrameReader::MaxLineBytes
        || frame.size() - 4 > FrameReader::MaxFrameLineBytes) {
        const QString refusal = detail::FrameRefusal(frame);
        if (!refusal.isEmpty())
            throw TransferError(refusal);
    }

    const QHostAddress address = resolveIPv4(host);

    QTcpSocket socket;
    socket.setReadBufferSize(4096); // nothing is read: a talkative peer cannot fill the memory
    socket.connectToHost(address, port16);
    if (!socket.waitForConnected(connectTimeoutMs)) {
        const QAbstractSocket::SocketError error = socket.error();
        if (error == QAbstractSocket::SocketTimeoutError
            || socket.state() != QAbstractSocket::UnconnectedState) {
            socket.abort();
            throw TransferError(
                QCoreApplication::translate("core::Transfer", "Délai de connexion."));
        }
        failSocket(socket, error);
    }

    // The socket shares the frame's buffer rather than copying it. One piece beats a frame
    // encoded piece by piece as it goes out: on a busy machine each hand-over between the two
    // ends costs more than the overlap gains.
    if (socket.write(frame) != frame.size())
        failSocket(socket, socket.error());
    while (socket.bytesToWrite() > 0) {
        // A peer that accepts but stops reading would hold the sender forever.
        if (!socket.waitForBytesWritten(stallLimitMs)) {
            if (socket.error() == QAbstractSocket::SocketTimeoutError) {
                socket.abort();
                throw TransferError(QCoreApplication::translate("core::Transfer",
                    "Délai d'envoi dépassé : le serveur "
                    "d'impression ne lit plus les données envoyées."));
            }
            failSocket(socket, socket.error());
        }
    }
    // Graceful close: the peer sees the end of the stream after the last byte. Nothing is read.
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.abort();
}

} // namespace

void SendSheetLines(const QString& host, int port, const QStringList& lines)
{
    detail::SendSheetLines(host, port, lines, detail::ConnectTimeoutMs);
}

void detail::SendSheetLines(
    const QString& host, int port, const QStringList& lines, int connectTimeoutMs, int stallLimitMs)
{
    sendFrame(host, port, connectTimeoutMs, stallLimitMs, lines.size(),
        [&](QByteArray& frame) { return encodeFrameInto(lines, frame); });
}

void SendSheetFileBytes(const QString& host, int port, QByteArrayView fileBytes)
{
    detail::SendSheetFileBytes(host, port, fileBytes, detail::ConnectTimeoutMs);
}

void detail::SendSheetFileBytes(
    const QString& host, int port, QByteArrayView fileBytes, int connectTimeoutMs, int stallLimitMs)
{
    sendFrame(host, port, connectTimeoutMs, stallLimitMs, -1,
        [&](QByteArray& frame) { return encodeSheetFileInto(fileBytes, frame); });
}

} // namespace core
