#include "LiveClient.h"
#include "common/TestMain.h"
#include "scoring/model/LiveFeed.h"

#include <QWebSocket>

using namespace testing;

namespace {

QByteArray upgradeRequest(const QByteArray& origin = {})
{
    QByteArray r = "GET /live HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                   "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                   "Sec-WebSocket-Version: 13\r\n";
    if (!origin.isEmpty())
        r += "Origin: " + origin + "\r\n";
    return r + "\r\n";
}

// A frame as a client must send it: masked.
QByteArray clientFrame(quint8 opcode, const QByteArray& payload)
{
    QByteArray f;
    f += char(0x80 | opcode);
    f += char(0x80 | payload.size()); // short payloads only
    const char mask[4] = { 0x12, 0x34, 0x56, 0x78 };
    f += QByteArray(mask, 4);
    for (qsizetype i = 0; i < payload.size(); ++i)
        f += char(payload[i] ^ mask[i % 4]);
    return f;
}

// The text messages in what a server sent after its handshake; frames not yet complete stay in
// `bytes`.
QList<QByteArray> serverMessages(QByteArray& bytes)
{
    QList<QByteArray> messages;
    QByteArray message;
    for (;;) {
        if (bytes.size() < 2)
            break;
        const auto b0 = quint8(bytes[0]), b1 = quint8(bytes[1]);
        qsizetype at = 2;
        quint64 length = b1 & 0x7F;
        if (length == 126 || length == 127) {
            const int n = length == 126 ? 2 : 8;
            if (bytes.size() < at + n)
                break;
            length = 0;
            for (int i = 0; i < n; ++i)
                length = (length << 8) | quint8(bytes[at + i]);
            at += n;
        }
        if (quint64(bytes.size() - at) < length)
            break;
        message += bytes.mid(at, qsizetype(length));
        bytes.remove(0, at + qsizetype(length));
        if (b0 & 0x80) { // the last frame of a message
            messages << message;
            message.clear();
        }
    }
    return messages;
}

} // namespace

// The live feed alone, on loopback on a port the system chose, against clients that do what a
// browser never would: leave in the middle of the handshake, stop reading, come from elsewhere.
class TestLiveFeedAbuse : public QObject
{
    Q_OBJECT

    std::unique_ptr<scoring::LiveFeed> feed;
    quint16 port = 0;

    QUrl liveUrl() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)); }

    // A raw client that has done the handshake; its answer's head is read and dropped.
    std::unique_ptr<QTcpSocket> rawViewer(QByteArray& rest)
    {
        auto s = connectTo(port);
        s->write(upgradeRequest());
        QByteArray got;
        const bool upgraded = QTest::qWaitFor(
            [&] {
                got += s->readAll();
                return got.contains("\r\n\r\n");
            },
            5000);
        if (!upgraded || !got.startsWith("HTTP/1.1 101"))
            return nullptr;
        rest = got.mid(got.indexOf("\r\n\r\n") + 4);
        return s;
    }

