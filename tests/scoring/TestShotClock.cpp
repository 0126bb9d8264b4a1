#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "scoring/PublicScreen.h"
#include "scoring/TonePlayer.h"
#include "scoring/model/ScoreSnapshot.h"
#include "scoring/model/SheetBin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QToolButton>

using namespace testing;
using scoring::TonePlayer;

namespace {

// The tones asked for, in order, and how many players were made: no audio in tests.
QStringList g_tones;
int g_players = 0;

class RecordingTones final : public TonePlayer
{
public:
    void play(Tone tone) override
    {
        g_tones << (tone == Tone::End ? QStringLiteral("end") : QStringLiteral("warning"));
    }
};

std::unique_ptr<TonePlayer> recordingTones()
{
    ++g_players;
    return std::make_unique<RecordingTones>();
}

// A countdown of 40 s, warning at 10 s, two extensions each, the shot clock mode on and the
// remote's PageDown (34) as the extension key.
const QByteArray competition("[REMOTE]\r\nKeyExtension=34\r\n[TEMPS]\r\nInChrono=1\r\n"
                             "Decompte=40\r\nAlerte=10\r\nExtensions=2\r\n");

QJsonObject json(const MainFrmFixture& t)
{
    return QJsonDocument::fromJson(t.frm->session().scoreJson()).object();
}

// Starts the shot clock as the scorer does, with "*".
void startClock(MainFrmFixture& t)
{
    QVERIFY(t.frm->Serie->PausedChrono());
    t.key(Qt::Key_Asterisk, QStringLiteral("*"));
    QVERIFY(!t.frm->Serie->PausedChrono());
}

void wait(MainFrmFixture& t, qint64 ms)
{
    t.clock.advance(ms);
    t.frm->Serie->Tick();
}

QString extensionsShown(const MainFrmFixture& t)
{
    return t.frm->Extensions1Lbl->text() + QLatin1Char('/') + t.frm->Extensions2Lbl->text();
}

} // namespace

