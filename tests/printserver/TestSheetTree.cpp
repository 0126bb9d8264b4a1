#include "common/TestMain.h"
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

QStringList labels(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QStringList out;
    for (int r = 0; r < model.rowCount(parent); ++r)
        out << model.index(r, 0, parent).data().toString();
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
        QCOMPARE(labels(model, last), (QStringList { QStringLiteral("<b>Claire</b>"), QString() }));
        QVERIFY(!model.hasChildren(model.index(0, 0, last)));

        const QModelIndex run = model.index(2, 0, alice);
        QCOMPARE(model.parent(run), alice);
        QCOMPARE(model.parent(model.index(0, 0, bruno)), bruno);
        QCOMPARE(model.parent(bruno), first);
        QCOMPARE(SheetTreeModel::level(first), int(SheetTreeModel::MatchLevel));
        QCOMPARE(SheetTreeModel::level(bruno), int(SheetTreeModel::PlayerLevel));
        QCOMPARE(SheetTreeModel::level(run), int(SheetTreeModel::RunLevel));
        QVERIFY(model.matchAt(bruno) == nullptr && model.matchAt(run) == nullptr);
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
        QCOMPARE(model.addMatches({ m("3") }, true), model.index(0, 0));
        QCOMPARE(labels(model), QStringList { QStringLiteral("3") });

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
};

SCORVANE_TEST(TestSheetTree)
#include "TestSheetTree.moc"
