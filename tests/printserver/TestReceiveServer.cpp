/*
 * Drives a real ReceiveServer over loopback TCP with one hostile sender pattern per data row.
 * After each pattern it checks that the server stayed within its connection and byte limits,
 * emitted no frame and logged the row's expected drop warning. It then checks that the server
 * still accepts a well-formed sheet sent through core::SendSheetLines. The Server fixture holds
 * the listener, a spy on frameReceived and peak counters that only settle() updates while it pumps
 * the event loop, so each peak check relies on settle() having run in between. Time limits are
 * reached by advancing a ManualClock and calling dropIdle() by hand instead of waiting; a second
 * test checks that stop() closes the listener and the open connections.
 */
#include "common/LogCapture.h"
#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "core/Transfer.h"
#include "printserver/ReceiveServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <vector>

using printserver::ReceiveServer;

namespace {

// Three tab-separated lines, each ending in CR, sent once the hostile phase is over; the received
// frame must equal this list line for line.
const QStringList goodSheet = { QStringLiteral("Anne\tBruno\t15/12/2024 10:00\r"),
    QStringLiteral("7\t1\r"), QStringLiteral("3\t\r") };

// Encodes n as four big-endian bytes, the count the hostile senders put before their lines; for
// example 2 becomes 00 00 00 02.
QByteArray countBytes(qint32 n)
{
    QByteArray bytes(4, Qt::Uninitialized);
    // qToBigEndian writes all four bytes, so the uninitialized buffer is fully set before it is
    // returned.
    qToBigEndian(n, bytes.data());
    return bytes;
}

// The server under test, listening on a loopback port of its own, with small limits so that a
// test reaches them quickly.
struct Server
{
    ReceiveServer server;
    // Records each frameReceived emission: the hostile rows require it to stay empty, and the good
    // sheet must then add exactly one.
    QSignalSpy frames { &server, &ReceiveServer::frameReceived };
    // Peaks seen by settle(), not live values; they stay 0 until settle() has run at least once.
    qint64 mostHeld = 0;
    int mostConnections = 0;

    Server()
    {
        // Only these three limits are set; frameMs keeps the Limits default, which the trickling
        // row reads back through limits().
        ReceiveServer::Limits limits;
        limits.maxConnections = 8;
        limits.idleMs = 30000;
        limits.heldBytes = 1 << 20;
        server.setLimits(limits);
        // Port 0 lets the system choose a free port, which port() reads back.
        server.listen(0);
    }
    quint16 port() const { return server.serverPort(); }
    // Processes events for a while, noting the most the server held meanwhile.
    void settle(int ms = 100)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            // Each pass is capped at 5 ms, so the peaks are sampled many times within one
            // settle().
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            mostHeld = std::max(mostHeld, server.heldBytes());
            mostConnections = std::max(mostConnections, server.connectionCount());
        }
    }
};

// Returns nullptr if the connection is not made within 5 seconds, which callers check with
// QVERIFY; the bytes are only queued by write() and leave once the event loop or a wait runs.
std::unique_ptr<QTcpSocket> openTo(quint16 port, const QByteArray& bytes = QByteArray())
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    if (!bytes.isEmpty())
        socket->write(bytes);
    return socket;
}

enum class Hostile {
    IdleBeyondTheCap,
    HugeCountEndlessShortLines,
    OverLongLine,
    Garbage,
    ConnectCloseCycles,
    BigSendersBeyondTheBudget,
    SilentUntilTheIdleLimit,
    TricklingPastTheFrameLimit,
};

} // namespace

class TestReceiveServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goodSenderAfterHostileOnes_data()
    {
        QTest::addColumn<Hostile>("hostile");
        // In the warning of scorvane.net on the drop; empty: nothing dropped, nothing logged.
        QTest::addColumn<QString>("logged");
        QTest::newRow("idle connections beyond the cap")
            << Hostile::IdleBeyondTheCap << QStringLiteral("dropped: too many connections");
        QTest::newRow("count 2147483647, endless short lines")
            << Hostile::HugeCountEndlessShortLines << QStringLiteral("dropped: ");
        QTest::newRow("a 16,385-byte line")
            << Hostile::OverLongLine << QStringLiteral("dropped: not a sheet");
        QTest::newRow("garbage") << Hostile::Garbage << QString(); // held as a frame in progress
        QTest::newRow("connect and close, again and again")
            << Hostile::ConnectCloseCycles << QStringLiteral("dropped: the sender hung up");
        QTest::newRow("big senders beyond the byte budget")
            << Hostile::BigSendersBeyondTheBudget << QStringLiteral("dropped: too much held");
        QTest::newRow("silent senders past the idle limit")
            << Hostile::SilentUntilTheIdleLimit << QStringLiteral("dropped: silent for too long");
        QTest::newRow("a byte now and then, past the frame limit")
            << Hostile::TricklingPastTheFrameLimit
            << QStringLiteral("dropped: the frame took too long");
    }

    // Each row runs one hostile phase, then the shared checks, then a good sender, so a passing
    // row shows the server still works after that phase.
    void goodSenderAfterHostileOnes()
    {
        QFETCH(Hostile, hostile);
        QFETCH(QString, logged);
        testing::LogCapture log;
        // The limits on silence and frame time are reached by advancing this clock by hand rather
        // than by waiting.
        testing::ManualClock clock;
        Server s;
        QVERIFY(s.server.isListening());
        const ReceiveServer::Limits limits = s.server.limits();
        std::vector<std::unique_ptr<QTcpSocket>> held;

        switch (hostile) {
        case Hostile::IdleBeyondTheCap:
            // Opens 3 × 8 = 24 connections with 10 ms of clock between each, so their last
            // activity differs; the checks below expect the first-opened to be dropped and the
            // last to survive.
            for (int i = 0; i < 3 * limits.maxConnections; ++i) {
                held.push_back(openTo(s.port()));
                QVERIFY(held.back());
                clock.advance(10);
                s.settle(5);
            }
            s.settle();
            QCOMPARE(s.server.connectionCount(), limits.maxConnections);
            // The quietest were dropped: the newest are still there.
            QCOMPARE(held.back()->state(), QAbstractSocket::ConnectedState);
            QTRY_COMPARE(held.front()->state(), QAbstractSocket::UnconnectedState);
            break;
        case Hostile::HugeCountEndlessShortLines: {
            // 0x7FFFFFFF is the largest qint32, so the count alone never ends the frame; up to 40
            // writes of 65,536 newlines follow, stopping once the socket is no longer connected.
            held.push_back(openTo(s.port(), countBytes(0x7FFFFFFF)));
            const QByteArray lines = QByteArray(64 * 1024, '\n');
            // Past the frame's own line limit the sender is dropped.
            for (int i = 0; i < 40 && held.back()->state() == QAbstractSocket::ConnectedState;
                 ++i) {
                held.back()->write(lines);
                s.settle(20);
            }
            QTRY_COMPARE(held.back()->state(), QAbstractSocket::UnconnectedState);
            break;
        }
        case Hostile::OverLongLine:
            // A frame of one line whose line is 16,385 bytes long; the row expects the warning
            // "not a sheet".
            held.push_back(openTo(s.port(), countBytes(1) + QByteArray(16385, 'w') + "\n"));
            QTRY_COMPARE(held.back()->state(), QAbstractSocket::UnconnectedState);
            break;
        case Hostile::Garbage: {
            // 200,000 bytes from a fixed formula, so each run sends the same data; the row expects
            // neither a frame nor any log entry.
            QByteArray junk(200000, Qt::Uninitialized);
            for (qsizetype i = 0; i < junk.size(); ++i)
                junk[i] = char((i * 7919) % 251);
            held.push_back(openTo(s.port(), junk));
            s.settle();
            break;
        }
        case Hostile::ConnectCloseCycles:
            for (int i = 0; i < 200; ++i) {
                // Odd rounds send a count of 5 and one unfinished line before aborting, even
                // rounds send nothing, so the server sees hang-ups both before and during a frame.
                auto once = openTo(s.port(), i % 2 ? countBytes(5) + "1\t" : QByteArray());
                QVERIFY(once);
                once->waitForBytesWritten(1000);
                once->abort();
                if (i % 20 == 0)
                    s.settle(5);
            }
            s.settle();
            // abort() resets at once, and the server may see the reset later, so the count is
            // polled until it reaches 0.
            QTRY_COMPARE(s.server.connectionCount(), 0);
            break;
        case Hostile::BigSendersBeyondTheBudget: {
            // Frames that never end, each alone within every frame limit, together over budget.
            const QByteArray lines = [] {
                // 300 lines of 1,000 'x' plus CRLF make 300,600 bytes; sent twice that is 601,200
                // per sender, so two senders already pass the 1,048,576-byte budget and five offer
                // about 3 MB.
                QByteArray line = QByteArray(1000, 'x') + "\r\n";
                return line.repeated(300);
            }();
            for (int i = 0; i < 5; ++i)
                held.push_back(openTo(s.port(), countBytes(0x7FFFFFFF) + lines + lines));
            s.settle(500);
            QVERIFY(s.server.connectionCount() < 5);
            break;
        }
        case Hostile::SilentUntilTheIdleLimit:
            for (int i = 0; i < 3; ++i)
                held.push_back(openTo(s.port(), countBytes(2) + "3\t"));
            s.settle();
            QCOMPARE(s.server.connectionCount(), 3);
            // One millisecond short of idleMs keeps all three; one more millisecond drops them, so
            // exactly idleMs of silence is the limit.
            clock.advance(limits.idleMs - 1);
            s.server.dropIdle();
            QCOMPARE(s.server.connectionCount(), 3);
            clock.advance(1);
            s.server.dropIdle();
            QCOMPARE(s.server.connectionCount(), 0);
            break;
        case Hostile::TricklingPastTheFrameLimit: {
            // Never silent for idleMs, never done: only the frame's own limit ends it.
            held.push_back(openTo(s.port(), countBytes(2)));
            s.settle(20);
            // Each step is idleMs - 1 = 29,999 ms, so no gap between writes counts as silence; the
            // loop runs while a whole step still ends before frameMs, then the last advance brings
            // the total to exactly frameMs.
            const qint64 step = limits.idleMs - 1;
            qint64 elapsed = 0;
            for (; elapsed + step < limits.frameMs; elapsed += step) {
                clock.advance(step);
                held.back()->write("7");
                QVERIFY(held.back()->waitForBytesWritten(5000));
                s.settle(20);
                s.server.dropIdle();
                QCOMPARE(s.server.connectionCount(), 1);
            }
            clock.advance(limits.frameMs - elapsed);
            s.server.dropIdle();
            QCOMPARE(s.server.connectionCount(), 0);
            QTRY_COMPARE(held.back()->state(), QAbstractSocket::UnconnectedState);
            break;
        }
        }
        // Shared checks for every row: peaks within the limits, no frame from any hostile sender,
        // and either no log entry or the row's warning text.
        s.settle();
        QVERIFY2(s.mostHeld <= limits.heldBytes, qPrintable(QString::number(s.mostHeld)));
        QVERIFY(s.mostConnections <= limits.maxConnections);
        QCOMPARE(s.frames.size(), 0);
        if (logged.isEmpty())
            QVERIFY2(log.entries.isEmpty(), qPrintable(log.all()));
        else
            QVERIFY2(log.has(QtWarningMsg, "scorvane.net", logged), qPrintable(log.all()));

        clock.advance(10);
        core::SendSheetLines(QStringLiteral("127.0.0.1"), s.port(), goodSheet);
        QTRY_COMPARE(s.frames.size(), 1);
        // The first argument of the first recorded emission holds the frame as core::FrameLines.
        const auto lines = s.frames.at(0).at(0).value<core::FrameLines>();
        QCOMPARE(lines.toStringList(), goodSheet);
    }

    void stopHangsUpOnEveryone()
    {
        testing::ManualClock clock;
        Server s;
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < 4; ++i)
            held.push_back(openTo(s.port(), countBytes(3) + "1\t2\r\n"));
        s.settle();
        QCOMPARE(s.server.connectionCount(), 4);
        QVERIFY(s.server.heldBytes() > 0);
        // The server-side counts are zero as soon as stop() returns, while the clients only see
        // the hang-up once events run, hence QTRY_COMPARE below.
        s.server.stop();
        QVERIFY(!s.server.isListening());
        QCOMPARE(s.server.connectionCount(), 0);
        QCOMPARE(s.server.heldBytes(), 0);
        for (const auto& h : held)
            QTRY_COMPARE(h->state(), QAbstractSocket::UnconnectedState);
    }
};

SCORVANE_TEST(TestReceiveServer)
#include "TestReceiveServer.moc"
