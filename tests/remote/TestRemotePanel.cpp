#include "PhoneClient.h"
#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "scoring/remote/QrCodeWidget.h"
#include "scoring/remote/RemotePanel.h"
#include "scoring/remote/RemoteServer.h"

#include <QLabel>
#include <QPushButton>

using namespace testing;

// The tools page's remote panel follows the server: the address with the code of the moment as
// text and as QR code, a new code once one is spent, and the button that forgets every phone.
class TestRemotePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheServer()
    {
        ManualClock clock;
        scoring::RemoteServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        scoring::RemotePanel panel;
        panel.setServer(&server, QHostAddress(QStringLiteral("192.168.1.20")), 8123);
        panel.show();
        auto* url = panel.findChild<QLabel*>(QStringLiteral("RemoteUrlLbl"));
        auto* code = panel.findChild<QLabel*>(QStringLiteral("RemoteCodeLbl"));
        auto* qr = panel.findChild<scoring::QrCodeWidget*>(QStringLiteral("RemoteQr"));
        auto* phones = panel.findChild<QLabel*>(QStringLiteral("RemotePhonesLbl"));
        QVERIFY(url && code && qr && phones);
        const QString first = server.pairingCode();
        QCOMPARE(url->text(), QStringLiteral("http://192.168.1.20:8123/remote#") + first);
        QCOMPARE(qr->text(), url->text());
        QCOMPARE(code->text(), first);
        QCOMPARE(url->textFormat(), Qt::PlainText);

        PhoneClient phone;
        QVERIFY(phone.open(server.serverPort()));
        QVERIFY(!phone.pair(first).isEmpty());
        const QString second = server.pairingCode();
        QVERIFY(second != first);
        QCOMPARE(code->text(), second);
        QCOMPARE(qr->text(), QStringLiteral("http://192.168.1.20:8123/remote#") + second);
        QVERIFY(phones->text().endsWith(QLatin1String("1")));

        clock.advance(10 * 60 * 1000);
        QTRY_VERIFY_WITH_TIMEOUT(code->text() != second, 15000); // the panel's own tick

        panel.findChild<QPushButton*>(QStringLiteral("btnOublierTelephones"))->click();
        QCOMPARE(server.phoneCount(), 0);
        QCOMPARE(phone.next(QStringLiteral("refused")).value(QLatin1String("reason")).toString(),
            QStringLiteral("forgotten"));
        QVERIFY(phones->text().endsWith(QLatin1String("0")));

        // No network to offer: said, and no code a phone could not use.
        panel.setServer(&server, QHostAddress(), 8123);
        QVERIFY(qr->modules().isNull());
        QVERIFY(code->text().isEmpty());
        QVERIFY(!url->text().isEmpty());
    }
};

SCORVANE_TEST(TestRemotePanel)
#include "TestRemotePanel.moc"
