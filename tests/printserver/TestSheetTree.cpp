/*
 * Checks the tree model that shows sheets in three levels: a match labelled by its date, its two
 * players, and each player's runs. Matches are added either from parsed lists or from a file
 * index; each add either replaces the tree or appends to it and returns the index of the last
 * match added. For files read through an index, runs are parsed only when a run label or the match
 * itself is asked for, and runsParsed counts those parses. QAbstractItemModelTester watches the
 * model throughout each test and reports through QtTest.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "printserver/SheetTreeModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using core::SheetMatch;
using printserver::SheetTreeModel;

namespace {

SheetMatch match(
    const QString& date, const QString& p1, const QString& p2, QStringList runs1, QStringList runs2)
{
    return SheetMatch { date, p1, p2, std::move(runs1), std::move(runs2) };
}

// The labels in column 0 of the direct children of parent.
QStringList labels(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QStringList out;
    for (int r = 0; r < model.rowCount(parent); ++r)
        out << model.index(r, 0, parent).data().toString();
    return out;
}

// Every label of the tree, depth first, with the number of children of each node.
QStringList allLabels(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QStringList out;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex node = model.index(r, 0, parent);
        // Each entry is "label/childCount", so the comparisons also catch a node with the right
        // label but the wrong number of children.
        out << node.data().toString() + QLatin1Char('/') + QString::number(model.rowCount(node));
        out << allLabels(model, node);
    }
    return out;
}

} // namespace

class TestSheetTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void threeLevelsOfLabels()
    {
        SheetTreeModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The second argument is true, so the tree is cleared first. The returned index is the
        // last match added.
        const QModelIndex last = model.addMatches(
            { match(QStringLiteral("01/02/2024 10:00"), QStringLiteral("Alice"),
                  QStringLiteral("Bruno"), { QStringLiteral("5"), QString(), QStringLiteral("x") },
                  { QStringLiteral("3") }),
                match(QStringLiteral("02/02/2024 11:30"), QStringLiteral("<b>Claire</b>"),
                    QString(), {}, {}) },
            true);

        QCOMPARE(labels(model),
            (QStringList {
                QStringLiteral("01/02/2024 10:00"), QStringLiteral("02/02/2024 11:30") }));
        QCOMPARE(last, model.index(1, 0));
        QCOMPARE(model.matchAt(last)->Player1Name, QStringLiteral("<b>Claire</b>"));

        const QModelIndex first = model.index(0, 0);
        QCOMPARE(labels(model, first),
            (QStringList { QStringLiteral("Alice"), QStringLiteral("Bruno") }));
        const QModelIndex alice = model.index(0, 0, first);
        const QModelIndex bruno = model.index(1, 0, first);
        // Runs stay the text they were: empty and non-numeric ones included.
        QCOMPARE(labels(model, alice),
            (QStringList { QStringLiteral("5"), QString(), QStringLiteral("x") }));
        QCOMPARE(labels(model, bruno), QStringList { QStringLiteral("3") });
        // The player label keeps the markup as plain text. An empty second player still gets a
        // node, which has no runs.
        QCOMPARE(labels(model, last), (QStringList { QStringLiteral("<b>Claire</b>"), QString() }));
        QVERIFY(!model.hasChildren(model.index(0, 0, last)));

        const QModelIndex run = model.index(2, 0, alice);
        QCOMPARE(model.parent(run), alice);
        QCOMPARE(model.parent(model.index(0, 0, bruno)), bruno);
        QCOMPARE(model.parent(bruno), first);
        QCOMPARE(SheetTreeModel::level(first), int(SheetTreeModel::MatchLevel));
        QCOMPARE(SheetTreeModel::level(bruno), int(SheetTreeModel::PlayerLevel));
        QCOMPARE(SheetTreeModel::level(run), int(SheetTreeModel::RunLevel));
        // matchAt gives a match only for a match-level index. For a player or a run it gives null.
        QVERIFY(model.matchAt(bruno) == nullptr && model.matchAt(run) == nullptr);
        // Alice has three runs, so row 3 is out of range. The tree has only column 0.
        QVERIFY(!model.index(3, 0, alice).isValid());
        QVERIFY(!model.index(0, 1, first).isValid());
    }

    void clearReplacesAndAppendKeeps()
    {
        SheetTreeModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto m = [](const char* date) {
            return match(QLatin1String(date), QStringLiteral("A"), QStringLiteral("B"),
                { QStringLiteral("1") }, { QStringLiteral("2") });
        };

        model.addMatches({ m("1"), m("2") }, true);
        // Clearing and adding one match leaves it at row 0, and that is the index returned.
        QCOMPARE(model.addMatches({ m("3") }, true), model.index(0, 0));
        QCOMPARE(labels(model), QStringList { QStringLiteral("3") });

        // Appending keeps the three earlier matches, so the last of the two new ones sits at row
        // 2.
        const QModelIndex appended = model.addMatches({ m("4"), m("5") }, false);
        QCOMPARE(appended, model.index(2, 0));
        QCOMPARE(labels(model),
            (QStringList { QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5") }));
        QCOMPARE(labels(model, model.index(0, 0, appended)), QStringList { QStringLiteral("1") });

        // No match appended: nothing returned, nothing changed.
        QVERIFY(!model.addMatches({}, false).isValid());
        QCOMPARE(model.matchCount(), 3);

        // Clearing with no match leaves an empty tree.
        QVERIFY(!model.addMatches({}, true).isValid());
        QCOMPARE(model.rowCount(), 0);
    }

    void fileTreeIsTheParsedTree_data()
    {
        QTest::addColumn<QString>("fixture");
        // The fixtures are used by name as they stand, one row each.
        for (const char* name : { "prn-three-matches.txt", "prn-innings-before-header.txt",
                 "prn-no-match.txt", "archive-two-forms.txt", "sheet-44.txt", "report_match.txt" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // A file shown through its index gives the tree its parsed lines give, node for node, also
    // after received matches are appended to it.
    void fileTreeIsTheParsedTree()
    {
        QFETCH(QString, fixture);
        const QString path = testing::dataPath(fixture);
        const QList<core::SheetMatch> parsed
            = core::ParseSheetLines(core::LoadLinesFromFile(path).lines);
        const QList<core::SheetMatch> received { match(QStringLiteral("reçu"), QStringLiteral("A"),
            QStringLiteral("B"), { QStringLiteral("1") }, {}) };

        SheetTreeModel fromIndex, fromLines;
        QAbstractItemModelTester tester(
            &fromIndex, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Both trees return the same last row, and every label and child count matches, so reading
        // through the index changes nothing a view can see.
        const QModelIndex last = fromIndex.addIndex(core::SheetIndex::open(path), true);
        QCOMPARE(last.row(), fromLines.addMatches(parsed, true).row());
        QCOMPARE(allLabels(fromIndex), allLabels(fromLines));
        for (int m = 0; m < parsed.size(); ++m)
            QCOMPARE(*fromIndex.matchAt(fromIndex.index(m, 0)), parsed.at(m));

        // Received matches, then the same file a second time, are appended to both trees. They
        // must stay identical after each step.
        fromIndex.addMatches(received, false);
        fromLines.addMatches(received, false);
        QCOMPARE(allLabels(fromIndex), allLabels(fromLines));
        fromIndex.addIndex(core::SheetIndex::open(path), false);
        fromLines.addMatches(parsed, false);
        QCOMPARE(allLabels(fromIndex), allLabels(fromLines));
    }

    // A view asks whether a player has runs before counting them: the answer read ahead for a
    // whole file is each match's own, for each player, in every file shown.
    void hasRunsBeforeCounting()
    {
        SheetTreeModel model;
        const QString path = testing::dataPath(QStringLiteral("prn-three-matches.txt"));
        model.addIndex(core::SheetIndex::open(path), true);
        model.addIndex(core::SheetIndex::open(path), false);
        // Which players of the three fixture matches have runs. The file is added twice, so match
        // m repeats the flags of match m % 3.
        const bool hasRuns[3][2] = { { true, true }, { true, false }, { true, true } };
        QCOMPARE(model.rowCount(), 6);
        for (int m = 0; m < 6; ++m) {
            for (int p = 0; p < 2; ++p) {
                const QModelIndex player = model.index(p, 0, model.index(m, 0));
                QCOMPARE(model.hasChildren(player), hasRuns[m % 3][p]);
            }
        }
        // hasChildren was answered for all twelve players without parsing any runs.
        QCOMPARE(model.runsParsed(), 0);
    }

    // Dates, names and the number of runs come from the index without parsing a match's runs;
    // only a run's label or the match itself does, and a few parsed matches are kept.
    void runsAreParsedWhenAskedFor()
    {
        SheetTreeModel model;
        model.addIndex(
            core::SheetIndex::open(testing::dataPath(QStringLiteral("prn-three-matches.txt"))),
            true);
        QCOMPARE(labels(model),
            (QStringList { QStringLiteral("01/02/2024 10:00"), QStringLiteral("02/02/2024 11:30"),
                QStringLiteral("03/02/2024 14:15") }));
        // Runs per player in each of the three matches. Match 1's second player has none, so
        // hasChildren is false there.
        const int runCounts[3][2] = { { 3, 3 }, { 1, 0 }, { 3, 2 } };
        for (int m = 0; m < 3; ++m) {
            const QModelIndex matchNode = model.index(m, 0);
            QCOMPARE(model.rowCount(matchNode), 2);
            for (int p = 0; p < 2; ++p) {
                const QModelIndex player = model.index(p, 0, matchNode);
                QVERIFY(!player.data().toString().isEmpty());
                QCOMPARE(model.rowCount(player), runCounts[m][p]);
                QCOMPARE(model.hasChildren(player), runCounts[m][p] > 0);
            }
        }
        // Dates, names, run counts and hasChildren have all been read, and still no runs were
        // parsed.
        QCOMPARE(model.runsParsed(), 0);

        const QModelIndex eva = model.index(0, 0, model.index(2, 0));
        // Reading the run labels of match 2's first player parses that match once.
        QCOMPARE(labels(model, eva),
            (QStringList { QStringLiteral("4"), QString(), QStringLiteral("9") }));
        QCOMPARE(model.runsParsed(), 1);
        QCOMPARE(model.matchAt(model.index(2, 0))->Runs2,
            (QStringList { QStringLiteral("0"), QStringLiteral("6") }));
        // Asking for match 2 again uses the parsed copy that was kept, so the count stays at 1.
        // Match 0 is a new parse and brings it to 2.
        QCOMPARE(model.runsParsed(), 1);
        QCOMPARE(model.matchAt(model.index(0, 0))->Runs1.size(), 3);
        QCOMPARE(model.runsParsed(), 2);
    }
};

SCORVANE_TEST(TestSheetTree)
#include "TestSheetTree.moc"
