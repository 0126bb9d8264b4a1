/*
 * Checks how printserver::ReportLayout turns a ReportInput (title, sub-title, two names and score
 * rows) into pages of bands placed in millimetres, each band holding named cells. inputWith builds
 * inputs with a chosen number of rows, findBand and cellOf look bands and cells up, and columnsOf
 * walks the pages, reports layout rules a page breaks through qWarning and lists which rows landed
 * in each column. Tests that call QTest::failOnWarning before columnsOf turn any such warning into
 * a failure. The cases cover exact first-page geometry, rows filling two columns and then further
 * pages, splitting and wrapping of text, boxes that grow together, cut text and numbers printed
 * smaller to fit.
 */
#include "common/TestMain.h"
#include "printserver/ReportLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>
#include <cmath>

using printserver::BuildScoreRows;
using printserver::ReportBand;
using printserver::ReportCell;
using printserver::ReportInput;
using printserver::ReportLayout;
using printserver::ReportPage;
using printserver::ScoreRow;

namespace {

// Where the rows of one column landed.
struct ColumnRows
{
    // first is the row number of the column's first data band, set to 0 for an empty column; count
    // is how many data bands the column holds.
    int page, column, first, count;
    // The defaulted equality lets QCOMPARE compare whole vectors of these.
    friend bool operator==(const ColumnRows&, const ColumnRows&) = default;
};

// The rows are numbered from 1 with values that vary with i; the default sub-title has two lines,
// which fits the 13 mm box the first-page test expects.
ReportInput inputWith(int innings, const QString& subTitle = QStringLiteral("Ligne 1\nLigne 2"))
{
    ReportInput in { QStringLiteral("Titre"), subTitle, QStringLiteral("Léo"),
        QStringLiteral("Joueur 2"), {} };
    for (int i = 0; i < innings; ++i)
        in.rows.push_back(ScoreRow { i + 1, i % 7, i, 3, 3 * (i + 1) });
    return in;
}

// Returns the first band of that kind in that column, or nullptr; the title and names bands are
// looked up with the default column 0.
const ReportBand* findBand(const ReportPage& page, ReportBand::Kind kind, int column = 0)
{
    for (const ReportBand& b : page.bands)
        if (b.kind == kind && b.column == column)
            return &b;
    return nullptr;
}

// qFatal aborts the test run when the name is missing, so a cell is always returned.
const ReportCell& cellOf(const ReportBand& band, const char* name)
{
    for (const ReportCell& c : band.cells)
        if (c.name == QLatin1String(name))
            return c;
    qFatal("no cell %s", name);
}

// Checks the invariants every page keeps, and returns where the rows landed.
std::vector<ColumnRows> columnsOf(const std::vector<ReportPage>& pages)
{
    std::vector<ColumnRows> result;
    for (int p = 0; p < int(pages.size()); ++p) {
        const ReportPage& page = pages[std::size_t(p)];
        const ReportBand* title = findBand(page, ReportBand::ReportTitle);
        const ReportBand* header = findBand(page, ReportBand::PageHeader);
        // The title block must be on page 0 and on no later page; the names must start right under
        // it, or at 0 where there is no title.
        if (p == 0 ? !title : title != nullptr)
            qWarning("page %d: the title block belongs to the first page only", p);
        if (!header || header->box.top() != (title ? title->box.bottom() : 0))
            qWarning("page %d: the names are not right under the title block", p);
        // Two columns per page; a column with no header is skipped without an entry, so a last
        // page may list only its left column.
        for (int column = 0; column < 2; ++column) {
            const ReportBand* colHeader = findBand(page, ReportBand::ColumnHeader, column);
            const ReportBand* footer = findBand(page, ReportBand::ColumnFooter, column);
            if (!colHeader) {
                if (footer)
                    qWarning("page %d column %d: a footer without a header", p, column);
                continue;
            }
            ColumnRows rows { p, column, -1, 0 };
            // bottom walks down the column: each data band must start where the one before ended,
            // beginning at the header's bottom, and carry the next row number.
            qreal bottom = colHeader->box.bottom();
            for (const ReportBand& b : page.bands) {
                if (b.kind != ReportBand::MasterData || b.column != column)
                    continue;
                if (rows.first < 0)
                    rows.first = b.row;
                if (b.row != rows.first + rows.count || b.box.top() != bottom)
                    qWarning("page %d column %d: row %d is out of place", p, column, b.row);
                bottom = b.box.bottom();
                ++rows.count;
            }
            // The footer rule must start at the last row's bottom, or at the header's bottom for
            // an empty column, and end within PrintHeight.
            if (!footer || footer->box.top() != bottom
                || footer->box.bottom() > ReportLayout::PrintHeight)
                qWarning("page %d column %d: the footer rule is not under the last row", p, column);
            if (colHeader->box.top() != header->box.bottom())
                qWarning("page %d column %d: the column does not start under the names", p, column);
            // An empty column reports first as 0, so the expected tables can write it as { page,
            // column, 0, 0 }.
            if (rows.count == 0)
                rows.first = 0;
            result.push_back(rows);
        }
    }
    return result;
}

} // namespace

