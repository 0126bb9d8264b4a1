/*
 * Tests the sheet transfer layer, whose frame is a big-endian 32-bit line count followed by that
 * many LF-terminated lines. core::EncodeFrame builds the frame, and FrameReader reads it back from
 * bytes given whole or in any pieces, reporting NeedMore, Done or Failed from each feed call. The
 * helpers in the anonymous namespace (plainUtf8, plainFrame, plainRead) restate the wire rules one
 * unit at a time, so randomized cases can hold the encoder and the reader against them. Network
 * cases send through SendSheetLines or SendSheetFileBytes to a loopback Listener and read back
 * with ReadSheetLines. They check that bad hosts, refused or oversized frames, timeouts and
 * truncated senders raise TransferError with the expected text, and that nothing reaches the
 * listener when a send is refused.
 */
#include "common/Loopback.h"
#include "common/TestMain.h"
#include "core/Error.h"
#include "core/SheetFormat.h"
#include "core/Transfer.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <future>
#include <memory>
#include <vector>

using core::FrameReader;
using core::TransferError;
using testing::Listener;

namespace {

// The sheet of two innings as rendered for sending: each line ends with its own CR.
const QStringList twoInnings = { QStringLiteral("Joueur 1\tLéo\t14/12/2024 16:58\r"),
    QStringLiteral("3\t0\r"), QStringLiteral("12\t\r") };

// The same sheet from a sender of 7-bit text: "é" went out as "?".
const QByteArray twoInningsFrame
    = QByteArray::fromHex("00000003"
                          "4A6F756575722031094C3F6F0931342F31322F323032342031363A35380D0D0A"
                          "3309300D0D0A"
                          "313209"
                          "0D0D0A");

// As sent now: "é" is C3 A9, the rest byte for byte as before.
const QByteArray twoInningsUtf8Frame
    = QByteArray::fromHex("00000003"
                          "4A6F756575722031094CC3A96F0931342F31322F323032342031363A35380D0D0A"
                          "3309300D0D0A"
                          "313209"
                          "0D0D0A");

// Writes n as four big-endian bytes, the frame's count header; for example, count(1) gives 00 00
// 00 01.
QByteArray count(qint32 n)
{
    // Leaving the bytes uninitialized is harmless because qToBigEndian writes all four of them
    // before the array is returned.
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(n, bytes.data());
    return bytes;
}

// Snapshot of one reader after feeding: the last status, the lines taken and the error text, so
// whole and bytewise feeds can be checked the same way.
struct Fed
{
    FrameReader::Status status;
    QStringList lines;
    QString error;
};

// One fresh reader and a single feed call; the lines and the error are taken only after feed has
// returned its status.
Fed feedWhole(const QByteArray& bytes)
{
    FrameReader reader;
    const auto status = reader.feed(bytes);
    return { status, reader.takeLines(), reader.errorText() };
}

// One-byte slices put a split at every place: inside the count, inside a line and inside a UTF-8
// sequence. Only the status of the last feed is kept, and an empty input reports the initial
// NeedMore.
Fed feedByteByByte(const QByteArray& bytes)
{
    FrameReader reader;
    auto status = FrameReader::Status::NeedMore;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        status = reader.feed(QByteArrayView(bytes).sliced(i, 1));
    return { status, reader.takeLines(), reader.errorText() };
}

// The wire's rule for one line, one unit at a time with nothing clever: UTF-8, a surrogate
// without its pair as "?".
QByteArray plainUtf8(const QString& line)
{
    // Builds the expected bytes one UTF-16 unit at a time, with no block processing, so it can
    // serve as the reference for EncodeFrame.
    QByteArray out;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line.at(i).unicode();
        // A high surrogate directly followed by a low one is converted as a pair into one
        // four-byte sequence, and the extra increment skips the low half.
        if (QChar::isHighSurrogate(c) && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
            out += QString(line.mid(i, 2)).toUtf8();
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out += '?';
        } else {
            out += QString(QChar(c)).toUtf8();
        }
    }
    return out;
}

// Reference frame: the count, then each line's plain UTF-8 followed by CR LF. A line that already
// ends in CR therefore goes out as CR CR LF.
QByteArray plainFrame(const QStringList& lines)
{
    QByteArray frame = count(qint32(lines.size()));
    for (const QString& line : lines)
        frame += plainUtf8(line) + "\r\n";
    return frame;
}

// Lines built from runs of one kind of character each, the runs of random length, so that
// every kind lands at every place of the encoder's blocks of eight units.
QStringList generatedLines(quint32 seed, const QList<QList<char16_t>>& kinds, int lineCount)
{
    // Seeded, so a failing seed reproduces the same lines.
    QRandomGenerator random(seed);
    QStringList lines;
    for (int l = 0; l < lineCount; ++l) {
        QString line;
        // Zero to five runs, so some lines are empty.
        const int runs = random.bounded(6);
        for (int r = 0; r < runs; ++r) {
            // Each run picks one kind, then a length of 0 to 19 units, each unit drawn from within
            // that kind.
            const QList<char16_t>& kind = kinds.at(random.bounded(int(kinds.size())));
            const int length = random.bounded(20);
            for (int i = 0; i < length; ++i)
                line += QChar(kind.at(random.bounded(int(kind.size()))));
        }
        lines << line;
    }
    return lines;
}

// The frame reader's rule with nothing clever: the announced lines are what lies before each
// of the next LFs; a line of more than 16384 bytes before its LF fails the frame.
struct PlainRead
{
    // Done, NeedMore or Failed, as the reader should report for the whole frame.
    FrameReader::Status status;
    QByteArray lineBytes; // the lines taken, each with its LF
    // Counted apart because lineBytes holds the lines concatenated.
    qsizetype lines = 0;
};

