/*
 * Checks the table heartbeat datagram and its transport. A data table of datagrams pins what
 * DecodeHeartbeat accepts and what name it returns, and a round trip checks that EncodeHeartbeat
 * stays within MaxHeartbeatBytes and decodes back to at most 64 characters. Over loopback, a
 * HeartbeatSender must reach a HeartbeatListener given as an address or a host name, while a
 * datagram that is not a heartbeat raises no heard signal.
 */
#include "common/TestMain.h"
#include "discovery/Heartbeat.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <optional>

using discovery::DecodeHeartbeat;
using discovery::EncodeHeartbeat;

class TestHeartbeat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        // The 17-byte header line that every heartbeat starts with, version 1.
        const QByteArray magic = "SCORVANE-TABLE 1\n";
        QTest::newRow("plain name") << magic + "Table 7" << true << "Table 7";
        QTest::newRow("accented, UTF-8") << magic + "Billard Léo" << true << "Billard Léo";
        QTest::newRow("empty name") << magic << true << "";
        // "\r\n" is expected to give a single blank, just as the tab and the ESC do.
        QTest::newRow("control characters become blanks")
            << magic + "A\tB\r\nC\x1b[2J" << true << "A B C [2J";
        QTest::newRow("cut to 64 characters")
            << magic + QByteArray(100, 'x') << true << QString(64, QLatin1Char('x'));
        // 512 − 17 = 495 name bytes make a datagram of exactly 512 bytes, which is accepted and
        // whose name is cut to 64 characters.
        QTest::newRow("largest accepted")
            << magic + QByteArray(512 - magic.size(), 'y') << true << QString(64, QLatin1Char('y'));
        // One byte more, 513 in all, rejects the whole datagram instead of cutting it.
        QTest::newRow("one byte too many")
            << magic + QByteArray(513 - magic.size(), 'y') << false << "";
        QTest::newRow("other version") << QByteArray("SCORVANE-TABLE 2\nT") << false << "";
        // Anything not starting with the header, here ten bytes beginning with zeros, is rejected.
        QTest::newRow("a sheet frame's first bytes")
            << QByteArray("\0\0\0\3Joueur", 10) << false << "";
        QTest::newRow("empty datagram") << QByteArray() << false << "";
        QTest::newRow("invalid UTF-8") << magic + "T\xff\xfe" << false << "";
    }
    void decode()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, valid);
        QFETCH(QString, name);
        const std::optional<QString> decoded = DecodeHeartbeat(datagram);
        QCOMPARE(decoded.has_value(), valid);
        if (valid)
            QCOMPARE(*decoded, name);
    }

    void encodeDecodesBack()
    {
        // The third name is 80 copies of é, which are 160 UTF-8 bytes; it must come back as its
        // first 64 characters.
        for (const QString& n : { QStringLiteral("Table 1"), QStringLiteral("Salle é 3"),
                 QString(80, QChar(0x00e9)) }) {
            const QByteArray d = EncodeHeartbeat(n);
            QVERIFY(d.size() <= discovery::MaxHeartbeatBytes);
            QCOMPARE(DecodeHeartbeat(d), std::optional<QString>(n.left(64)));
        }
    }

    // Over loopback: the sender's beats reach a listener on the port the system gave it, with
    // the sender's address; stray datagrams on that port are not tables.
    void senderReachesListener()
    {
        discovery::HeartbeatListener listener;
        QVERIFY(listener.listen(0));
        QSignalSpy heard(&listener, &discovery::HeartbeatListener::heard);

        // The stray datagram is sent before the sender starts, so the first heard signal must
        // carry the sender's name and not come from the stray.
        QUdpSocket stray;
        stray.writeDatagram(
            QByteArray("\0\0\0\1x\r\n", 7), QHostAddress::LocalHost, listener.port());
        discovery::HeartbeatSender sender;
        sender.setName(QStringLiteral("Table 3"));
        sender.setTarget(QStringLiteral("127.0.0.1"), listener.port());
        sender.start();
        QVERIFY(sender.isActive());
        QTRY_COMPARE(heard.count(), 1);
        QCOMPARE(heard.at(0).at(0).toString(), QStringLiteral("Table 3"));
        QCOMPARE(heard.at(0).at(1).toString(), QStringLiteral("127.0.0.1"));

        // A name is looked up: "localhost" reaches the same listener.
        sender.setTarget(QStringLiteral("localhost"), listener.port());
        // beat() sends one heartbeat at once, to the target set last.
        sender.beat();
        QTRY_COMPARE(heard.count(), 2);
        sender.stop();
        QVERIFY(!sender.isActive());
    }
};

SCORVANE_TEST(TestHeartbeat)
#include "TestHeartbeat.moc"
