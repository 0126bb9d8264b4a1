// FrameReader on arbitrary bytes, fed in chunks of random sizes: whatever the cut, the reader must
// end in the same state with the same lines as when it gets the bytes in one piece, stop at the
// announced count, and read back what EncodeFrame makes of its own result.

#include "FuzzUtil.h"
#include "core/Transfer.h"

#include <QtEndian>
#include <cstdint>

namespace {

struct Outcome
{
    core::FrameReader::Status status;
    QStringList lines;
    QString error;
};

// The first input byte seeds the chunk sizes; the rest is the stream.
Outcome readInChunks(QByteArrayView stream, uint32_t seed)
{
    core::FrameReader reader;
    core::FrameReader::Status status = core::FrameReader::Status::NeedMore;
    qsizetype at = 0;
    uint32_t state = seed * 2654435761u + 1;
    while (at < stream.size()) {
        state = state * 1664525u + 1013904223u;
        // Mostly small chunks (a byte at a time included), sometimes large ones.
        const qsizetype size = (state >> 28) < 12 ? 1 + (state >> 8) % 8 : 1 + (state >> 8) % 20000;
        const QByteArrayView chunk = stream.sliced(at, std::min(size, stream.size() - at));
        status = reader.feed(chunk);
        at += chunk.size();
    }
    // More bytes after the end change nothing.
    if (status != core::FrameReader::Status::NeedMore)
        fuzz::require(reader.feed(QByteArrayView("\r\nmore\r\n")) == status,
            "a finished reader changed its status");
    return { status, status == core::FrameReader::Status::Done ? reader.takeLines() : QStringList(),
        reader.errorText() };
}

bool isPlainAscii(const QStringList& lines)
{
    for (const QString& line : lines) {
        for (QChar c : line) {
            if (c.unicode() >= 0x80 || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView stream(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

    const Outcome whole = readInChunks(stream, 0xFFFFFFFFu); // seeds big chunks first
    const Outcome chunked = readInChunks(stream, data[0]);
    fuzz::require(whole.status == chunked.status, "the status depends on how the bytes were cut");
    fuzz::require(whole.lines == chunked.lines, "the lines depend on how the bytes were cut");
    fuzz::require(whole.error == chunked.error, "the error depends on how the bytes were cut");

    if (chunked.status == core::FrameReader::Status::Done) {
        const qint32 count = qFromBigEndian<qint32>(stream.data());
        fuzz::require(chunked.lines.size() == std::max<qint32>(count, 0),
            "a complete frame does not hold the announced number of lines");
        if (isPlainAscii(chunked.lines)) {
            core::FrameReader again;
            fuzz::require(
                again.feed(core::EncodeFrame(chunked.lines)) == core::FrameReader::Status::Done,
                "the frame of received lines is not read back");
            fuzz::require(again.takeLines() == chunked.lines,
                "the frame of received lines reads back different lines");
        }
    }
    return 0;
}
