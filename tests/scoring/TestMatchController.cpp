/*
 * Drives a MatchController over its own InningsTable with scripted operations, then checks the
 * rows, the turn, both players' times and how many saves were made. Board wires the two together.
 * The table's after-change hook counts only changes made outside a controller batch. The
 * controller's hook counts one save per action and can be made to throw a FileError. The
 * table-driven play test covers validation, undo, the end set by the rules, the turn read from the
 * table and a new match. Further tests cover rollback after a failed save, announced writes, when
 * players may swap and whether a match is in progress.
 */
#include "InningsText.h"
#include "common/TestMain.h"
#include "core/Error.h"
#include "scoring/model/MatchController.h"

#include <QSignalSpy>
#include <QTest>

using core::InningsRow;
using scoring::MatchController;
using scoring::MatchSettings;
using testing::parseRows;

namespace {

// Renders each row as "Pts1/Pts2", with the rows joined by spaces. This is the shape of the data
// strings, so failedSaveRollsBack can compare a table with the very text it was loaded from.
QString formatRows(const std::vector<InningsRow>& rows)
{
    QStringList words;
    // An absent score prints "-", so a miss stays distinct from an unplayed cell: {0, none} gives
    // "0/-", while {none, none} gives "-/-".
    const auto cell = [](const std::optional<qint32>& v) {
        return v ? QString::number(*v) : QStringLiteral("-");
    };
    for (const InningsRow& r : rows)
        words << cell(r.Pts1) + QLatin1Char('/') + cell(r.Pts2);
    return words.join(QLatin1Char(' '));
}

// The controller over its own table, as the window holds it: the table's hook stands for the
// window's after-change hook, which must stay quiet while a change is being made.
struct Board
{
    // A distance of 0 leaves both players without a distance. The hooks are set only after load
    // and last, so nothing those calls trigger is counted.
    Board(const QString& rows, bool joueur1, int distance = 0)
    {
        rules.Distance1 = distance;
        rules.Distance2 = distance;
        table.load(parseRows(rows));
        table.last();
        // tableSaves grows only for a change made while the controller is not batching. play
        // asserts it stays 0, so every table change the controller makes must happen inside its
        // batch.
        table.setAfterChange([this] {
            if (!ctl.batching())
                ++tableSaves;
        });
        // The save is counted before the throw, so a failed save still counts as one attempt.
        // Throwing here is how the rollback tests stand in for a disk that cannot be written.
        ctl.setAfterChange([this] {
            ++saves;
            if (failSave)
                throw core::FileError(QStringLiteral("Impossible d'écrire dans FeuilleMatch.bin"));
        });
        // Setting the turn is not a save: cases such as "refused after the end" expect 0 saves
        // after construction.
        ctl.setJoueur1(joueur1);
    }

    // "v5": validate a run of 5 points lasting a second; "u": undo; "d": the turn from the
    // table; "n": a new match. Returns the last validation's outcome.
    QString play(const QString& ops)
    {
        // Stays "-" when the operations hold no validation, as the undo-only and turn cases
        // expect.
        QString outcome = QStringLiteral("-");
        // Extra spaces are skipped, and an unknown operation is silently ignored.
        for (const QString& op : ops.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (op.startsWith(QLatin1Char('v'))) {
                // The points are the text after 'v' ("v12" gives 12, a bare "v" gives 0). The
                // duration is a fixed 1000 ms, which is why each recorded run adds exactly 1000 to
                // its player's time.
                const scoring::TEnrSerie run { op.mid(1).toInt(), 1000 };
                // Only the last validation's outcome survives the loop.
                switch (ctl.validate(run)) {
                case MatchController::Validation::Refused:
                    outcome = QStringLiteral("refused");
                    break;
                case MatchController::Validation::Recorded:
                    outcome = QStringLiteral("recorded");
                    break;
                case MatchController::Validation::Ended:
                    outcome = QStringLiteral("ended");
                    break;
                }
            } else if (op == QStringLiteral("u")) {
                ctl.undo();
            } else if (op == QStringLiteral("d")) {
                ctl.deriveTurn();
            } else if (op == QStringLiteral("n")) {
                ctl.newMatch();
            }
        }
        return outcome;
    }

    MatchSettings rules;
    core::InningsTable table;
    // Members are built in declaration order, so rules and table exist before the controller
    // receives references to them; declaring ctl above them would hand it unbuilt objects.
    MatchController ctl { table, rules };
    int saves = 0;
    int tableSaves = 0;
    // Set only after construction, so the setup itself never throws.
    bool failSave = false;
};

} // namespace

