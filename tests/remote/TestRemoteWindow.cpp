/*
 * Opens the scoring window through MainFrmFixture, with and without a remote section in its
 * settings, and drives a PhoneClient against the window's own RemoteServer. The remote's labels
 * and the Remote member must exist only when the remote is on. The phone symbol follows the
 * phone's connection, and presses reach the total label, the sheet in memory and the sheet file.
 */
#include "PhoneClient.h"
#include "common/TestMain.h"
#include "scoring/MainFrmFixture.h"
#include "scoring/model/SheetBin.h"
#include "scoring/remote/RemoteServer.h"
#include "scoring/remote/RemoteUrl.h"

#include <QLabel>
#include <QRegularExpression>

using namespace testing;
using scoring::RemoteAction;

// The remote in the scoring window: off, nothing of it shows; on, the tools page shows the
// address, a phone pairs with the code, and its presses reach the board and the sheet file.
class TestRemoteWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offByDefault()
    {
        MainFrmFixture f;
        QVERIFY(!f.frm->findChild<QLabel*>(QStringLiteral("RemoteUrlLbl")));
        QVERIFY(!f.frm->findChild<QLabel*>(QStringLiteral("RemotePhoneLbl")));
        QVERIFY(!f.frm->Remote);
    }

    void phoneScoresOnTheWindow()
    {
        // Actif=1 turns the remote on, and Port=0 lets the system pick a port, which must then be
        // nonzero.
        MainFrmFixture f("[TELECOMMANDE]\r\nActif=1\r\nPort=0\r\n");
        QVERIFY(f.frm->Remote);
        const quint16 port = f.frm->Remote->serverPort();
        QVERIFY(port != 0);
        auto* url = f.frm->findChild<QLabel*>(QStringLiteral("RemoteUrlLbl"));
        QVERIFY(url);
        // The address is checked only when a LAN address is found; it holds the port and, after
        // '#', the six-digit code.
        if (!scoring::PickLanAddress().isNull())
            QVERIFY2(
                QRegularExpression(QStringLiteral("^http://[0-9.]+:%1/remote#[0-9]{6}$").arg(port))
                    .match(url->text())
                    .hasMatch(),
                qPrintable(url->text()));
        auto* symbol = f.frm->findChild<QLabel*>(QStringLiteral("RemotePhoneLbl"));
        QVERIFY(symbol);
        QVERIFY(symbol->isHidden());

        PhoneClient phone;
        QVERIFY(phone.open(port));
        QVERIFY(!phone.pair(f.frm->Remote->pairingCode()).isEmpty());
        // The symbol shows once a phone is paired and hides again after it disconnects.
        QTRY_VERIFY(!symbol->isHidden());
        for (RemoteAction a : { RemoteAction::Plus, RemoteAction::Plus, RemoteAction::Validate }) {
            phone.press(a);
            QCOMPARE(phone.next(QStringLiteral("result")).value(QLatin1String("result")).toString(),
                QStringLiteral("ok"));
        }
        QCOMPARE(f.frm->Total1Lbl->text(), QStringLiteral("2"));
        QCOMPARE(f.frm->Feuille.rows().front().Pts1, std::optional<qint32>(2));
        // Reads the sheet file back to check that the validated 2 was saved.
        const scoring::SheetState saved
            = scoring::SheetBin::loadState(f.frm->session().sheetPath());
        QVERIFY(!saved.rows.empty());
        QCOMPARE(saved.rows.front().Pts1, std::optional<qint32>(2));

        phone.ws.close();
        QTRY_VERIFY(symbol->isHidden());
    }
};

SCORVANE_TEST(TestRemoteWindow)
#include "TestRemoteWindow.moc"
