/*
 * Checks the spectator window that mirrors the scorer's board, and the [DIFFUSION] settings that
 * open it and the feed. ChooseScreen is tested on its own with counts of screens. The other slots
 * build a TMainFrm through MainFrmFixture, drive it with runs, keys and clicks, and read the
 * spectator's labels by object name through text(). The settings slots load and save a
 * FeuilleMatch.ini in a temporary folder. settingsAppliedAtStart points SCORVANE_DATA_DIR at such
 * a folder before the frame is built, so the frame reads that file.
 */
#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "scoring/PublicScreen.h"
#include "scoring/model/Settings.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QLabel>
#include <QToolButton>

using namespace testing;
using scoring::Settings;
using scoring::SpectatorWindow;

// The room's screen and the [DIFFUSION] settings that switch it and the feed on.
class TestPublicScreen : public QObject
{
    Q_OBJECT

    static QString text(SpectatorWindow* w, const char* name)
    {
        auto* l = w->findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QStringLiteral("<none>");
    }

private Q_SLOTS:
    void chooseScreen_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("ecran");
        QTest::addColumn<int>("scorer");
        QTest::addColumn<int>("chosen");
        // With one screen the answer is -1 whatever was asked, which the row names call a window.
        QTest::newRow("one screen: a window") << 1 << 1 << 0 << -1;
        QTest::newRow("one screen, asked for 2") << 1 << 2 << 0 << -1;
        // With two screens and nothing asked, the screen that is not the scorer's is chosen: 1
        // when the scorer is on 0, and 0 when the scorer is on 1.
        QTest::newRow("two, none asked") << 2 << 0 << 0 << 1;
        QTest::newRow("two, scorer on the second") << 2 << 0 << 1 << 0;
        // Ecran counts from 1, so 2 gives index 1 and 3 gives index 2. Asking for the scorer's own
        // screen, for one past the count, or for a negative one falls back to a screen other than
        // the scorer's, as the rows below show.
        QTest::newRow("asked for the second") << 3 << 2 << 0 << 1;
        QTest::newRow("asked for the third") << 3 << 3 << 0 << 2;
        QTest::newRow("asked for the scorer's own") << 3 << 1 << 0 << 1;
        QTest::newRow("asked beyond the screens") << 2 << 5 << 0 << 1;
        QTest::newRow("negative") << 2 << -3 << 1 << 0;
    }
    void chooseScreen()
    {
        QFETCH(int, count);
        QFETCH(int, ecran);
        QFETCH(int, scorer);
        QFETCH(int, chosen);
        QCOMPARE(SpectatorWindow::ChooseScreen(count, ecran, scorer), chosen);
    }

    void followsTheBoardWithoutControls()
    {
        MainFrmFixture t;
        t.frm->session().rename(1, QStringLiteral("Anne"));
        // Player 1 makes a run of 12, then the toggle opens the spectator window, which must
        // already show that name and total.
        t.run(QStringLiteral("12"));
        t.frm->btnEcranPublic->click();
        SpectatorWindow* s = t.frm->Spectateur;
        QVERIFY(s);
        QVERIFY(s->isVisible());
        QCOMPARE(text(s, "Nom1Lbl"), QStringLiteral("Anne"));
        QCOMPARE(text(s, "Total1Lbl"), QStringLiteral("12"));

        // Nothing to press, nothing to point at, no keyboard.
        QVERIFY(s->findChildren<QAbstractButton*>().isEmpty());
        QVERIFY(s->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(s->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(s->cursor().shape(), Qt::BlankCursor);
        for (QWidget* w : s->findChildren<QWidget*>())
            QCOMPARE(w->focusPolicy(), Qt::NoFocus);

        // Keys still reach the scorer's board, and every change shows at once.
        t.key(Qt::Key_Left);
        t.key(Qt::Key_Left);
        QTRY_COMPARE(text(s, "lblSerie"), QStringLiteral("2"));
        // Return ends the run: the 2 goes to player 2's total, and the current run goes back to
        // "--".
        t.key(Qt::Key_Return, QStringLiteral("\r"));
        QTRY_COMPARE(text(s, "Total2Lbl"), QStringLiteral("2"));
        QCOMPARE(text(s, "lblSerie"), QStringLiteral("--"));
        // These figures are compared with the scorer's own labels rather than with fixed text, so
        // only the copying to the spectator is checked.
        QCOMPARE(text(s, "ReprisesLbl"), t.frm->ReprisesLbl->text());
        QCOMPARE(text(s, "Moyenne1Lbl"), t.frm->Moyenne1Lbl->text());
        QCOMPARE(text(s, "Serie2Lbl"), t.frm->Serie2Lbl->text());
        // The player at the table is drawn as on the scorer's board.
        auto* box1 = s->findChild<scoring::ColorBox*>(QStringLiteral("Rectangle1"));
        auto* box2 = s->findChild<scoring::ColorBox*>(QStringLiteral("Rectangle2"));
        QCOMPARE(box1->fillColor(), t.frm->Rectangle1->fillColor());
        QCOMPARE(box2->fillColor(), t.frm->Rectangle2->fillColor());
        QCOMPARE(box2->borderWidth(), t.frm->Rectangle2->borderWidth());

        // Answers the name dialog with "Bruno" and closes any other modal window, so the test
        // cannot block on it.
        whenModal([](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            if (!d) {
                w->close();
                return;
            }
            d->setTextValue(QStringLiteral("Bruno"));
            d->accept();
        });
        // The sender decides which name is edited: passing Nom2Lbl renames player 2.
        t.frm->Nom1LblClick(t.frm->Nom2Lbl);
        QTRY_COMPARE(text(s, "Nom2Lbl"), QStringLiteral("Bruno"));

        // A second click closes the window: the pointer is cleared and EcranPublic goes back to 0.
        t.frm->btnEcranPublic->click();
        QVERIFY(!t.frm->Spectateur);
        QCOMPARE(t.frm->EcranPublic, 0);

        // Closed from its own frame: the toggle follows.
        t.frm->btnEcranPublic->click();
        QVERIFY(t.frm->Spectateur);
        QVERIFY(t.frm->EcranPublic > 0);
        // Closing the window itself must uncheck the toggle and reset EcranPublic in the same way.
        t.frm->Spectateur->close();
        QTRY_VERIFY(!t.frm->Spectateur);
        QVERIFY(!t.frm->btnEcranPublic->isChecked());
        QCOMPARE(t.frm->EcranPublic, 0);
    }

    void clockModesShow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<bool>("times");
        QTest::newRow("no clock") << QString() << false << false;
        QTest::newRow("shot clock") << QStringLiteral("btnClock") << true << false;
        QTest::newRow("shot clock and players' time")
            << QStringLiteral("btnClockSum") << true << true;
    }
    void clockModesShow()
    {
        QFETCH(QString, button);
        QFETCH(bool, clock);
        QFETCH(bool, times);
        MainFrmFixture t;
        t.frm->btnEcranPublic->click();
        // An empty button name leaves the clock off, which is the state the first row checks.
        if (!button.isEmpty())
            t.frm->findChild<QToolButton*>(button)->click();
        SpectatorWindow* s = t.frm->Spectateur;
        QTRY_COMPARE(s->findChild<QLabel*>(QStringLiteral("lblChronoPoint"))->isVisible(), clock);
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("Chrono1Lbl"))->isVisible(), times);
        // Without a clock there is nothing to time, so the slot stops here.
        if (!clock)
            return;
        // Starts the shot clock, then moves the fixture's clock on by 65000 ms; 65 s shows as
        // 01:05.
        t.frm->imgPauseChronoClick(t.frm->ImgPlayChrono);
        t.clock.advance(65000);
        QTRY_COMPARE(text(s, "lblChronoPoint"), QStringLiteral("01:05"));
    }

    void settings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("ecran");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("adresse");
        const QString local = QStringLiteral("127.0.0.1");
        // No file at all gives screen 0, port 0 and the local address 127.0.0.1.
        QTest::newRow("absent") << QByteArray() << 0 << 0 << local;
        QTest::newRow("all set") << QByteArray("[DIFFUSION]\r\nEcran=2\r\nPort=8080\r\n"
                                               "Adresse=0.0.0.0\r\n")
                                 << 2 << 8080 << QStringLiteral("0.0.0.0");
        // Port values of 70000, -80 and "huit" are all read as 0, and so is an Ecran of -1; each
        // of these rows keeps the other defaults.
        QTest::newRow("port too big")
            << QByteArray("[DIFFUSION]\r\nPort=70000\r\n") << 0 << 0 << local;
        QTest::newRow("port negative")
            << QByteArray("[DIFFUSION]\r\nPort=-80\r\n") << 0 << 0 << local;
        QTest::newRow("port as text")
            << QByteArray("[DIFFUSION]\r\nPort=huit\r\n") << 0 << 0 << local;
        QTest::newRow("screen negative")
            << QByteArray("[DIFFUSION]\r\nEcran=-1\r\n") << 0 << 0 << local;
        // A hexadecimal port is accepted, since 0x1F90 is 8080.
        QTest::newRow("hexadecimal port")
            << QByteArray("[DIFFUSION]\r\nPort=0x1F90\r\n") << 0 << 8080 << local;
    }
    void settings()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, ecran);
        QFETCH(int, port);
        QFETCH(QString, adresse);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.ini"));
        // An empty row writes no file, so the "absent" row loads from a path that does not exist.
        if (!file.isEmpty())
            writeBytes(path, file);
        const Settings s = Settings::load(path);
        QCOMPARE(s.Ecran, ecran);
        QCOMPARE(int(s.DiffusionPort), port);
        QCOMPARE(s.DiffusionAdresse, adresse);
        // Saving and then loading again must give equal settings, whatever values were rejected on
        // the way in.
        s.save(path);
        QCOMPARE(Settings::load(path), s);
        // Written only where it was there before or is in use.
        QCOMPARE(readAll(path).contains("[DIFFUSION]"), !file.isEmpty());
    }

    void settingsAppliedAtStart()
    {
        QTemporaryDir dir;
        // The frame takes its data folder from this variable, so it reads the file written next.
        qputenv("SCORVANE_DATA_DIR", dir.path().toUtf8());
        writeBytes(dir.filePath(QStringLiteral("FeuilleMatch.ini")),
            "[DIFFUSION]\r\nEcran=1\r\nPort=9\r\nAdresse=not-an-address\r\n");
        {
            // Ecran=1 opens the spectator window and checks the toggle while the frame is being
            // built.
            scoring::TMainFrm frm;
            QVERIFY(frm.Spectateur);
            QVERIFY(frm.btnEcranPublic->isChecked());
            // A feed that cannot start says why and leaves the scorer alone.
            QVERIFY(!frm.Feed);
            QVERIFY2(frm.lblDiffusionEtat->text().contains(QStringLiteral("not-an-address")),
                qPrintable(frm.lblDiffusionEtat->text()));
            QCOMPARE(frm.EditDiffusionPort->text(), QStringLiteral("9"));
            // Switches the screen off before the frame goes. The file read back afterwards holds
            // Ecran 0 and keeps port 9 and the address as written.
            frm.btnEcranPublic->click();
        }
        const Settings back = Settings::load(dir.filePath(QStringLiteral("FeuilleMatch.ini")));
        QCOMPARE(back.Ecran, 0);
        QCOMPARE(int(back.DiffusionPort), 9);
        QCOMPARE(back.DiffusionAdresse, QStringLiteral("not-an-address"));
    }
};

SCORVANE_TEST(TestPublicScreen)
#include "TestPublicScreen.moc"
