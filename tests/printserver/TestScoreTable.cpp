/*
 * Checks BuildScoreRows, which pairs the two players' run labels by position into numbered rows
 * with running totals. Each data row gives both lists and the rows expected, each ScoreRow holding
 * the inning number, then player 1's run and total, then player 2's; a run that is no value is
 * null and leaves the total as it was. pairsRunsByPosition compares row by row and prints the row
 * it got when one differs.
 */
#include "common/TestMain.h"
#include "printserver/ScoreTable.h"

#include <QTest>

using printserver::BuildScoreRows;
using printserver::ScoreRow;

// Lets std::vector<ScoreRow> serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<printserver::ScoreRow>)

namespace {

// Short name for an empty run in the expected rows.
constexpr std::nullopt_t null = std::nullopt;

} // namespace

class TestScoreTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pairsRunsByPosition_data()
    {
        QTest::addColumn<QStringList>("runs1");
        QTest::addColumn<QStringList>("runs2");
        QTest::addColumn<std::vector<ScoreRow>>("rows");

        // Builds a QStringList from UTF-8 literals, keeping the data rows compact.
        const auto l = [](std::initializer_list<const char*> items) {
            QStringList list;
            for (const char* s : items)
                list << QString::fromUtf8(s);
            return list;
        };

        QTest::newRow("running totals, a run of 0 is a value")
            << l({ "5", "0", "12" }) << l({ "3", "7", "2" })
            << std::vector<ScoreRow> { { 1, 5, 5, 3, 3 }, { 2, 0, 5, 7, 10 },
                   { 3, 12, 17, 2, 12 } };
        QTest::newRow("empty last run of player 2 keeps the total")
            << l({ "4", "6" }) << l({ "1", "" })
            << std::vector<ScoreRow> { { 1, 4, 4, 1, 1 }, { 2, 6, 10, null, 1 } };
        // Player 1's third run has no reply from player 2, so that inning gives no row.
        QTest::newRow("three runs against two: the unfinished inning is dropped")
            << l({ "1", "2", "3" }) << l({ "4", "5" })
            << std::vector<ScoreRow> { { 1, 1, 1, 4, 4 }, { 2, 2, 3, 5, 9 } };
        // The empty inning a sheet ends with after player 2's run prints no row.
        QTest::newRow("an empty last inning of player 1 alone is dropped")
            << l({ "1", "2", "" }) << l({ "4", "5" })
            << std::vector<ScoreRow> { { 1, 1, 1, 4, 4 }, { 2, 2, 3, 5, 9 } };
        // A run with nothing to pair gives no row at all.
        QTest::newRow("no common run") << l({ "3" }) << QStringList() << std::vector<ScoreRow> {};
        QTest::newRow("no innings") << QStringList() << QStringList() << std::vector<ScoreRow> {};
        // 99999999999 overflows and is no value, while "-0" counts as 0; the last total 7 +
        // 2147483647 = 2147483654 exceeds a 32-bit int, so totals hold 64-bit values.
        QTest::newRow("labels that are not non-negative integers are no value")
            << l({ "-3", "abc", "2.5", "99999999999", "[x]", "8" })
            << l({ " ", "1e2", "0x10", "-0", "7", "2147483647" })
            << std::vector<ScoreRow> { { 1, null, 0, null, 0 }, { 2, null, 0, null, 0 },
                   { 3, null, 0, null, 0 }, { 4, null, 0, 0, 0 }, { 5, null, 0, 7, 7 },
                   { 6, 8, 8, 2147483647, 2147483654LL } };
    }

    void pairsRunsByPosition()
    {
        QFETCH(QStringList, runs1);
        QFETCH(QStringList, runs2);
        QFETCH(std::vector<ScoreRow>, rows);

        const std::vector<ScoreRow> got = BuildScoreRows(runs1, runs2);
        // Sizes are compared first, so the indexing below stays within got.
        QCOMPARE(got.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ScoreRow& g = got[i];
            const ScoreRow& e = rows[i];
            QVERIFY2(g == e,
                qPrintable(QStringLiteral("row %1: got (%2, %3, %4, %5, %6)")
                               .arg(i)
                               .arg(g.reprise)
                               .arg(g.pts1 ? QString::number(*g.pts1) : QStringLiteral("null"))
                               .arg(g.total1)
                               .arg(g.pts2 ? QString::number(*g.pts2) : QStringLiteral("null"))
                               .arg(g.total2)));
        }
    }
};

SCORVANE_TEST(TestScoreTable)
#include "TestScoreTable.moc"
