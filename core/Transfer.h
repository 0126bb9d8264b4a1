#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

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
};

QStringList ReadSheetLines(QIODevice& connection); // blocking; throws core::TransferError
void SendSheetLines(const QString& host, int port, const QStringList& lines); // throws core::TransferError

} // namespace core
