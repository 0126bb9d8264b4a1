/*
 * Checks core::InningsTable and the statistics derived from it. A table is filled through load
 * with rows of two optional runs, one per player, where null means not yet played; tableOf wraps
 * that so each case starts from a literal row list. The slots cover change notifications per
 * committed edit, aggregate totals, innings counts and best series, FindLastRuns, ComputeStats
 * texts with a chosen decimal separator, and FormatAverage rounding to three decimals.
 */
#include "common/TestMain.h"
#include "core/InningsTable.h"
#include "core/Stats.h"

#include <QTest>

using core::InningsRow;
using core::InningsTable;
using core::StatTexts;

// These declarations let QTest data columns and QFETCH carry the row vector and StatTexts.
Q_DECLARE_METATYPE(std::vector<core::InningsRow>)
Q_DECLARE_METATYPE(core::StatTexts)

namespace {

// Shorthand so rows read as { 3, null }.
constexpr std::nullopt_t null = std::nullopt;

InningsTable tableOf(std::vector<InningsRow> rows)
{
    InningsTable t;
    t.load(std::move(rows));
    return t;
}

} // namespace

class TestInningsTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneNotificationPerCommit()
    {
        InningsTable t;
        int calls = 0;
        // The callback counts notifications; each committing edit must fire it once.
        t.setAfterChange([&] { ++calls; });

        t.postCurrent({ 3, null }); // creates the row on an empty table, still one commit
        QCOMPARE(calls, 1);
        QCOMPARE(t.rowCount(), 1);
        // Appending makes the new row current.
        t.appendEmptyRow();
        QCOMPARE(calls, 2);
        QCOMPARE(t.currentRow(), 1);
        // Deleting the current row moves the current row back to the previous one.
        t.deleteCurrent();
        QCOMPARE(calls, 3);
        QCOMPARE(t.currentRow(), 0);

        // load and clear leave the count at 3, so they do not notify.
        t.load({ { 1, 2 }, { 3, null } });
        t.clear();
        t.deleteCurrent(); // nothing to delete: no commit
        QCOMPARE(calls, 3);
        // An empty table has no current row, shown as -1.
        QCOMPARE(t.currentRow(), -1);
    }

    void aggregatesAreNullWithoutValues()
    {
        // A table holding only an unplayed row has every aggregate empty, not zero.
        const InningsTable::Aggregates empty = tableOf({ { null, null } }).aggregates();
        QVERIFY(!empty.Total1 && !empty.Reprises1 && !empty.Serie1);
        QVERIFY(!empty.Total2 && !empty.Reprises2 && !empty.Serie2);

        // Player 1 totals 3 + (-4) = -1 over 2 innings with a best series of 3; player 2 totals 5
        // + 2 = 7; the empty last row counts for neither.
        const auto a = tableOf({ { 3, 5 }, { -4, 2 }, { null, null } }).aggregates();
        QCOMPARE(a.Total1, qint64(-1));
        QCOMPARE(a.Reprises1, qint64(2));
        QCOMPARE(a.Serie1, qint64(3));
        QCOMPARE(a.Total2, qint64(7));
    }

    void findLastRuns_data()
    {
        QTest::addColumn<std::vector<InningsRow>>("rows");
        QTest::addColumn<int>("last1");
        QTest::addColumn<int>("last2");
        // -1 in either column means no last run was found.
        QTest::newRow("empty table") << std::vector<InningsRow> {} << -1 << -1;
        QTest::newRow("single row looks at itself")
            << std::vector<InningsRow> { { 4, null } } << 4 << -1;
        // Player 1's run comes from the last row (4); player 2's last value there is open, so the
        // row before gives 2.
        QTest::newRow("row before gives player 2")
            << std::vector<InningsRow> { { 3, 5 }, { 0, 2 }, { 4, null } } << 4 << 2;
        // Only the last two rows are read: both are empty, so the 3 and 5 above them are never
        // found.
        QTest::newRow("only two rows are read")
            << std::vector<InningsRow> { { 3, 5 }, { null, null }, { null, null } } << -1 << -1;
        // The last row's -3 is negative and is not a last run, so player 1 falls back to 6 in the
        // row before, which also gives player 2's 1.
        QTest::newRow("negative last run is none, the one before counts")
            << std::vector<InningsRow> { { 6, 1 }, { -3, null } } << 6 << 1;
    }

    void findLastRuns()
    {
        QFETCH(std::vector<InningsRow>, rows);
        // Both start at 0, so the expected -1 shows that FindLastRuns writes the "none" value
        // itself.
        qint32 last1 = 0, last2 = 0;
        tableOf(rows).FindLastRuns(last1, last2);
        QTEST(int(last1), "last1");
        QTEST(int(last2), "last2");
    }

    void stats_data()
    {
        QTest::addColumn<std::vector<InningsRow>>("rows");
        QTest::addColumn<QChar>("sep");
        QTest::addColumn<StatTexts>("expected");
        // Total1, Moyenne1, Serie1, Total2, Moyenne2, Serie2, Reprises, AutresStats
        const QChar dot = QLatin1Char('.'), comma = QLatin1Char(',');
        // Builds a StatTexts from UTF-8 literals in the field order listed above.
        auto s = [](const char* t1, const char* m1, const char* s1, const char* t2, const char* m2,
                     const char* s2, const char* r, const char* a) {
            return StatTexts { QString::fromUtf8(t1), QString::fromUtf8(m1), QString::fromUtf8(s1),
                QString::fromUtf8(t2), QString::fromUtf8(m2), QString::fromUtf8(s2),
                QString::fromUtf8(r), QString::fromUtf8(a) };
        };
        const std::vector<InningsRow> third { { 3, 5 }, { 0, 2 }, { 4, null } };
        const std::vector<InningsRow> fourth { { 3, 5 }, { 0, 2 }, { 4, 6 }, { null, null } };

        // Before any value: empty totals and series, fixed "0.000" averages, and "--" innings.
        QTest::newRow("one empty row") << std::vector<InningsRow> { { null, null } } << dot
                                       << s("", "0.000", "", "", "0.000", "", "--", "");
        // One inning of 0 for player 1: total "0", an average computed from zero, and series "0
        // (0)", the best followed by the last run in brackets.
        QTest::newRow("0 | null") << std::vector<InningsRow> { { 0, null } } << dot
                                  << s("0", "0.000", "0 (0)", "", "0.000", "", "1", "0.000");
        // Player 1: 3+0+4 = 7 over 3 = 2.333; player 2: 5+2 = 7 over 2 = 3.500, written "(2) 5"
        // with the last run first; the combined average is 14 over 5 values = 2.800.
        QTest::newRow("three innings")
            << third << dot << s("7", "2.333", "4 (4)", "7", "3.500", "(2) 5", "3", "2.800");
        // Player 2 now has 5+2+6 = 13 over 3 = 4.333 and the combined average is 20 over 6 =
        // 3.333; the empty fourth row does not raise the innings count above 3.
        QTest::newRow("fourth inning open")
            << fourth << dot << s("7", "2.333", "4 (4)", "13", "4.333", "(6) 6", "3", "3.333");
        // The fixed text keeps its full stop; a computed zero takes the regional separator.
        QTest::newRow("comma, before first inning")
            << std::vector<InningsRow> { { null, null } } << comma
            << s("", "0.000", "", "", "0.000", "", "--", "");
        // Player 1's computed zero uses the comma, while player 2, with no inning yet, keeps the
        // fixed "0.000".
        QTest::newRow("comma, after an inning of 0")
            << std::vector<InningsRow> { { 0, null } } << comma
            << s("0", "0,000", "0 (0)", "", "0.000", "", "1", "0,000");
        QTest::newRow("last run equal to best")
            << std::vector<InningsRow> { { 9, 9 }, { null, null } } << dot
            << s("9", "9.000", "9 (9)", "9", "9.000", "(9) 9", "1", "9.000");
        // Player 1 totals 5 - 2 = 3 over 2 = 1.500, but the negative run is no last run, so the
        // series shows 5 (5); the combined average is 4 over 3 = 1.333.
        QTest::newRow("negative run: totals yes, last run no")
            << std::vector<InningsRow> { { 5, 1 }, { -2, null } } << dot
            << s("3", "1.500", "5 (5)", "1", "1.000", "(1) 1", "2", "1.333");
    }

    void stats()
    {
        QFETCH(std::vector<InningsRow>, rows);
        QFETCH(QChar, sep);
        QFETCH(StatTexts, expected);
        const StatTexts got = core::ComputeStats(tableOf(rows), true, sep);
        QCOMPARE(got.Total1, expected.Total1);
        QCOMPARE(got.Moyenne1, expected.Moyenne1);
        QCOMPARE(got.Serie1, expected.Serie1);
        QCOMPARE(got.Total2, expected.Total2);
        QCOMPARE(got.Moyenne2, expected.Moyenne2);
        QCOMPARE(got.Serie2, expected.Serie2);
        QCOMPARE(got.Reprises, expected.Reprises);
        QCOMPARE(got.AutresStats, expected.AutresStats);
        // With false as the second argument AutresStats stays empty.
        QCOMPARE(core::ComputeStats(tableOf(rows), false, sep).AutresStats, QString());
    }

    // FormatAverage divides total by innings and rounds to three decimals, halves away from zero.
    void average_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("innings");
        QTest::addColumn<QString>("text");
        // 1/16 = 0.0625 rounds up to 0.063.
        QTest::newRow("1/16") << qint64(1) << qint64(16) << QStringLiteral("0.063");
        QTest::newRow("5/16") << qint64(5) << qint64(16) << QStringLiteral("0.313");
        // 3/80 = 0.0375 rounds up to 0.038.
        QTest::newRow("3/80") << qint64(3) << qint64(80) << QStringLiteral("0.038");
        QTest::newRow("2/3") << qint64(2) << qint64(3) << QStringLiteral("0.667");
        QTest::newRow("7/2") << qint64(7) << qint64(2) << QStringLiteral("3.500");
        // 1.9999 rounds to 2.000, carrying into the units digit.
        QTest::newRow("rounds up into the units")
            << qint64(19999) << qint64(10000) << QStringLiteral("2.000");
        // Past 2^24 single precision would lose the half: 16777217.0005 must round up.
        QTest::newRow("exact beyond 2^24")
            << qint64(33554434001) << qint64(2000) << QStringLiteral("16777217.001");
        // -1/16 = -0.0625 rounds away from zero to -0.063.
        QTest::newRow("negative half away from zero")
            << qint64(-1) << qint64(16) << QStringLiteral("-0.063");
    }

    void average()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, innings);
        QTEST(core::FormatAverage(total, innings, QLatin1Char('.')), "text");
    }
};

SCORVANE_TEST(TestInningsTable)
#include "TestInningsTable.moc"