class TestMatchController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void play_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("joueur1");
        QTest::addColumn<int>("distance"); // both players; 0: no rules
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QString>("outcome"); // of the last validation
        QTest::addColumn<QString>("rowsAfter");
        QTest::addColumn<bool>("joueur1After");
        QTest::addColumn<qint64>("chrono1");
        QTest::addColumn<qint64>("chrono2");
        QTest::addColumn<int>("saves");

        // Validation: the run goes to the player at the table, who hands over the turn.
        QTest::newRow("player 1's run") << "-/-" << true << 0 << "v5"
                                        << "recorded"
                                        << "5/-" << false << qint64(1000) << qint64(0) << 1;
        // Player 2's run fills the row and appends an empty row for the next inning, giving the
        // turn back to player 1.
        QTest::newRow("player 2's run opens the next inning")
            << "5/-" << false << 0 << "v3"
            << "recorded"
            << "5/3 -/-" << true << qint64(0) << qint64(1000) << 1;
        // A miss is stored as 0, not left empty, and still hands over the turn and counts its
        // time.
        QTest::newRow("a miss is a run of 0")
            << "5/-" << false << 0 << "v0"
            << "recorded"
            << "5/0 -/-" << true << qint64(0) << qint64(1000) << 1;
        // With no rows at all, the validation creates the first row itself.
        QTest::newRow("empty table gets its row")
            << "" << true << 0 << "v4"
            << "recorded"
            << "4/-" << false << qint64(1000) << qint64(0) << 1;
        // Runs alternate players: v1 and v3 go to player 1, v2 and v4 to player 2, so each
        // player's time reaches 2000. Four actions make four saves.
        QTest::newRow("a whole match")
            << "-/-" << true << 0 << "v1 v2 v3 v4"
            << "recorded"
            << "1/2 3/4 -/-" << true << qint64(2000) << qint64(2000) << 4;
        // After grid edits the player's cell may already hold a run: never overwritten.
        QTest::newRow("player 1's cell taken: new inning")
            << "5/3" << true << 0 << "v2"
            << "recorded"
            << "5/3 2/-" << false << qint64(1000) << qint64(0) << 1;
        // Player 2's cell is taken, so his run goes on a new row with player 1's cell empty, then
        // the usual empty row follows.
        QTest::newRow("player 2's cell taken: new inning")
            << "5/3" << false << 0 << "v7"
            << "recorded"
            << "5/3 -/7 -/-" << true << qint64(0) << qint64(1000) << 1;

        // Undo: the turn goes back to the player whose run is erased; times stay counted.
        QTest::newRow("undo player 1's run") << "5/-" << false << 0 << "u"
                                             << "-"
                                             << "-/-" << true << qint64(0) << qint64(0) << 1;
        // Clears player 2's 3 and drops the trailing empty row, so player 2 is back at the table.
        QTest::newRow("undo player 2's run") << "5/3 -/-" << true << 0 << "u"
                                             << "-"
                                             << "5/-" << false << qint64(0) << qint64(0) << 1;
        // "5/3 -/-" becomes "5/-" and then "-/-", with one save per undo.
        QTest::newRow("two undos erase the inning") << "5/3 -/-" << true << 0 << "u u"
                                                    << "-"
                                                    << "-/-" << true << qint64(0) << qint64(0) << 2;
        // Nothing to erase: the row stays, yet the action still saves once.
        QTest::newRow("undo on the empty first row")
            << "-/-" << true << 0 << "u"
            << "-"
            << "-/-" << true << qint64(0) << qint64(0) << 1;
        // The table stays empty, and the undo still saves once.
        QTest::newRow("undo on an empty table") << "" << true << 0 << "u"
                                                << "-"
                                                << "" << true << qint64(0) << qint64(0) << 1;
        // Player 1 is already at the table, but the last run on the sheet is his own 5, so that is
        // what gets erased.
        QTest::newRow("undo, player 1 at the table of a one-row sheet")
            << "5/-" << true << 0 << "u"
            << "-"
            << "-/-" << true << qint64(0) << qint64(0) << 1;
        // The trailing empty row is dropped and the turn goes to player 2, whose cell is empty;
        // player 1's 5 stays.
        QTest::newRow("undo over an inning without player 2's run")
            << "5/- -/-" << true << 0 << "u"
            << "-"
            << "5/-" << false << qint64(0) << qint64(0) << 1;
        // The run is erased, but its 1000 ms stays on player 1's clock. Two actions make two
        // saves.
        QTest::newRow("undo keeps the time") << "-/-" << true << 0 << "v5 u"
                                             << "recorded"
                                             << "-/-" << true << qint64(1000) << qint64(0) << 2;

        // The rules: the end refuses, undo reopens.
        QTest::newRow("the run that ends the match")
            << "10/-" << false << 10 << "v4"
            << "ended"
            << "10/4 -/-" << true << qint64(0) << qint64(1000) << 1;
        // A refused validation writes nothing: no row, no time and no save.
        QTest::newRow("refused after the end") << "10/4 -/-" << true << 10 << "v5"
                                               << "refused"
                                               << "10/4 -/-" << true << qint64(0) << qint64(0) << 0;
        // The undo clears player 2's 4 and reopens the match, then v6 ends it again at 10/6.
        // Player 2's time starts at 0, so it ends at 1000.
        QTest::newRow("undo reopens the match")
            << "10/4 -/-" << true << 10 << "u v6"
            << "ended"
            << "10/6 -/-" << true << qint64(0) << qint64(1000) << 2;
        // With Egalisation left at its default, reaching 10 on player 1's run only records it,
        // because player 2 is still owed his inning.
        QTest::newRow("equalising inning still owed")
            << "-/-" << true << 10 << "v10"
            << "recorded"
            << "10/-" << false << qint64(1000) << qint64(0) << 1;

        // The turn from the table, and a new match.
        QTest::newRow("turn: player 1 has played")
            << "5/3 2/-" << true << 0 << "d"
            << "-"
            << "5/3 2/-" << false << qint64(0) << qint64(0) << 0;
        // The empty last row means player 2 has finished the inning, so player 1 gets the turn.
        // Reading the turn makes no save.
        QTest::newRow("turn: new inning") << "5/3 -/-" << false << 0 << "d"
                                          << "-"
                                          << "5/3 -/-" << true << qint64(0) << qint64(0) << 0;
        // The new match clears the rows, gives player 1 the turn and zeroes both times. It is
        // saved like any action, so v1 plus n makes two saves.
        QTest::newRow("new match") << "5/3 2/-" << false << 10 << "v1 n"
                                   << "recorded"
                                   << "-/-" << true << qint64(0) << qint64(0) << 2;
    }

    void play()
    {
        QFETCH(QString, rows);
        QFETCH(bool, joueur1);
        QFETCH(int, distance);
        QFETCH(QString, ops);
        Board b(rows, joueur1, distance);
        QTEST(b.play(ops), "outcome");
        QTEST(formatRows(b.table.rows()), "rowsAfter");
        QTEST(b.ctl.Joueur1(), "joueur1After");
        QTEST(b.ctl.Chrono1(), "chrono1");
        QTEST(b.ctl.Chrono2(), "chrono2");
        // One save per action, never one per row touched.
        QTEST(b.saves, "saves");
        // The table's own hook must stay silent through every scripted action.
        QCOMPARE(b.tableSaves, 0);
    }

    // A save that fails puts the table, the turn and the times back, and says so.
    void failedSaveRollsBack_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("joueur1");
        QTest::addColumn<QString>("op");
        QTest::newRow("validation by player 1") << "5/3 -/-" << true << "v9";
        QTest::newRow("validation by player 2") << "5/-" << false << "v9";
        QTest::newRow("undo of player 2's run") << "5/3 -/-" << true << "u";
        QTest::newRow("undo of player 1's run") << "5/3 2/-" << false << "u";
    }

    void failedSaveRollsBack()
    {
        QFETCH(QString, rows);
        QFETCH(bool, joueur1);
        QFETCH(QString, op);
        Board b(rows, joueur1);
        // Times unlike the 1000 ms a run adds, so a rolled-back time is told apart from one that
        // was kept.
        b.ctl.setChrono1(7000);
        b.ctl.setChrono2(8000);
        const int current = b.table.currentRow();
        QSignalSpy rolledBack(&b.ctl, &MatchController::rolledBack);
        b.failSave = true;
        // The controller's hook throws, and the exception must reach the caller after the
        // rollback.
        QVERIFY_THROWS_EXCEPTION(core::FileError, b.play(op));
        QCOMPARE(formatRows(b.table.rows()), rows);
        QCOMPARE(b.table.currentRow(), current);
        QCOMPARE(b.ctl.Joueur1(), joueur1);
        QCOMPARE(b.ctl.Chrono1(), qint64(7000));
        QCOMPARE(b.ctl.Chrono2(), qint64(8000));
        QCOMPARE(rolledBack.count(), 1);
        // The batch must be closed even when the save throws, or the table hook would stay muted
        // for good.
        QVERIFY(!b.ctl.batching());

        // The same action once the disk has room again does what it would have done.
        b.failSave = false;
        // A board built from the same rows is the reference for what the retried action should
        // produce.
        Board fresh(rows, joueur1);
        fresh.play(op);
        b.play(op);
        QCOMPARE(formatRows(b.table.rows()), formatRows(fresh.table.rows()));
        QCOMPARE(b.ctl.Joueur1(), fresh.ctl.Joueur1());
    }

    // A new match has no going back: the old sheet is already in the archive.
    void newMatchStandsWhenSaveFails()
    {
        // After the failed save the sheet is still cleared, player 1 has the turn and the times
        // are zeroed: a new match is not rolled back.
        Board b(QStringLiteral("5/3 2/-"), false);
        b.ctl.setChrono1(7000);
        b.failSave = true;
        QVERIFY_THROWS_EXCEPTION(core::FileError, b.ctl.newMatch());
        QCOMPARE(formatRows(b.table.rows()), QStringLiteral("-/-"));
        QVERIFY(b.ctl.Joueur1());
        QCOMPARE(b.ctl.Chrono1(), qint64(0));
        QVERIFY(!b.ctl.batching());
    }

    // Every write of the turn and the times is announced, so that the board follows.
    void writesAreAnnounced()
    {
        // v3 with player 2 at the table fills "5/3" and hands the turn to player 1. That makes
        // exactly one Joueur1Changed with true and one Chrono2Changed with 1000.
        Board b(QStringLiteral("5/-"), false);
        QSignalSpy turn(&b.ctl, &MatchController::Joueur1Changed);
        QSignalSpy time2(&b.ctl, &MatchController::Chrono2Changed);
        b.play(QStringLiteral("v3"));
        QCOMPARE(turn.count(), 1);
        QCOMPARE(turn.at(0).at(0).toBool(), true);
        QCOMPARE(time2.count(), 1);
        QCOMPARE(time2.at(0).at(0).toLongLong(), qint64(1000));
        b.ctl.setJoueur1(true); // unchanged, still announced: the board is coloured afresh
        QCOMPARE(turn.count(), 2);
    }

    // F3: the players may swap places until the second inning starts.
    void canSwapPlayers_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("canSwap");
        QTest::newRow("empty table") << "" << true;
        QTest::newRow("fresh sheet") << "-/-" << true;
        QTest::newRow("first inning under way") << "5/-" << true;
        QTest::newRow("first inning played") << "5/3" << true;
        // Once a second row exists, swapping is refused even when that row is empty.
        QTest::newRow("second inning begun") << "5/3 -/-" << false;
    }

    void canSwapPlayers()
    {
        QFETCH(QString, rows);
        Board b(rows, true);
        QTEST(b.ctl.canSwapPlayers(), "canSwap");
    }

    void inProgress_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("counter");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<bool>("inProgress");
        // The counter and clock flags passed to inProgress count alongside the rows: any points, a
        // running clock or a recorded run means a match under way.
        QTest::newRow("fresh sheet") << "-/-" << 0 << false << false << false;
        QTest::newRow("empty table") << "" << 0 << false << false << false;
        QTest::newRow("points on the counter") << "-/-" << 0 << true << false << true;
        QTest::newRow("clock running") << "-/-" << 0 << false << true << true;
        QTest::newRow("a miss recorded") << "0/-" << 0 << false << false << true;
        QTest::newRow("player 2's run only (grid edit)") << "-/4" << 0 << false << false << true;
        QTest::newRow("match under way") << "5/3 -/-" << 10 << false << false << true;
        // A finished result makes the match not in progress, whatever the rows hold.
        QTest::newRow("over by the rules") << "10/4 -/-" << 10 << false << false << false;
        // The result still wins over the counter and the clock flags.
        QTest::newRow("over, clock still running") << "10/4 -/-" << 10 << true << true << false;
    }

    void inProgress()
    {
        QFETCH(QString, rows);
        QFETCH(int, distance);
        QFETCH(bool, counter);
        QFETCH(bool, clock);
        Board b(rows, true, distance);
        QTEST(b.ctl.inProgress(counter, clock), "inProgress");
    }
};

SCORVANE_TEST(TestMatchController)
#include "TestMatchController.moc"
