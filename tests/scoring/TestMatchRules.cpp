/*
 * Checks MatchRules::evaluate over small innings tables under combinations of per-player distance,
 * innings limit and equalising inning. It also checks MatchRules::endText for the text shown once
 * a match ends. Each case compares the result, the points each player still has to make and the
 * innings left, with -1 in the data standing for an absent value.
 */
#include "InningsText.h"
#include "common/TestMain.h"
#include "scoring/model/MatchRules.h"

#include <QTest>

using core::InningsRow;
using scoring::MatchRules;
using scoring::MatchSettings;
using scoring::MatchState;
using testing::parseRows;

// Registering Result lets it serve as a QTest data column.
Q_DECLARE_METATYPE(MatchState::Result)

namespace {

// Turns a -1 from the data into an empty optional and any other value into that value.
std::optional<qint64> opt(int v) { return v < 0 ? std::nullopt : std::optional<qint64>(v); }

} // namespace

class TestMatchRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void evaluate_data()
    {
        QTest::addColumn<int>("distance1");
        QTest::addColumn<int>("distance2");
        QTest::addColumn<int>("maxReprises");
        QTest::addColumn<bool>("egalisation");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<MatchState::Result>("result");
        QTest::addColumn<int>("toMake1"); // -1: no distance, nothing shown
        QTest::addColumn<int>("toMake2");
        QTest::addColumn<int>("inningsLeft"); // -1: no limit

        using R = MatchState::Result;
        // Without settings nothing ever ends, however many points or innings.
        QTest::newRow("no rules") << 0 << 0 << 0 << true << "300/200 5/-" << R::EnCours << -1 << -1
                                  << -1;
        // 20+29 is 49 and 10+39 is 49, so each player has 1 point left out of 50.
        QTest::newRow("under the distance")
            << 50 << 50 << 0 << true << "20/10 29/39" << R::EnCours << 1 << 1 << -1;
        // Player 1 reaches it: the equalising inning is owed to player 2.
        QTest::newRow("p1 reaches, equalising owed")
            << 50 << 50 << 0 << true << "20/10 30/-" << R::EnCours << 0 << 40 << -1;
        // Player 1 has 50 and player 2 has 15 after his equalising inning, so player 1 wins with
        // player 2 35 short.
        QTest::newRow("p1 reaches, p2 misses equaliser")
            << 50 << 50 << 0 << true << "20/10 30/5" << R::Gagne1 << 0 << 35 << -1;
        // Both players reach 50 over the same innings, which gives a draw with nothing left to
        // make.
        QTest::newRow("both reach: draw")
            << 50 << 50 << 0 << true << "20/10 30/40" << R::Nul << 0 << 0 << -1;
        // Without equalising, player 1's 50 ends the match at once, while player 2 still lacks 40.
        QTest::newRow("p1 reaches, no equalising")
            << 50 << 50 << 0 << false << "20/10 30/-" << R::Gagne1 << 0 << 40 << -1;
        // A run past the distance is kept; what is left never goes below 0.
        QTest::newRow("p1 passes the distance")
            << 50 << 50 << 0 << false << "20/10 45/-" << R::Gagne1 << 0 << 40 << -1;
        // Player 2 reaches 50 while player 1 is at 30, so player 2 wins and player 1 stays 20
        // short.
        QTest::newRow("p2 reaches")
            << 50 << 50 << 0 << true << "20/30 10/20" << R::Gagne2 << 20 << 0 << -1;
        // Handicap: each against his own distance.
        QTest::newRow("handicap, p2 reaches his")
            << 60 << 30 << 0 << true << "40/20 10/10" << R::Gagne2 << 10 << 0 << -1;
        // Player 1's 40 passes player 2's 30 but not his own 60. He still lacks 20, and player 2
        // lacks 10.
        QTest::newRow("handicap, p1 past p2's distance only")
            << 60 << 30 << 0 << false << "40/20" << R::EnCours << 20 << 10 << -1;
        // Distance for one player only.
        QTest::newRow("only p2 has a distance")
            << 0 << 10 << 0 << true << "100/9" << R::EnCours << -1 << 1 << -1;
        // Innings limit: the match ends when player 2 has played the last inning.
        QTest::newRow("limit, last inning not finished")
            << 0 << 0 << 3 << true << "1/2 3/4 5/-" << R::EnCours << -1 << -1 << 1;
        // At the limit, player 1 has 9 and player 2 has 12, so player 2 wins.
        QTest::newRow("limit reached, p2 ahead")
            << 0 << 0 << 3 << true << "1/2 3/4 5/6" << R::Gagne2 << -1 << -1 << 0;
        // At the limit, player 1 has 12 and player 2 has 6, so player 1 wins.
        QTest::newRow("limit reached, p1 ahead")
            << 0 << 0 << 2 << true << "9/2 3/4" << R::Gagne1 << -1 << -1 << 0;
        // At the limit, both players have 5, which gives a draw.
        QTest::newRow("limit reached, equal")
            << 0 << 0 << 2 << true << "2/3 3/2" << R::Nul << -1 << -1 << 0;
        // Handicap at the limit: the larger share of one's own distance wins.
        QTest::newRow("limit with handicap")
            << 100 << 40 << 2 << true << "30/10 20/11" << R::Gagne2 << 50 << 19 << 0;
        // Player 1's 25 reaches the distance in the first inning and, without equalising, wins.
        // All 5 innings stay left, because player 2 has not played one.
        QTest::newRow("distance before the limit")
            << 20 << 20 << 5 << false << "25/-" << R::Gagne1 << 0 << 20 << 5;
        // Undo after the end: the same table less the last run is open again.
        QTest::newRow("undo of the ending run")
            << 50 << 50 << 0 << false << "20/10 -/-" << R::EnCours << 30 << 40 << -1;
        // The same table as "p1 reaches, equalising owed", so the match is open again.
        QTest::newRow("undo of the equaliser")
            << 50 << 50 << 0 << true << "20/10 30/-" << R::EnCours << 0 << 40 << -1;
    }

    void evaluate()
    {
        QFETCH(int, distance1);
        QFETCH(int, distance2);
        QFETCH(int, maxReprises);
        QFETCH(bool, egalisation);
        QFETCH(QString, rows);
        QFETCH(MatchState::Result, result);
        QFETCH(int, toMake1);
        QFETCH(int, toMake2);
        QFETCH(int, inningsLeft);

        MatchSettings m;
        m.Distance1 = distance1;
        m.Distance2 = distance2;
        m.MaxReprises = maxReprises;
        m.Egalisation = egalisation;
        // In the handicap case at the limit, player 1 has 50 of 100 (0.5) and player 2 has 21 of
        // 40 (0.525), so player 2 wins with 50 and 19 points left.
        const MatchState s = MatchRules::evaluate(m, parseRows(rows));
        QCOMPARE(s.result, result);
        // over() must hold for every result except EnCours.
        QCOMPARE(s.over(), result != MatchState::EnCours);
        QCOMPARE(s.toMake1, opt(toMake1));
        QCOMPARE(s.toMake2, opt(toMake2));
        QCOMPARE(s.inningsLeft, inningsLeft < 0 ? std::nullopt : std::optional<int>(inningsLeft));
    }

    void endText_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("expected");
        // Each average is points over innings shown with three decimals: 50 in 2 gives 25.000.
        QTest::newRow("p1 wins") << "20/10 30/5"
                                 << "Ann gagne\n\nAnn : 50 points en 2 reprises, moyenne 25.000"
                                    "\nB%2 : 15 points en 2 reprises, moyenne 7.500";
        QTest::newRow("draw") << "20/10 30/40"
                              << "Match nul\n\nAnn : 50 points en 2 reprises, moyenne 25.000"
                                 "\nB%2 : 50 points en 2 reprises, moyenne 25.000";
        // 1 over 3 gives 0.333 and 50 over 3 gives 16.667, each rounded to three decimals.
        QTest::newRow("p2 wins, averages in thirds")
            << "1/10 0/15 0/25"
            << "B%2 gagne\n\nAnn : 1 points en 3 reprises, moyenne 0.333"
               "\nB%2 : 50 points en 3 reprises, moyenne 16.667";
        // A single inning reads "reprise", without the plural.
        QTest::newRow("one inning each")
            << "50/10"
            << "Ann gagne\n\nAnn : 50 points en 1 reprise, moyenne 50.000"
               "\nB%2 : 10 points en 1 reprise, moyenne 10.000";
        // 20 and 10 are under the distance of 50, so the match is still open and the text is
        // empty.
        QTest::newRow("still open") << "20/10" << QString();
    }

    void endText()
    {
        QFETCH(QString, rows);
        QFETCH(QString, expected);
        MatchSettings m;
        // Both distances are 50 and the other settings keep their defaults.
        m.Distance1 = m.Distance2 = 50;
        // A name holding a place marker is shown as typed.
        QCOMPARE(MatchRules::endText(MatchRules::evaluate(m, parseRows(rows)),
                     QStringLiteral("Ann"), QStringLiteral("B%2")),
            expected);
    }
};

SCORVANE_TEST(TestMatchRules)
#include "TestMatchRules.moc"
