/*
 * Checks the complete score sheet: the match summary computed from the rows, the winner decided by
 * optional match rules, where the summary is placed, and that the plain report's cells stay
 * exactly where they were. Helpers build a ReportInput, look up cells by name on a ReportPage, and
 * flatten every template cell into a "name text x,y wxh" string so that two layouts compare as
 * lists. Layout-level tests build ReportLayout with and without a CompleteSheet and read the last
 * page, where the summary sits. Two PDF tests run pdftotext: one matches words with their rounded
 * boxes, the other runs the ScorvanePrn program with a settings file that turns the complete sheet
 * on or off.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/SheetFormat.h"
#include "printserver/ReportLayout.h"
#include "printserver/ScoreReport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using printserver::BuildScoreRows;
using printserver::CompleteSheet;
using printserver::MatchResult;
using printserver::ReportBand;
using printserver::ReportCell;
using printserver::ReportInput;
using printserver::ReportLayout;
using printserver::ReportPage;
using printserver::ScoreReport;
using printserver::ScoreRow;

// Registering these types lets them serve as QTest data columns and be read with QFETCH or QTEST.
Q_DECLARE_METATYPE(MatchResult)
Q_DECLARE_METATYPE(std::optional<core::MatchRulesItem>)

namespace {

// The player names "Léo" and "Joueur 2" come back as the Joueur1 and signature cell texts checked
// in summaryTexts.
ReportInput inputWith(int innings)
{
    ReportInput in { QStringLiteral("Titre"), QStringLiteral("Ligne 1\nLigne 2"),
        QStringLiteral("Léo"), QStringLiteral("Joueur 2"), {} };
    for (int i = 0; i < innings; ++i)
        in.rows.push_back(ScoreRow { i + 1, i % 7, 0, 3, 0 });
    return in;
}

// A fixed date lets the Date cell be compared exactly; point is the decimal separator the averages
// use.
CompleteSheet sheet(QChar point = QLatin1Char('.'))
{
    return CompleteSheet { QStringLiteral("14/12/2024 16:58"), point };
}

// Returns the first cell with that name, scanning bands then cells in order, or nullptr. The
// pointer points into page, so it is valid only while page lives.
const ReportCell* findCell(const ReportPage& page, const QString& name)
{
    for (const ReportBand& b : page.bands)
        for (const ReportCell& c : b.cells)
            if (c.name == name)
                return &c;
    return nullptr;
}

QString cellText(const ReportPage& page, const char* name)
{
    const ReportCell* c = findCell(page, QLatin1String(name));
    return c ? c->lines.join(QLatin1Char('\n')) : QStringLiteral("<none>");
}

// Every band of the described template on every page, with its cells: what must not move.
QList<QPair<int, QString>> templateBoxes(const ReportLayout& layout)
{
    QList<QPair<int, QString>> out;
    for (int p = 0; p < layout.pageCount(); ++p)
        for (const ReportBand& b : layout.page(p).bands) {
            // The summary band and the Date and PageNumber cells exist only on the complete sheet,
            // so they are left out to keep the two layouts comparable.
            if (b.kind == ReportBand::Summary)
                continue;
            for (const ReportCell& c : b.cells) {
                if (c.name == QLatin1String("Date") || c.name == QLatin1String("PageNumber"))
                    continue;
                const QRectF r = c.box;
                // Folding text and geometry into one string means any move, resize or text change
                // of a cell breaks equality.
                out.append({ p,
                    QStringLiteral("%1 %2 %3,%4 %5x%6")
                        .arg(c.name, c.lines.join(QLatin1Char('|')))
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height()) });
            }
        }
    return out;
}

// The words pdftotext finds on every page, with their boxes rounded to a tenth of a point.
QStringList pdfWords(const QString& pdf)
{
    QProcess p;
    // With -bbox and "-", pdftotext writes HTML to standard output, giving each word its box.
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    // A timeout gives an empty list, which fails the caller's size check.
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The pattern matches either a page's opening tag or a whole word element, so page breaks and
    // words come out in document order.
    static const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "([^<]*)</word>"));
    QStringList words;
    int page = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            // Pages are counted from 1, since the first tag seen raises page from 0.
            ++page;
            continue;
        }
        // Coordinates are scaled by 10 and rounded, so 72.34 becomes 723; tiny floating-point
        // differences between the two PDFs then vanish.
        words << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(page)
                     .arg(m.captured(5))
                     .arg(qRound(m.captured(1).toDouble() * 10))
                     .arg(qRound(m.captured(2).toDouble() * 10))
                     .arg(qRound(m.captured(3).toDouble() * 10))
                     .arg(qRound(m.captured(4).toDouble() * 10));
    }
    return words;
}

bool hasLine(const QString& text, const QString& pattern)
{
    // MultilineOption lets ^ and $ match at each line of pdftotext's output.
    return text.contains(QRegularExpression(pattern, QRegularExpression::MultilineOption));
}

ReportInput fixtureInput()
{
    const QList<core::SheetMatch> matches = core::ParseSheetLines(
        core::LoadLinesFromFile(testing::dataPath(QStringLiteral("report_match.txt"))).lines);
    // Only the last match of the fixture is used.
    const core::SheetMatch& m = matches.last();
    // The brackets and ampersand in the title must come through as literal text, as the regex
    // checks in the PDF test assume.
    ReportInput in { QStringLiteral("Club [Carambole] & amis"), QStringLiteral("Finale\n"),
        m.Player1Name, m.Player2Name, BuildScoreRows(m.Runs1, m.Runs2) };
    return in;
}

} // namespace

// The complete sheet: the described report plus the date, the result, page numbers and signature
// lines, none of which moves what the report already holds.
class TestCompleteSheet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void summarizeRows_data()
    {
        QTest::addColumn<QStringList>("runs1");
        QTest::addColumn<QStringList>("runs2");
        QTest::addColumn<MatchResult>("result");

        const auto L = testing::strings;
        // No rows give a default MatchResult.
        QTest::newRow("no innings") << L({}) << L({}) << MatchResult {};
        // The fields are total 1, total 2, innings, best run 1, best run 2: 5+0+12 = 17, 3+7+2 =
        // 12, 3 innings, best runs 12 and 7.
        QTest::newRow("three innings")
            << L({ "5", "0", "12" }) << L({ "3", "7", "2" }) << MatchResult { 17, 12, 3, 12, 7 };
        // An empty or bad run counts nothing; the inning still counts.
        QTest::newRow("no value in the last inning")
            << L({ "4", "x" }) << L({ "6", "" }) << MatchResult { 4, 6, 2, 4, 6 };
        // Only innings both players have count, as in the rows printed.
        QTest::newRow("unfinished inning")
            << L({ "1", "2", "50" }) << L({ "0", "3" }) << MatchResult { 3, 3, 2, 2, 3 };
        // A negative run counts nothing, like an empty one, so player 1 ends with 0 points and
        // best run 0.
        QTest::newRow("a player without a run")
            << L({ "", "-4" }) << L({ "1", "1" }) << MatchResult { 0, 2, 2, 0, 1 };
    }

    void summarizeRows()
    {
        QFETCH(QStringList, runs1);
        QFETCH(QStringList, runs2);
        // QTEST compares the result with the "result" column of the current row.
        QTEST(printserver::SummarizeRows(BuildScoreRows(runs1, runs2)), "result");
    }

    // The summary's texts, worked by hand: averages with three decimals rounded half away from
    // zero, the decimal point given, the winner by total.
    void summaryTexts_data()
    {
        QTest::addColumn<QStringList>("runs1");
        QTest::addColumn<QStringList>("runs2");
        QTest::addColumn<QChar>("point");
        QTest::addColumn<QStringList>("expected"); // totals, innings, averages, best runs, result

        const auto L = testing::strings;
        // The averages are 17/3 = 5.667 and 12/3 = 4.000.
        QTest::newRow("player 1 wins")
            << L({ "5", "0", "12" }) << L({ "3", "7", "2" }) << QChar(QLatin1Char('.'))
            << L({ "17", "12", "3", "3", "5.667", "4.000", "12", "7", "Léo gagne" });
        // Both totals are 2 over 8 innings, so each average is 2/8 = 0,250; the best runs are 1
        // and 2.
        QTest::newRow("a draw, decimal comma")
            << L({ "1", "0", "0", "1", "0", "0", "0", "0" })
            << L({ "0", "2", "0", "0", "0", "0", "0", "0" }) << QChar(QLatin1Char(','))
            << L({ "2", "2", "8", "8", "0,250", "0,250", "1", "2", "Match nul" });
        // 1/16 = 0.0625 and 3/16 = 0.1875: halves of a thousandth, rounded up.
        QStringList one(16, QStringLiteral("0")), three(16, QStringLiteral("0"));
        one[0] = QStringLiteral("1");
        three[5] = QStringLiteral("3");
        QTest::newRow("a half rounds up")
            << one << three << QChar(QLatin1Char(','))
            << L({ "1", "3", "16", "16", "0,063", "0,188", "1", "3", "Joueur 2 gagne" });
        // 2/3 rounds to 0.667 and 1/3 to 0.333.
        QTest::newRow("two thirds")
            << L({ "2", "0", "0" }) << L({ "0", "0", "1" }) << QChar(QLatin1Char('.'))
            << L({ "2", "1", "3", "3", "0.667", "0.333", "2", "1", "Léo gagne" });
        // With no innings the averages print as zero, not as a division by zero.
        QTest::newRow("no innings: a draw at zero")
            << L({}) << L({}) << QChar(QLatin1Char(','))
            << L({ "0", "0", "0", "0", "0,000", "0,000", "0", "0", "Match nul" });
    }

    void summaryTexts()
    {
        QFETCH(QStringList, runs1);
        QFETCH(QStringList, runs2);
        QFETCH(QChar, point);
        QFETCH(QStringList, expected);
        ReportInput in = inputWith(0);
        in.rows = BuildScoreRows(runs1, runs2);
        // The summary lands on the last page, so only that page is read.
        const ReportLayout layout(in, sheet(point));
        const ReportPage last = layout.page(layout.pageCount() - 1);
        const QStringList got { cellText(last, "Total1"), cellText(last, "Total2"),
            cellText(last, "Reprises1"), cellText(last, "Reprises2"), cellText(last, "Moyenne1"),
            cellText(last, "Moyenne2"), cellText(last, "Serie1"), cellText(last, "Serie2"),
            cellText(last, "Resultat") };
        QCOMPARE(got, expected);
        QCOMPARE(cellText(last, "Moyenne"), QStringLiteral("Moyenne générale"));
        QCOMPARE(cellText(last, "Serie"), QStringLiteral("Meilleure série"));
        QCOMPARE(cellText(last, "Joueur1"), QStringLiteral("Léo"));
        QCOMPARE(cellText(last, "SignatureArbitre"), QStringLiteral("Arbitre"));
        QCOMPARE(cellText(last, "Signature1"), QStringLiteral("Léo"));
        QCOMPARE(cellText(last, "Signature2"), QStringLiteral("Joueur 2"));
    }

    // The rules the sheet carries decide who won, as the scoreboard did, and are shown; without
    // them the totals decide.
    void rulesDecideAndShow_data()
    {
        QTest::addColumn<QStringList>("runs1");
        QTest::addColumn<QStringList>("runs2");
        QTest::addColumn<std::optional<core::MatchRulesItem>>("rules");
        QTest::addColumn<QStringList>("expected"); // result, distances, discipline, innings limit

        const auto L = testing::strings;
        // The discipline, the two distances and the innings limit are passed in that order. A
        // limit of 0 shows no limit cell, and an empty discipline shows no discipline cell.
        const auto rules = [](int d1, int d2, int max, const char* discipline) {
            return std::optional(
                core::MatchRulesItem { QString::fromUtf8(discipline), d1, d2, max, true });
        };
        const QString none = QStringLiteral("<none>");
        // Léo's 20+5 = 25 falls short of 30, while Joueur 2's 12+8 = 20 reaches 20, so the lower
        // total wins.
        QTest::newRow("handicap: the lower total reached its distance")
            << L({ "20", "5" }) << L({ "12", "8" }) << rules(30, 20, 0, "Libre")
            << QStringList { QStringLiteral("Joueur 2 gagne"), QStringLiteral("30"),
                   QStringLiteral("20"), QStringLiteral("Libre"), none };
        // Without rules the totals decide: 25 against 20.
        QTest::newRow("the same runs without rules: the higher total")
            << L({ "20", "5" }) << L({ "12", "8" }) << std::optional<core::MatchRulesItem>()
            << QStringList { QStringLiteral("Léo gagne"), none, none, none, none };
        // Neither 25 nor 19 reaches 30, and 2 innings stay under the limit of 50, so the match has
        // no winner.
        QTest::newRow("not ended by its rules: no winner")
            << L({ "20", "5" }) << L({ "12", "7" }) << rules(30, 30, 50, "3 bandes")
            << QStringList { QStringLiteral("Match non terminé"), QStringLiteral("30"),
                   QStringLiteral("30"), QStringLiteral("3 bandes"), QStringLiteral("50") };
        // The limit of 2 innings is used up. Léo has 20 of 40 (half) and Joueur 2 has 11 of 20
        // (0.55), so the larger share wins.
        QTest::newRow("innings limit run out, shares of the distances")
            << L({ "10", "10" }) << L({ "6", "5" }) << rules(40, 20, 2, "")
            << QStringList { QStringLiteral("Joueur 2 gagne"), QStringLiteral("40"),
                   QStringLiteral("20"), none, QStringLiteral("2") };
    }

    void rulesDecideAndShow()
    {
        QFETCH(QStringList, runs1);
        QFETCH(QStringList, runs2);
        QFETCH(std::optional<core::MatchRulesItem>, rules);
        QFETCH(QStringList, expected);
        ReportInput in = inputWith(0);
        in.rows = BuildScoreRows(runs1, runs2);
        CompleteSheet complete = sheet();
        complete.rules = rules;
        const ReportLayout layout(in, complete);
        const ReportPage last = layout.page(layout.pageCount() - 1);
        const QStringList got { cellText(last, "Resultat"), cellText(last, "Distance1"),
            cellText(last, "Distance2"), cellText(last, "DisciplineValeur"),
            cellText(last, "LimiteReprisesValeur") };
        QCOMPARE(got, expected);
        // However many lines the result takes, the signatures stay under it.
        const ReportCell* result = findCell(last, QStringLiteral("Resultat"));
        const ReportCell* signature = findCell(last, QStringLiteral("SignatureArbitre"));
        QVERIFY(result && signature);
        // The result may take several lines, and the referee's signature must start below it.
        QVERIFY(signature->box.top() >= result->box.bottom());
    }

    // The summary goes under the last row when it has room there, else on a page of its own; the
    // rows, names and titles stay exactly where the described report puts them.
    void summaryPlaceAndTemplateUnmoved_data()
    {
        QTest::addColumn<int>("innings");
        QTest::addColumn<int>("pages"); // of the plain report, then the complete one
        QTest::addColumn<int>("completePages");

        // 48 rows fill a column of the first page, 52 one of the later pages.
        QTest::newRow("no innings") << 0 << 1 << 1;
        QTest::newRow("10 innings") << 10 << 1 << 1;
        QTest::newRow("35 innings: the last that leave room") << 35 << 1 << 1;
        QTest::newRow("36 innings: no room left") << 36 << 1 << 2;
        QTest::newRow("the first page full") << 96 << 1 << 2;
        QTest::newRow("a last page with one row") << 97 << 2 << 2;
        QTest::newRow("a last page full") << 200 << 2 << 3;
        QTest::newRow("a last page with one row, later") << 201 << 3 << 3;
    }

    void summaryPlaceAndTemplateUnmoved()
    {
        QFETCH(int, innings);
        QFETCH(int, pages);
        QFETCH(int, completePages);
        const ReportLayout plain(inputWith(innings));
        const ReportLayout complete(inputWith(innings), sheet());
        QCOMPARE(plain.pageCount(), pages);
        QCOMPARE(complete.pageCount(), completePages);

        // What the plain report prints is printed in the same place; a page of its own for the
        // summary holds the names again.
        const auto plainBoxes = templateBoxes(plain);
        // A complete sheet can have more pages than the plain one only because of a summary page;
        // those extra pages are dropped before comparing.
        auto completeBoxes = templateBoxes(complete);
        if (completePages > pages)
            completeBoxes.erase(std::remove_if(completeBoxes.begin(), completeBoxes.end(),
                                    [pages](const auto& b) { return b.first >= pages; }),
                completeBoxes.end());
        QCOMPARE(completeBoxes, plainBoxes);

        for (int p = 0; p < completePages; ++p) {
            const ReportPage page = complete.page(p);
            // Every page shows "page n / total" counted over the complete sheet's pages.
            QCOMPARE(cellText(page, "PageNumber"),
                QStringLiteral("page %1 / %2").arg(p + 1).arg(completePages));
            // The page number sits at the same height as the Memo8 cell.
            QCOMPARE(findCell(page, QStringLiteral("Memo8"))->box.top(),
                findCell(page, QStringLiteral("PageNumber"))->box.top());
            const ReportBand* summary = nullptr;
            qreal lowest = 0;
            for (const ReportBand& b : page.bands) {
                if (b.kind == ReportBand::Summary)
                    summary = &b;
                else
                    lowest = std::max(lowest, b.box.bottom());
            }
            // Only the last page has a summary band.
            QCOMPARE(summary != nullptr, p == completePages - 1);
            if (!summary)
                continue;
            // The summary starts at least SummaryGap below the lowest other band, with 1e-9
            // allowed for rounding, and ends within PrintHeight.
            QVERIFY2(summary->box.top() >= lowest + ReportLayout::SummaryGap - 1e-9,
                qPrintable(QStringLiteral("%1 < %2").arg(summary->box.top()).arg(lowest)));
            QVERIFY(summary->box.bottom() <= ReportLayout::PrintHeight);
            for (const ReportCell& c : summary->cells)
                QVERIFY2(!c.clip || c.lines.size() <= 1, qPrintable(c.name)); // nothing cut
        }
        QCOMPARE(cellText(complete.page(0), "Date"), QStringLiteral("14/12/2024 16:58"));
        // The plain report prints neither the date nor page numbers.
        QVERIFY(!findCell(plain.page(0), QStringLiteral("Date")));
        QVERIFY(!findCell(plain.page(0), QStringLiteral("PageNumber")));
    }

    // Through the PDF: the complete sheet holds the described report's words at the same places,
    // plus the date, the result and the signatures.
    void completePdfKeepsThePlainOneAndAddsTheResult()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString plainPdf = m_dir.filePath(QStringLiteral("plain.pdf"));
        const QString completePdf = m_dir.filePath(QStringLiteral("complete.pdf"));
        // Both PDFs are made from the same fixture, one without and one with a CompleteSheet.
        ScoreReport(fixtureInput()).exportPdf(plainPdf);
        ScoreReport(fixtureInput(), CompleteSheet { QStringLiteral("14/12/2024 16:58") })
            .exportPdf(completePdf);

        const QStringList plainWords = pdfWords(plainPdf);
        QStringList completeWords = pdfWords(completePdf);
        // Requiring more than 250 words keeps the comparison from passing on an empty or failed
        // extraction.
        QVERIFY(plainWords.size() > 250);
        // removeOne takes out one copy per match, so a word that appears twice in the plain PDF
        // must appear twice, at the same boxes, in the complete one.
        for (const QString& w : plainWords)
            QVERIFY2(completeWords.removeOne(w), qPrintable(w));

        // 52 innings leave no room on the first page: the result is on a page of its own.
        const QString text = testing::pdfText(completePdf);
        // pdftotext ends each page with a form feed, so two of them mean two pages.
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
        QVERIFY(hasLine(
            text, QStringLiteral("^\\s*Club \\[Carambole\\] & amis\\s+14/12/2024 16:58\\s*$")));
        QVERIFY(
            hasLine(text, QStringLiteral("^\\s*Léo \\[Durand\\]\\s+Joueur 2\\s+page 1 / 2\\s*$")));
        QVERIFY(
            hasLine(text, QStringLiteral("\f\\s*Léo \\[Durand\\]\\s+Joueur 2\\s+page 2 / 2\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Léo \\[Durand\\]\\s+Joueur 2\\s*$")));
        // The totals give 313/52 = 6.019 and 261/52 = 5.019, the averages checked two lines below.
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Total\\s+313\\s+261\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Reprises\\s+52\\s+52\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Moyenne générale\\s+6\\.019\\s+5\\.019\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Meilleure série\\s+12\\s+10\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Léo \\[Durand\\] gagne\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Arbitre\\s+Léo \\[Durand\\]\\s+Joueur 2\\s*$")));

        // The plain report has none of it.
        const QString plainText = testing::pdfText(plainPdf);
        for (const char* word : { "16:58", "page", "gagne", "Arbitre", "Moyenne" })
            QVERIFY2(!plainText.contains(QString::fromUtf8(word)), word);
    }

    // The batch form reads [REPORT] Complete from the settings file, as the window does.
    void batchFormHonoursTheSetting_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("complete");
        QTest::newRow("absent") << QByteArray() << false;
        QTest::newRow("Complete=0") << QByteArray("[REPORT]\r\nComplete=0\r\n") << false;
        QTest::newRow("Complete=1") << QByteArray("[REPORT]\r\nComplete=1\r\n") << true;
    }

    void batchFormHonoursTheSetting()
    {
        QFETCH(QByteArray, report);
        QFETCH(bool, complete);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString program = QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn");
        if (!QFile::exists(program))
            QSKIP("ScorvanePrn is not built");
        QTemporaryDir dir;
        // The settings file holds the title "Coupe", plus the [REPORT] section when the row
        // supplies one.
        testing::writeBytes(dir.filePath(QStringLiteral("FeuilleMatchPrn.ini")),
            "[TITRES]\r\ntitre1=Coupe\r\n" + report);
        const QString out = dir.filePath(QStringLiteral("out.pdf"));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // SCORVANE_DATA_DIR points the child at this temporary settings file.
        env.insert(QStringLiteral("SCORVANE_DATA_DIR"), dir.path());
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        // LC_ALL would override LANG, so it is removed to let C.UTF-8 take effect.
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(program,
            { QStringLiteral("--pdf"), out,
                testing::dataPath(QStringLiteral("report_match.txt")) });
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QString text = testing::pdfText(out);
        // The title prints either way; the date on its line, the winner, the second page and the
        // signatures appear only when Complete=1.
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Coupe\\s")));
        QCOMPARE(hasLine(text, QStringLiteral("^\\s*Coupe\\s+14/12/2024 16:58\\s*$")), complete);
        QCOMPARE(hasLine(text, QStringLiteral("^\\s*Léo \\[Durand\\] gagne\\s*$")), complete);
        QCOMPARE(text.contains(QStringLiteral("page 2 / 2")), complete);
        QCOMPARE(text.contains(QStringLiteral("Arbitre")), complete);
    }
};

SCORVANE_TEST(TestCompleteSheet)
#include "TestCompleteSheet.moc"
