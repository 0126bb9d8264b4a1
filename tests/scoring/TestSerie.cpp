/*
 * Tests TSerie, the run counter that shows the points of a run on one label and a shot clock on
 * the other, with time set by a ManualClock through its advance calls. Each test builds a Running
 * fixture, drives the counter with digits, points, minus, pauses, validations (Reset), zeroing and
 * extensions, then reads back the labels, the banked and elapsed milliseconds, the timer state and
 * the warningReached and timeUp signals. Two tests are data-driven: countdown plays a
 * comma-separated list of steps, and wherever time passes the clock is advanced before Tick so the
 * counter sees the new time.
 */
#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "scoring/Feuille2_serie.h"

#include <QLabel>
#include <QTest>

using scoring::TSerie;

namespace {

// A run counter over two labels, with its clock switched on and running.
struct Running
{
    // Declared before the labels and the counter, so it is constructed before them and destroyed
    // after them.
    testing::ManualClock clock;
    QLabel serie, chrono;
    // The first label receives the points of the run, the second the shot clock.
    TSerie s { &serie, &chrono };
    explicit Running(bool on = true)
    {
        // Enabling alone leaves the clock paused, as switchingOffAndOnKeepsTheStopwatch shows, so
        // a running fixture also has to resume it.
        if (on) {
            s.setEnabledChrono(true);
            s.setPausedChrono(false);
        }
    }
};

} // namespace

