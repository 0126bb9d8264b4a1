/*
 * Checks that the innings grid model shows a core::InningsTable's rows, turns cell edits into
 * table changes, and follows changes made to the table. Each test builds a Fixture whose table
 * hook syncs the model after every hooked change, and a QAbstractItemModelTester checks every
 * model signal for consistency. Edits go through setData, which either refuses text that is not a
 * whole 32-bit number, with editRefused, or posts it to the table, whose hook can throw to stand
 * for a failed save reported by editFailed. Table-side changes reach the model only through sync,
 * so a current-row move is reported at the next sync.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "scoring/model/InningsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using core::InningsRow;
using scoring::InningsModel;
using Rows = std::vector<InningsRow>;

namespace {

// Short name for an empty cell in the rows written below, as in { 1, null }.
constexpr std::nullopt_t null = std::nullopt;

// A table whose hook keeps the model in step, as the window's hook does.
struct Fixture
{
    explicit Fixture(Rows rows)
    {
        // The rows are loaded and synced before the hook is set, so the first load neither counts
        // in hookCalls nor can fail a save; hookCalls then counts only the changes a test makes.
        table.load(std::move(rows));
        model.sync();
        table.setAfterChange([this] {
            ++hookCalls;
            // sync runs before the throw, so a failed save still leaves the model showing the new
            // value, which failedSaveStillShowsTheValue relies on.
            model.sync();
            if (failSave)
                throw core::FileError(QStringLiteral("Impossible d'écrire dans x"));
        });
    }

    // Reads column c top to bottom as strings, the Reprise column through InningNumberRole and the
    // others through DisplayRole; rows { 3, 5 }, { 0, null }, { null, -7 } give "1", "2", "3" for
    // column 0 and "3", "0", "" for column 1.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r) {
            const int role
                = c == InningsModel::ColReprise ? InningsModel::InningNumberRole : Qt::DisplayRole;
            out << model.data(model.index(r, c), role).toString();
        }
        return out;
    }

    // Declaration order matters: the model is built on the already constructed table, and the
    // tester on the already constructed model.
    core::InningsTable table;
    InningsModel model { table };
    QAbstractItemModelTester tester { &model,
        QAbstractItemModelTester::FailureReportingMode::QtTest };
    int hookCalls = 0;
    bool failSave = false;
};

} // namespace

class TestInningsModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheRows()
    {
        Fixture f({ { 3, 5 }, { 0, null }, { null, -7 } });
        QCOMPARE(f.model.columnCount(), 3);
        QCOMPARE(f.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Reprise"));
        QCOMPARE(f.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Pts1"));
        QCOMPARE(f.model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Pts2"));
        QCOMPARE(f.column(0), testing::strings({ "1", "2", "3" }));
        QCOMPARE(f.column(1), testing::strings({ "3", "0", "" }));
        QCOMPARE(f.column(2), testing::strings({ "5", "", "-7" }));
        // Only the two points columns accept edits; the Reprise number cannot be edited.
        QVERIFY(!(f.model.flags(f.model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(f.model.flags(f.model.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(f.model.flags(f.model.index(0, 2)) & Qt::ItemIsEditable);
    }

    void editPostsThroughTheTable_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<Rows>("expected");
        // What the table must still hold after any refused edit.
        const Rows before { { 3, 5 }, { 4, 2 }, { 1, null } };
        QTest::newRow("Pts1 to 7") << 1 << QVariant(QStringLiteral("7")) << true
                                   << Rows { { 3, 5 }, { 7, 2 }, { 1, null } };
        QTest::newRow("Pts2, blanks around") << 2 << QVariant(QStringLiteral(" -12 ")) << true
                                             << Rows { { 3, 5 }, { 4, -12 }, { 1, null } };
        QTest::newRow("emptied cell becomes null")
            << 2 << QVariant(QString()) << true << Rows { { 3, 5 }, { 4, null }, { 1, null } };
        QTest::newRow("an int, not text")
            << 1 << QVariant(9) << true << Rows { { 3, 5 }, { 9, 2 }, { 1, null } };
        QTest::newRow("largest 32-bit") << 1 << QVariant(QStringLiteral("2147483647")) << true
                                        << Rows { { 3, 5 }, { 2147483647, 2 }, { 1, null } };
        // 2147483647 is the largest value accepted; one more overflows and is refused like
        // letters, decimals and hexadecimal.
        QTest::newRow("beyond 32 bits")
            << 1 << QVariant(QStringLiteral("2147483648")) << false << before;
        QTest::newRow("letters") << 1 << QVariant(QStringLiteral("5a")) << false << before;
        QTest::newRow("decimal") << 2 << QVariant(QStringLiteral("1.5")) << false << before;
        QTest::newRow("hexadecimal") << 2 << QVariant(QStringLiteral("0x10")) << false << before;
        QTest::newRow("Reprise is not editable")
            << 0 << QVariant(QStringLiteral("8")) << false << before;
    }

    void editPostsThroughTheTable()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        QFETCH(Rows, expected);
        Fixture f({ { 3, 5 }, { 4, 2 }, { 1, null } });
        // The cursor starts on the last row, so an accepted edit on row 1 visibly moves the
        // current row there.
        f.table.last();
        f.model.sync();
        QSignalSpy changed(&f.model, &InningsModel::dataChanged);
        QSignalSpy refused(&f.model, &InningsModel::editRefused);

        QCOMPARE(f.model.setData(f.model.index(1, column), value), accepted);
        QCOMPARE(f.table.rows(), expected);
        // A refused edit never reaches the table, so the hook runs once for an accepted edit and
        // not at all otherwise.
        QCOMPARE(f.hookCalls, accepted ? 1 : 0);
        if (accepted) {
            QVERIFY(!changed.isEmpty());
            QCOMPARE(f.table.currentRow(), 1); // the edited row became the current one
        } else if (column != 0) {
            QCOMPARE(refused.size(), 1);
            QCOMPARE(refused.first().first().toString(),
                QStringLiteral("'%1' n'est pas une valeur entière correcte")
                    .arg(value.toString().trimmed()));
        }
    }

    void failedSaveStillShowsTheValue()
    {
        Fixture f({ { 3, 5 } });
        f.failSave = true;
        QSignalSpy failed(&f.model, &InningsModel::editFailed);
        // setData still returns true when the save throws; the FileError's message goes out
        // through editFailed.
        QVERIFY(f.model.setData(f.model.index(0, 1), QStringLiteral("8")));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("Impossible d'écrire dans x"));
        QCOMPARE(f.column(1), testing::strings({ "8" }));
    }

    void followsTableChanges()
    {
        Fixture f({ { 3, 5 }, { 4, 2 }, { 1, 6 } });
        QSignalSpy inserted(&f.model, &InningsModel::rowsInserted);
        QSignalSpy removed(&f.model, &InningsModel::rowsRemoved);
        QSignalSpy reset(&f.model, &InningsModel::modelReset);
        QSignalSpy moved(&f.model, &InningsModel::currentRowMoved);

        // The hook syncs, so appending to 3 rows inserts one row and moves the current row to
        // index 3.
        f.table.appendEmptyRow();
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(moved.last().first().toInt(), 3);

        // Deleting row 2 of 4 removes exactly that row and renumbers the rows below.
        f.table.setCurrentRow(1);
        f.table.deleteCurrent();
        QCOMPARE(removed.size(), 1);
        // The removed signal's second argument is the first removed row, 1; the rows were { 3, 5
        // }, { 4, 2 }, { 1, 6 } and an empty one, so Pts1 now reads 3, 1 and an empty cell.
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QCOMPARE(f.column(0), testing::strings({ "1", "2", "3" }));
        QCOMPARE(f.column(1), testing::strings({ "3", "1", "" }));

        // Two equal neighbours: either one gone leaves the same rows.
        f.table.load({ { 1, 1 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } });
        f.model.sync();
        // A load followed by a sync is reported as one model reset.
        QCOMPARE(reset.size(), 1);
        f.table.setCurrentRow(1);
        f.table.deleteCurrent();
        // From 1, 1, 2, 3, 4 in Pts1, deleting index 1 must leave 1, 2, 3, 4 whichever of the two
        // equal rows the model takes as gone.
        QCOMPARE(f.column(1), testing::strings({ "1", "2", "3", "4" }));

        // A new match: emptied without the hook, then seeded.
        f.table.clear();
        // This hooked change syncs the model, which catches up on the clear and the new row
        // together and ends with one empty row.
        f.table.appendEmptyRow();
        QCOMPARE(f.model.rowCount(), 1);
        QCOMPARE(f.column(1), testing::strings({ "" }));

        // A cursor move alone is reported at the next sync.
        f.table.load({ { 1, 2 }, { 3, 4 } });
        f.model.sync();
        f.table.last();
        moved.clear();
        f.model.sync();
        // Only a sync after the cursor really moved emits currentRowMoved, here to row 1; a second
        // sync with no move emits nothing.
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().first().toInt(), 1);
        f.model.sync();
        QCOMPARE(moved.size(), 1);

        f.model.setCurrentRow(0);
        QCOMPARE(f.table.currentRow(), 0);
        f.model.sync();
        QCOMPARE(moved.size(), 1); // the grid's own move is not echoed back

        f.table.clear();
        f.model.sync();
        QCOMPARE(f.model.rowCount(), 0);
        // An emptied table reports the current row as -1.
        QCOMPARE(moved.last().first().toInt(), -1);
    }
};

SCORVANE_TEST(TestInningsModel)
#include "TestInningsModel.moc"