// Walks the frame from byte 4, one announced line at a time, searching for the next LF; no
// decoding is done, only bytes are counted.
PlainRead plainRead(const QByteArray& frame)
{
    // With fewer than four bytes the count is not known yet.
    if (frame.size() < 4)
        return { FrameReader::Status::NeedMore, {}, 0 };
    // Read as a signed 32-bit value and widened, so a zero or negative count skips the loop and
    // reads as Done with no lines.
    qint64 remaining = qFromBigEndian<qint32>(frame.constData());
    PlainRead read { FrameReader::Status::Done, {}, 0 };
    qsizetype at = 4;
    while (remaining-- > 0) {
        const qsizetype lf = frame.indexOf('\n', at);
        // The span is measured even when no LF has arrived yet, using the bytes held so far. A
        // line already past MaxLineBytes therefore fails at once instead of waiting; a span of
        // exactly MaxLineBytes still passes.
        if ((lf < 0 ? frame.size() : lf) - at > FrameReader::MaxLineBytes)
            return { FrameReader::Status::Failed, {}, 0 };
        // Still within the limit but unfinished: more bytes are needed.
        if (lf < 0)
            return { FrameReader::Status::NeedMore, {}, 0 };
        // The taken bytes include the LF, matching what FrameLines::bytes() is compared with.
        read.lineBytes += frame.mid(at, lf + 1 - at);
        ++read.lines;
        at = lf + 1;
    }
    return read;
}

