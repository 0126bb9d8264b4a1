// Real key events from the X server (xdotool through XTest) on the real scoring window.
#include "X11Fixture.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "scoring/BoardWidgets.h"
#include "scoring/PublicScreen.h"
#include "scoring/X11AutoRepeat.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace testing;

namespace {

// Waits for the next message box; then holds a key into it with xdotool (keys), or, with none,
// waits for the key held meanwhile to be let go, notes whether the box is still open, and closes
// it with a new press of Enter.
class HeldKeyIntoBox
{
public:
    explicit HeldKeyIntoBox(QStringList keys, bool closeAfterRelease = false)
        : m_keys(std::move(keys))
        , m_closeAfterRelease(closeAfterRelease)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(20);
    }

    // True once the box has come and gone and the key process is over.
    bool finish()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000
            && (!m_seen || QApplication::activeModalWidget()
                || m_process.state() != QProcess::NotRunning))
            QTest::qWait(20);
        QTest::qWait(300); // the last events reach the window
        return m_seen && !QApplication::activeModalWidget();
    }

    QString caption;
    bool openWhenHeldKeyWasReleased = false;

private:
    void look()
    {
        QWidget* box = QApplication::activeModalWidget();
        if (!m_seen) {
            if (!box)
                return;
            m_seen = true;
            caption = box->windowTitle();
            if (!m_keys.isEmpty())
                m_process.start(QStringLiteral("xdotool"), m_keys);
            return;
        }
        if (!m_closeAfterRelease || m_closed || !box)
            return;
        // Enter is up again (the X server's view): the box must have outlived the hold.
        const std::optional<std::bitset<256>> down = scoring::X11KeysDown();
        if (!down || down->any())
            return;
        openWhenHeldKeyWasReleased = true;
        m_closed = true;
        m_process.start(
            QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    }

    QStringList m_keys;
    bool m_closeAfterRelease;
    bool m_seen = false;
    bool m_closed = false;
    QProcess m_process;
    QTimer m_timer;
};

} // namespace

class TestRealKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_X11();
        QVERIFY(setLayout(QStringLiteral("us")));
    }

    void cleanup() { setLayout(QStringLiteral("us")); }

    // The X server repeats a held key; whatever the toolkit makes of the repeats, one press is
    // one action.
    void heldKeyActsOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("after");
        QTest::newRow("Left (+1) held 2 s adds one point") << "Left" << 2000 << "" << 1 << "|";
        QTest::newRow("Up (OK) held 2 s validates one run") << "Up" << 2000 << "" << 0 << "0|";
        QTest::newRow("BackSpace held 2 s undoes one entry")
            << "BackSpace" << 2000 << "1|2;3|4;5|6;|" << 0 << "1|2;3|4;5|";
    }

    void heldKeyActsOnce()
    {
        QFETCH(QString, key);
        QFETCH(int, holdMs);
        QFETCH(QString, before);
        QFETCH(int, points);
        QFETCH(QString, after);
        X11Window w(parseRows(before));
        QVERIFY(w.active);
        QVERIFY(xdotool({ QStringLiteral("keydown"), key, QStringLiteral("sleep"),
            QString::number(holdMs / 1000.0), QStringLiteral("keyup"), key }));
        QCOMPARE(w.frm->Serie->Points(), points);
        QCOMPARE(w.rows(), after);
        // What is on screen is what is saved.
        QCOMPARE(scoring::SheetBin::load(w.dir.filePath(QStringLiteral("FeuilleMatch.bin"))),
            w.frm->Feuille.rows());
    }

    // Modifiers pressed alone are no keys of their own: the key they modify acts.
    void modifiedKeysAct_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("after");
        QTest::newRow("AZERTY top row with Shift types 1 2 3")
            << "fr" << testing::strings({ "shift+ampersand", "shift+eacute", "shift+quotedbl" })
            << 123 << "|";
        QTest::newRow("main keyboard + (Shift+=) adds one")
            << "us" << testing::strings({ "shift+equal" }) << 1 << "|";
        QTest::newRow("main keyboard * (Shift+8) then + still adds")
            << "us" << testing::strings({ "shift+8", "shift+8", "shift+equal", "shift+equal" }) << 2
            << "|";
        QTest::newRow("Ctrl+Up validates as Up")
            << "us" << testing::strings({ "ctrl+Up" }) << 0 << "0|";
        QTest::newRow("Shift+keypad Enter validates")
            << "us" << testing::strings({ "2", "shift+KP_Enter" }) << 0 << "2|";
    }

    void modifiedKeysAct()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, keys);
        QFETCH(int, points);
        QFETCH(QString, after);
        QVERIFY(setLayout(layout));
        X11Window w;
        QVERIFY(w.active);
        for (const QString& k : keys)
            QVERIFY(xdotool(
                { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"), k }));
        QCOMPARE(w.frm->Serie->Points(), points);
        QCOMPARE(w.rows(), after);
    }

    // A remote that sends Shift+F5 is learned as F5 and then acts.
    void remoteWithShiftIsLearnedAndActs()
    {
        X11Window w;
        QVERIFY(w.active);
        w.frm->btnAffichTabTools->click();
        w.frm->RadioPlus->setChecked(true);
        w.frm->RadioPlus->setFocus();
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("shift+F5") }));
        QCOMPARE(w.frm->lblKeyTest->text(), QStringLiteral("116"));
        w.frm->btnAffecteRemote->click();
        QCOMPARE(w.frm->KeyPlus(), quint16(116));
        w.frm->btnAffichTabFeuille->click();
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("shift+F5") }));
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("shift+F5") }));
        QCOMPARE(w.frm->Serie->Points(), 2);
    }

    // Every key-up reaches the window, even one released in a line edit or a message box: the
    // next key on the scoreboard acts.
    void keyUpElsewhereReleasesTheGuard_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("keys");
        QTest::newRow("Ctrl+A in the host field") << "EditHost"
                                                  << "ctrl+a";
        QTest::newRow("Enter in the host field") << "EditHost"
                                                 << "Return";
        QTest::newRow("Shift alone in the port field") << "EditPort"
                                                       << "shift";
        QTest::newRow("message box answered with its letter") << "box"
                                                              << "n";
    }

    void keyUpElsewhereReleasesTheGuard()
    {
        QFETCH(QString, where);
        QFETCH(QString, keys);
        X11Window w;
        QVERIFY(w.active);
        BoxAnswerer boxes(QMessageBox::No);
        if (where == QLatin1String("box")) {
            // F2 opens the new-match question; its letter answers it from the keyboard.
            boxes.answerNextWithKeys({ QStringLiteral("key"), keys });
            QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("F2") }));
            QTRY_COMPARE(boxes.texts.size(), 1);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY(!boxes.keysFailed);
        } else {
            w.frm->btnAffichTabTools->click();
            auto* edit = w.frm->findChild<QLineEdit*>(where);
            QVERIFY(edit);
            edit->setFocus();
            QTRY_VERIFY(edit->hasFocus());
            QVERIFY(xdotool({ QStringLiteral("key"), keys }));
            w.frm->btnAffichTabFeuille->click();
        }
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("Left") }));
        QCOMPARE(w.frm->Serie->Points(), 1);
        const qsizetype seen = boxes.texts.size();
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("F2") }));
        QTRY_COMPARE(boxes.texts.size(), seen + 1);
        QCOMPARE(boxes.texts.last(), QStringLiteral("Effacer les données actuelles ?"));
    }

    // A box answered by holding Enter 0.8 s: the box closes on the press, its repeats reach the
    // board and must not record a run. Whether the box came from F2 or from a click.
    void enterHeldToAnswerABox_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("opened with F2") << false;
        QTest::newRow("opened with a click on Nouveau match") << true;
    }

    void enterHeldToAnswerABox()
    {
        QFETCH(bool, byMouse);
        X11Window w(parseRows(QStringLiteral("3|4;|")));
        QVERIFY(w.active);
        HeldKeyIntoBox hold(
            { QStringLiteral("keydown"), QStringLiteral("Return"), QStringLiteral("sleep"),
                QStringLiteral("0.8"), QStringLiteral("keyup"), QStringLiteral("Return") });
        if (byMouse) {
            const QPoint c = w.frm->btnStart->mapToGlobal(w.frm->btnStart->rect().center())
                * QGuiApplication::primaryScreen()->devicePixelRatio();
            QVERIFY(xdotool({ QStringLiteral("mousemove"), QString::number(c.x()),
                QString::number(c.y()), QStringLiteral("click"), QStringLiteral("1") }));
        } else {
            QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("F2") }));
        }
        QVERIFY(hold.finish());
        QCOMPARE(hold.caption, QStringLiteral("Informations"));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w.rows(), QStringLiteral("|")); // "Oui": a new match, and nothing else
        QVERIFY(w.frm->Joueur1());
        // The board still answers the next press.
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("Left") }));
        QCOMPARE(w.frm->Serie->Points(), 1);
    }

    // The Enter held to validate the winning run opens "Fin du match": its repeats leave the box
    // open, a new press closes it, and the result stays on the board.
    void endOfMatchWithHeldEnter()
    {
        X11Window w(parseRows(QStringLiteral("5|9;4|")),
            "[MATCH]\r\nDistance1=10\r\nDistance2=10\r\nEgalisation=0\r\n");
        QVERIFY(w.active);
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("1") }));
        HeldKeyIntoBox end({}, true);
        QVERIFY(
            xdotool({ QStringLiteral("keydown"), QStringLiteral("Return"), QStringLiteral("sleep"),
                QStringLiteral("1.5"), QStringLiteral("keyup"), QStringLiteral("Return") }));
        QVERIFY(end.finish());
        QCOMPARE(end.caption, QStringLiteral("Fin du match"));
        QVERIFY2(end.openWhenHeldKeyWasReleased, "the held Enter closed the box");
        QCOMPARE(w.rows(), QStringLiteral("5|9;4|1;|"));
        QVERIFY(w.frm->ResultatLbl->isVisible());
        QCOMPARE(w.frm->ResultatLbl->text(), QStringLiteral("Joueur 2 gagne"));
        QCOMPARE(w.frm->Rectangle2->borderWidth(), 4);
        QCOMPARE(w.frm->Rectangle1->borderWidth(), 0);
    }

    // Showing the tools page gives the grid the focus: a run typed there changes no inning.
    void runTypedOnToolsPageChangesNothing()
    {
        X11Window w(parseRows(QStringLiteral("12|3;|")));
        QVERIFY(w.active);
        w.frm->btnAffichTabTools->click();
        QTRY_VERIFY(w.frm->StringGrid1->hasFocus());
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"),
            QStringLiteral("9"), QStringLiteral("Return") }));
        QCOMPARE(w.rows(), QStringLiteral("12|3;|"));
        QCOMPARE(scoring::SheetBin::load(w.dir.filePath(QStringLiteral("FeuilleMatch.bin"))),
            w.frm->Feuille.rows());
    }

    // The spectator screen remembered (Ecran=1) on a machine with one screen and no window
    // manager: the scorer's window has the keyboard from the start, and the board, with "Nouveau
    // match" and the spectator toggle, is not covered.
    void spectatorScreenWithOneScreenLeavesTheBoard()
    {
        QTemporaryDir dir;
        qputenv("SCORVANE_DATA_DIR", dir.path().toUtf8());
        writeBytes(dir.filePath(QStringLiteral("FeuilleMatch.ini")), "[DIFFUSION]\r\nEcran=1\r\n");
        scoring::TMainFrm frm;
        frm.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        frm.showMaximized(); // as main does, and nothing more
        QVERIFY(QTest::qWaitForWindowActive(&frm, 10000));
        QVERIFY(frm.Spectateur);
        QTRY_VERIFY(frm.Spectateur->isVisible());
        QTest::qWait(300);
        for (QWidget* control :
            { static_cast<QWidget*>(frm.btnStart), static_cast<QWidget*>(frm.btnEcranPublic),
                static_cast<QWidget*>(frm.Total1Lbl) }) {
            const QPoint c = control->mapToGlobal(control->rect().center());
            QTRY_VERIFY2(QApplication::widgetAt(c) == control, qPrintable(control->objectName()));
        }
        QVERIFY2(frm.lblEcranPublicEtat->text().startsWith(QStringLiteral("Un seul écran")),
            qPrintable(frm.lblEcranPublicEtat->text()));
        // The remote acts at once.
        const QPoint c = frm.mapToGlobal(frm.rect().center())
            * QGuiApplication::primaryScreen()->devicePixelRatio();
        QVERIFY(xdotool(
            { QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()) }));
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("Left") }));
        QCOMPARE(frm.Serie->Points(), 1);
    }

    // At 1280x720 and a scale of 2, with the countdown's extensions and a long name: no text is
    // clipped, the long name is not drawn smaller than the other, and the tools page needs no
    // sideways scrolling to reach "Affecter touche".
    void smallestScreenShowsWholeTexts()
    {
        X11Window w(parseRows(QStringLiteral("3|4;5|")),
            "[JOUEURS]\r\njoueur1=Émile Vandenbroucke-Delacroix\r\njoueur2=Léo\r\n[TEMPS]\r\n"
            "InChrono=1\r\nDecompte=40\r\nExtensions=2\r\n");
        QTRY_VERIFY(w.frm->isVisible());
        QTest::qWait(300);
        scoring::TMainFrm& f = *w.frm;
        QCOMPARE(f.width(), 640);
        QVERIFY2(f.btnStart->width() >= f.btnStart->sizeHint().width(),
            qPrintable(QStringLiteral("%1 < %2")
                           .arg(f.btnStart->width())
                           .arg(f.btnStart->sizeHint().width())));
        QVERIFY(f.btnExtension->isVisible());
        QVERIFY(f.btnExtension->text().startsWith(QLatin1Char('+')));
        QVERIFY2(f.btnExtension->width() >= f.btnExtension->sizeHint().width(),
            qPrintable(QStringLiteral("%1 < %2 for %3")
                           .arg(f.btnExtension->width())
                           .arg(f.btnExtension->sizeHint().width())
                           .arg(f.btnExtension->text())));
        QCOMPARE(f.Nom1Lbl->font().pixelSize(), f.Nom2Lbl->font().pixelSize());
        // Three quarters of the board's size at least: the long name is abbreviated instead.
        QVERIFY(f.Nom1Lbl->font().pixelSize() >= f.Moyenne1Lbl->font().pixelSize() * 3 / 4);

        f.btnAffichTabTools->click();
        QTest::qWait(300);
        QVERIFY(!f.ScrollBox1->horizontalScrollBar()->isVisible());
        const QRect button(f.btnAffecteRemote->mapTo(f.ScrollBox1->viewport(), QPoint(0, 0)),
            f.btnAffecteRemote->size());
        QVERIFY(f.ScrollBox1->viewport()->rect().contains(button));
    }

    // On a 640x360 logical screen (1280x720 at a scale of 2) the whole window is on the screen:
    // the tools button, player 2's figures and the validate button included.
    void windowFitsSmallScreen()
    {
        X11Window w;
        QTRY_VERIFY(w.frm->isVisible());
        QTest::qWait(300);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(screen.size(), QSize(640, 360));
        QVERIFY2(screen.contains(w.frm->frameGeometry()),
            qPrintable(QStringLiteral("window %1x%2").arg(w.frm->width()).arg(w.frm->height())));
        const QWidget* parts[] = { w.frm->btnAffichTabTools, w.frm->btnAffichTabFeuille,
            w.frm->btnPrint, w.frm->btnStart, w.frm->Rectangle2, w.frm->Total2Lbl,
            w.frm->Moyenne2Lbl, w.frm->Serie2Lbl, w.frm->btnSetSerie, w.frm->btnDec };
        for (const QWidget* p : parts) {
            const QRect r(p->mapToGlobal(QPoint(0, 0)), p->size());
            QVERIFY2(screen.contains(r), qPrintable(p->objectName()));
        }
    }
};

SCORVANE_TEST(TestRealKeys)
#include "TestRealKeys.moc"
