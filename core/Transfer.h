#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace core {

// One frame: a 4-byte big-endian line count, then each line as UTF-8 and CR LF.
QByteArray EncodeFrame(const QStringList& lines);

// The lines of one received frame, kept as the bytes that carried them (each line followed by
// its LF, the CR before it included) and decoded only when asked: a million short lines cost
// their bytes, not a million strings.
class FrameLines
{
public:
    FrameLines() = default;
    FrameLines(QByteArray bytes, qsizetype count)
        : m_bytes(std::move(bytes))
        , m_count(count)
    {
    }

    qsizetype count() const { return m_count; }
    const QByteArray& bytes() const { return m_bytes; }
    QStringList toStringList() const;

    // One line's bytes (one CR before its LF dropped) as text: UTF-8 when the line is valid
    // UTF-8; otherwise 7-bit text, each byte 80 to FF becoming U+FFFD.
    static QString decode(QByteArrayView line);
    // Bytes of a range of whole lines as text, line ends kept; each line decoded as decode() does.
    static QString decodeText(QByteArrayView bytes);

private:
    QByteArray m_bytes;
    qsizetype m_count = 0;
};

// Incremental reader of one frame: feed bytes as they arrive.
class FrameReader
{
public:
    enum class Status { NeedMore, Done, Failed };
    Status feed(QByteArrayView bytes); // consumes what belongs to the frame, ignores the rest
    QStringList takeLines();
    FrameLines takeFrame(); // the same lines, not decoded
    QString errorText() const;
    qint64 heldBytes() const { return m_held; } // what this reader holds in memory

    static constexpr qsizetype MaxLineBytes = 16384; // before the LF, a CR included
    static constexpr qint64 MaxFrameLineBytes = qint64(64) << 20; // all line bytes of one frame
    // The count comes from the peer, so it never sizes anything: these limits keep a hostile or
    // broken sender from filling the memory with lines.
    static constexpr qint64 MaxFrameLines = qint64(2) << 20;

private:
    Status fail(const QString& text);
    void keep(const char* bytes, qsizetype size);

    Status m_status = Status::NeedMore;
    char m_countBytes[4] = {};
    int m_countRead = 0;
    qint64 m_remaining = 0; // lines still announced
    qsizetype m_lines = 0; // complete lines in the payload
    qint64 m_lineStart = 0; // where the line without its LF yet starts in the bytes held
    // The line bytes received so far, LFs included, in one buffer handed over as it is when the
    // frame is complete (no copy at the end). It grows by doubling; on Linux a large buffer grows
    // by remapping its pages, not copying them, and its room not yet written takes no memory.
    QByteArray m_bytes;
    qint64 m_held = 0;
    QString m_error;
};

// "Erreur de socket n° N" and the French reason, as the send reports a socket error.
QString SocketErrorText(QAbstractSocket::SocketError error);

// Both throw core::TransferError; ReadSheetLines blocks until the frame is complete.
QStringList ReadSheetLines(QIODevice& connection);
// Refuses, before connecting, a frame that the receiver's limits would refuse; gives up when the
// receiver takes no byte for SendStallLimitMs.
void SendSheetLines(const QString& host, int port, const QStringList& lines);

// The frame EncodeFrame gives for the lines LoadLinesFromFile reads from a sheet file holding
// these bytes (any of its encodings and line ends), built from the bytes without a string per
// line.
QByteArray EncodeSheetFileFrame(QByteArrayView fileBytes);
// SendSheetLines for the sheet file holding these bytes: the same frame, the same checks.
void SendSheetFileBytes(const QString& host, int port, QByteArrayView fileBytes);

constexpr int SendStallLimitMs = 10000;

namespace detail {
constexpr int ConnectTimeoutMs = 4000;
// SendSheetLines with other time limits, so that tests need not wait.
void SendSheetLines(const QString& host, int port, const QStringList& lines, int connectTimeoutMs,
    int stallLimitMs = SendStallLimitMs);
// EncodeFrame, also giving the bytes of its longest line (without its CR LF).
QByteArray EncodeFrame(const QStringList& lines, qsizetype* longestLine);
// SendSheetFileBytes with other time limits.
void SendSheetFileBytes(const QString& host, int port, QByteArrayView fileBytes,
    int connectTimeoutMs, int stallLimitMs = SendStallLimitMs);
// Why the receiver would refuse this frame, in French; empty when it would take it.
QString FrameRefusal(QByteArrayView frame);
} // namespace detail

} // namespace core