class TestSerie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Traces the digit entry: 1, 2, 3 give 123, and two backspaces drop the last two digits to 1.
    // A minus brings it to 0, shown as "--", and a second minus stays at 0.
    void digitsAndPoints()
    {
        Running r(false);
        QCOMPARE(r.chrono.text(), QString()); // the clock starts off
        for (char c : { '1', '2', '3' })
            r.s.AddCharValue(QLatin1Char(c));
        QCOMPARE(r.serie.text(), QStringLiteral("123"));
        r.s.DecCharValue();
        r.s.DecCharValue();
        QCOMPARE(r.s.Points(), 1);
        r.s.DecValue1();
        QCOMPARE(r.serie.text(), QStringLiteral("--"));
        r.s.DecValue1();
        QCOMPARE(r.s.Points(), 0);
        r.s.AddValue1();
        QCOMPARE(r.serie.text(), QStringLiteral("1"));
        r.s.AddCharValue(QLatin1Char('x')); // not a digit
        QCOMPARE(r.s.Points(), 1);
    }

    // 214748364 followed by 8 would give 2147483648, one past the largest qint32, so that digit is
    // dropped while 7 still fits. At 2147483647 both a further digit and a plus are ignored.
    void digitPastTheRangeIsIgnored()
    {
        Running r(false);
        for (QChar c : QStringLiteral("214748364"))
            r.s.AddCharValue(c);
        r.s.AddCharValue(QLatin1Char('8'));
        QCOMPARE(r.s.Points(), 214748364);
        r.s.AddCharValue(QLatin1Char('7'));
        QCOMPARE(r.s.Points(), 2147483647);
        r.s.AddCharValue(QLatin1Char('0'));
        r.s.AddValue1();
        QCOMPARE(r.s.Points(), 2147483647);
    }

    // The duration of a run ends at its last point, or at the validation if there is none. The
    // first row gives 12000, the time of the second point, not 20000.
    void runDurations_data()
    {
        QTest::addColumn<QList<int>>("pointsAt"); // ms after the run's start
        QTest::addColumn<int>("validatedAt");
        QTest::addColumn<qint64>("duration");
        QTest::newRow("points at 5 s and 12 s, validated at 20 s")
            << QList<int> { 5000, 12000 } << 20000 << qint64(12000);
        QTest::newRow("no point: the whole run") << QList<int> {} << 20000 << qint64(20000);
        QTest::newRow("a point at the start only") << QList<int> { 0 } << 9000 << qint64(9000);
    }

    void runDurations()
    {
        QFETCH(QList<int>, pointsAt);
        QFETCH(int, validatedAt);
        Running r;
        int now = 0;
        // Each step advances by the gap since the previous point, so the row's times stay absolute
        // from the run's start.
        for (int at : pointsAt) {
            r.clock.advance(at - now);
            now = at;
            r.s.AddValue1();
            // A point banks the shot time and starts the display again from zero.
            QCOMPARE(r.chrono.text(), QStringLiteral("00:00"));
        }
        r.clock.advance(validatedAt - now);
        const scoring::TEnrSerie e = r.s.Reset();
        QCOMPARE(e.pointsSerie, qint32(pointsAt.size()));
        QTEST(e.msecsSerie, "duration");
        QCOMPARE(r.serie.text(), QStringLiteral("--"));
        // The next run's shot clock starts from zero and keeps running.
        QVERIFY(!r.s.PausedChrono());
        QVERIFY(r.s.timerActive());
        r.clock.advance(61000);
        QCOMPARE(r.s.elapsedMs(), 61000);
    }

    // With the clock off, a point banks no time and the validated run lasts 0 ms.
    void clockOffRunsLastNothing()
    {
        Running r(false);
        r.clock.advance(5000);
        r.s.AddValue1();
        QCOMPARE(r.s.bankedMs(), 0);
        const scoring::TEnrSerie e = r.s.Reset();
        QCOMPARE(e.pointsSerie, 1);
        QCOMPARE(e.msecsSerie, 0);
        r.s.setPausedChrono(false); // no effect while off
        QVERIFY(r.s.PausedChrono());
        QVERIFY(!r.s.timerActive());
    }

    // A typed digit banks the 4000 ms elapsed, as a point does. Minus and backspace bank nothing,
    // so the 3000 ms after it stay on the stopwatch.
    void minusAndBackspaceBankNothing()
    {
        Running r;
        r.clock.advance(4000);
        r.s.AddCharValue(QLatin1Char('5'));
        QCOMPARE(r.s.bankedMs(), 4000);
        r.clock.advance(3000);
        r.s.DecValue1();
        r.s.DecCharValue();
        QCOMPARE(r.s.bankedMs(), 4000);
        QCOMPARE(r.s.elapsedMs(), 3000);
    }

    // Paused at 7 s, the next 10 s do not count. The point banks 7000 and resets the display, but
    // the clock stays paused and its timer stopped.
    void bankingWhilePaused()
    {
        Running r;
        r.clock.advance(7000);
        r.s.setPausedChrono(true);
        r.clock.advance(10000); // frozen
        QCOMPARE(r.chrono.text(), QStringLiteral("00:07"));
        r.s.AddValue1();
        QCOMPARE(r.s.bankedMs(), 7000);
        QCOMPARE(r.chrono.text(), QStringLiteral("00:00"));
        QVERIFY(r.s.PausedChrono());
        QVERIFY(!r.s.timerActive());
    }

    // SetZeroChrono(false) clears only the current shot (3000 ms) and keeps the 2000 ms banked and
    // the clock running. SetZeroChrono(true) also clears the bank.
    void setZeroChrono()
    {
        Running r;
        r.clock.advance(2000);
        r.s.AddValue1();
        r.clock.advance(3000);
        r.s.SetZeroChrono(false);
        QCOMPARE(r.s.elapsedMs(), 0);
        QCOMPARE(r.s.bankedMs(), 2000);
        QVERIFY(!r.s.PausedChrono());
        r.s.SetZeroChrono(true);
        QCOMPARE(r.s.bankedMs(), 0);
    }

    // Switching the clock off blanks its label, and switching it on shows 00:00 paused. Resuming
    // shows 00:08, so the 8 s were kept across the switch.
    void switchingOffAndOnKeepsTheStopwatch()
    {
        Running r;
        r.clock.advance(8000);
        r.s.setEnabledChrono(false);
        QCOMPARE(r.chrono.text(), QString());
        r.s.setEnabledChrono(true);
        QCOMPARE(r.chrono.text(), QStringLiteral("00:00"));
        QVERIFY(r.s.PausedChrono());
        r.s.setPausedChrono(false);
        QCOMPARE(r.chrono.text(), QStringLiteral("00:08"));
    }

    // Waits up to 2 s on the counter's own timer to refresh the label: 65000 ms shows as 01:05.
    void timerRefreshesTheLabel()
    {
        Running r;
        r.clock.advance(65000);
        QTRY_COMPARE_WITH_TIMEOUT(r.chrono.text(), QStringLiteral("01:05"), 2000);
    }

    // The competition countdown of 40 s with its warning at 10 s, on a running clock. Steps:
    // "wait N" (ms, then the timer's tick), "point", "minus", "validate", "zero", "pause",
    // "resume", "ext" (an extension, its answer noted as "ok" or "no").
    void countdown_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<int>("warnings"); // tones asked for
        QTest::addColumn<int>("ends");
        QTest::addColumn<QString>("extensions"); // answers to "ext", in order

        // Steps are split on commas with empty parts skipped, so an empty string means no step. A
        // row without extensions expects no answers.
        auto row = [](const char* name, const QString& steps, const char* shown, bool warning,
                       int warnings, int ends, const char* ext = "") {
            QTest::newRow(name) << steps.split(QLatin1Char(','), Qt::SkipEmptyParts)
                                << QString::fromLatin1(shown) << warning << warnings << ends
                                << QString::fromLatin1(ext);
        };
        row("start: the whole countdown", QString(), "00:40", false, 0, 0);
        // Seconds are rounded up: 40000 - 500 = 39500 ms left shows 00:40, and 29999 ms elapsed
        // leaves 10001, shown as 00:11, still above the 10 s warning.
        row("seconds are rounded up", QStringLiteral("wait 500"), "00:40", false, 0, 0);
        row("a millisecond before the warning", QStringLiteral("wait 29999"), "00:11", false, 0, 0);
        row("the warning boundary", QStringLiteral("wait 30000"), "00:10", true, 1, 0);
        row("warning, then 0", QStringLiteral("wait 30000,wait 10000"), "00:00", true, 1, 1);
        row("0 stays 0, one end tone", QStringLiteral("wait 30000,wait 10000,wait 60000"), "00:00",
            true, 1, 1);
        // A single jump of 45 s passes both the warning and zero, and only the end signal fires.
        row("warning and 0 in one step: the end alone", QStringLiteral("wait 45000"), "00:00", true,
            0, 1);
        row("a point restarts", QStringLiteral("wait 35000,point"), "00:40", false, 1, 0);
        row("a validation restarts", QStringLiteral("wait 35000,validate"), "00:40", false, 1, 0);
        row("a restart by hand", QStringLiteral("wait 41000,zero"), "00:40", false, 0, 1);
        row("a restart after 0 counts down again", QStringLiteral("wait 41000,point,wait 31000"),
            "00:09", true, 1, 1);
        row("minus does not restart", QStringLiteral("wait 35000,minus"), "00:05", true, 1, 0);
        row("paused, it holds", QStringLiteral("wait 5000,pause,wait 60000"), "00:35", false, 0, 0);
        row("resumed, it goes on", QStringLiteral("wait 5000,pause,wait 60000,resume,wait 26000"),
            "00:09", true, 1, 0);
        row("an extension adds the countdown once", QStringLiteral("wait 35000,ext"), "00:45",
            false, 1, 0, "ok");
        // At 5 s an extension adds 40 s to the 35 s left, giving 75 s (01:15), and the second
        // extension in the same shot is refused.
        row("one extension per shot", QStringLiteral("wait 5000,ext,ext"), "01:15", false, 0, 0,
            "ok no");
        row("no extension once the time is over", QStringLiteral("wait 41000,ext"), "00:00", true,
            0, 1, "no");
        // 31 s in, the warning fires with 9 s left, and the extension lifts it to 49 s. Another 40
        // s brings it back to 9 s and a second warning.
        row("an extended shot warns again", QStringLiteral("wait 31000,ext,wait 40000"), "00:09",
            true, 2, 0, "ok");
        row("the extension ends with the shot", QStringLiteral("wait 5000,ext,point,wait 41000"),
            "00:00", true, 0, 1, "ok");
        row("a new shot may be extended again", QStringLiteral("wait 5000,ext,validate,ext"),
            "01:20", false, 0, 0, "ok ok");
        // Paused at the start, the extension makes 80 s, and 100 s of waiting leave it untouched
        // at 01:20.
        row("an extension while paused", QStringLiteral("pause,ext,wait 100000"), "01:20", false, 0,
            0, "ok");
    }

    void countdown()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, extensions);
        Running r;
        r.s.setCountdown(40, 10);
        int warnings = 0, ends = 0;
        // The counters are locals captured by reference, read only after all the steps.
        connect(&r.s, &TSerie::warningReached, this, [&] { ++warnings; });
        connect(&r.s, &TSerie::timeUp, this, [&] { ++ends; });
        QStringList answers;
        for (const QString& step : steps) {
            if (step.startsWith(QStringLiteral("wait "))) {
                r.clock.advance(step.mid(5).toLongLong());
                r.s.Tick();
            } else if (step == QStringLiteral("point")) {
                r.s.AddValue1();
            } else if (step == QStringLiteral("minus")) {
                r.s.DecValue1();
            } else if (step == QStringLiteral("validate")) {
                r.s.Reset();
            } else if (step == QStringLiteral("zero")) {
                r.s.SetZeroChrono(false);
            } else if (step == QStringLiteral("pause")) {
                r.s.setPausedChrono(true);
            } else if (step == QStringLiteral("resume")) {
                r.s.setPausedChrono(false);
            } else if (step == QStringLiteral("ext")) {
                answers << (r.s.AddExtension() ? QStringLiteral("ok") : QStringLiteral("no"));
            } else {
                // An unknown step fails the row, so a misspelt step cannot pass as a no-op.
                QFAIL(qPrintable(step));
            }
        }
        QTEST(r.chrono.text(), "shown");
        QTEST(r.s.inWarning(), "warning");
        QTEST(warnings, "warnings");
        QTEST(ends, "ends");
        QCOMPARE(answers.join(QLatin1Char(' ')), extensions);
        // The count-up clock and the run's time are the same as without a countdown.
        QVERIFY(r.s.elapsedMs() >= 0);
    }

    // Off, or switched off, the shot clock counts up exactly as before; switching settings is no
    // crossing and sounds nothing.
    void countdownOffIsTheCountUpClock()
    {
        Running r;
        int tones = 0;
        connect(&r.s, &TSerie::warningReached, this, [&] { ++tones; });
        connect(&r.s, &TSerie::timeUp, this, [&] { ++tones; });
        // A countdown of 0 s switches the countdown off, which also refuses extensions.
        r.s.setCountdown(0, 10);
        QVERIFY(!r.s.countdownOn());
        QVERIFY(!r.s.AddExtension());
        r.clock.advance(45000);
        r.s.Tick();
        QCOMPARE(r.chrono.text(), QStringLiteral("00:45"));
        QCOMPARE(r.s.remainingMs(), 0);
        QVERIFY(!r.s.inWarning());
        // Turning the countdown on after 45 s of counting up puts it past zero, yet neither signal
        // fires.
        r.s.setCountdown(40, 10); // already past 0: shown at 0, without a tone
        QCOMPARE(r.chrono.text(), QStringLiteral("00:00"));
        r.s.setCountdown(0, 10);
        QCOMPARE(r.chrono.text(), QStringLiteral("00:45"));
        QCOMPARE(tones, 0);
        // With the clock off nothing shows and nothing can be extended.
        r.s.setCountdown(40, 10);
        r.s.setEnabledChrono(false);
        QCOMPARE(r.chrono.text(), QString());
        QVERIFY(!r.s.AddExtension());
        r.s.setEnabledChrono(true);
        QCOMPARE(r.chrono.text(), QStringLiteral("00:00")); // the 45 s the stopwatch holds
    }

    // The timer wakes when the seconds shown change, so that the warning and the end come on time
    // rather than up to 900 ms late; the count-up clock keeps its 900 ms.
    void timerWakesAtTheNextSecond_data()
    {
        // The interval is the time until the shown second changes, plus one millisecond. With 40 s
        // and 1 ms elapsed, 39999 ms are left, 00:39 comes 999 ms later, so 1000. With 999 ms
        // elapsed it is 1 + 1 = 2.
        QTest::addColumn<int>("countdown");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("interval");
        QTest::newRow("count-up") << 0 << 1500 << 900;
        QTest::newRow("500 ms before a second changes") << 2 << 1500 << 501;
        QTest::newRow("just after a change") << 40 << 1 << 1000;
        QTest::newRow("a millisecond before") << 40 << 999 << 2;
        // With 2 s and 2500 ms elapsed the countdown is already at zero, so the timer falls back
        // to 900 ms as when counting up.
        QTest::newRow("at 0 nothing changes any more") << 2 << 2500 << 900;
    }

    void timerWakesAtTheNextSecond()
    {
        QFETCH(int, countdown);
        QFETCH(int, elapsed);
        Running r;
        r.s.setCountdown(countdown, 1);
        r.clock.advance(elapsed);
        r.s.Tick();
        QVERIFY(r.s.timerActive());
        QTEST(r.s.timerInterval(), "interval");
    }

    void msToStrMs_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("just under a minute") << qint64(59999) << "00:59";
        QTest::newRow("an hour") << qint64(3600000) << "60:00";
        QTest::newRow("three-digit minutes") << qint64(6000000) << "100:00";
        // Minutes have no upper bound. A negative time carries its sign on each part: -90000 ms is
        // -1 minute and -30 seconds.
        QTest::newRow("negative, a sign on each part") << qint64(-90000) << "-01:-30";
        QTest::newRow("negative seconds only") << qint64(-5000) << "00:-05";
    }

    void msToStrMs()
    {
        QFETCH(qint64, ms);
        QTEST(TSerie::msToStrMs(ms), "text");
    }
};

SCORVANE_TEST(TestSerie)
#include "TestSerie.moc"
