/*
 * Checks the PDF a ScoreReport prints for a match read from a sheet file: the text pdftotext
 * extracts from it, line by line, and where words land on the page. fixtureInput builds the report
 * input from the fixture's last match, with a title and sub-title that hold brackets, and each
 * test starts from it, changing only the rows where it needs more pages. Output goes through
 * exportPdf, or through render on a QPdfWriter or QPrinter, and is read back with pdftotext, so
 * init skips each test when that tool cannot be found. batchForm runs the built ScorvanePrn
 * program in its --pdf form and checks its exit code, its error text and its PDF.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "core/SheetFormat.h"
#include "printserver/ScoreReport.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using printserver::BuildScoreRows;
using printserver::ReportInput;
using printserver::ScoreReport;

namespace {

using testing::pdfText;

// The last match of the fixture: Léo [Durand] against Joueur 2, 52 innings and an unfinished 53rd.
ReportInput fixtureInput()
{
    // The whole file is loaded and parsed into every match it holds; matches.last() needs the file
    // to hold at least one match.
    const QList<core::SheetMatch> matches = core::ParseSheetLines(
        core::LoadLinesFromFile(testing::dataPath(QStringLiteral("report_match.txt"))).lines);
    const core::SheetMatch& m = matches.last();
    // The sub-title's embedded newline splits it over two printed lines, which pdfFromFixture
    // checks separately; the names come from the sheet and the rows from pairing both players'
    // runs by position.
    return ReportInput { QStringLiteral("Club [Carambole] & amis"),
        QStringLiteral("Finale\nSamedi 14 décembre\n"), m.Player1Name, m.Player2Name,
        BuildScoreRows(m.Runs1, m.Runs2) };
}

// Millimetres in one pixel at 96 dpi (25.4 mm per inch / 96 ≈ 0.265 mm); 2 * unit is the two-pixel
// inner gap the position checks add.
constexpr qreal unit = 25.4 / 96;
// 72 points to the inch, so mm(10) = 720 / 25.4 ≈ 28.35 pt.
qreal mm(qreal millimetres) { return millimetres * 72 / 25.4; } // in PDF points

// Where a word is printed on the first page, in points from the page corner.
QRectF wordBox(const QString& pdf, const QString& word)
{
    // pdftotext -bbox lists each word with its box in points; -f 1 -l 1 limit it to the first page
    // and "-" sends the listing to standard output.
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
            QStringLiteral("1"), pdf, QStringLiteral("-") });
    // A run that does not end within 30 s, or a word not found below, gives a null QRectF whose
    // left is 0, so the caller's position check fails and prints that 0.
    if (!p.waitForFinished(30000))
        return {};
    // The word is escaped so brackets and other special characters match literally; only the first
    // occurrence on the page is taken.
    const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                               "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    if (!m.hasMatch())
        return {};
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// MultilineOption makes ^ and $ match at each line break, so a pattern anchored at both ends
// demands a whole line of pdftotext's output with nothing else on it.
bool hasLine(const QString& text, const QString& pattern)
{
    return text.contains(QRegularExpression(pattern, QRegularExpression::MultilineOption));
}

} // namespace

// m_dir is one temporary folder shared by the test functions of this class; tests write their PDFs
// into it under fixed names.
class TestReportPdf : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void init()
    {
        // init runs before each test function, so without the tool the tests are skipped rather
        // than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    void pdfFromFixture()
    {
        const ReportInput input = fixtureInput();
        // 52 rows: the unfinished 53rd inning gives no row.
        QCOMPARE(input.rows.size(), 52u);
        const ScoreReport report(input);
        // The 52 rows fit one page: the left column holds rows 1 to 48 and the right one rows 49
        // to 52, as the line checks below show.
        QCOMPARE(report.pageCount(), 1);
        const QString pdf = m_dir.filePath(QStringLiteral("match.pdf"));
        report.exportPdf(pdf);

        const QString text = pdfText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        // pdftotext ends each page with a form feed, so one form feed means a one-page PDF.
        QCOMPARE(text.count(QLatin1Char('\f')), 1);
        // Texts from users and files print as they stand: brackets are not expressions.
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Club \\[Carambole\\] & amis\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Finale\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Samedi 14 décembre\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Léo \\[Durand\\]\\s+Joueur 2\\s*$")));
        // Both columns are started: headings twice on one line.
        QVERIFY(hasLine(text,
            QStringLiteral("^\\s*Reprises\\s+série - total\\s+série - total\\s+Reprises\\s+"
                           "série - total\\s+série - total\\s*$")));
        // Left column rows 1 to 3 (with the right column's 49 to 51 beside them), and the last row.
        QVERIFY(hasLine(text, QStringLiteral("^\\s*1\\s+5\\s+5\\s+3\\s+3\\s+49\\s")));
        // Left row 2: player 1 scores 0, keeping the total at 5, and player 2 scores 7 for 10;
        // right row 50 starts on the same line.
        QVERIFY(hasLine(text, QStringLiteral("^\\s*2\\s+0\\s+5\\s+7\\s+10\\s+50\\s")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*3\\s+12\\s+17\\s+2\\s+12\\s+51\\s")));
        // Row 48 ends its line: the right column holds only rows 49 to 52, so left rows 5 to 48
        // have nothing beside them.
        QVERIFY(hasLine(text, QStringLiteral("^\\s*48\\s+\\d+\\s+\\d+\\s+\\d+\\s+\\d+\\s*$")));
        // The final row closes a right-column line, with totals 313 and 261.
        QVERIFY(hasLine(text, QStringLiteral("\\s52\\s+0\\s+313\\s+7\\s+261\\s*$")));
        // The unfinished 53rd inning is not printed: nothing beside row 5.
        QVERIFY(hasLine(text, QStringLiteral("^\\s*5\\s+9\\s+28\\s+3\\s+24\\s*$")));
    }

    void everyPageIsPaintedInPlace_data()
    {
        // false renders on a QPdfWriter with its own 25 mm margins, true on a full-page QPrinter
        // at screen resolution; both must give the same positions.
        QTest::addColumn<bool>("printer");
        QTest::newRow("PDF writer set up with other margins") << false;
        QTest::newRow("printer at screen resolution, painting from the page corner") << true;
    }

    void everyPageIsPaintedInPlace()
    {
        QFETCH(bool, printer);
        ReportInput input = fixtureInput();
        QStringList runs;
        // 201 runs cycling 0 to 9 for both players: at row 201 each total is 20 × 45 = 900 from
        // rows 1 to 200, plus 0 for the last.
        for (int i = 0; i < 201; ++i)
            runs << QString::number(i % 10);
        input.rows = BuildScoreRows(runs, runs);
        const ScoreReport report(input);
        // With 48 rows per column on page 1 and 52 per column after it, page 1 holds rows 1 to 96,
        // page 2 rows 97 to 200 and page 3 row 201 alone.
        QCOMPARE(report.pageCount(), 3);

        // Any paged device, whatever its resolution and margins: the pages land 10 mm in.
        const QString pdf = m_dir.filePath(QStringLiteral("pages.pdf"));
        if (printer) {
            QPrinter device(QPrinter::ScreenResolution);
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(pdf);
            // setFullPage(true) puts the printer's origin at the paper corner, so the 10 mm margin
            // has to come from the report itself.
            device.setFullPage(true);
            QVERIFY(report.render(device));
        } else {
            QPdfWriter device(pdf);
            // The writer's 25 mm margins must not be added to the report's own 10 mm.
            device.setPageMargins(QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter);
            QVERIFY(report.render(device));
        }
        // SkipEmptyParts drops the empty piece after the last form feed, leaving one string per
        // page.
        const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].contains(QLatin1String("Club [Carambole]")));
        for (const QString& page : pages) {
            QVERIFY(page.contains(QStringLiteral("Léo [Durand]")));
            QVERIFY(page.contains(QLatin1String("Reprises")));
        }
        // The title prints on page 1 only, while the player names and headings repeat on every
        // page.
        QVERIFY(!pages[1].contains(QLatin1String("Club [Carambole]")));
        QVERIFY(
            hasLine(pages[1], QStringLiteral("^\\s*97\\s+\\d+\\s+\\d+\\s+\\d+\\s+\\d+\\s+149\\s")));
        QVERIFY(hasLine(pages[2], QStringLiteral("^\\s*201\\s+0\\s+900\\s+0\\s+900\\s*$")));

        // Where the words start, within a device pixel (0.75 pt at 96 dpi): the title at the 10 mm
        // margin + 2 mm + its inner gap, "Reprises" at 10 + 5 mm + gap.
        const QRectF club = wordBox(pdf, QStringLiteral("Club"));
        // For Club: 12 mm + 2 px ≈ 12.53 mm ≈ 35.5 pt, with less than 1 pt allowed either way.
        QVERIFY2(
            qAbs(club.left() - mm(12 + 2 * unit)) < 1, qPrintable(QString::number(club.left())));
        const QRectF reprises = wordBox(pdf, QStringLiteral("Reprises"));
        QVERIFY2(qAbs(reprises.left() - mm(15 + 2 * unit)) < 1,
            qPrintable(QString::number(reprises.left())));
    }

    void exportFailsWithTheFileMessage()
    {
        const ScoreReport report(fixtureInput());
        // The folder does not exist in the temporary directory, so the file cannot be created.
        const QString path = m_dir.filePath(QStringLiteral("no/such/folder/match.pdf"));
        try {
            report.exportPdf(path);
            QFAIL("no error");
        } catch (const core::FileError& e) {
            // Only the start of the message is checked: the French text, the quoted path and a
            // space.
            QVERIFY2(e.message().startsWith(
                         QStringLiteral("Impossible de créer le fichier \"%1\". ").arg(path)),
                qPrintable(e.message()));
        }
        // A failed export leaves no file behind.
        QVERIFY(!QFile::exists(path));
    }

    // A printer that cannot start is said so: the window shows its error box on false.
    void renderOnADeadDeviceFails()
    {
        const ScoreReport report(fixtureInput());
        QPdfWriter device(m_dir.filePath(QStringLiteral("no/such/folder/match.pdf")));
        // The failed start must come back as false; an exception would fail the test.
        QVERIFY(!report.render(device));
    }

    void batchForm_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");

        // OUT and IN/ are placeholders, because the temporary folder each row uses is made only in
        // batchForm, which substitutes them.
        const QString out = QStringLiteral("OUT");
        QTest::newRow("the last match of a file") << QStringList { QStringLiteral("--pdf"), out,
            testing::dataPath(QStringLiteral("report_match.txt")) }
                                                  << 0 << QString();
        QTest::newRow("a file that cannot be opened")
            << QStringList { QStringLiteral("--pdf"), out, QStringLiteral("IN/missing.txt") } << 1
            << QStringLiteral("Impossible d'ouvrir le fichier \"");
        QTest::newRow("a file without a match")
            << QStringList { QStringLiteral("--pdf"), out, QStringLiteral("IN/empty.txt") } << 1
            << QStringLiteral("Aucune feuille de match dans");
        QTest::newRow("an output that cannot be written")
            << QStringList { QStringLiteral("--pdf"), QStringLiteral("IN/none/x.pdf"),
                   testing::dataPath(QStringLiteral("report_match.txt")) }
            << 1 << QStringLiteral("Impossible de créer le fichier \"");
        // Exit code 2 is a usage error, 1 a file error and 0 success; the successful row expects
        // an empty error text, which any stderr contains.
        QTest::newRow("missing arguments") << QStringList { QStringLiteral("--pdf"), out } << 2
                                           << QStringLiteral("Utilisation : ScorvanePrn --pdf");
    }

    void batchForm()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);

        // SCORVANE_BUILD_DIR is a string-literal macro joined to the path at compile time.
        const QString program = QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn");
        if (!QFile::exists(program))
            QSKIP("ScorvanePrn is not built");
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        // replace returns a reference, so both substitutions chain on the same argument string.
        for (QString& a : arguments)
            a.replace(QStringLiteral("OUT"), out)
                .replace(QStringLiteral("IN/"), dir.path() + QLatin1Char('/'));
        // empty.txt exists but is empty, for the row without a match; missing.txt is never
        // created.
        QFile empty(dir.filePath(QStringLiteral("empty.txt")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // The settings give the title and the sub-title, "__" standing for a line break.
        QFile ini(dir.filePath(QStringLiteral("FeuilleMatchPrn.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // CRLF line ends, brackets in the title and "__" in the sub-title, which the checks below
        // expect as "Poule A" and "Table 3" on separate lines.
        ini.write("[TITRES]\r\ntitre1=Coupe [Hiver]\r\ntitre2=Poule A__Table 3\r\n");
        ini.close();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The expected title comes only from the ini written above, in the folder this variable
        // names.
        env.insert(QStringLiteral("SCORVANE_DATA_DIR"), dir.path());
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the batch form needs no display of its own
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        QVERIFY(p.waitForFinished(60000));
        const QString stderrText = QString::fromLocal8Bit(p.readAllStandardError());
        // Checked before the exit code so that a crash is told apart from a wrong code; stderr is
        // printed on each failure below.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == exitCode, qPrintable(stderrText));
        QVERIFY2(stderrText.contains(error), qPrintable(stderrText));
        if (exitCode != 0) {
            // On failure no output PDF may be left behind.
            QVERIFY(!QFile::exists(out));
            return;
        }
        const QString text = pdfText(out);
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Coupe \\[Hiver\\]\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Poule A\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Table 3\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*Léo \\[Durand\\]\\s+Joueur 2\\s*$")));
        QVERIFY(hasLine(text, QStringLiteral("^\\s*1\\s+5\\s+5\\s+3\\s+3\\s+49\\s")));
    }
};

SCORVANE_TEST(TestReportPdf)
#include "TestReportPdf.moc"