// The competition shot clock in the real window: the countdown on the board, its colour and
// tones, the extensions by button and by remote key, and nothing of it while it is off.
class TestShotClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        g_tones.clear();
        g_players = 0;
        TonePlayer::setFactory(&recordingTones);
    }
    void cleanup() { TonePlayer::setFactory(nullptr); }

    void offByDefault()
    {
        MainFrmFixture t;
        t.frm->btnClock->click();
        startClock(t);
        wait(t, 45000);
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:45"));
        QCOMPARE(t.frm->lblChronoPoint->textColor(), QColor::fromRgba(0xFFF0FFFF));
        QCOMPARE(g_players, 0); // no audio at all
        QVERIFY(!t.frm->btnExtension->isVisible());
        QVERIFY(!t.frm->Extensions1Lbl->isVisible());
        QVERIFY(!t.frm->RadioExtension->isVisibleTo(t.frm->LayoutTelecommande));
        QCOMPARE(t.frm->LayoutTelecommande->height(), 177);
        QVERIFY(!json(t).contains(QStringLiteral("countdown")));
        t.key(Qt::Key_PageDown); // no extension key: PageDown does nothing
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:45"));
        QCOMPARE(t.rows(), QStringLiteral("|"));
    }

    void boardCountsDown()
    {
        MainFrmFixture t(competition);
        QCOMPARE(g_players, 1);
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:40"));
        QVERIFY(t.frm->btnExtension->isVisible());
        QCOMPARE(t.frm->btnExtension->text(), QStringLiteral("+40 s"));
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 2/ext. 2"));
        QVERIFY(t.frm->Extensions1Lbl->isVisible());
        startClock(t);

        wait(t, 29999);
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:11"));
        QCOMPARE(t.frm->lblChronoPoint->textColor(), QColor::fromRgba(0xFFF0FFFF));
        wait(t, 1);
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:10"));
        QCOMPARE(t.frm->lblChronoPoint->textColor(), scoring::ShotClockWarningColour);
        QCOMPARE(g_tones, QStringList { QStringLiteral("warning") });
        QJsonObject c = json(t).value(QStringLiteral("countdown")).toObject();
        QCOMPARE(c.value(QStringLiteral("seconds")).toInt(), 10);
        QCOMPARE(c.value(QStringLiteral("warning")).toBool(), true);
        QCOMPARE(c.value(QStringLiteral("extensionsLeft")).toArray(), (QJsonArray { 2, 2 }));
        QCOMPARE(c.value(QStringLiteral("extensions")).toInt(), 2);

        wait(t, 10000);
        wait(t, 30000);
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:00"));
        QCOMPARE(g_tones, (QStringList { QStringLiteral("warning"), QStringLiteral("end") }));

        // The miss: the next player's shot starts from the whole countdown.
        t.run(QString());
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:40"));
        QCOMPARE(t.frm->lblChronoPoint->textColor(), QColor::fromRgba(0xFFF0FFFF));
        // A point is a new shot too.
        wait(t, 35000);
        t.key(Qt::Key_Plus, QStringLiteral("+"));
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:40"));
        QCOMPARE(g_tones.size(), 3);
        c = json(t).value(QStringLiteral("countdown")).toObject();
        QCOMPARE(c.value(QStringLiteral("seconds")).toInt(), 40);
        QCOMPARE(c.value(QStringLiteral("warning")).toBool(), false);

        // Without a clock mode nothing of it shows.
        t.frm->btnClock->click();
        QVERIFY(!t.frm->Serie->EnabledChrono());
        QVERIFY(!t.frm->btnExtension->isVisible());
        QVERIFY(!t.frm->Extensions1Lbl->isVisible());
        QVERIFY(!json(t).contains(QStringLiteral("countdown")));
        t.frm->btnClockSum->click();
        QVERIFY(t.frm->Extensions1Lbl->isVisible());
        QVERIFY(t.frm->btnExtension->isVisible());
    }

    void extensionsPerPlayerAndMatch()
    {
        MainFrmFixture t(competition);
        startClock(t);
        wait(t, 25000);
        t.key(Qt::Key_PageDown); // the remote's extension key, player 1
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:55"));
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 1/ext. 2"));
        t.key(Qt::Key_PageDown); // once per shot
        t.frm->btnExtension->click();
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 1/ext. 2"));
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:55"));
        QCOMPARE(t.rows(), QStringLiteral("|")); // the key neither scores nor validates

        t.run(QStringLiteral("3")); // player 2 at the table
        t.frm->btnExtension->click();
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 1/ext. 1"));
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("01:20"));
        t.run(QString());
        t.key(Qt::Key_PageDown);
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 0/ext. 1"));
        t.run(QString());
        t.run(QString());
        // None left: refused, the countdown as it was.
        t.key(Qt::Key_PageDown);
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 0/ext. 1"));
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:40"));
        QCOMPARE(json(t)
                     .value(QStringLiteral("countdown"))
                     .toObject()
                     .value(QStringLiteral("extensionsLeft"))
                     .toArray(),
            (QJsonArray { 0, 1 }));

        // A new match gives every extension back.
        BoxSeen box;
        answerBox(box, QMessageBox::Yes);
        t.frm->btnStartClick();
        QVERIFY(box.shown);
        QCOMPARE(t.rows(), QStringLiteral("|"));
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 2/ext. 2"));
        QVERIFY(g_tones.isEmpty());
    }

    void swappingNamesSwapsExtensions()
    {
        MainFrmFixture t(competition + "[JOUEURS]\r\njoueur1=Anne\r\njoueur2=Bruno\r\n");
        startClock(t);
        t.frm->btnExtension->click();
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 1/ext. 2"));
        t.key(Qt::Key_F3);
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Bruno"));
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 2/ext. 1"));
        // Bruno, now on the left and at the table, still has both; a point starts a new shot.
        t.key(Qt::Key_Plus, QStringLiteral("+"));
        t.frm->btnExtension->click();
        QCOMPARE(extensionsShown(t), QStringLiteral("ext. 1/ext. 1"));
    }

    // A used extension is in the sheet file at once: a restart after a kill does not hand it back,
    // a new match does.
    void usedExtensionsSurviveARestart()
    {
        QByteArray bin;
        QString dir;
        {
            MainFrmFixture t(competition);
            startClock(t);
            t.frm->btnExtension->click();
            t.run(QStringLiteral("3"));
            t.frm->btnExtension->click(); // player 2, the clock still running
            t.key(Qt::Key_Plus, QStringLiteral("+")); // a new shot
            t.frm->btnExtension->click();
            QCOMPARE(extensionsShown(t), QStringLiteral("ext. 1/ext. 0"));
            // What a kill -9 would leave: the file as it is now, before any clean exit.
            bin = readAll(inDir(t, "FeuilleMatch.bin"));
            const scoring::SheetState saved = scoring::SheetBin::decodeState(bin);
            QCOMPARE(saved.extensionsUsed1, 1);
            QCOMPARE(saved.extensionsUsed2, 2);
        }
        MainFrmFixture again(competition);
        again.frm.reset();
        writeBytes(inDir(again, "FeuilleMatch.bin"), bin);
        again.frm = std::make_unique<scoring::TMainFrm>();
        QCOMPARE(extensionsShown(again), QStringLiteral("ext. 1/ext. 0"));
        QCOMPARE(again.rows(), QStringLiteral("3|"));

        BoxSeen newMatch;
        answerBox(newMatch, QMessageBox::Yes);
        again.frm->btnStartClick();
        QVERIFY(newMatch.shown);
        QCOMPARE(extensionsShown(again), QStringLiteral("ext. 2/ext. 2"));
    }

    void extensionKeyLearned()
    {
        MainFrmFixture t("[TEMPS]\r\nInChrono=1\r\nDecompte=30\r\nExtensions=1\r\n");
        QCOMPARE(t.frm->KeyExtension(), 0);
        t.frm->btnAffichTabTools->click();
        QVERIFY(t.frm->RadioExtension->isVisible());
        QCOMPARE(t.frm->RadioExtension->text(), QStringLiteral("Extension (0)"));
        // The fifth choice sits under the other four, inside its section.
        QVERIFY(t.frm->RadioExtension->geometry().top() > t.frm->RadioChrono->geometry().bottom());
        QVERIFY(t.frm->LayoutTelecommande->rect().contains(t.frm->RadioExtension->geometry()));
        t.key(Qt::Key_F8, QString(), t.frm->RadioExtension);
        QCOMPARE(t.frm->lblKeyTest->tag(), 119);
        t.frm->RadioExtension->setChecked(true);
        t.frm->btnAffecteRemote->click();
        QCOMPARE(t.frm->KeyExtension(), 119);
        QCOMPARE(t.frm->RadioExtension->text(), QStringLiteral("Extension (119)"));
        QVERIFY(readAll(inDir(t, "FeuilleMatch.ini")).contains("KeyExtension=119\r\n"));
        QCOMPARE(t.frm->KeyPlus(), 37); // the other four as they were
        QCOMPARE(t.frm->KeyChrono(), 40);

        t.frm->btnAffichTabFeuille->click();
        QVERIFY(!t.frm->RadioExtension->isChecked());
        startClock(t);
        wait(t, 25000);
        t.key(Qt::Key_F8);
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:35"));
        QCOMPARE(t.frm->session().extensionsLeft(1), 0);
    }

    // The room's screen shows what is left of the shot, in the warning colour from the warning on.
    void spectatorScreenCountsDown_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("shown");
        QTest::newRow("before the warning") << qint64(25) << false << QStringLiteral("00:25");
        QTest::newRow("in the warning") << qint64(8) << true << QStringLiteral("00:08");
        QTest::newRow("over") << qint64(0) << true << QStringLiteral("00:00");
    }

    void spectatorScreenCountsDown()
    {
        QFETCH(qint64, seconds);
        QFETCH(bool, warning);
        scoring::ScoreSnapshot s;
        s.clockMode = scoring::ScoreSnapshot::ClockMode::Shot;
        s.clockSeconds = 52; // the count-up figure, not shown while counting down
        s.countdown = scoring::ScoreSnapshot::Countdown { seconds, warning, { 1, 2 }, 2 };
        scoring::SpectatorWindow w;
        w.resize(1280, 720);
        w.showSnapshot(s);
        // The extensions left, beside each name and clear of it.
        for (int i : { 1, 2 }) {
            auto* ext = w.findChild<scoring::BoardLabel*>(QStringLiteral("Extensions%1Lbl").arg(i));
            auto* name = w.findChild<scoring::BoardLabel*>(QStringLiteral("Nom%1Lbl").arg(i));
            QVERIFY(ext && name);
            QVERIFY(ext->isVisibleTo(&w));
            QCOMPARE(ext->text(), QStringLiteral("ext. %1").arg(i));
            QVERIFY(!ext->geometry().intersects(name->geometry()));
        }
        auto* clock = w.findChild<scoring::BoardLabel*>(QStringLiteral("lblChronoPoint"));
        QVERIFY(clock);
        QTEST(clock->text(), "shown");
        QCOMPARE(clock->textColor(),
            warning ? scoring::ShotClockWarningColour : QColor::fromRgba(0xFFF0FFFF));
        s.countdown->extensionsPerMatch = 0; // none in this match: nothing to show
        w.showSnapshot(s);
        QVERIFY(
            !w.findChild<scoring::BoardLabel*>(QStringLiteral("Extensions1Lbl"))->isVisibleTo(&w));
        s.countdown.reset();
        w.showSnapshot(s);
        QCOMPARE(clock->text(), QStringLiteral("00:52"));
        QCOMPARE(clock->textColor(), QColor::fromRgba(0xFFF0FFFF));
    }

    // The real player where no audio device exists (the test machines have none): the tones are
    // asked for, nothing waits, no box opens, and the window goes on counting.
    void realTonesWithoutAudioDevice()
    {
        TonePlayer::setFactory(nullptr);
        MainFrmFixture t(competition);
        QVERIFY(t.frm->Tones);
        startClock(t);
        wait(t, 30000);
        wait(t, 10000);
        QTest::qWait(300); // the effects load and fail to find a device meanwhile
        QVERIFY(!QApplication::activeModalWidget());
        t.run(QStringLiteral("2"));
        QCOMPARE(t.rows(), QStringLiteral("2|"));
        QCOMPARE(t.frm->lblChronoPoint->text(), QStringLiteral("00:40"));
    }
};

SCORVANE_TEST(TestShotClock)
#include "TestShotClock.moc"
