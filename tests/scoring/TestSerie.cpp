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
    testing::ManualClock clock;
    QLabel serie, chrono;
    TSerie s { &serie, &chrono };
    explicit Running(bool on = true)
    {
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
        for (int at : pointsAt) {
            r.clock.advance(at - now);
            now = at;
            r.s.AddValue1();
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

    void timerRefreshesTheLabel()
    {
        Running r;
        r.clock.advance(65000);
        QTRY_COMPARE_WITH_TIMEOUT(r.chrono.text(), QStringLiteral("01:05"), 2000);
    }

    void msToStrMs_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("just under a minute") << qint64(59999) << "00:59";
        QTest::newRow("an hour") << qint64(3600000) << "60:00";
        QTest::newRow("three-digit minutes") << qint64(6000000) << "100:00";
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
