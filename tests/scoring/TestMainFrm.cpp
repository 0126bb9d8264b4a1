/*
 * Drives the scoring window through MainFrmFixture with typed runs, key events, clicks and a fake
 * clock, then checks the table, the turn (Joueur1()) and the label texts. t.rows() writes each
 * inning as "Pts1|Pts2" and joins innings with ";", so "3|5;0|" is a full first inning, then
 * player 1's 0 with player 2 still to play; "|" is one empty inning. Each slot builds its own
 * fixture, so only the global logging filter rules could leak from one test to the next. Message
 * boxes and modal dialogs are answered by handlers armed with answerBox or whenModal before the
 * call that opens them.
 */
#include "MainFrmFixture.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"

#include <QLoggingCategory>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using testing::BoxSeen;
using testing::MainFrmFixture;

class TestMainFrm : public QObject
{
    Q_OBJECT

    static QStringList statTexts(const scoring::TMainFrm& f)
    {
        // Order is total, average and series for player 1, the same for player 2, then the inning
        // count and the extra statistic. The tests compare whole lists, so this order must match
        // their expected lists.
        return { f.Total1Lbl->text(), f.Moyenne1Lbl->text(), f.Serie1Lbl->text(),
            f.Total2Lbl->text(), f.Moyenne2Lbl->text(), f.Serie2Lbl->text(), f.ReprisesLbl->text(),
            f.AutresStatsLbl->text() };
    }

private Q_SLOTS:
    void startsOnAFreshSheet()
    {
        MainFrmFixture t;
        QCOMPARE(t.frm->objectName(), QStringLiteral("MainFrm"));
        QCOMPARE(t.frm->windowTitle(), QStringLiteral("Scorvane"));
        // A fresh sheet is one empty inning, with player 1 to play.
        QCOMPARE(t.rows(), QStringLiteral("|"));
        QVERIFY(t.frm->Joueur1());
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("--"));
        QCOMPARE(
            statTexts(*t.frm), testing::strings({ "", "0.000", "", "", "0.000", "", "--", "" }));
        QVERIFY(!t.frm->lblChronoPoint->isVisible());
        QVERIFY(t.frm->Label1->text().startsWith(QStringLiteral("Sauvegarde : ")));
        QVERIFY(t.frm->Label1->text().endsWith(QStringLiteral("FeuilleMatch.bin")));
        // Each widget is looked up by object name anywhere under the window; QVERIFY2 reports the
        // name that was not found.
        for (const char* name :
            { "btnSetSerie", "btnAdd", "btnDec", "btnStart", "btnClock", "btnClockSum", "btnPrint",
                "btnAffichTabTools", "btnAffichTabFeuille", "Nom1Lbl", "Nom2Lbl",
                "LayoutTelecommande", "LayoutWifi", "LayoutGrid", "Splitter1", "ScrollBox1",
                "Label1", "Label8", "RectTestRemote", "lblKeyTest", "btnAffecteRemote" })
            QVERIFY2(t.frm->findChild<QWidget*>(QLatin1String(name)), name);
    }

    void matchScoredByKeys()
    {
        MainFrmFixture t;
        // Each run() records one run for the player whose turn it is, and the turn then passes to
        // the other player.
        t.run(QStringLiteral("3"));
        QCOMPARE(t.rows(), QStringLiteral("3|"));
        QVERIFY(!t.frm->Joueur1());
        t.run(QStringLiteral("5"));
        // Player 2's 5 completes the first inning, so an empty second inning is opened for player
        // 1.
        QCOMPARE(t.rows(), QStringLiteral("3|5;|"));
        QVERIFY(t.frm->Joueur1());
        t.run(QStringLiteral("0"));
        t.key(Qt::Key_Plus, QStringLiteral("+"));
        t.key(Qt::Key_Plus, QStringLiteral("+"));
        t.key(Qt::Key_Plus, QStringLiteral("+"));
        t.key(Qt::Key_Minus, QStringLiteral("-"));
        // Three "+" and one "-" leave a pending run of 2 in the counter; nothing is in the table
        // until Return validates it.
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("2"));
        t.key(Qt::Key_Return, QStringLiteral("\r"));
        t.run(QStringLiteral("4"));
        QCOMPARE(t.rows(), QStringLiteral("3|5;0|2;4|"));
        QVERIFY(!t.frm->Joueur1());
        // Averages come from the table: player 1 has 3+0+4 = 7 over 3 innings, giving 2.333;
        // player 2 has 5+2 = 7 over 2, giving 3.500.
        QCOMPARE(statTexts(*t.frm),
            testing::strings({ "7", "2.333", "4 (4)", "7", "3.500", "(2) 5", "3", "" }));
        t.frm->AutresStatsLblClick();
        // After the click the label shows 2.800, which is both totals over all runs: (7+7)/5.
        QCOMPARE(t.frm->AutresStatsLbl->text(), QStringLiteral("2.800"));

        BoxSeen box;
        testing::answerBox(box, QMessageBox::No);
        // Answering No to the clear question must leave the table untouched.
        t.key(Qt::Key_F2);
        QVERIFY(box.shown);
        QCOMPARE(t.rows(), QStringLiteral("3|5;0|2;4|"));

        // A pending 7 is typed before clearing, so the Yes path is seen to reset the counter as
        // well.
        t.key(Qt::Key_7, QStringLiteral("7"));
        testing::answerBox(box, QMessageBox::Yes);
        t.key(Qt::Key_F2);
        QCOMPARE(box.caption, QStringLiteral("Informations"));
        QCOMPARE(box.text, QStringLiteral("Effacer les données actuelles ?"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
        QCOMPARE(t.rows(), QStringLiteral("|"));
        QVERIFY(t.frm->Joueur1());
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("--"));
        // Clearing also resets the clock display, not only the table.
        QCOMPARE(t.frm->Chrono1Lbl->text(), QStringLiteral("00:00"));
        QCOMPARE(
            statTexts(*t.frm), testing::strings({ "", "0.000", "", "", "0.000", "", "--", "" }));
    }

    void undo()
    {
        MainFrmFixture t;
        t.run(QStringLiteral("3"));
        t.key(Qt::Key_Backspace); // player 1's run of the inning is erased
        QCOMPARE(t.rows(), QStringLiteral("|"));
        QVERIFY(t.frm->Joueur1());
        t.key(Qt::Key_Backspace); // nothing left to undo
        QCOMPARE(t.rows(), QStringLiteral("|"));

        // Player 2's 5 has opened an empty second inning, which the next Backspace must remove
        // together with the 5.
        t.run(QStringLiteral("3"));
        t.run(QStringLiteral("5"));
        t.key(Qt::Key_Backspace); // player 2's run, and the empty row after it
        QCOMPARE(t.rows(), QStringLiteral("3|"));
        QVERIFY(!t.frm->Joueur1());
        t.key(Qt::Key_Backspace);
        QCOMPARE(t.rows(), QStringLiteral("|"));
        QVERIFY(t.frm->Joueur1());

        t.run(QStringLiteral("3"));
        t.run(QStringLiteral("5"));
        t.run(QStringLiteral("1"));
        t.key(Qt::Key_Backspace); // only player 1's run of the second inning
        QCOMPARE(t.rows(), QStringLiteral("3|5;|"));
        QVERIFY(t.frm->Joueur1());

        // Backspace on a run being typed drops its last digit instead.
        t.key(Qt::Key_1, QStringLiteral("1"));
        t.key(Qt::Key_2, QStringLiteral("2"));
        t.key(Qt::Key_Backspace);
        // Only the pending 12 loses its last digit; the table is not touched.
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("1"));
        QCOMPARE(t.rows(), QStringLiteral("3|5;|"));
    }

    void undoKeepsAccumulatedTimes()
    {
        MainFrmFixture t;
        // The accumulating clock mode starts paused; clicking the play image starts it, and the 4
        // s that follow are banked for player 1 when the run is validated.
        t.frm->btnClockSum->click();
        t.frm->imgPauseChronoClick(t.frm->ImgPlayChrono);
        t.clock.advance(4000);
        t.run(QStringLiteral("0"));
        QCOMPARE(t.frm->Chrono1(), 4000);
        // Undoing the run takes it out of the table but leaves the 4000 ms already added to player
        // 1's time.
        t.frm->UndoEntry();
        QCOMPARE(t.frm->Chrono1(), 4000);
        QCOMPARE(t.frm->Chrono1Lbl->text(), QStringLiteral("00:04"));
    }

    void validatingOverAFullLastRowStartsANewInning()
    {
        MainFrmFixture t;
        t.frm->Feuille.load({ { 3, 5 } });
        t.frm->TabControl1Change(); // the turn goes to player 2, as the last row has Pts1
        QVERIFY(!t.frm->Joueur1());
        // The loaded inning is full, so player 2's 4 goes into a new inning with an empty Pts1,
        // and an empty inning follows it.
        t.run(QStringLiteral("4"));
        QCOMPARE(t.rows(), QStringLiteral("3|5;|4;|"));
    }

    void okKeyFilter()
    {
        MainFrmFixture t;
        int validations = 0;
        int previous = 0;
        // Up arrives with the default OK code, so every accepted press validates an empty run of 0
        // and adds to rows(). The clock is advanced by the gap since the previous press, so the
        // presses land at 0, 300, 600 and 1200 ms.
        for (int at : { 0, 300, 600, 1200 }) {
            t.clock.advance(at - previous);
            previous = at;
            const QString before = t.rows();
            t.key(Qt::Key_Up);
            if (t.rows() != before)
                ++validations;
            // Only the first and last presses are required to change the table; the count below
            // then shows that the ones at 300 and 600 ms were refused.
            if (at == 0 || at == 1200)
                QVERIFY2(t.rows() != before, qPrintable(QStringLiteral("press at %1 ms").arg(at)));
        }
        QCOMPARE(validations, 2);

        // Enter has no filter: two presses 0.1 s apart validate twice.
        t.clock.advance(100);
        t.key(Qt::Key_Return, QStringLiteral("\r"));
        t.clock.advance(100);
        t.key(Qt::Key_Return, QStringLiteral("\r"));
        // The two Up presses gave "0|0;|"; the two Enters then add 0 for player 1 and 0 for player
        // 2 in the second inning.
        QCOMPARE(t.rows(), QStringLiteral("0|0;0|0;|"));
    }

    void heldKeyActsOnce()
    {
        MainFrmFixture t;
        // The fourth argument of keyUp/keyDown marks the event as an auto-repeat, as a held key
        // sends. Only the first, non-repeated press may add to the counter.
        t.keyDown(Qt::Key_Plus, QStringLiteral("+"));
        for (int i = 0; i < 5; ++i) {
            t.clock.advance(600); // well past the OK filter: the guard alone holds the key
            t.keyUp(Qt::Key_Plus, QStringLiteral("+"), Qt::NoModifier, true);
            t.keyDown(Qt::Key_Plus, QStringLiteral("+"), Qt::NoModifier, true);
        }
        // Five repeated press/release pairs after the first press still leave a counter of 1.
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("1"));
        // A second key pressed while the first is held does nothing.
        t.key(Qt::Key_Up);
        QCOMPARE(t.rows(), QStringLiteral("|"));
        // Up is held after the plus key is released; its repeats must not validate, and releasing
        // it records the pending 1 once.
        t.keyUp(Qt::Key_Plus, QStringLiteral("+"));
        t.keyDown(Qt::Key_Up);
        for (int i = 0; i < 5; ++i) {
            t.clock.advance(600);
            t.keyDown(Qt::Key_Up, QString(), Qt::NoModifier, true);
        }
        t.keyUp(Qt::Key_Up);
        QCOMPARE(t.rows(), QStringLiteral("1|"));
    }

    // The guard's decisions reach the log only when scorvane.keys debug output is switched on.
    void heldKeyGuardIsLoggedOnDemand()
    {
        MainFrmFixture t;
        // The capture starts before any key, so the empty check below proves the guard logged
        // nothing while its category was off.
        testing::LogCapture log;
        t.keyDown(Qt::Key_Plus, QStringLiteral("+"));
        t.keyDown(Qt::Key_Up);
        QVERIFY2(log.entries.isEmpty(), qPrintable(log.all()));
        // The rule is switched on only around the third press, which arrives while the plus key is
        // still held, and is cleared at once so that later tests log as before.
        QLoggingCategory::setFilterRules(QStringLiteral("scorvane.keys.debug=true"));
        t.keyDown(Qt::Key_Down);
        QLoggingCategory::setFilterRules(QString());
        t.keyUp(Qt::Key_Down);
        QVERIFY2(
            log.has(QtDebugMsg, "scorvane.keys", QStringLiteral("the previous key is still held")),
            qPrintable(log.all()));
        QCOMPARE(t.rows(), QStringLiteral("|")); // the guard held: nothing was scored
    }

    void f3SwapsNamesOnlyOnTheFirstRow()
    {
        MainFrmFixture t;
        // On the empty sheet F3 exchanges the two names.
        t.key(Qt::Key_F3);
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Joueur 2"));
        t.run(QStringLiteral("1"));
        t.key(Qt::Key_F3); // still one row
        // A second F3, with only one run recorded, exchanges the names back.
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Joueur 1"));
        t.run(QStringLiteral("1"));
        t.key(Qt::Key_F3);
        // After player 2's run the table holds a full inning and an empty one, so F3 leaves the
        // names as they are.
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Joueur 1"));
        QCOMPARE(t.frm->Nom2Lbl->text(), QStringLiteral("Joueur 2"));
    }

    void equalCodes_data()
    {
        // Each row gives the codes for plus and OK, then one text-less press of qtKey; serie and
        // rows show which single action the press triggered.
        QTest::addColumn<int>("plus");
        QTest::addColumn<int>("ok");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("serie");
        QTest::addColumn<QString>("rows");
        // Both actions share code 38: the counter stays at "--" and a 0 is validated, so OK is
        // tried before plus.
        QTest::newRow("OK before plus") << 38 << 38 << int(Qt::Key_Up) << "--"
                                        << "0|";
        // Here the plus code is the one Backspace arrives with: the counter reaches 1 and no undo
        // happens.
        QTest::newRow("plus hides Backspace") << 8 << 38 << int(Qt::Key_Backspace) << "1"
                                              << "|";
        // F2 raises the counter and asks no clear question, so no box handler is needed.
        QTest::newRow("plus hides F2") << 113 << 38 << int(Qt::Key_F2) << "1"
                                       << "|";
        // Return matches the OK code 13 and validates an empty run.
        QTest::newRow("Enter validates before OK") << 37 << 13 << int(Qt::Key_Return) << "--"
                                                   << "0|";
        QTest::newRow("Ctrl+letter arrives as its code") << 65 << 38 << int(Qt::Key_A) << "1"
                                                         << "|";
    }

    void equalCodes()
    {
        QFETCH(int, plus);
        QFETCH(int, ok);
        QFETCH(int, qtKey);
        MainFrmFixture t;
        // The codes are set through the setters before any press, so the defaults (OK 38, as
        // learningAndAssigningACode checks) play no part.
        t.frm->setKeyPlus(quint16(plus));
        t.frm->setKeyOK(quint16(ok));
        // Ctrl+A arrives as the code 65 with no character; a plain A would be the letter.
        const Qt::KeyboardModifiers m = qtKey == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier;
        // Down and up are sent separately, because a validation by the OK code is seen in the
        // table only after the key is released in the other tests.
        t.keyDown(qtKey, QString(), m);
        t.keyUp(qtKey, QString(), m);
        QTEST(t.frm->lblSerie->text(), "serie");
        QTEST(t.rows(), "rows");
    }

    void charactersNeverReachTheCodes()
    {
        MainFrmFixture t;
        // 65 is the code a Ctrl+A press arrives with (see equalCodes); a plain "a" carries text
        // and must not be matched.
        t.frm->setKeyPlus(65);
        t.key(Qt::Key_A, QStringLiteral("a"));
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("--"));
        t.key(Qt::Key_Asterisk, QStringLiteral("*")); // the clock is off: nothing to pause
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("--"));
    }

    void toolsPageIgnoresScoringKeys()
    {
        MainFrmFixture t;
        // Switching to the tools page makes the window ignore the scoring keys sent to it directly
        // (third argument of key()).
        t.frm->btnAffichTabTools->click();
        QCOMPARE(t.frm->TabControl1->currentWidget(), t.frm->TabUtils);
        t.key(Qt::Key_5, QStringLiteral("5"), t.frm.get());
        t.key(Qt::Key_Return, QStringLiteral("\r"), t.frm.get());
        t.key(Qt::Key_Up, QString(), t.frm.get());
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("--"));
        QCOMPARE(t.rows(), QStringLiteral("|"));
    }

    void learningAndAssigningACode()
    {
        MainFrmFixture t;
        t.frm->btnAffichTabTools->click();
        QWidget* radio = t.frm->RadioOK;
        // A text-less PageDown on the radio button is shown as code 34 both in the label text and
        // in its tag, and starts the highlight animation.
        t.key(Qt::Key_PageDown, QString(), radio);
        QCOMPARE(t.frm->lblKeyTest->text(), QStringLiteral("34"));
        QCOMPARE(t.frm->lblKeyTest->tag(), 34);
        QCOMPARE(t.frm->ColorAnimation1->state(), QAbstractAnimation::Running);
        // Any press with text resets the learned code to 0 and unchecks the radio button.
        t.key(Qt::Key_Space, QStringLiteral(" "), radio); // a character: no code, and no selection
        QCOMPARE(t.frm->lblKeyTest->text(), QStringLiteral("0"));
        QVERIFY(!t.frm->RadioOK->isChecked());
        // The code 34 is learned again so that the refusal below can only come from no action
        // being selected.
        t.key(Qt::Key_PageDown, QString(), radio);

        // No choice selected: refused.
        BoxSeen box;
        testing::answerBox(box, QMessageBox::Ok);
        t.frm->btnAffecteRemote->click();
        QCOMPARE(box.caption, QStringLiteral("Erreur"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text,
            QStringLiteral("Vous devez sélectionner une action et une touche de code non nul "
                           "sur la télécommande"));
        // The refused assignment leaves the OK code at its default of 38.
        QCOMPARE(t.frm->KeyOK(), 38);

        t.frm->RadioOK->setChecked(true);
        t.frm->btnAffecteRemote->click();
        // With RadioOK checked the learned 34 becomes the OK code and is shown in the button text.
        QCOMPARE(t.frm->KeyOK(), 34);
        QCOMPARE(t.frm->RadioOK->text(), QStringLiteral("OK (34)"));
        QCOMPARE(t.frm->lblKeyTest->text(), QStringLiteral("34")); // left as it was
        QVERIFY(t.frm->RadioOK->isChecked());

        // A press with a character clears the test; assigning is then refused.
        t.key(Qt::Key_A, QStringLiteral("a"), radio);
        QCOMPARE(t.frm->lblKeyTest->text(), QStringLiteral("0"));
        testing::answerBox(box, QMessageBox::Ok);
        box.shown = false;
        t.frm->btnAffecteRemote->click();
        QVERIFY(box.shown);
        // The refused assignment leaves the OK code at the 34 assigned before.
        QCOMPARE(t.frm->KeyOK(), 34);

        // Back on the scoreboard: the test is reset and the learned code validates.
        t.key(Qt::Key_Return, QStringLiteral("\r"), radio);
        // Return on the tools page is learned like any text-less press, as code 13.
        QCOMPARE(t.frm->lblKeyTest->text(), QStringLiteral("13"));
        t.frm->btnAffichTabFeuille->click();
        QCOMPARE(t.frm->lblKeyTest->text(), QStringLiteral("0"));
        QVERIFY(!t.frm->RadioOK->isChecked());
        // PageDown now arrives with the assigned OK code 34 and validates an empty run for player
        // 1.
        t.key(Qt::Key_PageDown);
        QCOMPARE(t.rows(), QStringLiteral("0|"));
    }

    void clockModes()
    {
        MainFrmFixture t;
        // The plain clock mode starts paused: the play image shows and the per-player times stay
        // hidden.
        t.frm->btnClock->click();
        QVERIFY(t.frm->Serie->EnabledChrono());
        QVERIFY(t.frm->lblChronoPoint->isVisible());
        QVERIFY(t.frm->ImgPlayChrono->isVisible() && !t.frm->imgPauseChrono->isVisible());
        QVERIFY(!t.frm->Chrono1Lbl->isVisible());
        t.frm->imgPauseChronoClick(t.frm->ImgPlayChrono);
        QVERIFY(!t.frm->Serie->PausedChrono());
        QVERIFY(t.frm->imgPauseChrono->isVisible());

        // Switching to the accumulating mode unchecks the plain mode, pauses the clock again and
        // shows both players' times.
        t.frm->btnClockSum->click();
        QVERIFY(!t.frm->btnClock->isChecked());
        QVERIFY(t.frm->Serie->EnabledChrono());
        QVERIFY(t.frm->Serie->PausedChrono());
        QVERIFY(t.frm->ImgPlayChrono->isVisible());
        QVERIFY(t.frm->Chrono1Lbl->isVisible() && t.frm->Chrono2Lbl->isVisible());

        // A second click on the active mode turns the clock off and hides all its controls.
        t.frm->btnClockSum->click();
        QVERIFY(!t.frm->Serie->EnabledChrono());
        QVERIFY(!t.frm->lblChronoPoint->isVisible() && !t.frm->LayoutImgChrono->isVisible());
        QVERIFY(!t.frm->Chrono1Lbl->isVisible());
    }

    void clockDialogsOnlyWhileTheClockIsOn()
    {
        MainFrmFixture t;
        // Anything opened while the clock is off is closed at once and noted; the watch is
        // disarmed afterwards so that it leaves the next box alone.
        auto opened = std::make_shared<bool>(false);
        auto armed = std::make_shared<bool>(true);
        // The watch closes any dialog it sees, so a dialog opened by mistake cannot block the
        // test, and it records that one was opened.
        testing::whenModal([opened, armed](QWidget* w) {
            if (*armed) {
                *opened = true;
                w->close();
            }
        });
        // With the clock off, neither the reset click nor a click on a time opens anything.
        t.frm->lblChronoPointClick();
        t.frm->Chrono1LblClick(t.frm->Chrono1Lbl);
        *armed = false;
        QVERIFY(!*opened);
        BoxSeen box;

        t.frm->btnClock->click();
        t.frm->imgPauseChronoClick(t.frm->ImgPlayChrono);
        t.clock.advance(3000);
        t.key(Qt::Key_Plus, QStringLiteral("+")); // banks 3 s
        t.clock.advance(7000);
        testing::answerBox(box, QMessageBox::Ok);
        // The 7 s since the plus key are running time; confirming the reset clears them but keeps
        // the 3 s already banked.
        t.frm->lblChronoPointClick();
        QCOMPARE(box.caption, QStringLiteral("Confirmer"));
        QCOMPARE(box.text, QStringLiteral("Remettre à zéro le chrono en cours"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.defaultButton, QMessageBox::Ok);
        QCOMPARE(t.frm->Serie->elapsedMs(), 0);
        QCOMPARE(t.frm->Serie->bankedMs(), 3000); // the run keeps its banked time
    }

    void correctingAnAccumulatedTime_data()
    {
        // setChrono2(125400) makes the dialog open with 2 minutes and 5 seconds; an empty column
        // keeps the prefilled field.
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("error");
        // 2 min 5 s is saved back as 125000 ms, so the 400 ms are lost.
        QTest::newRow("unchanged drops the milliseconds") << ""
                                                          << "" << qint64(125000) << "";
        // 90 × 60000 = 5400000 ms.
        QTest::newRow("90 minutes") << "90"
                                    << "0" << qint64(5400000) << "";
        QTest::newRow("negative entries are kept") << "-1"
                                                   << "0" << qint64(-60000) << "";
        // An entry that is not a number gives an error box and leaves the time at 125400.
        QTest::newRow("not a number")
            << "2x"
            << "5" << qint64(125400) << "'2x' n'est pas une valeur entière correcte";
    }

    void correctingAnAccumulatedTime()
    {
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        QFETCH(QString, error);
        MainFrmFixture t;
        t.frm->btnClockSum->click();
        t.frm->setChrono2(125400);
        QStringList prefilled;
        QString caption;
        BoxSeen box;
        // The error box opens only after the dialog is accepted, so its handler is armed inside
        // this callback, before accept() returns.
        testing::whenModal([&](QWidget* w) {
            caption = w->windowTitle();
            auto* m = w->findChild<QLineEdit*>(QStringLiteral("minutes"));
            auto* s = w->findChild<QLineEdit*>(QStringLiteral("secondes"));
            prefilled = { m->text(), s->text() };
            if (!minutes.isEmpty())
                m->setText(minutes);
            if (!seconds.isEmpty())
                s->setText(seconds);
            static_cast<QDialog*>(w)->accept();
            if (!error.isEmpty())
                testing::answerBox(box, QMessageBox::Ok);
        });
        // The label passed as sender picks the time to edit: here player 2's, while player 1's
        // must stay 0.
        t.frm->Chrono1LblClick(t.frm->Chrono2Lbl);
        QCOMPARE(caption, QStringLiteral("Modifier la durée"));
        QCOMPARE(prefilled, testing::strings({ "2", "5" }));
        QTEST(t.frm->Chrono2(), "expected");
        if (!error.isEmpty()) {
            QCOMPARE(box.caption, QStringLiteral("Erreur"));
            QCOMPARE(box.text, error);
        }
        QCOMPARE(t.frm->Chrono1(), 0);
    }

    void cancellingTheTimeDialogChangesNothing()
    {
        MainFrmFixture t;
        t.frm->btnClock->click();
        t.frm->setChrono1(125400);
        // Every modal opened here is rejected, which must leave player 1's 125400 ms as it was.
        testing::whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        t.frm->Chrono1LblClick(t.frm->Chrono1Lbl);
        QCOMPARE(t.frm->Chrono1(), 125400);
    }

    void returningFromToolsDerivesTheTurn()
    {
        MainFrmFixture t;
        t.run(QStringLiteral("3"));
        t.run(QStringLiteral("5"));
        t.frm->btnAffichTabTools->click();
        // Removing the last, empty inning on the tools page leaves the full inning "3|5".
        t.frm->Feuille.last();
        t.frm->Feuille.deleteCurrent();
        QCOMPARE(t.rows(), QStringLiteral("3|5"));
        // Showing the sheet page again derives the turn from the table: player 2 to play, on row
        // 0.
        t.frm->btnAffichTabFeuille->click();
        QVERIFY(!t.frm->Joueur1());
        QCOMPARE(t.frm->Feuille.currentRow(), 0);
    }
};

SCORVANE_TEST(TestMainFrm)
#include "TestMainFrm.moc"
