// The competition shot clock on the real window under a real X server, at 640x360 logical.
#include "X11Fixture.h"
#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "scoring/BoardWidgets.h"
#include "scoring/TonePlayer.h"

#include <QImage>
#include <QToolButton>

using namespace testing;
using scoring::TonePlayer;

namespace {

int g_endTones = 0;

class CountingTones final : public TonePlayer
{
public:
    void play(Tone tone) override { g_endTones += tone == Tone::End ? 1 : 0; }
};

std::unique_ptr<TonePlayer> countingTones() { return std::make_unique<CountingTones>(); }

// Pixels of the widget, as painted on the screen, near enough to the colour.
int pixelsOfColour(QWidget* w, const QColor& colour)
{
    const QImage img = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green())
                    + qAbs(c.blue() - colour.blue())
                < 30)
                ++n;
        }
    return n;
}

bool onScreen(const QWidget* w)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return w->isVisible() && screen.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

} // namespace

class TestRealShotClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_X11();
        QVERIFY(setLayout(QStringLiteral("us")));
        TonePlayer::setFactory(&countingTones);
    }
    void cleanupTestCase() { TonePlayer::setFactory(nullptr); }

    // The board shows the countdown, its warning colour and the extensions, all on the smallest
    // screen; the remote's extension key (PageDown) acts through the X server.
    void boardShowsCountdownAndExtensions()
    {
        ManualClock clock;
        X11Window w({},
            "[REMOTE]\r\nKeyExtension=34\r\n[TEMPS]\r\nInChrono=1\r\nDecompte=40\r\n"
            "Alerte=10\r\nExtensions=2\r\n[JOUEURS]\r\njoueur1=Anne\r\njoueur2=Bruno\r\n");
        QVERIFY(w.active);
        QTest::qWait(300);
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("KP_Multiply") }));
        QVERIFY(!w.frm->Serie->PausedChrono());
        QCOMPARE(w.frm->lblChronoPoint->text(), QStringLiteral("00:40"));
        for (const QWidget* p : { static_cast<const QWidget*>(w.frm->lblChronoPoint),
                 static_cast<const QWidget*>(w.frm->btnExtension),
                 static_cast<const QWidget*>(w.frm->Extensions1Lbl),
                 static_cast<const QWidget*>(w.frm->Extensions2Lbl),
                 static_cast<const QWidget*>(w.frm->btnSetSerie) })
            QVERIFY2(onScreen(p), qPrintable(p->objectName()));
        // The extensions share the name line without covering the name.
        QVERIFY(!w.frm->Nom1Lbl->geometry().intersects(w.frm->Extensions1Lbl->geometry()));
        QVERIFY(!w.frm->Nom2Lbl->geometry().intersects(w.frm->Extensions2Lbl->geometry()));
        QCOMPARE(w.frm->Extensions1Lbl->text(), QStringLiteral("ext. 2"));
        QCOMPARE(pixelsOfColour(w.frm->lblChronoPoint, scoring::ShotClockWarningColour), 0);

        clock.advance(31000);
        w.frm->Serie->Tick();
        QTest::qWait(100);
        QCOMPARE(w.frm->lblChronoPoint->text(), QStringLiteral("00:09"));
        QVERIFY(pixelsOfColour(w.frm->lblChronoPoint, scoring::ShotClockWarningColour) > 20);

        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("Next") })); // PageDown
        QCOMPARE(w.frm->lblChronoPoint->text(), QStringLiteral("00:49"));
        QCOMPARE(w.frm->Extensions1Lbl->text(), QStringLiteral("ext. 1"));
        QCOMPARE(pixelsOfColour(w.frm->lblChronoPoint, scoring::ShotClockWarningColour), 0);

        clock.advance(50000);
        w.frm->Serie->Tick();
        QCOMPARE(w.frm->lblChronoPoint->text(), QStringLiteral("00:00"));
        QCOMPARE(g_endTones, 1);
        QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("Return") }));
        QCOMPARE(w.rows(), QStringLiteral("0|"));
        QCOMPARE(w.frm->lblChronoPoint->text(), QStringLiteral("00:40"));
        // The tool bar's "Match" entry is there too, and the window still fits.
        QVERIFY(w.frm->btnStart->menu());
        QVERIFY(onScreen(w.frm->btnAffichTabTools));
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(w.frm->frameGeometry()));
    }
};

SCORVANE_TEST(TestRealShotClock)
#include "TestRealShotClock.moc"
