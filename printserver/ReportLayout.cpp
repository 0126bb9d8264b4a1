#include "ReportLayout.h"

#include "core/Stats.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <map>

namespace printserver {

namespace {

// Text is measured once, at a fixed resolution, so that the pages do not depend on the device
// they are painted on; 1200 dpi is also the PDF writer's own.
constexpr qreal MeasureDpi = 1200;
constexpr qreal MmPerPixel = 25.4 / MeasureDpi;

const QPaintDevice* measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(MeasureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(MeasureDpi / 0.0254));
        return image;
    }();
    return &device;
}

constexpr qreal U = ReportLayout::Unit;
const QMarginsF DefaultGaps(2 * U, 1 * U, 2 * U, 1 * U);
const QMarginsF NameGaps(3 * U, 3 * U, 3 * U, 3 * U);
const QMarginsF RowGaps(5 * U, 1 * U, 5 * U, 1 * U);

// How many lines a box can ever show: those that start above its tallest bottom, and one more, so
// that the text is still known to overflow the box.
qsizetype linesShown(qreal maxHeight, const QMarginsF& gaps, qreal lineHeight)
{
    const qreal step = lineHeight + ReportLayout::LineSpacing;
    return qsizetype(std::max<qreal>(0, std::floor((maxHeight - gaps.top()) / step))) + 2;
}

// The most characters one line of `widthPx` can hold, with room to spare: twice what fits of the
// narrowest printable ASCII character.
qsizetype charsPerLine(const QFont& font, qreal widthPx)
{
    const QFontMetricsF metrics(font, measureDevice());
    qreal narrowest = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c = '!'; c <= '~'; ++c)
        narrowest = std::min(narrowest, metrics.horizontalAdvance(QLatin1Char(c)));
    return 2 * qsizetype(std::ceil(widthPx / std::max<qreal>(narrowest, 1))) + 1;
}

