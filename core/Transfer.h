#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>

namespace core {

// One frame: a 4-byte big-endian line count, then each line as 7-bit text and CR LF.
QByteArray EncodeFrame(const QStringList& lines);

// Incremental reader of one frame: feed bytes as they arrive.
class FrameReader
{
public:
    enum class Status { NeedMore, Done, Failed };
    Status feed(QByteArrayView bytes); // consumes what belongs to the frame, ignores the rest
    QStringList takeLines();
    QString errorText() const;

    static constexpr qsizetype MaxLineBytes = 16384; // before the LF, a CR included
    static constexpr qint64 MaxFrameLineBytes = qint64(64) << 20; // all line bytes of one frame

private:
    Status fail(const QString& text);
    void appendLine(QByteArrayView bytes);

    Status m_status = Status::NeedMore;
    char m_countBytes[4] = {};
    int m_countRead = 0;
    qint64 m_remaining = 0; // lines still announced
    qint64 m_lineBytes = 0; // line bytes taken so far, LFs included
    QByteArray m_partial; // the start of a line whose LF has not come yet
    QStringList m_lines;
    // Short lines met lately, shared by the lines that repeat them.
    std::array<QString, 256> m_recent;
    QString m_error;
};

// Both throw core::TransferError; ReadSheetLines blocks until the frame is complete.
QStringList ReadSheetLines(QIODevice& connection);
void SendSheetLines(const QString& host, int port, const QStringList& lines);

namespace detail {
constexpr int ConnectTimeoutMs = 4000;
// SendSheetLines with another connection set-up limit, so that tests need not wait 4 s.
void SendSheetLines(const QString& host, int port, const QStringList& lines, int connectTimeoutMs);
} // namespace detail

} // namespace core
