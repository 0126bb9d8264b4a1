/*
 * Checks the match-rules item that travels on a sheet's header line, and the verdict drawn from
 * it. Data-driven slots pair each input with its expected result. itemText formats and parses the
 * same item in both directions, and notRules feeds items the parser must refuse.
 * travelsOnTheHeaderLine renders a whole sheet and reads it back through the sheet parser, and
 * decide runs DecideMatch over totals and innings. The rules helper and the static none keep the
 * rows short.
 */
#include "common/TestMain.h"
#include "core/MatchRulesItem.h"
#include "core/SheetFormat.h"

#include <QTest>

using core::MatchOutcome;
using core::MatchRulesItem;

// Both types are used as QTest data columns and read with QFETCH, which needs them declared as
// metatypes.
Q_DECLARE_METATYPE(std::optional<core::MatchRulesItem>)
Q_DECLARE_METATYPE(core::MatchOutcome)

namespace {

// The arguments come as distances, limit, flag, then discipline, but the braced item takes the
// discipline first. The discipline defaults to empty so most rows can leave it out.
MatchRulesItem rules(int d1, int d2, int max, bool equalising, const char* discipline = "")
{
    return { QString::fromUtf8(discipline), d1, d2, max, equalising };
}

} // namespace

// The match rules that travel on the sheet's header line, and who won under them.
class TestMatchRulesItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemText_data()
    {
        QTest::addColumn<MatchRulesItem>("rules");
        QTest::addColumn<QString>("text");
        // The discipline is the last field, so a slash inside it still round-trips. Nine digits is
        // the largest distance shown to round-trip; the ten-digit row in notRules is refused.
        QTest::newRow("handicap with a limit")
            << rules(30, 20, 50, true, "Libre") << QStringLiteral("regles=30/20/50/1/Libre");
        QTest::newRow("innings limit only, no equalising")
            << rules(0, 0, 25, false) << QStringLiteral("regles=0/0/25/0/");
        QTest::newRow("discipline with a slash and accents") << rules(100, 100, 0, true,
            "Cadre 47/2 — réduit") << QString::fromUtf8("regles=100/100/0/1/Cadre 47/2 — réduit");
        QTest::newRow("largest distance")
            << rules(999999999, 1, 0, true) << QStringLiteral("regles=999999999/1/0/1/");
    }

    void itemText()
    {
        QFETCH(MatchRulesItem, rules);
        QFETCH(QString, text);
        // Format and parse are checked against the same row, so every accepted item must read back
        // equal to the one that produced it.
        QCOMPARE(core::FormatMatchRulesItem(rules), text);
        QCOMPARE(core::ParseMatchRulesItem(text), std::optional(rules));
    }

    void separatorsInTheDisciplineBecomeBlanks()
    {
        // Tab, CR and LF each become one blank, so the trailing CR LF leaves two blanks at the end
        // instead of breaking the header line.
        const QString text = core::FormatMatchRulesItem(rules(3, 3, 0, true, "Trois\tbandes\r\n"));
        QCOMPARE(text, QStringLiteral("regles=3/3/0/1/Trois bandes  "));
    }

    void notRules_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("a date") << QStringLiteral("14/12/2024 16:58");
        QTest::newRow("a name") << QStringLiteral("Dupré");
        QTest::newRow("empty") << QString();
        // Each row here breaks one rule of the strict form: the exact lowercase prefix, five slash
        // fields with a trailing slash even when the discipline is empty, plain unsigned digits,
        // and a flag of 0 or 1.
        QTest::newRow("other case") << QStringLiteral("Regles=1/2/3/1/");
        QTest::newRow("a field missing") << QStringLiteral("regles=1/2/3/1");
        QTest::newRow("not a number") << QStringLiteral("regles=1/x/3/1/");
        QTest::newRow("a sign") << QStringLiteral("regles=+1/2/3/1/");
        QTest::newRow("negative") << QStringLiteral("regles=-1/2/3/1/");
        QTest::newRow("empty number") << QStringLiteral("regles=/2/3/1/");
        QTest::newRow("too many digits") << QStringLiteral("regles=1234567890/2/3/1/");
        QTest::newRow("equalising neither 0 nor 1") << QStringLiteral("regles=1/2/3/2/");
        QTest::newRow("blank before a number") << QStringLiteral("regles= 1/2/3/1/");
    }

    void notRules()
    {
        QFETCH(QString, item);
        QCOMPARE(core::ParseMatchRulesItem(item), std::nullopt);
    }

    // Rendered with rules, read back by the sheet reader; without rules the lines are the ones a
    // sheet always had, which every older reader takes.
    void travelsOnTheHeaderLine_data()
    {
        QTest::addColumn<std::optional<MatchRulesItem>>("rules");
        QTest::addColumn<QString>("header");
        const std::optional<MatchRulesItem> none;
        QTest::newRow("no rules") << none << QStringLiteral("Léo\tAnne\t14/12/2024 16:58\r");
        // All-zero rules with no discipline render no item at all, so this header matches the
        // no-rules row and reads back as no rules.
        QTest::newRow("rules all zero") << std::optional(rules(0, 0, 0, true))
                                        << QStringLiteral("Léo\tAnne\t14/12/2024 16:58\r");
        QTest::newRow("handicap") << std::optional(rules(
            30, 20, 0, true)) << QStringLiteral("Léo\tAnne\t14/12/2024 16:58\tregles=30/20/0/1/\r");
        QTest::newRow("a discipline alone")
            << std::optional(rules(0, 0, 0, false, "Bande"))
            << QStringLiteral("Léo\tAnne\t14/12/2024 16:58\tregles=0/0/0/0/Bande\r");
    }

    void travelsOnTheHeaderLine()
    {
        QFETCH(std::optional<MatchRulesItem>, rules);
        QFETCH(QString, header);
        core::InningsTable table;
        // Player 1 plays 25 then 3, while player 2 plays 20 and has no second inning.
        table.load({ { 25, 20 }, { 3, std::nullopt } });
        core::SheetLines lines;
        core::SheetToLines(lines, QStringLiteral("Léo"), QStringLiteral("Anne"),
            QStringLiteral("14/12/2024 16:58"), table, rules);
        QCOMPARE(lines.lines.value(0), header);
        // Rules are expected back only when the header really carries an item, which the equals
        // sign shows. The all-zero row rendered none, so it expects none().
        const std::optional<MatchRulesItem> read = rules && header.contains(u'=') ? rules : none();
        const QList<core::SheetMatch> matches = core::ParseSheetLines(lines.lines);
        QCOMPARE(matches.size(), 1);
        QCOMPARE(matches[0].MatchDate, QStringLiteral("14/12/2024 16:58"));
        QCOMPARE(matches[0].Rules, read);
        QCOMPARE(matches[0].Runs1, QStringList({ QStringLiteral("25"), QStringLiteral("3") }));
    }

    void decide_data()
    {
        QTest::addColumn<std::optional<MatchRulesItem>>("rules");
        QTest::addColumn<QList<qint64>>("totalsAndInnings"); // total1, innings1, total2, innings2
        QTest::addColumn<MatchOutcome>("outcome");
        const std::optional<MatchRulesItem> none;
        const auto r = [](int d1, int d2, int max, bool eq) {
            return std::optional(rules(d1, d2, max, eq));
        };
        QTest::newRow("no rules: the higher total")
            << none << QList<qint64> { 25, 10, 20, 10 } << MatchOutcome::Player1;
        QTest::newRow("no rules: equal totals draw")
            << none << QList<qint64> { 7, 3, 7, 3 } << MatchOutcome::Draw;
        // Totals 25 and 20 against distances 30 and 20: only player 2 reached his distance, so he
        // wins although his total is lower.
        QTest::newRow("handicap: player 2 reached his distance")
            << r(30, 20, 0, true) << QList<qint64> { 25, 10, 20, 10 } << MatchOutcome::Player2;
        // Player 1 reached 30 in 10 innings, and with equalising on, player 2 at 9 innings still
        // gets his tenth, so there is no verdict yet. The next row plays that inning and misses;
        // the row after turns equalising off.
        QTest::newRow("player 1 reached, player 2 still owes the equalising inning")
            << r(30, 30, 0, true) << QList<qint64> { 30, 10, 20, 9 } << MatchOutcome::Undecided;
        QTest::newRow("player 1 reached, equalising inning played and missed")
            << r(30, 30, 0, true) << QList<qint64> { 30, 10, 25, 10 } << MatchOutcome::Player1;
        QTest::newRow("player 1 reached, no equalising inning")
            << r(30, 30, 0, false) << QList<qint64> { 30, 10, 20, 9 } << MatchOutcome::Player1;
        QTest::newRow("both reached: a draw")
            << r(30, 20, 0, true) << QList<qint64> { 31, 10, 20, 10 } << MatchOutcome::Draw;
        QTest::newRow("nobody reached, no limit: not over")
            << r(30, 30, 0, true) << QList<qint64> { 29, 10, 28, 10 } << MatchOutcome::Undecided;
        QTest::newRow("limit run out: the totals")
            << r(0, 0, 10, true) << QList<qint64> { 9, 10, 12, 10 } << MatchOutcome::Player2;
        // Both players have used the limit of 10 innings. Player 1 has 30 of 40, a share of 0.75,
        // and player 2 has 16 of 20, which is 0.8, so player 2 wins. With 15 of 20 the shares are
        // equal, giving a draw.
        QTest::newRow("limit run out with a handicap: the shares of the distances")
            << r(40, 20, 10, true) << QList<qint64> { 30, 10, 16, 10 } << MatchOutcome::Player2;
        QTest::newRow("limit run out, equal shares: a draw")
            << r(40, 20, 10, true) << QList<qint64> { 30, 10, 15, 10 } << MatchOutcome::Draw;
        QTest::newRow("limit not yet run out")
            << r(0, 0, 10, true) << QList<qint64> { 9, 10, 12, 9 } << MatchOutcome::Undecided;
    }

    void decide()
    {
        QFETCH(std::optional<MatchRulesItem>, rules);
        QFETCH(QList<qint64>, totalsAndInnings);
        QFETCH(MatchOutcome, outcome);
        const QList<qint64>& t = totalsAndInnings;
        QCOMPARE(core::DecideMatch(rules, t[0], t[1], t[2], t[3]), outcome);
    }

private:
    // travelsOnTheHeaderLine calls this because its scope has no local none, unlike the _data
    // slots.
    static std::optional<MatchRulesItem> none() { return std::nullopt; }
};

SCORVANE_TEST(TestMatchRulesItem)
#include "TestMatchRulesItem.moc"
