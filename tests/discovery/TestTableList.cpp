/*
 * Checks TableList's liveness rules on a clock that only moves when told to. A short script
 * language feeds heartbeats, clock moves with refreshes, and checks; QAbstractItemModelTester
 * watches the model's signals throughout. Further cases check that each change of presence is
 * signalled once, with the state column's text, and that a full list makes room only by replacing
 * a table that is gone.
 */
#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "discovery/TableList.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using discovery::TableList;

namespace {

// A script of heartbeats and clock moves: "h NAME ADDRESS" a heartbeat, "+MS" the clock moves on
// and the list refreshes, "? NAME ADDRESS present|gone" what the list must say then.
void play(TableList& list, testing::ManualClock& clock, const QString& script)
{
    // Steps are separated by ';' and words by single blanks, so names and addresses in scripts
    // cannot contain blanks. Any step that is not "h" or "+MS" is taken as a check.
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList w = step.trimmed().split(QLatin1Char(' '));
        if (w.first() == QLatin1String("h")) {
            list.heard(w.at(1), w.at(2));
        } else if (w.first().startsWith(QLatin1Char('+'))) {
            // For example, "+6000" moves the clock by 6000 ms before the refresh.
            clock.advance(w.first().mid(1).toLongLong());
            list.refresh();
        } else {
            const auto& tables = list.tables();
            const auto it
                = std::find_if(tables.begin(), tables.end(), [&](const TableList::Table& t) {
                      return t.name == w.at(1) && t.address == w.at(2);
                  });
            QVERIFY2(it != tables.end(), qPrintable(step));
            QVERIFY2(it->present == (w.at(3) == QLatin1String("present")), qPrintable(step));
        }
    }
}

} // namespace

class TestTableList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void liveness_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("present");
        // The default limit: three missed beats of two seconds.
        QTest::newRow("heard once, still within the limit")
            << "h T1 10.0.0.2; +6000; ? T1 10.0.0.2 present" << 1 << 1;
        QTest::newRow("silent past the limit is gone")
            << "h T1 10.0.0.2; +6001; ? T1 10.0.0.2 gone" << 1 << 0;
        // Beats every 2000 ms keep resetting the silence, so the final 5000 ms stays inside the
        // limit.
        QTest::newRow("beats keep it present for ever")
            << "h T1 a; +2000; h T1 a; +2000; h T1 a; +2000; h T1 a; +5000; ? T1 a present" << 1
            << 1;
        QTest::newRow("gone then heard again is present again, one row")
            << "h T1 a; +7000; ? T1 a gone; h T1 a; ? T1 a present" << 1 << 1;
        QTest::newRow("a refresh without time passing changes nothing")
            << "h T1 a; +0; ? T1 a present" << 1 << 1;
        // At the check, T1 has been silent 7000 ms and is gone, while T2 has been silent 3000 ms
        // and is present.
        QTest::newRow("each table its own time")
            << "h T1 a; +4000; h T2 b; +3000; ? T1 a gone; ? T2 b present" << 2 << 1;
        // A table is identified by its name and address together, so two rows exist and only the
        // one at b is heard again.
        QTest::newRow("same name from another address is another table")
            << "h T1 a; h T1 b; +7000; h T1 b; ? T1 a gone; ? T1 b present" << 2 << 1;
    }
    void liveness()
    {
        QFETCH(QString, script);
        QFETCH(int, rows);
        QFETCH(int, present);
        testing::ManualClock clock;
        TableList list;
        QAbstractItemModelTester tester(
            &list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        play(list, clock, script);
        QCOMPARE(list.rowCount(), rows);
        QCOMPARE(list.presentCount(), present);
    }

    // Two heartbeats in a row signal once, two refreshes after 10 s signal "gone" once, and the
    // heartbeat after that signals the return, which makes three signals. The state column reads
    // "présente" or "absente".
    void presenceChangesAreSignalledOnce()
    {
        testing::ManualClock clock;
        TableList list;
        QSignalSpy spy(&list, &TableList::presenceChanged);
        list.heard(QStringLiteral("T1"), QStringLiteral("a"));
        list.heard(QStringLiteral("T1"), QStringLiteral("a"));
        clock.advance(10000);
        list.refresh();
        list.refresh();
        list.heard(QStringLiteral("T1"), QStringLiteral("a"));
        QCOMPARE(spy.count(), 3); // came, went, came back
        QCOMPARE(spy.at(1).at(2).toBool(), false);
        QCOMPARE(
            list.data(list.index(0, TableList::ColState)).toString(), QStringLiteral("présente"));
        clock.advance(10000);
        list.refresh();
        QCOMPARE(
            list.data(list.index(0, TableList::ColState)).toString(), QStringLiteral("absente"));
    }

    // Forged heartbeats under ever new names cannot grow the list; a new table takes the place
    // of the one gone longest, never that of a present one.
    void aFullListKeepsPresentTables()
    {
        testing::ManualClock clock;
        TableList list;
        QAbstractItemModelTester tester(
            &list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The tables are heard 10 ms apart, so T0 has the oldest heartbeat. While all of them are
        // present, the intruder is not added.
        for (int i = 0; i < TableList::MaxTables; ++i) {
            list.heard(QStringLiteral("T%1").arg(i), QStringLiteral("a"));
            clock.advance(10);
        }
        list.heard(QStringLiteral("intruder"), QStringLiteral("b"));
        QCOMPARE(list.rowCount(), TableList::MaxTables);
        QCOMPARE(list.presentCount(), TableList::MaxTables);

        // After 7000 ms, only T2 onward are heard again, so the refresh marks T0 and T1 gone.
        clock.advance(7000);
        for (int i = 2; i < TableList::MaxTables; ++i)
            list.heard(QStringLiteral("T%1").arg(i), QStringLiteral("a"));
        list.refresh(); // T0 and T1 gone, T0 longest
        list.heard(QStringLiteral("new"), QStringLiteral("c"));
        QCOMPARE(list.rowCount(), TableList::MaxTables);
        // The new table takes T0's row, the first one, while T1 keeps row 1 and stays gone, hence
        // one fewer present table than the maximum.
        QCOMPARE(list.tables().front().name, QStringLiteral("new"));
        QCOMPARE(list.tables()[1].name, QStringLiteral("T1"));
        QCOMPARE(list.presentCount(), TableList::MaxTables - 1);
    }
};

SCORVANE_TEST(TestTableList)
#include "TestTableList.moc"