// Runs send and returns the TransferError message, or "<no error>" if nothing is thrown, so an
// empty message stays distinct from no error at all. Any other exception propagates.
QString sendError(const std::function<void()>& send)
{
    try {
        send();
    } catch (const TransferError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

// Qt Test cases for the transfer layer. Each slot ending in _data fills rows that QFETCH or QTEST
// reads in the slot of the same name without the suffix.
class TestTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodeFrame_data()
    {
        // Each row pairs the lines handed to EncodeFrame with the exact bytes expected.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("two innings, 49 bytes") << twoInnings << twoInningsUtf8Frame;
        // An empty list gives only the count header, with no line ends.
        QTest::newRow("empty list") << QStringList() << QByteArray::fromHex("00000000");
        QTest::newRow("accent, euro sign and astral character in UTF-8")
            << QStringList { QStringLiteral("é€\U0001F3B1x") }
            << QByteArray::fromHex("00000001C3A9E282ACF09F8EB1780D0A");
        QTest::newRow("two-byte and three-byte boundaries") << QStringList {
            QString(QChar(0x7F)) + QChar(0x80) + QChar(0x7FF) + QChar(0x800) + QChar(0xFFFD)
        } << QByteArray::fromHex("000000017FC280DFBFE0A080EFBFBD0D0A");
        // Neither half has its partner next to it, so each becomes one '?' and the 'a' between
        // them is kept.
        QTest::newRow("surrogate without its pair is ?")
            << QStringList { QString(QChar(0xD83C)) + u'a' + QChar(0xDFB1) }
            << QByteArray::fromHex("000000013F613F0D0A");
        // An empty line still gets its CR LF.
        QTest::newRow("empty line")
            << QStringList { QString() } << QByteArray::fromHex("000000010D0A");
    }

    void encodeFrame()
    {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, frame);
        // Compared as hex so that a failure prints the differing bytes readably.
        QCOMPARE(core::EncodeFrame(lines).toHex(), frame.toHex());
    }

    void readFrame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");

        // The CR each line carries ends up as CR CR LF on the wire; the reader strips only the CR
        // touching the LF. The '?' written by the sender stays a '?'.
        QTest::newRow("7-bit sender: two innings arrive with one CR each, as before")
            << twoInningsFrame
            << QStringList { QStringLiteral("Joueur 1\tL?o\t14/12/2024 16:58\r"),
                   QStringLiteral("3\t0\r"), QStringLiteral("12\t\r") };
        // A count of zero is complete at once; the junk after it is never read.
        QTest::newRow("zero count") << count(0) + "junk" << QStringList();
        // Read as a signed number, this count is negative, so no lines are read and the trailing
        // CR LF is ignored.
        QTest::newRow("count FF FF FF FF is no lines")
            << QByteArray::fromHex("FFFFFFFF0D0A") << QStringList();
        // Each invalid byte gives its own U+FFFD.
        QTest::newRow("bytes above 7F become U+FFFD")
            << count(1) + QByteArray::fromHex("4180FF0D0A")
            << QStringList { QStringLiteral("A\uFFFD\uFFFD") };
        // A CR is dropped only when it directly precedes the LF, so "\r\r\n" leaves a line made of
        // one CR, and the CR inside "a\rb" stays.
        QTest::newRow("a CR away from the LF stays") << count(2)
                + "a\rb\n\r\r\n" << QStringList { QStringLiteral("a\rb"), QStringLiteral("\r") };
        // EncodeFrame writes the embedded LF as it is, so the reader splits there. The count of
        // two is reached with "a" and "b", and "c" is never read.
        QTest::newRow("LF inside a line: two lines, the last one left unread")
            << core::EncodeFrame({ QStringLiteral("a\nb"), QStringLiteral("c") })
            << QStringList { QStringLiteral("a"), QStringLiteral("b") };
        // Equal and near-equal neighbouring lines must each be decoded on their own, with the lone
        // E9 byte giving U+FFFD at both places.
        QTest::newRow("repeated and nearly repeated short lines")
            << count(7) + "3\t0\r\n3\t0\r\n3\t1\r\n\r\n3\t0\r\n3\t\xE9\r\n3\t\xE9\r\n"
            << QStringList { QStringLiteral("3\t0"), QStringLiteral("3\t0"), QStringLiteral("3\t1"),
                   QString(), QStringLiteral("3\t0"), QStringLiteral("3\t\uFFFD"),
                   QStringLiteral("3\t\uFFFD") };
        QTest::newRow("UTF-8 line")
            << twoInningsUtf8Frame
            << QStringList { QStringLiteral("Joueur 1\tLéo\t14/12/2024 16:58\r"),
                   QStringLiteral("3\t0\r"), QStringLiteral("12\t\r") };
        // Each line is judged on its own: a 7-bit sender's stray byte spoils only its line.
        QTest::newRow("mixed: UTF-8 line, then a line of 7-bit text with a high byte")
            << count(3) + "L\xC3\xA9o\r\nL\xE9o\r\n\xC3\xA9\xE9\r\n"
            << QStringList { QStringLiteral("Léo"), QStringLiteral("L\uFFFDo"),
                   QStringLiteral("\uFFFD\uFFFD\uFFFD") };
        // Every invalid sequence turns into replacement characters as listed, and a sequence cut
        // off by the line end gives one for its lead byte.
        QTest::newRow("not UTF-8: overlong, surrogate, beyond 10FFFF, cut short")
            << count(4) + "\xC0\xAF\r\n\xED\xA0\x80\r\n\xF4\x90\x80\x80\r\nx\xC3\r\n"
            << QStringList { QStringLiteral("\uFFFD\uFFFD"), QStringLiteral("\uFFFD\uFFFD\uFFFD"),
                   QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD"), QStringLiteral("x\uFFFD") };
        QTest::newRow("short UTF-8 lines repeated among 7-bit ones")
            << count(5) + "3\t\xC3\xA9\r\n3\t\xE9\r\n3\t\xC3\xA9\r\n3\t0\r\n3\t\xE9\r\n"
            << QStringList { QStringLiteral("3\té"), QStringLiteral("3\t\uFFFD"),
                   QStringLiteral("3\té"), QStringLiteral("3\t0"), QStringLiteral("3\t\uFFFD") };
        // Bytes after the last announced line are left unread, whether or not they contain an LF.
        QTest::newRow("bytes after the frame are ignored") << count(1) + "x\r\nmore\n"
                                                           << QStringList { QStringLiteral("x") };
        // 16383 'w' plus the CR make 16384 bytes before the LF, the longest line the reader
        // accepts; the CR is stripped as usual.
        QTest::newRow("16384 bytes before the LF, CR included") << count(1) + QByteArray(16383, 'w')
                + "\r\n" << QStringList { QString(16383, QLatin1Char('w')) };
    }

    // The same rows must give the same status and lines whether the bytes arrive at once or one by
    // one, so the result cannot depend on how the stream is split.
    void readFrame()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);

        const Fed whole = feedWhole(bytes);
        QCOMPARE(whole.status, FrameReader::Status::Done);
        QCOMPARE(whole.lines, lines);

        const Fed bytewise = feedByteByByte(bytes);
        QCOMPARE(bytewise.status, FrameReader::Status::Done);
        QCOMPARE(bytewise.lines, lines);
    }

    void incompleteFrameNeedsMore()
    {
        FrameReader reader;
        // Three bytes do not complete the count.
        QCOMPARE(reader.feed(twoInningsFrame.first(3)), FrameReader::Status::NeedMore);
        // Forty more bytes stop in the middle of the lines.
        QCOMPARE(reader.feed(twoInningsFrame.sliced(3, 40)), FrameReader::Status::NeedMore);
        QCOMPARE(reader.feed(twoInningsFrame.sliced(43)), FrameReader::Status::Done);
        // After Done, further bytes change neither the status nor the lines taken.
        QCOMPARE(reader.feed("anything"), FrameReader::Status::Done);
        QCOMPARE(reader.takeLines().size(), 3);
    }

    void overLongLineFails()
    {
        // 16385 bytes fail at once, without waiting for an LF that may never come.
        const QByteArray bytes = count(1) + QByteArray(16384, 'w') + "\r";
        const Fed whole = feedWhole(bytes);
        QCOMPARE(whole.status, FrameReader::Status::Failed);
        QCOMPARE(whole.error, QStringLiteral("Longueur de ligne maximale dépassée."));
        QVERIFY(whole.lines.isEmpty());
        QCOMPARE(feedByteByByte(bytes).status, FrameReader::Status::Failed);

        // A split over several lines is no way around it, and nothing comes back after a failure.
        FrameReader reader;
        // The first line is complete, and the second line has 10000 bytes so far.
        QCOMPARE(reader.feed(count(2) + "ok\r\n" + QByteArray(10000, 'w')),
            FrameReader::Status::NeedMore);
        // With 6385 more bytes the second line reaches 16385 bytes, so the frame fails even though
        // its first line was fine.
        QCOMPARE(reader.feed(QByteArray(6385, 'w')), FrameReader::Status::Failed);
        // Failed is sticky: a late line end does not revive the frame.
        QCOMPARE(reader.feed("\r\n"), FrameReader::Status::Failed);
        // The line already read is discarded with the failed frame.
        QVERIFY(reader.takeLines().isEmpty());
    }

    void hostileCountCannotExhaustMemory_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        // The most bytes the test will feed before it stops waiting for a failure.
        QTest::addColumn<qint64>("mostBytes");
        // Long lines run into the byte budget, empty lines into the line budget.
        const QByteArray longLines
            = QByteArray(16000, 'w') + "\r\n" + QByteArray(16000, 'w') + "\r\n";
        // The byte budget plus one chunk: a reader that counts the bytes of its lines must have
        // failed by the chunk that crosses the budget.
        QTest::newRow("long lines")
            << longLines << FrameReader::MaxFrameLineBytes + longLines.size();
        // Chunks of 64 KiB of bare LFs, each one an empty line, up to 3 MiB: far more lines than
        // the reader should hold, while the bytes stay small.
        QTest::newRow("empty lines") << QByteArray(64 * 1024, '\n') << qint64(3) * 1024 * 1024;
    }

    void hostileCountCannotExhaustMemory()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(qint64, mostBytes);

        FrameReader reader;
        // 0x7FFFFFFF is the largest positive count, so the frame can never be completed by its
        // count; only a budget can end it.
        auto status = reader.feed(count(0x7FFFFFFF));
        qint64 fed = 0;
        // Stops as soon as the reader leaves NeedMore, or once more than mostBytes have been fed,
        // and then Failed is demanded.
        while (status == FrameReader::Status::NeedMore && fed <= mostBytes) {
            status = reader.feed(chunk);
            fed += chunk.size();
        }
        QCOMPARE(status, FrameReader::Status::Failed);
        QVERIFY(reader.takeLines().isEmpty());
    }

    void sendAndReadBack_data()
    {
        QTest::addColumn<QString>("host");
        // Added to the listener's port. Multiples of 65536, negative ones included, leave the low
        // 16 bits unchanged, so the send reaches the listener only if just those bits are used.
        QTest::addColumn<int>("portOffset");
        QTest::newRow("dotted address") << QStringLiteral("127.0.0.1") << 0;
        QTest::newRow("name resolved to IPv4") << QStringLiteral("localhost") << 0;
        QTest::newRow("only the low 16 bits of the port")
            << QStringLiteral("127.0.0.1") << 3 * 65536;
        QTest::newRow("negative port, low 16 bits") << QStringLiteral("127.0.0.1") << -65536;
    }

    void sendAndReadBack()
    {
        QFETCH(QString, host);
        QFETCH(int, portOffset);

        Listener listener;
        QVERIFY(listener.port != 0);
        // An empty line and a line ending in CR are added to check that both survive the trip.
        const QStringList lines = twoInnings + QStringList { QString(), QStringLiteral("1\t2\r") };
        // The send returns before accept is called, so the connection and the frame wait in the
        // listener's queue and the socket buffers.
        core::SendSheetLines(host, listener.port + portOffset, lines);

        auto connection = listener.accept();
        QVERIFY(connection);
        // Names arrive whole, accents included.
        QCOMPARE(core::ReadSheetLines(*connection), lines);
        // The sender closed its side once the frame was written.
        QVERIFY(connection->state() == QAbstractSocket::UnconnectedState
            || connection->waitForDisconnected(5000));
    }

    void decodeTextJudgesEachLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("7-bit") << QByteArray("a\r\nb\n") << QStringLiteral("a\r\nb\n");
        QTest::newRow("UTF-8 after 7-bit lines")
            << QByteArray("a\r\nb\r\nL\xC3\xA9o\r\n") << QStringLiteral("a\r\nb\r\nLéo\r\n");
        // The lone E9 byte makes only its own line invalid, so the UTF-8 lines around it still
        // decode.
        QTest::newRow("bad line between two UTF-8 lines")
            << QByteArray("\xC3\xA9\n\xE9\n\xC3\xA9") << QStringLiteral("é\n\uFFFD\né");
        // A sequence split by an LF is two broken lines, not one character.
        QTest::newRow("sequence split by an LF")
            << QByteArray("\xC3\n\xA9") << QStringLiteral("\uFFFD\n\uFFFD");
        // A CR does not split lines for this judgement, so the whole line is still valid UTF-8.
        QTest::newRow("CR inside a UTF-8 line")
            << QByteArray("\xC3\xA9\r\xC3\xA9\r\n") << QStringLiteral("é\ré\r\n");
    }

    void decodeTextJudgesEachLine()
    {
        QFETCH(QByteArray, bytes);
        // QTEST compares the result with the row's "text" column.
        QTEST(core::FrameLines::decodeText(bytes), "text");
    }

    void anyTextRoundTrips_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("ASCII") << QStringLiteral("Joueur 1\tJoueur 2\t14/12/2024 16:58");
        QTest::newRow("Latin accents") << QStringLiteral("Léo Dupré\tÆsa Ørsted\tçà");
        QTest::newRow("Greek, Cyrillic, CJK") << QStringLiteral("Ωμέγα Жуков 王小明");
        QTest::newRow("astral characters") << QStringLiteral("\U0001F3B1 \U0001D11E");
        // A real U+FFFD must come back as itself and not be taken for a decoding failure.
        QTest::newRow("replacement sign itself") << QStringLiteral("a\uFFFDb");
    }

    void anyTextRoundTrips()
    {
        QFETCH(QString, line);
        // One line with a trailing CR, a plain line and one without a CR, so that the CR handling
        // is checked around each kind of text.
        const QStringList lines { line + u'\r', QStringLiteral("3\t0\r"), line };
        const Fed whole = feedWhole(core::EncodeFrame(lines));
        QCOMPARE(whole.status, FrameReader::Status::Done);
        QCOMPARE(whole.lines, lines);
        const Fed bytewise = feedByteByByte(core::EncodeFrame(lines));
        QCOMPARE(bytewise.lines, lines);
    }

    // Even an empty list is sent as a frame with a zero count, and the reader returns an empty
    // list instead of waiting.
    void emptyFrameOverTheWire()
    {
        Listener listener;
        core::SendSheetLines(QStringLiteral("127.0.0.1"), listener.port, {});
        auto connection = listener.accept();
        QVERIFY(connection);
        QCOMPARE(core::ReadSheetLines(*connection), QStringList());
    }

    void hostAndPortCheckedBeforeConnecting_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port"); // -1: the listener's own port
        QTest::newRow("empty host") << QString() << -1;
        QTest::newRow("port 0") << QStringLiteral("127.0.0.1") << 0;
        // The low 16 bits of 65536 are zero, so this port is refused in the same way as port 0.
        QTest::newRow("port 65536 is port 0") << QStringLiteral("127.0.0.1") << 65536;
    }

    void hostAndPortCheckedBeforeConnecting()
    {
        QFETCH(QString, host);
        QFETCH(int, port);

        Listener listener;
        // The sentinel -1 is replaced by the listener's real port, so that in that row only the
        // host is wrong.
        const int sentPort = port == -1 ? int(listener.port) : port;
        // Both errors carry an empty text.
        QCOMPARE(sendError([&] { core::SendSheetLines(host, sentPort, twoInnings); }), QString());
        // No connection may arrive within 50 ms: the checks run before any connect is attempted.
        QVERIFY(!listener.server.waitForNewConnection(50));
    }

    void refusedConnection()
    {
        // The listener is destroyed at the end of the block, so its port is closed when the send
        // tries it.
        quint16 closedPort = 0;
        {
            Listener listener;
            closedPort = listener.port;
        }
        const QString text = sendError(
            [&] { core::SendSheetLines(QStringLiteral("127.0.0.1"), closedPort, twoInnings); });
        // The text must start with the socket error prefix, end with the refused-connection text,
        // and carry a number other than 0 between the two.
        QVERIFY2(text.startsWith(QStringLiteral("Erreur de socket n° ")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\r\nConnexion refusée.")), qPrintable(text));
        QVERIFY(text != QStringLiteral("Erreur de socket n° 0\r\nConnexion refusée."));
    }

    void hostWithoutIPv4Address()
    {
        // An IPv6 literal needs no lookup and has no IPv4 address: the sender only speaks IPv4.
        const QString text
            = sendError([] { core::SendSheetLines(QStringLiteral("::1"), 4464, twoInnings); });
        QVERIFY2(text.startsWith(QStringLiteral("Erreur de socket n° ")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\r\nHôte non trouvé.")), qPrintable(text));
    }

    void connectTimeout()
    {
        // A listener that never accepts and whose queue is full: the system drops new attempts,
        // so the connection is never set up.
        QTcpServer server;
        // A backlog of zero together with pauseAccepting keeps the queue from ever draining.
        server.setListenBacklogSize(0);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        server.pauseAccepting();
        std::vector<std::unique_ptr<QTcpSocket>> fillers;
        bool full = false;
        // Opens up to 16 filler connections until one times out instead of connecting or being
        // refused, which shows that the queue is full.
        for (int i = 0; i < 16 && !full; ++i) {
            fillers.push_back(std::make_unique<QTcpSocket>());
            fillers.back()->connectToHost(QHostAddress::LocalHost, server.serverPort());
            // Still trying, not refused: the system is silently dropping the attempt.
            full = !fillers.back()->waitForConnected(300)
                && fillers.back()->error() == QAbstractSocket::SocketTimeoutError;
        }
        // On systems that complete or refuse every attempt the case cannot be set up.
        if (!full)
            QSKIP("this system does not leave attempts on a full listen queue pending");

        QCOMPARE(sendError([&] {
            // The detail overload takes a connect timeout, here 250, so the send gives up on the
            // pending attempt and reports the connection timeout text.
            core::detail::SendSheetLines(
                QStringLiteral("127.0.0.1"), server.serverPort(), twoInnings, 250);
        }),
            QStringLiteral("Délai de connexion."));
    }

    // A sheet file's bytes give the frame of the lines the file reads as, whatever its encoding
    // and line ends: the receiver cannot tell which entry point sent it.
    void sheetFileFrameIsTheLinesFrame_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Builds UTF-16 file bytes: the byte order mark first, then each unit in the chosen order,
        // with no check of surrogates.
        const auto utf16 = [](const QString& text, bool big) {
            QByteArray bytes = big ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
            for (const QChar c : text) {
                const char16_t u = c.unicode();
                const char hi = char(u >> 8), lo = char(u & 0xFF);
                bytes.append(big ? hi : lo).append(big ? lo : hi);
            }
            return bytes;
        };
        // The reference sheet, with accented names and CR LF line ends.
        const QString sheet = QStringLiteral("Léo\tZoë\t14/12/2024 16:58\r\n3\t0\r\n12\t\r\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("ANSI, CR LF")
            << QByteArray("L\xE9o\tZo\xEB\t14/12/2024 16:58\r\n3\t0\r\n12\t\r\n");
        QTest::newRow("ANSI, LF") << QByteArray("L\xE9o\tZo\xEB\t14/12/2024 16:58\n3\t0\n12\t\n");
        QTest::newRow("ANSI, euro and undefined bytes") << QByteArray("\x80\x81\x9F\xFF\t1\r\n");
        QTest::newRow("ANSI, CR alone, CR CR LF, blank lines")
            << QByteArray("a\rb\r\r\nc\n\n\r\nd");
        QTest::newRow("ANSI, no line end at the end") << QByteArray("3\t0\r\n12\t4");
        // The explicit size of 14 keeps the NUL and every byte after it; without it, the const
        // char* constructor would stop at the NUL.
        QTest::newRow("ANSI, a NUL ends the text") << QByteArray("3\t0\r\n1\x00\r\n2\t2\r\n", 14);
        QTest::newRow("UTF-16LE, CR LF") << utf16(sheet, false);
        QTest::newRow("UTF-16LE, LF") << utf16(QString(sheet).remove(u'\r'), false);
        QTest::newRow("UTF-16BE, CR LF") << utf16(sheet, true);
        QTest::newRow("UTF-16LE, empty sheet") << utf16(QString(), false);
        // The extra 0x41 leaves an odd byte count after the UTF-16 units.
        QTest::newRow("UTF-16LE, pair, lone surrogate, NUL, odd byte")
            << utf16(QStringLiteral("\U0001F3B1\t") + QChar(0xD800) + QStringLiteral("\r\nx")
                       + QChar(0) + QStringLiteral("\r\nafter\r\n"),
                   false)
                + QByteArray("\x41");
        QTest::newRow("UTF-8 with its mark, CR LF") << QByteArray("\xEF\xBB\xBF") + sheet.toUtf8();
        // Two marks in a row, then bytes that are invalid UTF-8, to check that only the leading
        // mark is removed.
        QTest::newRow("UTF-8 with its mark, invalid bytes, a mark inside")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFL\xE9o\tx\xC3\r\n\xF0\x9F\x8E\xB1\n");
        QTest::newRow("UTF-8 mark alone") << QByteArray("\xEF\xBB\xBF");
    }

    void sheetFileFrameIsTheLinesFrame()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("sheet.txt"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(file), file.size());
        out.close();

        // The expectation comes from how LoadLinesFromFile reads the same file: the file's frame
        // must equal the frame of those lines.
        const QStringList lines = core::LoadLinesFromFile(path).lines;
        const QByteArray expected = core::EncodeFrame(lines);
        // Compared as spaced hex so that a failure shows which byte differs.
        QCOMPARE(core::EncodeSheetFileFrame(file).toHex(' '), expected.toHex(' '));

        // Over the wire, after a send of other lines whose buffer the send reuses.
        Listener listener;
        QVERIFY(listener.port != 0);
        // A larger frame of 200 lines goes out first; any leftover from it in the file send would
        // show up in the second frame.
        core::SendSheetLines(QStringLiteral("127.0.0.1"), listener.port,
            QStringList(200, QStringLiteral("99\t99 and some more bytes")));
        // The first frame must arrive whole before the file is sent.
        QCOMPARE(listener.frame().size(), 200);
        core::SendSheetFileBytes(QStringLiteral("127.0.0.1"), listener.port, file);
        // The expected lines are decoded from the reference frame, so both sides pass through the
        // same reader.
        QCOMPARE(listener.frame(), feedWhole(expected).lines);
    }

    void sheetFileTheReceiverWouldRefuseIsNotSent()
    {
        Listener listener;
        const QByteArray file
            = "ok\r\n" + QByteArray(16384, 'w') + "\r\n"; // 16,385 bytes with its CR
        const QString text = sendError(
            [&] { core::SendSheetFileBytes(QStringLiteral("127.0.0.1"), listener.port, file); });
        // The refusal names the line number and its byte count.
        QVERIFY2(text.contains(QStringLiteral("la ligne 2 compte 16385 octets")), qPrintable(text));
        QVERIFY(!listener.server.waitForNewConnection(50)); // nothing was sent
    }

    void frameTheReceiverWouldRefuseIsNotSent_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("reason"); // empty: sent and read back
        // The 16383 'w' and the CR that EncodeFrame adds make the 16384 bytes.
        const QString wide(16383, QLatin1Char('w')); // 16384 bytes before the LF with its CR
        QTest::newRow("line at the limit")
            << QStringList { wide, QStringLiteral("1\t2") } << QString();
        QTest::newRow("line one byte over") << QStringList { QStringLiteral("ok"), wide + u'w' }
                                            << QStringLiteral("la ligne 2 compte 16385 octets");
        // Exactly MaxFrameLines empty lines, the most a frame may hold.
        QStringList many(FrameReader::MaxFrameLines, QString());
        QTest::newRow("lines at the limit") << many << QString();
        many.append(QString());
        // One line over the limit; the reason gives the line count.
        QTest::newRow("one line too many") << many << QStringLiteral("2097153 lignes");
        // 4,097 lines of 16,384 bytes each: 16 KiB over the frame's byte limit.
        const QStringList heavy(4097, QString(16382, QLatin1Char('x')));
        QTest::newRow("too many bytes") << heavy << QStringLiteral("67125248 octets");
        // The limit is in bytes: 8,191 two-byte characters and the CR make 16,383.
        const QString accents(8191, QChar(0xE9));
        // 8191 two-byte characters, the 'w' and the CR make 16384 bytes before the LF.
        QTest::newRow("accented line at the limit")
            << QStringList { accents + u'w', QStringLiteral("1\t2") } << QString();
        // 8192 two-byte characters and the CR make 16385, one byte over.
        QTest::newRow("accented line one byte over")
            << QStringList { accents + QChar(0xE9) }
            << QStringLiteral("la ligne 1 compte 16385 octets");
        // The receiver reads only the announced lines: what an LF pushes out is not its concern.
        QTest::newRow("extra line after an LF is not counted")
            << QStringList { QStringLiteral("a\nb"), wide + u'w' } << QString();
    }

    void frameTheReceiverWouldRefuseIsNotSent()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, reason);

        // The receiver agrees with the sender's verdict.
        FrameReader reader;
        // The reader's verdict on the same bytes must match: Done when no reason is given, Failed
        // otherwise.
        QCOMPARE(reader.feed(core::EncodeFrame(lines)),
            reason.isEmpty() ? FrameReader::Status::Done : FrameReader::Status::Failed);

        if (reason.isEmpty()) {
            // Taken whole by a receiver reading on a thread of its own.
            std::promise<quint16> port;
            // The receiver runs on its own thread because SendSheetLines blocks while it writes,
            // and a large frame needs a reader draining the other end.
            auto received = std::async(std::launch::async, [&port] {
                QTcpServer server;
                server.listen(QHostAddress::LocalHost, 0);
                // The promise hands the port over once the server is listening, so the sender
                // never connects before then.
                port.set_value(server.serverPort());
                if (!server.waitForNewConnection(10000))
                    return QStringList { QStringLiteral("<no connection>") };
                std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
                return core::ReadSheetLines(*connection);
            });
            core::SendSheetLines(QStringLiteral("127.0.0.1"), port.get_future().get(), lines);
            const QStringList back = received.get();
            // The count must match even when an LF splits a line, since the reader stops at the
            // announced count.
            QCOMPARE(back.size(), lines.size());
            // The first line is compared only up to its first LF, as that is all the reader gives
            // for it.
            QCOMPARE(back.first(), lines.first().section(QLatin1Char('\n'), 0, 0));
            return;
        }
        Listener listener;
        const QString text = sendError(
            [&] { core::SendSheetLines(QStringLiteral("127.0.0.1"), listener.port, lines); });
        // A refusal has the send-refused prefix and must carry the row's reason.
        QVERIFY2(text.startsWith(QStringLiteral("Envoi impossible : ")), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        // Neither a pending connection nor a late one is allowed: the frame is rejected before
        // connecting.
        QVERIFY(!listener.server.hasPendingConnections());
        QVERIFY(!listener.server.waitForNewConnection(50)); // nothing was sent
    }

    void stalledReceiverEndsTheSend()
    {
        // A peer that accepts but never reads: once the system's buffers are full, nothing moves.
        Listener listener;
        const QStringList lines(750, QString(16000, QLatin1Char('z'))); // 12 MB, three times what
        // loopback buffers take
        const QString text = sendError([&] {
            // The default connect timeout, then 300 as the last argument; the test expects the
            // stalled-send message instead of a hung send.
            core::detail::SendSheetLines(QStringLiteral("127.0.0.1"), listener.port, lines,
                core::detail::ConnectTimeoutMs, 300);
        });
        QCOMPARE(text,
            QStringLiteral("Délai d'envoi dépassé : le serveur d'impression ne lit plus les "
                           "données envoyées."));
    }

    void encoderFollowsThePlainRule_data()
    {
        QTest::addColumn<QList<QList<char16_t>>>("kinds");
        // Includes DEL and a control character, both of which stay single bytes.
        const QList<char16_t> ascii { u'a', u'Z', u'0', u'\t', u' ', 0x7F, 0x01 };
        // CR, LF and NUL go out as plain single bytes too.
        const QList<char16_t> breaks { u'\r', u'\n', 0 };
        const QList<char16_t> twoBytes { 0x80, 0xE9, 0xFF, 0x100, 0x7FF };
        // Units from 8000 up read as negative 16-bit numbers: a saturating pack would take them
        // for ASCII.
        const QList<char16_t> threeBytes { 0x800, 0x4E8B, 0x7FFF, 0x8000, 0xFF80, 0xFFFD, 0xFFFF };
        const QList<char16_t> pairHalves { 0xD83C, 0xDFB1 }; // paired or not, at random
        const QList<char16_t> loneHigh { 0xD800, 0xDBFF };
        const QList<char16_t> loneLow { 0xDC00, 0xDFFF };
        QTest::newRow("ASCII") << QList<QList<char16_t>> { ascii, breaks };
        QTest::newRow("ASCII and accents") << QList<QList<char16_t>> { ascii, twoBytes };
        QTest::newRow("ASCII and three-byte units") << QList<QList<char16_t>> { ascii, threeBytes };
        QTest::newRow("surrogates, paired or not")
            << QList<QList<char16_t>> { ascii, pairHalves, loneHigh, loneLow };
        QTest::newRow("everything") << QList<QList<char16_t>> { ascii, breaks, twoBytes, threeBytes,
            pairHalves, loneHigh, loneLow };
    }

    void encoderFollowsThePlainRule()
    {
        QFETCH(QList<QList<char16_t>>, kinds);
        // Twenty seeds of 400 lines each, for every mix of kinds.
        for (quint32 seed = 1; seed <= 20; ++seed) {
            const QStringList lines = generatedLines(seed, kinds, 400);
            const QByteArray frame = core::EncodeFrame(lines);
            // On a mismatch each line is compared alone; the first differing line fails the
            // QCOMPARE and prints its hex, so QFAIL is reached only if every single line matches
            // while the frames still differ.
            if (frame != plainFrame(lines)) {
                for (const QString& line : lines) // the first line that differs, to read
                    QCOMPARE(
                        core::EncodeFrame({ line }).toHex(' '), plainFrame({ line }).toHex(' '));
                QFAIL("frames differ");
            }
        }
        // A line longer than any guess of the buffer's size.
        const QStringList wide { QString(100000, QChar(0x4E8B)), QStringLiteral("1\t2") };
        QCOMPARE(core::EncodeFrame(wide), plainFrame(wide));
    }

    void readerFollowsThePlainRule_data()
    {
        QTest::addColumn<int>("chunk"); // 1: the whole frame at once, 0: random sizes
        QTest::addColumn<int>("longLines"); // one line in so many is near the length limit
        QTest::addColumn<int>("shortLength"); // the other lines have fewer bytes than this
        QTest::newRow("whole, short lines") << 1 << 0 << 40;
        QTest::newRow("chunks of 15 bytes") << 15 << 0 << 40;
        QTest::newRow("chunks of 16 bytes") << 16 << 0 << 40;
        QTest::newRow("chunks of 17 bytes") << 17 << 50 << 40;
        QTest::newRow("random chunks, lines near the limit") << 0 << 20 << 40;
        QTest::newRow("random chunks, many lines near the limit") << 0 << 3 << 40;
        // Several LFs in each sixteen bytes, the frame's end anywhere among them.
        QTest::newRow("whole, lines of 0 to 4 bytes") << 1 << 0 << 5;
        QTest::newRow("whole, lines of 0 to 4 bytes and near the limit") << 1 << 20 << 5;
        QTest::newRow("chunks of 33 bytes, lines of 0 to 2 bytes") << 33 << 0 << 3;
    }

    void readerFollowsThePlainRule()
    {
        QFETCH(int, chunk);
        QFETCH(int, longLines);
        QFETCH(int, shortLength);
        // Twelve seeds; each one drives both the payload and, for random chunks, the cut sizes.
        for (quint32 seed = 1; seed <= 12; ++seed) {
            QRandomGenerator random(seed);
            // Lines of every byte value; LF only as the line end, so that the lines are known.
            QByteArray payload;
            // One to 500 lines.
            const int lineCount = 1 + random.bounded(500);
            for (int l = 0; l < lineCount; ++l) {
                // With longLines set, about one line in longLines gets MaxLineBytes - 2 to
                // MaxLineBytes + 1 bytes, straddling the limit on both sides.
                const int length = longLines && random.bounded(longLines) == 0
                    ? FrameReader::MaxLineBytes - 2 + random.bounded(4)
                    : random.bounded(shortLength);
                for (int i = 0; i < length; ++i) {
                    const char c = char(random.bounded(256));
                    // Any LF drawn becomes a CR, so an LF only ever ends a line.
                    payload += c == '\n' ? '\r' : c;
                }
                payload += '\n';
            }
            // Announced: as many lines as sent, fewer (the rest is ignored) or more (never done).
            const int announced = lineCount + random.bounded(-2, 3);
            const QByteArray frame = count(announced) + payload;
            // The expectation is taken from the whole frame by the plain rule.
            const PlainRead expected = plainRead(frame);

            FrameReader reader;
            auto status = FrameReader::Status::NeedMore;
            for (qsizetype at = 0; at < frame.size();) {
                // chunk 1 feeds the whole frame at once, any other nonzero value a fixed size, and
                // 0 a random size from 1 to 69.
                const int size = chunk == 1 ? int(frame.size())
                    : chunk                 ? chunk
                                            : random.bounded(1, 70);
                const qsizetype n = std::min<qsizetype>(frame.size() - at, size);
                status = reader.feed(QByteArrayView(frame).sliced(at, n));
                at += n;
            }
            // A count above the number of lines sent leaves plainRead at NeedMore, and the reader
            // must agree.
            QCOMPARE(status, announced <= 0 ? FrameReader::Status::Done : expected.status);
            if (status == FrameReader::Status::Failed)
                QCOMPARE(
                    reader.errorText(), QStringLiteral("Longueur de ligne maximale dépassée."));
            // takeFrame gives the raw lines, compared by count and by their bytes with each LF
            // included, so nothing is decoded here.
            const core::FrameLines lines = reader.takeFrame();
            if (status == FrameReader::Status::Done && announced > 0) {
                QCOMPARE(lines.count(), expected.lines);
                QVERIFY(lines.bytes() == expected.lineBytes);
            }
        }
    }

    void readInRandomChunks()
    {
        // Blocks cut anywhere, lines of every length up to the limit: the same lines come back.
        QRandomGenerator random(1214);
        QStringList lines;
        for (int i = 0; i < 3000; ++i) {
            // About one line in ten is up to 16383 units long and the rest are shorter than 12,
            // all of them ASCII from 1 to 0x7F.
            const int length = random.bounded(10) == 0 ? random.bounded(16384) : random.bounded(12);
            QString line(length, QLatin1Char('a'));
            for (QChar& c : line)
                c = QChar(char16_t(random.bounded(1, 0x80)));
            // An LF would split the line, so it is replaced by a space.
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << line;
        }
        // Trailing bytes after the frame must not change the result.
        const QByteArray frame = core::EncodeFrame(lines) + "trailing";
        FrameReader reader;
        auto status = FrameReader::Status::NeedMore;
        for (qsizetype at = 0; at < frame.size();) {
            // Chunks of 1 to 39999 bytes, cut without regard for line ends.
            const qsizetype n = std::min<qsizetype>(frame.size() - at, random.bounded(1, 40000));
            status = reader.feed(QByteArrayView(frame).sliced(at, n));
            at += n;
        }
        QCOMPARE(status, FrameReader::Status::Done);
        const core::FrameLines frameLines = reader.takeFrame();
        QCOMPARE(frameLines.count(), lines.size());
        QCOMPARE(frameLines.toStringList(), lines);
    }

    void truncatedSender_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString closed = QStringLiteral("Connexion fermée par le correspondant.");
        // Only half of the count arrives before the close.
        QTest::newRow("part of the count") << QByteArray::fromHex("0000") << closed;
        QTest::newRow("three lines announced, two sent") << count(3) + "a\r\nb\r\n" << closed;
        QTest::newRow("last line without its LF") << count(1) + "a\r" << closed;
        // 20000 bytes with no LF pass the line limit before the close, so the length error wins
        // over the close.
        QTest::newRow("over-long line") << count(1) + QByteArray(20000, 'w')
                                        << QStringLiteral("Longueur de ligne maximale dépassée.");
    }

    void truncatedSender()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);

        Listener listener;
        // A raw socket writes the bytes without EncodeFrame, so that malformed and cut-off frames
        // can be sent.
        QTcpSocket sender;
        sender.connectToHost(QHostAddress::LocalHost, listener.port);
        QVERIFY(sender.waitForConnected(5000));
        sender.write(bytes);
        QVERIFY(sender.waitForBytesWritten(5000));
        // Closing the sender is what lets the reader see the end of the stream.
        sender.disconnectFromHost();

        auto connection = listener.accept();
        QVERIFY(connection);
        // Stays empty if ReadSheetLines returns normally, which then fails the comparison with the
        // expected error.
        QString text;
        try {
            core::ReadSheetLines(*connection);
        } catch (const TransferError& e) {
            text = e.message();
        }
        QCOMPARE(text, error);
    }
};

SCORVANE_TEST(TestTransfer)
#include "TestTransfer.moc"