private Q_SLOTS:
    void init()
    {
        feed = std::make_unique<scoring::LiveFeed>();
        QVERIFY(feed->listen(QHostAddress::LocalHost, 0));
        port = feed->serverPort();
        feed->publish("{\"players\":[],\"atTable\":1}");
    }
    void cleanup() { feed.reset(); }

    // Upgrades that end in the packet that asked for them, more of them than there are places:
    // none may keep a place once its socket is gone.
    void upgradesEndingAtOnceLeaveNoPlaceTaken_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("hangUp"); // the client resets at once instead of waiting
        QTest::newRow("close frame") << clientFrame(0x8, {}) << false;
        QTest::newRow("text frame of invalid UTF-8") << clientFrame(0x1, "\xFF\xFE") << false;
        QTest::newRow("close frame, then a reset") << clientFrame(0x8, {}) << true;
        QTest::newRow("nothing, then a reset") << QByteArray() << true;
    }
    void upgradesEndingAtOnceLeaveNoPlaceTaken()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, hangUp);
        for (int i = 0; i < scoring::LiveFeed::MaxClients + 8; ++i) {
            const auto s = connectTo(port);
            s->write(upgradeRequest() + tail); // one write, one packet on loopback
            QVERIFY(s->waitForBytesWritten(5000) || s->bytesToWrite() == 0);
            if (hangUp)
                s->abort();
            else
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        s->readAll();
                        return s->state() == QAbstractSocket::UnconnectedState;
                    },
                    5000));
        }
        QTRY_COMPARE(feed->clientCount(), 0);
        QCOMPARE(feed->liveClientCount(), 0);

        // A real viewer still gets in and is sent the score.
        QWebSocket viewer;
        QString first;
        connect(&viewer, &QWebSocket::textMessageReceived, this,
            [&first](const QString& m) { first = m; });
        viewer.open(liveUrl());
        QTRY_VERIFY(!first.isEmpty());
        QCOMPARE(first.toUtf8(), feed->current());
        QCOMPARE(feed->liveClientCount(), 1);
    }

    // Viewers that stop reading while the score changes fast: what the feed holds for each stays
    // bounded, and one that reads again is given the latest score.
    void stalledViewersCostABoundedAmount()
    {
        constexpr int stalledCount = 2;
        std::vector<std::unique_ptr<QTcpSocket>> stalled;
        std::vector<QByteArray> received(stalledCount);
        for (int i = 0; i < stalledCount; ++i) {
            auto s = rawViewer(received[i]);
            QVERIFY(s);
            // Qt's own buffer stays small: once the kernel's are full, the feed has to hold on.
            s->setReadBufferSize(1024);
            stalled.push_back(std::move(s));
        }
        QTRY_COMPARE(feed->liveClientCount(), stalledCount);

        // A viewer that keeps reading sees the scores as they come.
        QWebSocket reader;
        QByteArray lastRead;
        connect(&reader, &QWebSocket::textMessageReceived, this,
            [&lastRead](const QString& m) { lastRead = m.toUtf8(); });
        reader.open(liveUrl());
        QTRY_COMPARE(feed->liveClientCount(), stalledCount + 1);

        // 500 changes of 64 KB: 32 MB per viewer, far more than the kernel's buffers hold.
        const QByteArray filler(64 * 1024, 'x');
        QByteArray json;
        for (int i = 0; i < 500; ++i) {
            json = "{\"n\":" + QByteArray::number(i) + ",\"pad\":\"" + filler + "\"}";
            feed->publish(json);
            QCoreApplication::processEvents();
            QVERIFY2(feed->largestBacklog() <= scoring::LiveFeed::MaxUnsentBytes + json.size(),
                qPrintable(QStringLiteral("%1 bytes held at change %2")
                               .arg(feed->largestBacklog())
                               .arg(i)));
        }
        QTRY_COMPARE(lastRead, json);
        QVERIFY(feed->largestBacklog() <= scoring::LiveFeed::MaxUnsentBytes + json.size());

        // Reading again, a stalled viewer ends on the latest score.
        QTcpSocket& s = *stalled.front();
        QByteArray last;
        const auto readMore = [&] {
            received[0] += s.readAll();
            const QList<QByteArray> got = serverMessages(received[0]);
            if (!got.isEmpty())
                last = got.last();
        };
        connect(&s, &QTcpSocket::readyRead, this, readMore);
        s.setReadBufferSize(0);
        readMore();
        QTRY_COMPARE_WITH_TIMEOUT(last.left(16), json.left(16), 30000);
        QCOMPARE(last, json);
        QCOMPARE(feed->liveClientCount(), stalledCount + 1);
    }

    // Browsers name the page that opens a WebSocket: only the feed's own pages get one.
    void originOfTheLivePage_data()
    {
        QTest::addColumn<QByteArray>("origin");
        QTest::addColumn<int>("status");
        QTest::newRow("no Origin: not a browser") << QByteArray() << 101;
        QTest::newRow("the feed's own page") << QByteArray("http://127.0.0.1") << 101;
        QTest::newRow("own page, other letter case") << QByteArray("HTTP://127.0.0.1") << 101;
        QTest::newRow("another site") << QByteArray("http://example.invalid") << 403;
        QTest::newRow("another port") << QByteArray("http://127.0.0.1:8081") << 403;
        QTest::newRow("https") << QByteArray("https://127.0.0.1") << 403;
        QTest::newRow("a file or sandboxed page") << QByteArray("null") << 403;
    }
    void originOfTheLivePage()
    {
        QFETCH(QByteArray, origin);
        QFETCH(int, status);
        const auto s = connectTo(port);
        s->write(upgradeRequest(origin));
        QByteArray got;
        QVERIFY(QTest::qWaitFor(
            [&] {
                got += s->readAll();
                return got.contains("\r\n\r\n");
            },
            5000));
        QVERIFY2(got.startsWith("HTTP/1.1 " + QByteArray::number(status) + ' '), got.constData());
        if (status == 101) {
            QTRY_COMPARE(feed->liveClientCount(), 1);
        } else {
            // Refused and closed: no place held.
            QTRY_COMPARE(s->state(), QAbstractSocket::UnconnectedState);
            QTRY_COMPARE(feed->clientCount(), 0);
        }
    }
};

SCORVANE_TEST(TestLiveFeedAbuse)
#include "TestLiveFeedAbuse.moc"
