/*
 * Data-driven tests of the remote's pure parts, where each `_data` slot fills rows that Qt Test
 * replays through the matching test slot. decode feeds raw bytes to RemoteMessage::decode, checks
 * the kind and the code, token or action, then sends accepted messages through encode and decode
 * again. lanAddress builds per-interface address lists and checks both PickLanAddress and
 * RemoteUrl. settings writes raw ini bytes to a temporary folder, loads and stores RemoteSettings,
 * and compares the file byte for byte. qrCode inspects the encoded image's geometry and the
 * widget's rendering.
 */
#include "common/TestMain.h"
#include "core/IniFile.h"
#include "scoring/remote/QrCodeWidget.h"
#include "scoring/remote/RemoteMessage.h"
#include "scoring/remote/RemoteSettings.h"
#include "scoring/remote/RemoteUrl.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using scoring::RemoteAction;
using scoring::RemoteMessage;

// Registers the Kind enum as a metatype so that addColumn and QFETCH can carry it in the rows.
Q_DECLARE_METATYPE(RemoteMessage::Kind)

// The pure parts of the remote: the decoding of what a phone sends, the settings, the address
// the QR code holds and the code itself.
class TestRemoteMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<RemoteMessage::Kind>("kind");
        QTest::addColumn<QString>("detail"); // the code, the token or the name of the action
        using K = RemoteMessage::Kind;
        // Sixty-four lowercase hex characters is the token shape that is accepted. The later rows
        // change only its length (32), its case ('C') or its alphabet ('g') to show that each of
        // these is refused.
        const QByteArray token(64, 'c');
        QTest::newRow("pair") << QByteArray("{\"type\":\"pair\",\"code\":\"012345\"}") << K::Pair
                              << QStringLiteral("012345");
        QTest::newRow("hello") << "{\"type\":\"hello\",\"token\":\"" + token + "\"}" << K::Hello
                               << QString::fromLatin1(token);
        // One row per action, named after the action. The detail is the same text, so decode must
        // map it to an action whose actionName gives it back.
        for (const char* a : { "plus", "minus", "validate", "clock", "undo", "extension" })
            QTest::newRow(a) << "{\"type\":\"action\",\"action\":\"" + QByteArray(a) + "\"}"
                             << K::Action << QString::fromLatin1(a);
        // The members are matched by name, not position, and the unknown member "x" with its array
        // value does not make the message invalid.
        QTest::newRow("members in any order, more ignored")
            << QByteArray("{\"action\":\"undo\",\"x\":[1],\"type\":\"action\"}") << K::Action
            << QStringLiteral("undo");
        QTest::newRow("code of five digits")
            << QByteArray("{\"type\":\"pair\",\"code\":\"12345\"}") << K::Invalid << QString();
        QTest::newRow("code of seven digits")
            << QByteArray("{\"type\":\"pair\",\"code\":\"1234567\"}") << K::Invalid << QString();
        QTest::newRow("code as a number")
            << QByteArray("{\"type\":\"pair\",\"code\":123456}") << K::Invalid << QString();
        QTest::newRow("code in other digits") << QByteArray(
            "{\"type\":\"pair\",\"code\":\"\xd9\xa1\xd9\xa2\xd9\xa3\xd9\xa4\xd9\xa5"
            "\xd9\xa6\"}") << K::Invalid << QString();
        QTest::newRow("code with a blank")
            << QByteArray("{\"type\":\"pair\",\"code\":\"12345 \"}") << K::Invalid << QString();
        QTest::newRow("token in capitals")
            << "{\"type\":\"hello\",\"token\":\"" + QByteArray(64, 'C') + "\"}" << K::Invalid
            << QString();
        QTest::newRow("token too short") << "{\"type\":\"hello\",\"token\":\"" + QByteArray(32, 'c')
                + "\"}" << K::Invalid << QString();
        QTest::newRow("token not hex") << "{\"type\":\"hello\",\"token\":\"" + QByteArray(64, 'g')
                + "\"}" << K::Invalid << QString();
        QTest::newRow("unknown action")
            << QByteArray("{\"type\":\"action\",\"action\":\"reset\"}") << K::Invalid << QString();
        QTest::newRow("action in capitals")
            << QByteArray("{\"type\":\"action\",\"action\":\"PLUS\"}") << K::Invalid << QString();
        QTest::newRow("unknown type")
            << QByteArray("{\"type\":\"score\",\"action\":\"plus\"}") << K::Invalid << QString();
        QTest::newRow("no type") << QByteArray("{\"action\":\"plus\"}") << K::Invalid << QString();
        QTest::newRow("array") << QByteArray("[{\"type\":\"action\",\"action\":\"plus\"}]")
                               << K::Invalid << QString();
        // These four rows require the whole input to be exactly one complete JSON object: a
        // missing brace, a trailing byte or no bytes at all each give Invalid.
        QTest::newRow("truncated")
            << QByteArray("{\"type\":\"action\",\"action\":\"plus\"") << K::Invalid << QString();
        QTest::newRow("trailing bytes")
            << QByteArray("{\"type\":\"action\",\"action\":\"plus\"}x") << K::Invalid << QString();
        QTest::newRow("empty") << QByteArray() << K::Invalid << QString();
        // The padding makes a well-formed action of more than 600 bytes, which is still Invalid,
        // so the size is checked apart from the content.
        QTest::newRow("over the size limit")
            << "{\"type\":\"action\",\"action\":\"plus\",\"pad\":\"" + QByteArray(600, 'a') + "\"}"
            << K::Invalid << QString();
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(RemoteMessage::Kind, kind);
        QFETCH(QString, detail);
        const RemoteMessage m = RemoteMessage::decode(bytes);
        QCOMPARE(m.kind, kind);
        // An Invalid message has no detail to compare and is not round-tripped.
        if (kind == RemoteMessage::Kind::Invalid)
            return;
        // Each kind carries its detail in a different field: the code for Pair, the token for
        // Hello, and the action's name for any other kind (Action in these rows).
        const QString got = kind == RemoteMessage::Kind::Pair ? m.code
            : kind == RemoteMessage::Kind::Hello
            ? QString::fromLatin1(m.token)
            : QString::fromLatin1(scoring::actionName(m.action));
        QCOMPARE(got, detail);
        // What the page sends decodes to the same message.
        const RemoteMessage again = RemoteMessage::decode(m.encode());
        QCOMPARE(again.kind, m.kind);
        QCOMPARE(again.code, m.code);
        QCOMPARE(again.token, m.token);
        QCOMPARE(again.action, m.action);
    }

    // The address a phone can reach: IPv4 of an interface that is up, a private one first, never
    // the loopback or a link-local address.
    void lanAddress_data()
    {
        QTest::addColumn<QStringList>("interfaces"); // addresses of each, joined by ","
        QTest::addColumn<QString>("picked");
        QTest::newRow("one private")
            << QStringList { QStringLiteral("192.168.1.20") } << QStringLiteral("192.168.1.20");
        QTest::newRow("private after a public one") << QStringList { QStringLiteral("203.0.113.5"),
            QStringLiteral("10.1.2.3") } << QStringLiteral("10.1.2.3");
        QTest::newRow("172.16/12 is private, 172.32 is not")
            << QStringList { QStringLiteral("172.32.0.1,172.31.255.1") }
            << QStringLiteral("172.31.255.1");
        QTest::newRow("IPv6 and link-local skipped")
            << QStringList { QStringLiteral("fe80::1,169.254.3.4"), QStringLiteral("192.168.0.9") }
            << QStringLiteral("192.168.0.9");
        QTest::newRow("a public one when nothing else")
            << QStringList { QStringLiteral("203.0.113.5") } << QStringLiteral("203.0.113.5");
        QTest::newRow("loopback only") << QStringList { QStringLiteral("127.0.0.1") } << QString();
        QTest::newRow("none") << QStringList() << QString();
    }

    void lanAddress()
    {
        QFETCH(QStringList, interfaces);
        QFETCH(QString, picked);
        QList<QList<QHostAddress>> list;
        for (const QString& i : interfaces) {
            QList<QHostAddress> addresses;
            for (const QString& a : i.split(QLatin1Char(',')))
                addresses << QHostAddress(a);
            list << addresses;
        }
        const QHostAddress a = scoring::PickLanAddress(list);
        // A null address is compared as an empty string, which matches the rows where nothing is
        // picked.
        QCOMPARE(a.isNull() ? QString() : a.toString(), picked);
        QCOMPARE(scoring::RemoteUrl(a, 8123, QStringLiteral("004217")),
            picked.isEmpty() ? QString()
                             : QStringLiteral("http://%1:8123/remote#004217").arg(picked));
    }

    // [TELECOMMANDE]: off and port 0 by default; the keys are written only once used.
    void settings_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("actif");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("turnOn");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("untouched")
            << QByteArray("[A]\r\nB=1\r\n") << false << 0 << false << QByteArray("[A]\r\nB=1\r\n");
        QTest::newRow("turned on") << QByteArray("[A]\r\nB=1\r\n") << false << 0 << true
                                   << QByteArray("[A]\r\nB=1\r\n[TELECOMMANDE]\r\nActif=1\r\n");
        QTest::newRow("set, kept")
            << QByteArray("[TELECOMMANDE]\r\nActif=1\r\nPort=8123\r\n") << true << 8123 << false
            << QByteArray("[TELECOMMANDE]\r\nActif=1\r\nPort=8123\r\n");
        // Actif=2 and Port=70000 (above 65535) load as off and 0. Because the keys were present,
        // store writes them back as 0 and 0, while "untouched" shows that absent keys stay absent.
        QTest::newRow("port out of range")
            << QByteArray("[TELECOMMANDE]\r\nActif=2\r\nPort=70000\r\n") << false << 0 << false
            << QByteArray("[TELECOMMANDE]\r\nActif=0\r\nPort=0\r\n");
    }

    void settings()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, actif);
        QFETCH(int, port);
        QFETCH(bool, turnOn);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        // The raw bytes with CRLF line ends go straight to disk, so the later comparison also
        // checks that IniFile keeps the existing sections and line endings exactly.
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        core::IniFile ini(path);
        scoring::RemoteSettings s = scoring::RemoteSettings::load(ini);
        QCOMPARE(s.Actif, actif);
        QCOMPARE(int(s.Port), port);
        if (turnOn)
            s.Actif = true;
        s.store(ini);
        ini.save();
        // The same QFile, closed after writing, is reopened to read what ini.save() left on disk.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
    }

    // The code carries the whole address: its three finder squares sit in the corners, inside a
    // white quiet zone, and a longer text takes a bigger code.
    void qrCode()
    {
        const QImage img = scoring::QrCodeWidget::encode(
            QStringLiteral("http://192.168.1.20:8123/remote#004217"));
        QVERIFY(!img.isNull());
        const int q = scoring::QrCodeWidget::QuietZone;
        // Taking the quiet zone off both sides gives the side in modules, which assumes one pixel
        // per module in the encoded image. Version 1 gives 21, and each further version adds 4.
        const int modules = img.width() - 2 * q;
        QVERIFY((modules - 17) % 4 == 0 && modules >= 21); // a QR code's side: 17 + 4 * version
        // A module counts as dark when its palette index is 1, after offsetting by the quiet zone.
        const auto dark = [&](int x, int y) { return img.pixelIndex(x + q, y + q) == 1; };
        // Each 7×7 finder square is checked along its top row and left column (all dark), at its
        // light ring (1,1) and at its dark centre (3,3), in the top-left, top-right and
        // bottom-left corners.
        for (const QPoint corner :
            { QPoint(0, 0), QPoint(modules - 7, 0), QPoint(0, modules - 7) }) {
            for (int i = 0; i < 7; ++i) {
                QVERIFY(dark(corner.x() + i, corner.y()));
                QVERIFY(dark(corner.x(), corner.y() + i));
            }
            QVERIFY(!dark(corner.x() + 1, corner.y() + 1));
            QVERIFY(dark(corner.x() + 3, corner.y() + 3));
        }
        // The image's top pixel row lies in the quiet zone, so every pixel there must have index
        // 0.
        for (int i = 0; i < img.width(); ++i)
            QCOMPARE(img.pixelIndex(i, 0), 0);
        // Two hundred characters need a higher version and so a wider image, while empty text
        // gives no image at all.
        QVERIFY(
            scoring::QrCodeWidget::encode(QString(200, QLatin1Char('a'))).width() > img.width());
        QVERIFY(scoring::QrCodeWidget::encode(QString()).isNull());

        scoring::QrCodeWidget w;
        w.resize(300, 300);
        w.setText(QStringLiteral("http://10.0.0.2:1/remote#000000"));
        // The widget grabbed at 300×300 must show white near its corner, where the quiet zone is,
        // and some colour at its centre.
        const QImage shown = w.grab().toImage();
        QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::white));
        QVERIFY(shown.pixelColor(150, 150).isValid());
    }
};

SCORVANE_TEST(TestRemoteMessage)
#include "TestRemoteMessage.moc"
