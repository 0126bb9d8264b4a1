/*
 * Checks the season table and the CSV export built from parsed sheet matches. ComputeSeason is
 * checked through line, which renders one player's counts as fixed text so whole seasons compare
 * as string lists. MatchesToCsv is checked byte for byte in its per-match and per-inning forms.
 * The rules on a SheetMatch feed both the season's wins and the CSV winner column, and
 * UniqueMatchFilter decides which repeated matches count only once. The helpers build matches from
 * UTF-8 literals with a default date.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/CsvExport.h"
#include "core/SeasonStats.h"

#include <QTest>

using core::PlayerSeason;
using core::SheetMatch;

namespace {

QString str(const char* utf8) { return QString::fromUtf8(utf8); }

// The fields are braced in order: date, player 1, player 2, then each player's runs. The date
// defaults, so rows name one only when two matches must differ.
SheetMatch match(const char* p1, const char* p2, std::initializer_list<const char*> runs1,
    std::initializer_list<const char*> runs2, const char* date = "01/02/2026 20:00")
{
    return { str(date), str(p1), str(p2), testing::strings(runs1), testing::strings(runs2) };
}

// name, matches, won/drawn/lost, points/innings, average, best run, best match average (fraction)
QString line(const PlayerSeason& p)
{
    // Averages are rendered with a dot so the expected texts never depend on a locale separator. A
    // player with no best run shows a dash.
    return QStringLiteral("%1 %2 %3/%4/%5 %6/%7 %8 %9 %10 (%11/%12)")
        .arg(p.name)
        .arg(p.matches)
        .arg(p.won)
        .arg(p.drawn)
        .arg(p.lost)
        .arg(p.points)
        .arg(p.innings)
        .arg(p.average(u'.'))
        .arg(p.bestRun ? QString::number(*p.bestRun) : QStringLiteral("-"))
        .arg(p.bestMatchAverage(u'.'))
        .arg(p.bestMatchPoints)
        .arg(p.bestMatchInnings);
}

} // namespace

Q_DECLARE_METATYPE(QList<core::SheetMatch>)
Q_DECLARE_METATYPE(std::optional<core::MatchRulesItem>)

class TestSeasonStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void season_data()
    {
        QTest::addColumn<QList<SheetMatch>>("matches");
        QTest::addColumn<QStringList>("expected");

        // Anne's 3, 0 and 7 make 10 in 3 innings, an average of 3.333. Bruno's empty third run is
        // no inning, so his 1 and 2 make 3 in 2 innings, 1.500.
        QTest::newRow("one match, won and lost")
            << QList<SheetMatch> { match("Anne", "Bruno", { "3", "0", "7" }, { "1", "2", "" }) }
            << testing::strings({ "Anne 1 1/0/0 10/3 3.333 7 3.333 (10/3)",
                   "Bruno 1 0/0/1 3/2 1.500 2 1.500 (3/2)" });
        QTest::newRow("a draw by total")
            << QList<SheetMatch> { match("Anne", "Bruno", { "5" }, { "5" }) }
            << testing::strings({ "Anne 1 0/1/0 5/1 5.000 5 5.000 (5/1)",
                   "Bruno 1 0/1/0 5/1 5.000 5 5.000 (5/1)" });
        // One player in both seats, his name written three ways: one line, named as first seen.
        QTest::newRow("a player in both seats, accents and case")
            << QList<SheetMatch> { match("Léo Dupré", "Bruno", { "4", "4" }, { "1", "1" }),
                   match("Bruno", "LEO  DUPRE", { "9" }, { "2" }),
                   match("Anne", "leo dupré", { "1" }, { "1" }) }
            << testing::strings({ "Léo Dupré 3 1/1/1 11/4 2.750 4 4.000 (8/2)",
                   "Bruno 2 1/0/1 11/3 3.667 9 9.000 (9/1)",
                   "Anne 1 0/1/0 1/1 1.000 1 1.000 (1/1)" });
        // A sheet started and left counts for nobody; a run that is no whole number of 0 or more is
        // an inning not played, as on the printed report.
        QTest::newRow("no innings, and runs that do not count")
            << QList<SheetMatch> { match("Anne", "Bruno", {}, {}),
                   match("Anne", "Bruno", { "x", "-3", "2", "" }, { "99999999999", "1" }) }
            << testing::strings({ "Anne 1 1/0/0 2/1 2.000 2 2.000 (2/1)",
                   "Bruno 1 0/0/1 1/1 1.000 1 1.000 (1/1)" });
        // The date, names and runs are the same, so the second copy is skipped and each player
        // shows 1 match.
        QTest::newRow("the same match twice is counted once")
            << QList<SheetMatch> { match("Anne", "Bruno", { "2" }, { "1" }),
                   match("Anne", "Bruno", { "2" }, { "1" }) }
            << testing::strings({ "Anne 1 1/0/0 2/1 2.000 2 2.000 (2/1)",
                   "Bruno 1 0/0/1 1/1 1.000 1 1.000 (1/1)" });
        // The best match average compares fractions, not rounded texts: 1/3 is above 333/1000
        // although both read 0.333.
        QStringList thousand { QStringLiteral("333") };
        for (int i = 1; i < 1000; ++i)
            thousand << QStringLiteral("0");
        // In the first match each player plays 1000 innings, scoring 333 and then zeros, which is
        // a draw. Anne then wins 1 to 0 in 3 innings. Her totals become 334 in 1003 (0.333) and
        // Bruno's 333 in 1003 (0.332).
        QTest::newRow("best match average compared exactly")
            << QList<SheetMatch> { { str("d1"), str("Anne"), str("Bruno"), thousand, thousand },
                   match("Anne", "Bruno", { "1", "0", "0" }, { "0", "0", "0" }) }
            << testing::strings({ "Anne 2 1/1/0 334/1003 0.333 333 0.333 (1/3)",
                   "Bruno 2 0/1/1 333/1003 0.332 333 0.333 (333/1000)" });
    }

    void season()
    {
        QFETCH(QList<SheetMatch>, matches);
        QFETCH(QStringList, expected);
        QStringList got;
        for (const PlayerSeason& p : core::ComputeSeason(matches))
            got << line(p);
        QCOMPARE(got, expected);
    }

    void csvPerMatch()
    {
        const QList<SheetMatch> matches { match("Léo \"le Grand\"", "Anne; B", { "3", "", "10" },
                                              { "1", "2" }),
            match("X", "Y", {}, {}, "02/02/2026 21:00") };
        // With a semicolon, averages use a decimal comma, and any field holding the separator or a
        // quote mark is quoted with its quotes doubled. Player 1's empty middle run is no inning,
        // so he has 13 in 2, written 6,500. Without rules the winner is a name and the discipline
        // and distances stay empty. A match with no innings gets zeros and empty averages.
        const QByteArray semicolon = core::MatchesToCsv(matches, core::CsvRows::PerMatch, u';');
        QCOMPARE(semicolon,
            QByteArray("\xEF\xBB\xBF"
                       "Date;Joueur 1;Joueur 2;Points 1;Points 2;Reprises 1;Reprises 2;Moyenne 1;"
                       "Moyenne 2;Meilleure s\xC3\xA9rie 1;Meilleure s\xC3\xA9rie 2;Vainqueur;"
                       "Discipline;Distance 1;Distance 2\r\n"
                       "01/02/2026 20:00;\"L\xC3\xA9o \"\"le Grand\"\"\";\"Anne; B\";13;3;2;2;"
                       "6,500;1,500;10;2;\"L\xC3\xA9o \"\"le Grand\"\"\";;;\r\n"
                       "02/02/2026 21:00;X;Y;0;0;0;0;;;;;;;;\r\n"));
        const QByteArray comma = core::MatchesToCsv(matches, core::CsvRows::PerMatch, u',');
        // With a comma, the decimal mark becomes a dot, and the name holding a semicolon no longer
        // needs quoting.
        QVERIFY(comma.contains("01/02/2026 20:00,\"L\xC3\xA9o \"\"le Grand\"\"\",Anne; B,13,3,2,2,"
                               "6.500,1.500,10,2,\"L\xC3\xA9o \"\"le Grand\"\"\",,,\r\n"));
    }

    // A name that a spreadsheet would run as a formula is shown as text: a quote mark in front.
    void csvNamesAreNeverFormulas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("=") << QStringLiteral("=HYPERLINK(\"http://x\")")
                           << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\"");
        // Only the first character decides. The apostrophe goes inside any quoting, which the =
        // and CR rows still need because of their quote marks and CR.
        QTest::newRow("+") << QStringLiteral("+33 6") << QByteArray("'+33 6");
        QTest::newRow("-") << QStringLiteral("-2+3") << QByteArray("'-2+3");
        QTest::newRow("@") << QStringLiteral("@SUM(A1)") << QByteArray("'@SUM(A1)");
        QTest::newRow("TAB") << QStringLiteral("\t=1") << QByteArray("'\t=1");
        QTest::newRow("CR") << QStringLiteral("\r=1") << QByteArray("\"'\r=1\"");
        QTest::newRow("plain name") << QStringLiteral("Anne-Marie") << QByteArray("Anne-Marie");
    }

    void csvNamesAreNeverFormulas()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, field);
        SheetMatch m = match("A", "B", { "1" }, { "2" });
        m.Player1Name = name;
        // The guarded name must come out the same in both CSV forms.
        for (const auto rows : { core::CsvRows::PerMatch, core::CsvRows::PerInning }) {
            const QByteArray csv = core::MatchesToCsv({ m }, rows, u';');
            QVERIFY2(csv.contains("\n01/02/2026 20:00;" + field + ";B;"), csv.constData());
        }
    }

    // The match rules decide the winner column and fill the discipline and the distances.
    void csvWinnerUnderTheRules_data()
    {
        QTest::addColumn<std::optional<core::MatchRulesItem>>("rules");
        QTest::addColumn<QByteArray>("tail");
        // Player A scores 20 and 5 and B scores 12 and 8, so 25 against 20, each in 2 innings.
        QTest::newRow("no rules: the higher total")
            << std::optional<core::MatchRulesItem>()
            << QByteArray(";25;20;2;2;12,500;10,000;20;12;A;;;\r\n");
        QTest::newRow("handicap: player 2 reached his distance")
            << std::optional(core::MatchRulesItem { QStringLiteral("Libre"), 30, 20, 0, true })
            << QByteArray(";25;20;2;2;12,500;10,000;20;12;B;Libre;30;20\r\n");
        // Under 50 and 50 nobody has reached his distance, so the winner field is empty while the
        // distances are still written.
        QTest::newRow("not over by its rules: no winner")
            << std::optional(core::MatchRulesItem { QString(), 50, 50, 0, true })
            << QByteArray(";25;20;2;2;12,500;10,000;20;12;;;50;50\r\n");
    }

    void csvWinnerUnderTheRules()
    {
        QFETCH(std::optional<core::MatchRulesItem>, rules);
        QFETCH(QByteArray, tail);
        SheetMatch m = match("A", "B", { "20", "5" }, { "12", "8" });
        m.Rules = rules;
        const QByteArray csv = core::MatchesToCsv({ m }, core::CsvRows::PerMatch, u';');
        QVERIFY2(csv.endsWith("01/02/2026 20:00;A;B" + tail), csv.constData());
    }

    // The season counts wins by the rules as well.
    void seasonUnderTheRules()
    {
        // Under 30 and 20, Bruno's 20 wins. The second match stays undecided under 30 and 30, so
        // it adds to matches and points but to no win, draw or loss.
        SheetMatch handicap = match("Anne", "Bruno", { "20", "5" }, { "12", "8" });
        handicap.Rules = core::MatchRulesItem { QString(), 30, 20, 0, true };
        SheetMatch unfinished = match("Anne", "Bruno", { "3" }, { "2" }, "02/02/2026 20:00");
        unfinished.Rules = core::MatchRulesItem { QString(), 30, 30, 0, true };
        QStringList got;
        for (const PlayerSeason& p : core::ComputeSeason({ handicap, unfinished }))
            got << line(p);
        QCOMPARE(got,
            testing::strings({ "Anne 2 0/0/1 28/3 9.333 20 12.500 (25/2)",
                "Bruno 2 1/0/0 22/3 7.333 12 10.000 (20/2)" }));
    }

    // Duplicates are the same date, names, rules and runs; any difference keeps both.
    void uniqueMatches()
    {
        const SheetMatch a = match("A", "B", { "1", "2" }, { "3" });
        SheetMatch ruled = a;
        ruled.Rules = core::MatchRulesItem { QString(), 5, 5, 0, true };
        SheetMatch moved = a; // the same runs split differently between the players
        moved.Runs1 = testing::strings({ "1" });
        moved.Runs2 = testing::strings({ "2", "3" });
        SheetMatch renamed = a;
        renamed.Player1Name = QStringLiteral("AB");
        renamed.Player2Name = QString();
        core::UniqueMatchFilter filter;
        QList<bool> first;
        // The order matters here. The first copies of a and of ruled are new, and their repeats
        // are not. moved splits the same numbers differently and renamed joins to the same
        // letters, yet both count as new.
        for (const SheetMatch& m : { a, a, ruled, moved, renamed, ruled })
            first << filter.firstTime(m, core::RunNumbersOf(m));
        QCOMPARE(first, (QList<bool> { true, false, true, true, true, false }));
    }

    void csvPerInning()
    {
        // The innings the report prints: one that only player 1 has at the end is no row.
        const QList<SheetMatch> matches { match("A", "B\nC", { "3", "", "10" }, { "1", "2" }) };
        QCOMPARE(core::MatchesToCsv(matches, core::CsvRows::PerInning, u';'),
            QByteArray("\xEF\xBB\xBF"
                       "Date;Joueur 1;Joueur 2;Reprise;Points 1;Points 2;Total 1;Total 2\r\n"
                       "01/02/2026 20:00;A;\"B\nC\";1;3;1;3;1\r\n"
                       "01/02/2026 20:00;A;\"B\nC\";2;;2;3;3\r\n"));
        // A match that ended on player 2's inning: the empty inning after it is no row.
        const QList<SheetMatch> ended { match("A", "B", { "3", "7", "" }, { "1", "4" }) };
        QCOMPARE(core::MatchesToCsv(ended, core::CsvRows::PerInning, u';'),
            QByteArray("\xEF\xBB\xBF"
                       "Date;Joueur 1;Joueur 2;Reprise;Points 1;Points 2;Total 1;Total 2\r\n"
                       "01/02/2026 20:00;A;B;1;3;1;3;1\r\n"
                       "01/02/2026 20:00;A;B;2;7;4;10;5\r\n"));
    }

    // A match of many innings goes out in several blocks: every row whole, accented names in
    // UTF-8, the totals running on across the blocks, with either separator.
    void csvPerInningAcrossBlocks_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::newRow("semicolon") << QChar(u';');
        QTest::newRow("comma") << QChar(u',');
    }

    void csvPerInningAcrossBlocks()
    {
        QFETCH(QChar, separator);
        // 4000 innings with runs of up to 999 make the output larger than 128 KiB, as checked
        // below, so it spans more than one block.
        constexpr int innings = 4000;
        SheetMatch m = match("", "", {}, {});
        m.Player1Name = QStringLiteral("Émile Ñúñez");
        m.Player2Name = QStringLiteral("Zoë");
        QString expected = QStringLiteral(
            "Date;Joueur 1;Joueur 2;Reprise;Points 1;Points 2;Total 1;Total 2\r\n");
        expected.replace(u';', separator);
        qint64 total1 = 0, total2 = 0;
        for (int i = 0; i < innings; ++i) {
            const int r1 = i % 17, r2 = i * 7 % 1000;
            m.Runs1 << QString::number(r1);
            // Every fifth run of player 2 is not a number, so its field is empty and it adds
            // nothing to his running total.
            m.Runs2 << (i % 5 == 3 ? QStringLiteral("x") : QString::number(r2));
            total1 += r1;
            total2 += i % 5 == 3 ? 0 : r2;
            expected
                += QStringList { m.MatchDate, m.Player1Name, m.Player2Name, QString::number(i + 1),
                       QString::number(r1), i % 5 == 3 ? QString() : QString::number(r2),
                       QString::number(total1), QString::number(total2) }
                       .join(separator)
                + QStringLiteral("\r\n");
        }
        const QByteArray csv = core::MatchesToCsv({ m }, core::CsvRows::PerInning, separator);
        QVERIFY(csv.size() > 128 * 1024); // more than one block
        // The whole output, mark included, must equal the rows built one by one. A row or a
        // multi-byte character cut at a block boundary would make them differ.
        QCOMPARE(csv, "\xEF\xBB\xBF" + expected.toUtf8());
    }
};

SCORVANE_TEST(TestSeasonStats)
#include "TestSeasonStats.moc"