// Registers the vector type so it can be a QFETCH column.
Q_DECLARE_METATYPE(std::vector<ColumnRows>)

namespace QTest {
// Lets QCOMPARE print both vectors on a mismatch, as "(page 0, column 1, rows 48+1)"; QTest
// deletes the returned string with delete[], which is why it is copied with qstrdup.
template <> char* toString(const std::vector<ColumnRows>& v)
{
    QByteArray text;
    for (const ColumnRows& c : v)
        text += "(page " + QByteArray::number(c.page) + ", column " + QByteArray::number(c.column)
            + ", rows " + QByteArray::number(c.first) + "+" + QByteArray::number(c.count) + ") ";
    return qstrdup(text.constData());
}
} // namespace QTest

class TestReportLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstPageBandsAndCells()
    {
        ReportInput in = inputWith(0);
        // Row 2 takes "0" from the first list and "" from the second, and is expected to show a
        // run of 0 with total 5 + 0 = 5, then an empty run with the total 3 carried from row 1.
        in.rows = BuildScoreRows({ QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("12") },
            { QStringLiteral("3"), QStringLiteral(""), QStringLiteral("2") });
        const ReportLayout layout(in);
        QCOMPARE(layout.pages().size(), 1u);
        const ReportPage& page = layout.pages().front();

        QList<ReportBand::Kind> kinds;
        for (const ReportBand& b : page.bands)
            kinds << b.kind;
        // One column fits all three rows, so the page holds a single header, three rows and one
        // footer, in that order.
        QCOMPARE(kinds,
            (QList<ReportBand::Kind> { ReportBand::ReportTitle, ReportBand::PageHeader,
                ReportBand::ColumnHeader, ReportBand::MasterData, ReportBand::MasterData,
                ReportBand::MasterData, ReportBand::ColumnFooter }));

        // A sub-title that fits in its 13 mm gives a 19 mm title block.
        const ReportBand& title = page.bands[0];
        // Memo13 starts at 6 mm and is 13 mm high, so its bottom at 19 mm is the bottom of the
        // block.
        QCOMPARE(title.box, QRectF(0, 0, 190, 19));
        QCOMPARE(cellOf(title, "Memo10").box, QRectF(2, 0, 79, 5));
        QVERIFY(cellOf(title, "Memo10").bold);
        QCOMPARE(cellOf(title, "Memo10").pointSize, 12.0);
        QCOMPARE(cellOf(title, "Memo13").box, QRectF(22, 6, 158, 13));
        QCOMPARE(cellOf(title, "Memo13").lines,
            (QStringList { QStringLiteral("Ligne 1"), QStringLiteral("Ligne 2") }));

        const ReportBand& names = page.bands[1];
        // The names start where the title block ends, at 19 mm, and are 6 mm high, which puts the
        // column headings at 19 + 6 = 25 mm.
        QCOMPARE(names.box, QRectF(0, 19, 190, 6));
        QCOMPARE(cellOf(names, "Memo8").box, QRectF(22, 19, 30, 6));
        QCOMPARE(cellOf(names, "Memo9").box, QRectF(52, 19, 30, 6));
        QCOMPARE(cellOf(names, "Memo8").frame, int(ReportCell::AllSides));
        // The two name cells keep different gaps, each scaled from Unit to millimetres.
        QCOMPARE(cellOf(names, "Memo8").gaps, QMarginsF(3, 3, 3, 3) * ReportLayout::Unit);
        QCOMPARE(cellOf(names, "Memo9").gaps, QMarginsF(2, 1, 2, 1) * ReportLayout::Unit);
        QCOMPARE(cellOf(names, "Memo8").lines, QStringList { QStringLiteral("Léo") });

        const ReportBand& headings = page.bands[2];
        QCOMPARE(headings.box, QRectF(0, 25, 95, 5));
        QCOMPARE(cellOf(headings, "Memo7").box, QRectF(5, 25, 17, 5));
        QCOMPARE(cellOf(headings, "Memo7").lines, QStringList { QStringLiteral("Reprises") });
        QCOMPARE(cellOf(headings, "Memo1").box, QRectF(22, 25, 30, 5));
        QCOMPARE(cellOf(headings, "Memo1").alignment, Qt::AlignHCenter);
        QCOMPARE(cellOf(headings, "Memo12").box, QRectF(52, 25, 30, 5));
        QCOMPARE(cellOf(headings, "Memo12").lines, QStringList { QStringLiteral("série - total") });
        for (const ReportCell& c : headings.cells)
            QCOMPARE(c.frame, int(ReportCell::AllSides));

        // The side lines of the rows join into rules at 5, 22, 52 and 82 mm; none between run and
        // total.
        const ReportBand& second = page.bands[4];
        // The rows start under the 5 mm headings at 30 mm, 5 mm each, so row 2 sits at 35 mm and
        // the footer at 30 + 3 × 5 = 45 mm.
        QCOMPARE(second.box, QRectF(0, 35, 95, 5));
        // Expected name, box, sides drawn and text for each cell of the second row.
        const struct
        {
            const char* name;
            QRectF box;
            int frame;
            const char* text;
        } cells[] = {
            { "Memo2", QRectF(5, 35, 17, 5), ReportCell::LeftSide | ReportCell::RightSide, "2" },
            { "Memo3", QRectF(22, 35, 15, 5), ReportCell::LeftSide, "0" },
            { "Memo4", QRectF(37, 35, 15, 5), ReportCell::RightSide, "5" },
            { "Memo5", QRectF(52, 35, 15, 5), ReportCell::LeftSide, "" }, // no value: an empty cell
            { "Memo6", QRectF(67, 35, 15, 5), ReportCell::RightSide, "3" },
        };
        for (const auto& e : cells) {
            const ReportCell& c = cellOf(second, e.name);
            QCOMPARE(c.box, e.box);
            QCOMPARE(c.frame, e.frame);
            QCOMPARE(c.lines, QStringList { QString::fromUtf8(e.text) });
            QCOMPARE(c.alignment, Qt::AlignRight);
            QCOMPARE(c.gaps, QMarginsF(5, 1, 5, 1) * ReportLayout::Unit);
        }

        // The closing rule spans from 5 to 82 mm, the width of the headings, drawn only on its top
        // side.
        const ReportBand& footer = page.bands[6];
        QCOMPARE(footer.box, QRectF(0, 45, 95, 5));
        QCOMPARE(cellOf(footer, "Memo11").box, QRectF(5, 45, 77, 5));
        QCOMPARE(cellOf(footer, "Memo11").frame, int(ReportCell::TopSide));
    }

    void rowsFillColumnsThenPages_data()
    {
        QTest::addColumn<int>("innings");
        QTest::addColumn<std::vector<ColumnRows>>("columns");

        // 48 rows fill the left column of the first page, 52 a column of the following pages.
        QTest::newRow("no innings: the headings and the closing rule")
            << 0 << std::vector<ColumnRows> { { 0, 0, 0, 0 } };
        QTest::newRow("1") << 1 << std::vector<ColumnRows> { { 0, 0, 0, 1 } };
        QTest::newRow("48") << 48 << std::vector<ColumnRows> { { 0, 0, 0, 48 } };
        // The 49th row, number 48 counted from 0, opens the right column of page 0.
        QTest::newRow("49") << 49 << std::vector<ColumnRows> { { 0, 0, 0, 48 }, { 0, 1, 48, 1 } };
        // 48 + 48 + 52 + 52 = 200 exactly fills two pages, so no third page is made; the 201st row
        // goes alone onto page 2.
        QTest::newRow("200") << 200
                             << std::vector<ColumnRows> { { 0, 0, 0, 48 }, { 0, 1, 48, 48 },
                                    { 1, 0, 96, 52 }, { 1, 1, 148, 52 } };
        QTest::newRow("201") << 201
                             << std::vector<ColumnRows> { { 0, 0, 0, 48 }, { 0, 1, 48, 48 },
                                    { 1, 0, 96, 52 }, { 1, 1, 148, 52 }, { 2, 0, 200, 1 } };
    }

    void rowsFillColumnsThenPages()
    {
        QFETCH(int, innings);
        QFETCH(std::vector<ColumnRows>, columns);

        const ReportLayout layout(inputWith(innings));
        // Only warnings emitted after this call fail the test, so it covers the checks in
        // columnsOf and not the construction above.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(columnsOf(layout.pages()), columns);
        // The page count must match the last column's page, so no empty page follows the rows.
        QCOMPARE(int(layout.pages().size()), columns.back().page + 1);
        // Later pages start with the names at the very top; the right column sits at 95 mm.
        for (const ReportPage& page : layout.pages()) {
            if (const ReportBand* right = findBand(page, ReportBand::ColumnHeader, 1)) {
                QCOMPARE(right->box.left(), 95.0);
                QCOMPARE(cellOf(*right, "Memo7").box.left(), 100.0);
            }
        }
        // Page 2 has no title block, so its names start at 0 with the default 6 mm height.
        if (layout.pages().size() > 1)
            QCOMPARE(
                findBand(layout.pages()[1], ReportBand::PageHeader)->box, QRectF(0, 0, 190, 6));
    }

    void tallSubTitlePushesTheFirstPageDown()
    {
        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines << QStringLiteral("Ligne %1").arg(i);
        // Ten lines of sub-title, with 200 rows so that the first page and the second can be
        // compared.
        const ReportLayout layout(inputWith(200, lines.join(QLatin1Char('\n'))));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const std::vector<ColumnRows> columns = columnsOf(layout.pages());

        const ReportBand& title = layout.pages()[0].bands[0];
        const ReportCell& sub = cellOf(title, "Memo13");
        QCOMPARE(sub.lines, lines);
        QVERIFY2(sub.box.height() > 40, qPrintable(QString::number(sub.box.height())));
        QCOMPARE(title.box.height(), sub.box.bottom());
        const qreal namesTop = findBand(layout.pages()[0], ReportBand::PageHeader)->box.top();
        QCOMPARE(namesTop, title.box.bottom());

        // 277 mm less the names' top, 6 mm of names and 10 mm for the heading and closing rule,
        // divided by 5 mm a row; with the default names top of 19 mm this gives floor(242 / 5) =
        // 48, and with 0 it gives floor(261 / 5) = 52.
        const int firstPageRows = int(std::floor((277 - namesTop - 6 - 10) / 5));
        QVERIFY(firstPageRows < 48);
        QCOMPARE(columns[0], (ColumnRows { 0, 0, 0, firstPageRows }));
        // Both columns of page 0 start under the same names, so the right column holds as many
        // rows as the left.
        QCOMPARE(columns[1], (ColumnRows { 0, 1, firstPageRows, firstPageRows }));
        QCOMPARE(
            columns[2], (ColumnRows { 1, 0, 2 * firstPageRows, 52 })); // page 2 is not pushed down
    }

    void textWrapsAndGrows_data()
    {
        QTest::addColumn<QString>("subTitle");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("a final line break closes the last line")
            << QStringLiteral("Ligne 1\nLigne 2\n")
            << QStringList { QStringLiteral("Ligne 1"), QStringLiteral("Ligne 2") };
        QTest::newRow("the default keeps its empty third line")
            << QStringLiteral("Ligne 1\nLigne 2\n\n")
            << QStringList { QStringLiteral("Ligne 1"), QStringLiteral("Ligne 2"), QString() };
        QTest::newRow("CR LF") << QStringLiteral("A\r\nB")
                               << QStringList { QStringLiteral("A"), QStringLiteral("B") };
        // An empty sub-title still makes one empty line.
        QTest::newRow("empty") << QString() << QStringList { QString() };
        // Field references, tags and doubled ampersands are kept as written.
        QTest::newRow("brackets are text")
            << QStringLiteral("[frxDBDataset1.\"reprise\"] <b>x</b> &&")
            << QStringList { QStringLiteral("[frxDBDataset1.\"reprise\"] <b>x</b> &&") };
    }

    void textWrapsAndGrows()
    {
        QFETCH(QString, subTitle);
        QFETCH(QStringList, lines);
        const ReportLayout layout(inputWith(1, subTitle));
        QCOMPARE(cellOf(layout.pages()[0].bands[0], "Memo13").lines, lines);
    }

    // A long first name must wrap to at least two lines, and both name cells and their band take
    // the taller height on every page, with the column headings moved down under them.
    void namesGrowTogether()
    {
        ReportInput in = inputWith(100);
        in.player1 = QStringLiteral("Jean-Christophe de la Tour d'Auvergne");
        in.title = QStringLiteral(
            "Championnat départemental de partie libre, troisième division, poule B");
        const ReportLayout layout(in);

        for (const ReportPage& page : layout.pages()) {
            const ReportBand* names = findBand(page, ReportBand::PageHeader);
            const ReportCell& name1 = cellOf(*names, "Memo8");
            const ReportCell& name2 = cellOf(*names, "Memo9");
            QVERIFY(name1.lines.size() >= 2);
            QCOMPARE(name1.lines.join(QLatin1Char(' ')), in.player1);
            QVERIFY(name1.box.height() > 6);
            QCOMPARE(name2.box.top(), name1.box.top());
            QCOMPARE(name2.box.height(), name1.box.height());
            QCOMPARE(names->box.height(), name1.box.height());
            QCOMPARE(findBand(page, ReportBand::ColumnHeader)->box.top(), names->box.bottom());
        }
        // The title keeps its box and is cut.
        const ReportCell& title = cellOf(layout.pages()[0].bands[0], "Memo10");
        QCOMPARE(title.box, QRectF(2, 0, 79, 5));
        QVERIFY(title.clip);
        QVERIFY(title.lines.size() >= 2);
    }

    // A name of one very long word is wrapped only as far as its box can show: the rest is cut,
    // and the lines made are those a box of the page's height holds.
    void longWordIsWrappedOnlyAsFarAsTheBoxShows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("one word") << QString(20000, QLatin1Char('W'));
        QTest::newRow("one word after a short one")
            << QStringLiteral("Jean ") + QString(20000, QLatin1Char('i'));
        QTest::newRow("many short paragraphs") << QStringLiteral("ab\n").repeated(20000);
    }

    void longWordIsWrappedOnlyAsFarAsTheBoxShows()
    {
        QFETCH(QString, name);
        ReportInput in = inputWith(3);
        in.player1 = name;
        const ReportLayout layout(in);
        const ReportCell& cell
            = cellOf(*findBand(layout.pages()[0], ReportBand::PageHeader), "Memo8");
        QVERIFY(cell.clip);
        // The height of one line of the 10 pt regular font plus LineSpacing; the line count may
        // exceed what fits in PrintHeight by at most two.
        const qreal step = ReportLayout::lineHeight(false, 10) + ReportLayout::LineSpacing;
        QVERIFY2(cell.lines.size() <= ReportLayout::PrintHeight / step + 2,
            qPrintable(QString::number(cell.lines.size())));
        QVERIFY(cell.lines.size() * step >= cell.box.height()); // yet enough to fill it
        // What shows is the name's beginning.
        const QString shown = cell.lines.join(QString()).remove(QLatin1Char(' '));
        QVERIFY(!shown.isEmpty());
        // QFETCH made name a local copy, so removing its spaces and line breaks affects only this
        // check.
        QVERIFY(name.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).startsWith(shown));
        // Every row is still laid out.
        int rows = 0;
        for (const ReportPage& page : layout.pages())
            for (const ReportBand& band : page.bands)
                rows += band.kind == ReportBand::MasterData;
        QCOMPARE(rows, 3);
    }

    // Digits that do not fit their cell are printed smaller, never cut: the leading digits of a
    // right-aligned number would be the ones lost.
    void wideNumbersShrinkAndStayWhole_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("six digits fit") << qint64(123456) << false;
        QTest::newRow("seven do not") << qint64(1234567) << true;
        QTest::newRow("largest 32-bit run") << qint64(2147483647) << true;
        QTest::newRow("a total beyond 32 bits") << qint64(4503599627370496) << true;
    }

    void wideNumbersShrinkAndStayWhole()
    {
        QFETCH(qint64, total);
        QFETCH(bool, shrunk);
        ReportInput in = inputWith(0);
        // Only the third field carries the wide number, which is read back from Memo4.
        in.rows.push_back(ScoreRow { 1, 7, total, std::nullopt, 0 });
        const ReportLayout layout(in);
        const ReportCell& cell
            = cellOf(*findBand(layout.pages()[0], ReportBand::MasterData), "Memo4");
        QCOMPARE(cell.lines, QStringList { QString::number(total) });
        QVERIFY(!cell.clip);
        QCOMPARE(cell.pointSize < 10, shrunk);
        // A 1 × 1 image serves only as the device whose resolution the metrics use.
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(47244); // 1200 dpi, as the layout measures
        const QFontMetricsF metrics(ReportLayout::font(cell.bold, cell.pointSize), &device);
        // The advance is in device dots; × 25.4 / 1200 turns it into millimetres, so 1200 dots
        // measure 25.4 mm.
        const qreal width = metrics.horizontalAdvance(cell.lines.front()) * 25.4 / 1200;
        // The width must fit the box less its left and right gaps, with 0.05 mm of rounding
        // allowed.
        QVERIFY2(width <= cell.box.width() - cell.gaps.left() - cell.gaps.right() + 0.05,
            qPrintable(QString::number(width)));
    }

    void oversizedTextsStillLeaveRoomForRows()
    {
        // A sub-title taller than a page and names that would fill one: the boxes are cut so that
        // every row still prints and the layout ends.
        ReportInput in = inputWith(120, QStringLiteral("x\n").repeated(200));
        // "mot " repeated 2000 times makes 8,000 characters of short words for the first name.
        in.player1 = QStringLiteral("mot ").repeated(2000);
        const ReportLayout layout(in);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const std::vector<ColumnRows> columns = columnsOf(layout.pages());

        int printed = 0;
        for (const ColumnRows& c : columns)
            printed += c.count;
        // All 120 rows must be printed, whatever the sizes of the cut sub-title and names.
        QCOMPARE(printed, 120);
        const ReportBand& title = layout.pages()[0].bands[0];
        QVERIFY(cellOf(title, "Memo13").clip);
        // The cut sub-title keeps the title block inside the printable height.
        QVERIFY(title.box.bottom() <= ReportLayout::PrintHeight);
        QVERIFY(cellOf(*findBand(layout.pages()[0], ReportBand::PageHeader), "Memo8").clip);
    }
};

SCORVANE_TEST(TestReportLayout)
#include "TestReportLayout.moc"
