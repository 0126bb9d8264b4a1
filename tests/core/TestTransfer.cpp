#include "common/TestMain.h"
#include "core/Error.h"
#include "core/Transfer.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <future>
#include <memory>
#include <vector>

using core::FrameReader;
using core::TransferError;

namespace {

// The sheet of two innings as rendered for sending: each line ends with its own CR.
const QStringList twoInnings = { QStringLiteral("Joueur 1\tLéo\t14/12/2024 16:58\r"),
    QStringLiteral("3\t0\r"), QStringLiteral("12\t\r") };

const QByteArray twoInningsFrame
    = QByteArray::fromHex("00000003"
                          "4A6F756575722031094C3F6F0931342F31322F323032342031363A35380D0D0A"
                          "3309300D0D0A"
                          "313209"
                          "0D0D0A");

QByteArray count(qint32 n)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(n, bytes.data());
    return bytes;
}

struct Fed
{
    FrameReader::Status status;
    QStringList lines;
    QString error;
};

Fed feedWhole(const QByteArray& bytes)
{
    FrameReader reader;
    const auto status = reader.feed(bytes);
    return { status, reader.takeLines(), reader.errorText() };
}

Fed feedByteByByte(const QByteArray& bytes)
{
    FrameReader reader;
    auto status = FrameReader::Status::NeedMore;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        status = reader.feed(QByteArrayView(bytes).sliced(i, 1));
    return { status, reader.takeLines(), reader.errorText() };
}

// A loopback listener on a port chosen by the system.
struct Listener
{
    QTcpServer server;
    quint16 port = 0;
    Listener()
    {
        if (server.listen(QHostAddress::LocalHost, 0))
            port = server.serverPort();
    }
    std::unique_ptr<QTcpSocket> accept()
    {
        if (!server.hasPendingConnections() && !server.waitForNewConnection(5000))
            return nullptr;
        return std::unique_ptr<QTcpSocket>(server.nextPendingConnection());
    }
};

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

class TestTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodeFrame_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("two innings, 48 bytes") << twoInnings << twoInningsFrame;
        QTest::newRow("empty list") << QStringList() << QByteArray::fromHex("00000000");
        QTest::newRow("accent and astral character become ?")
            << QStringList { QStringLiteral("é\U0001F3B1x") }
            << QByteArray::fromHex("000000013F3F3F780D0A");
        QTest::newRow("empty line")
            << QStringList { QString() } << QByteArray::fromHex("000000010D0A");
    }

    void encodeFrame()
    {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, frame);
        QCOMPARE(core::EncodeFrame(lines).toHex(), frame.toHex());
    }

    void readFrame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("two innings arrive with one CR each")
            << twoInningsFrame
            << QStringList { QStringLiteral("Joueur 1\tL?o\t14/12/2024 16:58\r"),
                   QStringLiteral("3\t0\r"), QStringLiteral("12\t\r") };
        QTest::newRow("zero count") << count(0) + "junk" << QStringList();
        QTest::newRow("count FF FF FF FF is no lines")
            << QByteArray::fromHex("FFFFFFFF0D0A") << QStringList();
        QTest::newRow("bytes above 7F become U+FFFD")
            << count(1) + QByteArray::fromHex("4180FF0D0A")
            << QStringList { QStringLiteral("A\uFFFD\uFFFD") };
        QTest::newRow("a CR away from the LF stays") << count(2)
                + "a\rb\n\r\r\n" << QStringList { QStringLiteral("a\rb"), QStringLiteral("\r") };
        QTest::newRow("LF inside a line: two lines, the last one left unread")
            << core::EncodeFrame({ QStringLiteral("a\nb"), QStringLiteral("c") })
            << QStringList { QStringLiteral("a"), QStringLiteral("b") };
        QTest::newRow("repeated and nearly repeated short lines")
            << count(7) + "3\t0\r\n3\t0\r\n3\t1\r\n\r\n3\t0\r\n3\t\xE9\r\n3\t\xE9\r\n"
            << QStringList { QStringLiteral("3\t0"), QStringLiteral("3\t0"), QStringLiteral("3\t1"),
                   QString(), QStringLiteral("3\t0"), QStringLiteral("3\t\uFFFD"),
                   QStringLiteral("3\t\uFFFD") };
        QTest::newRow("bytes after the frame are ignored") << count(1) + "x\r\nmore\n"
                                                           << QStringList { QStringLiteral("x") };
        QTest::newRow("16384 bytes before the LF, CR included") << count(1) + QByteArray(16383, 'w')
                + "\r\n" << QStringList { QString(16383, QLatin1Char('w')) };
    }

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
        QCOMPARE(reader.feed(twoInningsFrame.first(3)), FrameReader::Status::NeedMore);
        QCOMPARE(reader.feed(twoInningsFrame.sliced(3, 40)), FrameReader::Status::NeedMore);
        QCOMPARE(reader.feed(twoInningsFrame.sliced(43)), FrameReader::Status::Done);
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
        QCOMPARE(reader.feed(count(2) + "ok\r\n" + QByteArray(10000, 'w')),
            FrameReader::Status::NeedMore);
        QCOMPARE(reader.feed(QByteArray(6385, 'w')), FrameReader::Status::Failed);
        QCOMPARE(reader.feed("\r\n"), FrameReader::Status::Failed);
        QVERIFY(reader.takeLines().isEmpty());
    }

    void hostileCountCannotExhaustMemory_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<qint64>("mostBytes");
        // Long lines run into the byte budget, empty lines into the line budget.
        const QByteArray longLines
            = QByteArray(16000, 'w') + "\r\n" + QByteArray(16000, 'w') + "\r\n";
        QTest::newRow("long lines")
            << longLines << FrameReader::MaxFrameLineBytes + longLines.size();
        QTest::newRow("empty lines") << QByteArray(64 * 1024, '\n') << qint64(3) * 1024 * 1024;
    }

    void hostileCountCannotExhaustMemory()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(qint64, mostBytes);

        FrameReader reader;
        auto status = reader.feed(count(0x7FFFFFFF));
        qint64 fed = 0;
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
        const QStringList lines = twoInnings + QStringList { QString(), QStringLiteral("1\t2\r") };
        core::SendSheetLines(host, listener.port + portOffset, lines);

        auto connection = listener.accept();
        QVERIFY(connection);
        QStringList expected = lines;
        expected[0].replace(QStringLiteral("é"), QStringLiteral("?"));
        QCOMPARE(core::ReadSheetLines(*connection), expected);
        // The sender closed its side once the frame was written.
        QVERIFY(connection->state() == QAbstractSocket::UnconnectedState
            || connection->waitForDisconnected(5000));
    }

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
        QTest::newRow("port 65536 is port 0") << QStringLiteral("127.0.0.1") << 65536;
    }

    void hostAndPortCheckedBeforeConnecting()
    {
        QFETCH(QString, host);
        QFETCH(int, port);

        Listener listener;
        const int sentPort = port == -1 ? int(listener.port) : port;
        // Both errors carry an empty text.
        QCOMPARE(sendError([&] { core::SendSheetLines(host, sentPort, twoInnings); }), QString());
        QVERIFY(!listener.server.waitForNewConnection(50));
    }

    void refusedConnection()
    {
        quint16 closedPort = 0;
        {
            Listener listener;
            closedPort = listener.port;
        }
        const QString text = sendError(
            [&] { core::SendSheetLines(QStringLiteral("127.0.0.1"), closedPort, twoInnings); });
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
        server.setListenBacklogSize(0);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        server.pauseAccepting();
        std::vector<std::unique_ptr<QTcpSocket>> fillers;
        bool full = false;
        for (int i = 0; i < 16 && !full; ++i) {
            fillers.push_back(std::make_unique<QTcpSocket>());
            fillers.back()->connectToHost(QHostAddress::LocalHost, server.serverPort());
            // Still trying, not refused: the system is silently dropping the attempt.
            full = !fillers.back()->waitForConnected(300)
                && fillers.back()->error() == QAbstractSocket::SocketTimeoutError;
        }
        if (!full)
            QSKIP("this system does not leave attempts on a full listen queue pending");

        QCOMPARE(sendError([&] {
            core::detail::SendSheetLines(
                QStringLiteral("127.0.0.1"), server.serverPort(), twoInnings, 250);
        }),
            QStringLiteral("Délai de connexion."));
    }

    void frameTheReceiverWouldRefuseIsNotSent_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("reason"); // empty: sent and read back
        const QString wide(16383, QLatin1Char('w')); // 16384 bytes before the LF with its CR
        QTest::newRow("line at the limit")
            << QStringList { wide, QStringLiteral("1\t2") } << QString();
        QTest::newRow("line one byte over") << QStringList { QStringLiteral("ok"), wide + u'w' }
                                            << QStringLiteral("la ligne 2 compte 16385 octets");
        QStringList many(FrameReader::MaxFrameLines, QString());
        QTest::newRow("lines at the limit") << many << QString();
        many.append(QString());
        QTest::newRow("one line too many") << many << QStringLiteral("2097153 lignes");
        // 4,097 lines of 16,384 bytes each: 16 KiB over the frame's byte limit.
        const QStringList heavy(4097, QString(16382, QLatin1Char('x')));
        QTest::newRow("too many bytes") << heavy << QStringLiteral("67125248 octets");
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
        QCOMPARE(reader.feed(core::EncodeFrame(lines)),
            reason.isEmpty() ? FrameReader::Status::Done : FrameReader::Status::Failed);

        if (reason.isEmpty()) {
            // Taken whole by a receiver reading on a thread of its own.
            std::promise<quint16> port;
            auto received = std::async(std::launch::async, [&port] {
                QTcpServer server;
                server.listen(QHostAddress::LocalHost, 0);
                port.set_value(server.serverPort());
                if (!server.waitForNewConnection(10000))
                    return QStringList { QStringLiteral("<no connection>") };
                std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
                return core::ReadSheetLines(*connection);
            });
            core::SendSheetLines(QStringLiteral("127.0.0.1"), port.get_future().get(), lines);
            const QStringList back = received.get();
            QCOMPARE(back.size(), lines.size());
            QCOMPARE(back.first(), lines.first().section(QLatin1Char('\n'), 0, 0));
            return;
        }
        Listener listener;
        const QString text = sendError(
            [&] { core::SendSheetLines(QStringLiteral("127.0.0.1"), listener.port, lines); });
        QVERIFY2(text.startsWith(QStringLiteral("Envoi impossible : ")), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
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
            core::detail::SendSheetLines(QStringLiteral("127.0.0.1"), listener.port, lines,
                core::detail::ConnectTimeoutMs, 300);
        });
        QCOMPARE(text,
            QStringLiteral("Délai d'envoi dépassé : le serveur d'impression ne lit plus les "
                           "données envoyées."));
    }

    void readInRandomChunks()
    {
        // Blocks cut anywhere, lines of every length up to the limit: the same lines come back.
        QRandomGenerator random(1214);
        QStringList lines;
        for (int i = 0; i < 3000; ++i) {
            const int length = random.bounded(10) == 0 ? random.bounded(16384) : random.bounded(12);
            QString line(length, QLatin1Char('a'));
            for (QChar& c : line)
                c = QChar(char16_t(random.bounded(1, 0x80)));
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << line;
        }
        const QByteArray frame = core::EncodeFrame(lines) + "trailing";
        FrameReader reader;
        auto status = FrameReader::Status::NeedMore;
        for (qsizetype at = 0; at < frame.size();) {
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
        QTest::newRow("part of the count") << QByteArray::fromHex("0000") << closed;
        QTest::newRow("three lines announced, two sent") << count(3) + "a\r\nb\r\n" << closed;
        QTest::newRow("last line without its LF") << count(1) + "a\r" << closed;
        QTest::newRow("over-long line") << count(1) + QByteArray(20000, 'w')
                                        << QStringLiteral("Longueur de ligne maximale dépassée.");
    }

    void truncatedSender()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);

        Listener listener;
        QTcpSocket sender;
        sender.connectToHost(QHostAddress::LocalHost, listener.port);
        QVERIFY(sender.waitForConnected(5000));
        sender.write(bytes);
        QVERIFY(sender.waitForBytesWritten(5000));
        sender.disconnectFromHost();

        auto connection = listener.accept();
        QVERIFY(connection);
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