// Cuts a text into the lines it prints as: its own line breaks, then word wrapping inside `width`
// millimetres (a word longer than the width is broken anywhere). Only the first `maxLines` lines
// are made: wrapping a long word costs time with every line, and a box shows only so many. For the
// same reason a paragraph is laid out from no more characters than those lines could hold.
QStringList wrap(const QString& text, const QFont& font, qreal width, qsizetype maxLines)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    // A line break at the very end closes the last line rather than opening an empty one.
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal widthPx = std::max<qreal>(width, 0) / MmPerPixel;
    const qsizetype maxChars = (maxLines + 1) * charsPerLine(font, widthPx);
    QStringList lines;
    for (QString& paragraph : paragraphs) {
        if (lines.size() >= maxLines)
            break;
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        if (paragraph.size() > maxChars) {
            qsizetype cut = maxChars;
            if (paragraph.at(cut - 1).isHighSurrogate())
                --cut;
            paragraph.truncate(cut);
        }
        QTextLayout layout(paragraph, font, const_cast<QPaintDevice*>(measureDevice()));
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < maxLines;
             line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // The blank where a line was broken belongs to no line (it would shift right-aligned
            // text).
            while (line.textStart() + line.textLength() < paragraph.size()
                && part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

qreal textHeight(const ReportCell& cell)
{
    const qsizetype n = std::max<qsizetype>(cell.lines.size(), 1);
    return n * ReportLayout::lineHeight(cell.bold, cell.pointSize)
        + (n - 1) * ReportLayout::LineSpacing + cell.gaps.top() + cell.gaps.bottom();
}

// `maxHeight`: the tallest the box may grow to (its own height for a box that does not grow).
ReportCell textCell(const char* name, const QRectF& box, const QString& text, const QMarginsF& gaps,
    int frame, qreal maxHeight, Qt::Alignment alignment = Qt::AlignLeft, bool bold = false,
    qreal pointSize = 10)
{
    ReportCell cell;
    cell.name = QString::fromLatin1(name);
    cell.box = box;
    cell.gaps = gaps;
    cell.frame = frame;
    cell.alignment = alignment;
    cell.bold = bold;
    cell.pointSize = pointSize;
    cell.lines
        = wrap(text, ReportLayout::font(bold, pointSize), box.width() - gaps.left() - gaps.right(),
            linesShown(std::max(maxHeight, box.height()), gaps,
                ReportLayout::lineHeight(bold, pointSize)));
    return cell;
}

// A text box that grows downward to hold its whole text, never below its design height.
void grow(ReportCell& cell) { cell.box.setHeight(std::max(cell.box.height(), textHeight(cell))); }

// Clips a box to `height` when it has grown beyond what a page can hold.
void limit(ReportCell& cell, qreal bottom)
{
    if (cell.box.bottom() > bottom) {
        cell.box.setBottom(bottom);
        cell.clip = true;
    }
}

// Row cells hold numbers. One too wide for its cell (a total of billions) is printed smaller
// rather than cut: cutting right-aligned digits would silently drop the leading ones.
class RowCells
{
public:
    RowCells()
        : m_metrics(ReportLayout::font(false, NormalSize), measureDevice())
    {
        qreal widest = 0;
        for (char c : QByteArrayView("0123456789-"))
            widest = std::max(widest, m_metrics.horizontalAdvance(QLatin1Char(c)) * MmPerPixel);
        m_safeLength = int((15 - RowGaps.left() - RowGaps.right()) / widest);
    }

    ReportCell cell(
        const char* name, qreal left, qreal width, qreal top, QString text, int frame) const
    {
        ReportCell c;
        c.name = QString::fromLatin1(name);
        c.box = QRectF(left, top, width, ReportLayout::RowHeight);
        c.alignment = Qt::AlignRight;
        c.gaps = RowGaps;
        c.frame = frame;
        if (text.size() > m_safeLength) {
            const qreal room = width - RowGaps.left() - RowGaps.right();
            const qreal needed = m_metrics.horizontalAdvance(text) * MmPerPixel;
            // Unhinted text scales with its size; steps of a quarter point keep the number of
            // distinct fonts small.
            if (needed > room)
                c.pointSize = std::floor(NormalSize * room / needed * 4) / 4;
        }
        c.lines = QStringList { std::move(text) };
        return c;
    }

private:
    static constexpr qreal NormalSize = 10;
    QFontMetricsF m_metrics;
    int m_safeLength = 0;
};

QString numberText(std::optional<qint32> v)
{
    return v ? QString::number(*v) : QString(); // no value prints as an empty cell
}

QString averageText(qint64 total, qint64 innings, QChar point)
{
    return innings > 0 ? core::FormatAverage(total, innings, point)
                       : QLatin1Char('0') + point + QStringLiteral("000");
}

// The complete sheet's result and signature lines, laid out from the top of their band: a table
// of the totals, innings, averages and best runs under the two names, the winner, then a box for
// each signature with its line at the bottom.
ReportBand summaryBand(
    const ReportInput& in, const CompleteSheet& sheet, const std::vector<ScoreRow>& rows)
{
    using S = ReportCell::Side;
    constexpr qreal SignatureHeight = 17;
    ReportBand band { ReportBand::Summary, 0, -1, QRectF(0, 0, ReportLayout::PrintWidth, 0), {} };
    // Every box keeps its size: a long name is cut rather than pushing the lines below it.
    const auto text = [&band](const char* name, const QRectF& box, const QString& t, int frame,
                          Qt::Alignment alignment = Qt::AlignLeft, bool bold = false,
                          qreal pointSize = 10) {
        ReportCell c
            = textCell(name, box, t, DefaultGaps, frame, box.height(), alignment, bold, pointSize);
        c.clip = true;
        band.cells.push_back(std::move(c));
    };

    constexpr qreal Left = 5, LabelWidth = 40, ValueWidth = 45;
    constexpr qreal Value1 = Left + LabelWidth, Value2 = Value1 + ValueWidth;
    text("Joueur1", QRectF(Value1, 0, ValueWidth, 5), in.player1, S::AllSides, Qt::AlignHCenter,
        true);
    text("Joueur2", QRectF(Value2, 0, ValueWidth, 5), in.player2, S::AllSides, Qt::AlignHCenter,
        true);
    const MatchResult r = SummarizeRows(rows);
    struct Line
    {
        const char *name, *name1, *name2;
        QString label, value1, value2;
    };
    std::vector<Line> lines {
        { "Total", "Total1", "Total2",
            QCoreApplication::translate("printserver::ReportLayout", "Total"),
            QString::number(r.total1), QString::number(r.total2) },
        { "Reprises", "Reprises1", "Reprises2",
            QCoreApplication::translate("printserver::ReportLayout", "Reprises"),
            QString::number(r.innings), QString::number(r.innings) },
        { "Moyenne", "Moyenne1", "Moyenne2",
            QCoreApplication::translate("printserver::ReportLayout", "Moyenne générale"),
            averageText(r.total1, r.innings, sheet.decimalPoint),
            averageText(r.total2, r.innings, sheet.decimalPoint) },
        { "Serie", "Serie1", "Serie2",
            QCoreApplication::translate("printserver::ReportLayout", "Meilleure série"),
            QString::number(r.best1), QString::number(r.best2) },
    };
    const std::optional<core::MatchRulesItem>& rules = sheet.rules;
    if (rules && (rules->Distance1 > 0 || rules->Distance2 > 0)) {
        const auto distance = [](qint32 d) { return d > 0 ? QString::number(d) : QString(); };
        lines.push_back({ "Distance", "Distance1", "Distance2",
            QCoreApplication::translate("printserver::ReportLayout", "Distance"),
            distance(rules->Distance1), distance(rules->Distance2) });
    }
    qreal top = 5;
    for (const auto& line : lines) {
        text(line.name, QRectF(Left, top, LabelWidth, 5), line.label, S::AllSides);
        text(line.name1, QRectF(Value1, top, ValueWidth, 5), line.value1, S::AllSides,
            Qt::AlignHCenter);
        text(line.name2, QRectF(Value2, top, ValueWidth, 5), line.value2, S::AllSides,
            Qt::AlignHCenter);
        top += 5;
    }
    // The discipline and the innings limit span both players.
    const auto wide = [&](const char* name, const QString& label, const QString& value) {
        text(name, QRectF(Left, top, LabelWidth, 5), label, S::AllSides);
        text((QByteArray(name) + "Valeur").constData(), QRectF(Value1, top, 2 * ValueWidth, 5),
            value, S::AllSides, Qt::AlignHCenter);
        top += 5;
    };
    if (rules && !rules->Discipline.isEmpty())
        wide("Discipline", QCoreApplication::translate("printserver::ReportLayout", "Discipline"),
            rules->Discipline);
    if (rules && rules->MaxInnings > 0)
        wide("LimiteReprises",
            QCoreApplication::translate("printserver::ReportLayout", "Limite de reprises"),
            QString::number(rules->MaxInnings));

    // The sheet's rules decide, as the scoreboard did; a match they had not ended names no one.
    qint64 innings1 = 0, innings2 = 0;
    for (const ScoreRow& row : rows) {
        innings1 += row.pts1 ? 1 : 0;
        innings2 += row.pts2 ? 1 : 0;
    }
    const core::MatchOutcome outcome
        = core::DecideMatch(rules, r.total1, innings1, r.total2, innings2);
    QString result;
    switch (outcome) {
    case core::MatchOutcome::Player1:
    case core::MatchOutcome::Player2:
        result = QCoreApplication::translate("printserver::ReportLayout", "%1 gagne")
                     .arg(outcome == core::MatchOutcome::Player1 ? in.player1 : in.player2);
        break;
    case core::MatchOutcome::Draw:
        result = QCoreApplication::translate("printserver::ReportLayout", "Match nul");
        break;
    case core::MatchOutcome::Undecided:
        result = QCoreApplication::translate("printserver::ReportLayout", "Match non terminé");
        break;
    }
    text("Resultat", QRectF(Left, top + 3, 2 * ValueWidth + LabelWidth, 6), result, S::NoSide,
        Qt::AlignLeft, true, 12);
    // The signatures keep their place under the usual four lines, and move down under more.
    const qreal SignatureTop = std::max<qreal>(40, top + 15);
    band.box.setHeight(SignatureTop + SignatureHeight);

    constexpr qreal SignatureWidth = 55, SignatureStep = 62;
    const struct
    {
        const char* name;
        QString label;
    } signatures[] = {
        { "SignatureArbitre", QCoreApplication::translate("printserver::ReportLayout", "Arbitre") },
        { "Signature1", in.player1 },
        { "Signature2", in.player2 },
    };
    qreal x = Left;
    for (const auto& s : signatures) {
        text(s.name, QRectF(x, SignatureTop, SignatureWidth, SignatureHeight), s.label,
            S::BottomSide);
        x += SignatureStep;
    }
    return band;
}

} // namespace

QFont ReportLayout::font(bool bold, qreal pointSize)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    // Unhinted metrics scale with the resolution: what was measured is what prints.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

qreal ReportLayout::lineHeight(bool bold, qreal pointSize)
{
    // Asked for every text box: the report uses two fonts, measured once each.
    static std::map<std::pair<bool, qreal>, qreal> cache;
    const auto [it, added] = cache.try_emplace({ bold, pointSize }, 0);
    if (added)
        it->second = QFontMetricsF(font(bold, pointSize), measureDevice()).height() * MmPerPixel;
    return it->second;
}

ReportLayout::ReportLayout(ReportInput input, std::optional<CompleteSheet> complete)
    : m_rows(std::move(input.rows))
{
    using S = ReportCell::Side;

    // Page header: the two names, growing together.
    // Every later page must keep room for a column header, one row and the column footer.
    const qreal headerMax = PrintHeight - 3 * RowHeight;
    ReportCell name1
        = textCell("Memo8", QRectF(22, 0, 30, 6), input.player1, NameGaps, S::AllSides, headerMax);
    ReportCell name2 = textCell(
        "Memo9", QRectF(52, 0, 30, 6), input.player2, DefaultGaps, S::AllSides, headerMax);
    grow(name1);
    grow(name2);
    limit(name1, headerMax);
    limit(name2, headerMax);
    m_headerHeight = std::max({ qreal(6), name1.box.bottom(), name2.box.bottom() });
    name1.box.setBottom(m_headerHeight);
    name2.box.setBottom(m_headerHeight);
    m_header = ReportBand { ReportBand::PageHeader, 0, -1, QRectF(0, 0, PrintWidth, m_headerHeight),
        { name1, name2 } };

    // Report title: the title, cut to its box, and the sub-title, which grows.
    ReportCell titleCell = textCell("Memo10", QRectF(2, 0, 79, 5), input.title, DefaultGaps,
        S::NoSide, 5, Qt::AlignLeft, true, 12);
    titleCell.clip = true;
    ReportCell subTitle = textCell("Memo13", QRectF(22, 6, 158, 13), input.subTitle, DefaultGaps,
        S::NoSide, PrintHeight - m_headerHeight);
    grow(subTitle);
    limit(subTitle, PrintHeight - m_headerHeight);
    m_title = ReportBand { ReportBand::ReportTitle, 0, -1,
        QRectF(0, 0, PrintWidth, std::max(titleCell.box.bottom(), subTitle.box.bottom())),
        { titleCell, subTitle } };

    m_columnHeader
        = ReportBand { ReportBand::ColumnHeader, 0, -1, QRectF(0, 0, ColumnWidth, RowHeight), {} };
    m_columnHeader.cells = {
        textCell("Memo7", QRectF(5, 0, 17, 5),
            QCoreApplication::translate("printserver::ReportLayout", "Reprises"), DefaultGaps,
            S::AllSides, 5),
        textCell("Memo1", QRectF(22, 0, 30, 5),
            QCoreApplication::translate("printserver::ReportLayout", "série - total"), DefaultGaps,
            S::AllSides, 5, Qt::AlignHCenter),
        textCell("Memo12", QRectF(52, 0, 30, 5),
            QCoreApplication::translate("printserver::ReportLayout", "série - total"), DefaultGaps,
            S::AllSides, 5, Qt::AlignHCenter),
    };
    m_columnFooter
        = ReportBand { ReportBand::ColumnFooter, 0, -1, QRectF(0, 0, ColumnWidth, RowHeight), {} };
    {
        ReportCell rule;
        rule.name = QStringLiteral("Memo11");
        rule.box = QRectF(5, 0, 77, 5);
        rule.frame = S::TopSide;
        m_columnFooter.cells = { rule };
    }

    // Each column keeps room for its header above the rows and its footer rule below them. Every
    // page but the first holds the same number of rows, so any page can be built on its own.
    const auto rowsPerColumn = [](qreal top) {
        return std::max(0, int(std::floor((PrintHeight - top - 2 * RowHeight) / RowHeight + 1e-9)));
    };
    m_firstPerColumn = rowsPerColumn(m_title.box.height() + m_headerHeight);
    m_perColumn = rowsPerColumn(m_headerHeight);
    const qint64 rowCount = qint64(m_rows.size());
    const qint64 firstPageRows = 2 * qint64(m_firstPerColumn);
    m_pageCount = rowCount <= firstPageRows
        ? 1
        : 1 + int((rowCount - firstPageRows + 2 * m_perColumn - 1) / (2 * m_perColumn));
    m_rowPages = m_pageCount;

    m_complete = complete.has_value();
    if (!m_complete)
        return;
    // The date sits right of the title, where the template has nothing.
    ReportCell date = textCell("Date", QRectF(100, 0, 90, 5), complete->matchDate, DefaultGaps,
        S::NoSide, 5, Qt::AlignRight);
    date.clip = true;
    m_title.cells.push_back(std::move(date));

    m_summary = summaryBand(input, *complete, m_rows);
    // The summary goes under the table of the last page, that is under its left column (the
    // longer one), or on a page of its own when there is no room left.
    const int last = m_rowPages - 1;
    const qint64 before
        = last == 0 ? 0 : firstPageRows + qint64(last - 1) * 2 * qint64(m_perColumn);
    const int perColumn = last == 0 ? m_firstPerColumn : m_perColumn;
    qreal end = (last == 0 ? m_title.box.height() : 0) + m_headerHeight;
    if (perColumn > 0)
        end += RowHeight * qreal(std::min<qint64>(perColumn, rowCount - before) + 2);
    m_summaryTop = end + SummaryGap;
    if (m_summaryTop + m_summary.box.height() > PrintHeight) {
        m_summaryTop = m_headerHeight + SummaryGap;
        ++m_pageCount;
    }
}

ReportCell ReportLayout::pageNumber(int index) const
{
    ReportCell cell = textCell("PageNumber", QRectF(110, 0, 80, 5),
        QCoreApplication::translate("printserver::ReportLayout", "page %1 / %2")
            .arg(index + 1)
            .arg(m_pageCount),
        DefaultGaps, ReportCell::NoSide, 5, Qt::AlignRight);
    cell.clip = true;
    return cell;
}

int ReportLayout::pageCount() const { return m_pageCount; }

ReportPage ReportLayout::page(int index) const
{
    using S = ReportCell::Side;
    const auto placed = [](ReportBand band, qreal x, qreal y) {
        band.box.translate(x, y);
        for (ReportCell& c : band.cells)
            c.box.translate(x, y);
        return band;
    };

    const RowCells rowCells;
    const int rowCount = int(m_rows.size());
    ReportPage page;
    qreal y = 0;
    int next = 0;
    if (index == 0) {
        page.bands.push_back(m_title);
        y += m_title.box.height();
    } else {
        next = 2 * m_firstPerColumn + (index - 1) * 2 * m_perColumn;
    }
    ReportBand header = m_header;
    if (m_complete)
        header.cells.push_back(pageNumber(index)); // beside the names, right of every column
    page.bands.push_back(placed(std::move(header), 0, y));
    y += m_headerHeight;

    const auto addSummary = [&] {
        // A box that would pass the page's foot (under names too tall for a page) is cut there.
        ReportBand summary = placed(m_summary, 0, m_summaryTop);
        std::erase_if(summary.cells,
            [](const ReportCell& c) { return c.box.top() >= ReportLayout::PrintHeight; });
        for (ReportCell& c : summary.cells)
            limit(c, PrintHeight);
        summary.box.setBottom(std::min(summary.box.bottom(), PrintHeight));
        page.bands.push_back(std::move(summary));
    };
    if (m_complete && index >= m_rowPages) {
        addSummary(); // a page of its own: the names, then the summary
        return page;
    }

    const int perColumn = index == 0 ? m_firstPerColumn : m_perColumn;
    for (int column = 0; column < 2 && perColumn > 0; ++column) {
        if (column == 1 && next >= rowCount)
            break; // the right column starts only when rows are left for it
        const qreal x = column * ColumnWidth;
        ReportBand h = placed(m_columnHeader, x, y);
        h.column = column;
        page.bands.push_back(std::move(h));
        const int count = std::max(0, std::min(perColumn, rowCount - next));
        for (int i = 0; i < count; ++i, ++next) {
            const ScoreRow& r = m_rows[std::size_t(next)];
            const qreal top = y + RowHeight * (i + 1);
            ReportBand band { ReportBand::MasterData, column, next,
                QRectF(x, top, ColumnWidth, RowHeight), {} };
            band.cells = {
                rowCells.cell("Memo2", x + 5, 17, top, QString::number(r.reprise),
                    S::LeftSide | S::RightSide),
                rowCells.cell("Memo3", x + 22, 15, top, numberText(r.pts1), S::LeftSide),
                rowCells.cell("Memo4", x + 37, 15, top, QString::number(r.total1), S::RightSide),
                rowCells.cell("Memo5", x + 52, 15, top, numberText(r.pts2), S::LeftSide),
                rowCells.cell("Memo6", x + 67, 15, top, QString::number(r.total2), S::RightSide),
            };
            page.bands.push_back(std::move(band));
        }
        ReportBand f = placed(m_columnFooter, x, y + RowHeight * (count + 1));
        f.column = column;
        page.bands.push_back(std::move(f));
    }
    if (m_complete && index == m_pageCount - 1)
        addSummary();
    return page;
}

const std::vector<ReportPage>& ReportLayout::pages() const
{
    if (m_pages.empty()) {
        m_pages.reserve(std::size_t(m_pageCount));
        for (int i = 0; i < m_pageCount; ++i)
            m_pages.push_back(page(i));
    }
    return m_pages;
}

} // namespace printserver
