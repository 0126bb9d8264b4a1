/*
 * Lays a score report out once and paints its cells onto paged devices, onto one preview page at a
 * time, or into a PDF file. MmToDevice turns layout millimetres, measured from the printable
 * area's corner, into device pixels, allowing for the margins a device actually keeps. CellPainter
 * draws each cell's text lines and frame sides through that mapping, and keeps one font and its
 * metrics across cells until the font changes. paintCells feeds it the bands of one page. paint
 * runs it page after page with newPage between them, and exportPdf runs it into a file that is
 * committed only after painting succeeds.
 */
#include "ScoreReport.h"

#include "ReportLayout.h"
#include "core/AtomicFile.h"
#include "core/Error.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <optional>

namespace printserver {

namespace {

// A4 portrait with the template margin on all four sides, set on every device by paint before its
// painter begins.
const QPageLayout A4Layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
    QMarginsF(
        ReportLayout::Margin, ReportLayout::Margin, ReportLayout::Margin, ReportLayout::Margin),
    QPageLayout::Millimeter);

// Millimetres from the corner of the printable area to device pixels.
class MmToDevice
{
public:
    // On a plain surface whose origin is the page corner.
    MmToDevice(qreal dotsPerMm)
        : m_sx(dotsPerMm)
        , m_sy(dotsPerMm)
        , m_dx(ReportLayout::Margin)
        , m_dy(ReportLayout::Margin)
    {
    }

    // Scales each axis from the device's own logical DPI. The offsets move layout coordinates from
    // the template's printable corner to the device's origin: with a left margin kept 5 mm wider
    // than Margin, m_dx is -5, so a cell at x 0 still lands Margin from the page edge.
    MmToDevice(const QPagedPaintDevice& device)
        : m_sx(device.logicalDpiX() / 25.4)
        , m_sy(device.logicalDpiY() / 25.4)
    {
        // A printer may refuse 10 mm margins and keep wider ones, or paint from the page corner:
        // the pages are placed from the page corner either way.
        const QPageLayout layout = device.pageLayout();
        // In FullPageMode the origin is the page corner, so nothing is subtracted and the offset
        // is the whole Margin.
        const QMarginsF margins = layout.mode() == QPageLayout::FullPageMode
            ? QMarginsF()
            : layout.margins(QPageLayout::Millimeter);
        m_dx = ReportLayout::Margin - margins.left();
        m_dy = ReportLayout::Margin - margins.top();
    }

    // Only the position takes the offsets; width and height are scaled alone.
    QRectF operator()(const QRectF& mm) const
    {
        return QRectF((mm.left() + m_dx) * m_sx, (mm.top() + m_dy) * m_sy, mm.width() * m_sx,
            mm.height() * m_sy);
    }
    qreal x(qreal mm) const { return (mm + m_dx) * m_sx; }
    qreal y(qreal mm) const { return (mm + m_dy) * m_sy; }
    // A length, not a position, so no offset is added.
    qreal height(qreal mm) const { return mm * m_sy; }

private:
    // The offsets default to 0 because the device constructor sets them in its body.
    qreal m_sx, m_sy, m_dx = 0, m_dy = 0;
};

// Paints cells one after the other, changing the font only when it changes.
class CellPainter
{
public:
    CellPainter(QPainter& painter, const MmToDevice& map)
        : m_p(painter)
        , m_map(map)
    {
    }

    // Text is painted before the frame, so frame lines lie over the text. A cell whose only line
    // is empty paints no text.
    void paint(const ReportCell& cell)
    {
        const QRectF box = cell.box;
        if (!cell.lines.isEmpty() && !(cell.lines.size() == 1 && cell.lines.front().isEmpty()))
            paintText(cell);
        if (cell.frame == ReportCell::NoSide)
            return;
        // All sides use the same four mapped corners, so neighbouring cells that share a side draw
        // it at the same pixels.
        const QPointF topLeft(m_map.x(box.left()), m_map.y(box.top()));
        const QPointF topRight(m_map.x(box.right()), m_map.y(box.top()));
        const QPointF bottomLeft(m_map.x(box.left()), m_map.y(box.bottom()));
        const QPointF bottomRight(m_map.x(box.right()), m_map.y(box.bottom()));
        if (cell.frame & ReportCell::LeftSide)
            m_p.drawLine(topLeft, bottomLeft);
        if (cell.frame & ReportCell::TopSide)
            m_p.drawLine(topLeft, topRight);
        if (cell.frame & ReportCell::RightSide)
            m_p.drawLine(topRight, bottomRight);
        if (cell.frame & ReportCell::BottomSide)
            m_p.drawLine(bottomLeft, bottomRight);
    }

private:
    void paintText(const ReportCell& cell)
    {
        // The font is set again only on the first cell or when boldness or size differs from the
        // previous cell. The metrics are taken on the painter's device, so ascent and advances
        // match its resolution.
        if (!m_metrics || cell.bold != m_bold || cell.pointSize != m_pointSize) {
            m_bold = cell.bold;
            m_pointSize = cell.pointSize;
            m_p.setFont(ReportLayout::font(m_bold, m_pointSize));
            m_metrics.emplace(m_p.font(), m_p.device());
            m_lineHeight = ReportLayout::lineHeight(m_bold, m_pointSize);
        }
        if (cell.clip) {
            m_p.save();
            m_p.setClipRect(m_map(cell.box));
        }
        const QRectF inner = m_map(cell.box.marginsRemoved(cell.gaps));
        // The distance between baselines in device pixels: the line height plus the spacing, both
        // in millimetres.
        const qreal step = m_map.height(m_lineHeight + ReportLayout::LineSpacing);
        const qreal bottom = m_map.y(cell.box.bottom());
        qreal top = inner.top();
        // Plain text, drawn from its baseline: nothing in it is ever interpreted (no mnemonic, no
        // markup, no expression).
        for (const QString& line : cell.lines) {
            // Lines whose top reaches the box's bottom are dropped. A line that starts just above
            // it can still overflow unless the cell clips.
            if (top >= bottom)
                break;
            qreal x = inner.left();
            if (cell.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                // With an inner width of 100 px and a 40 px line, right alignment adds 60 and
                // centring adds 30.
                const qreal free = inner.width() - m_metrics->horizontalAdvance(line);
                x += cell.alignment & Qt::AlignRight ? free : free / 2;
            }
            // drawText takes the baseline, so the ascent is added to the line's top.
            m_p.drawText(QPointF(x, top + m_metrics->ascent()), line);
            top += step;
        }
        if (cell.clip)
            m_p.restore();
    }

    QPainter& m_p;
    // A reference: the map must outlive the CellPainter, which holds for the calls within
    // paintCells.
    const MmToDevice& m_map;
    bool m_bold = false;
    qreal m_pointSize = 0, m_lineHeight = 0;
    std::optional<QFontMetricsF> m_metrics; // of the current font on the device
};

// The pen is one template unit wide, converted to pixels with the caller's dots per millimetre.
void paintCells(
    QPainter& p, const MmToDevice& map, const ReportLayout& layout, int page, qreal dotsPerMm)
{
    // Frame lines are one template unit wide; text takes only the pen's colour.
    p.setPen(QPen(Qt::black, ReportLayout::Unit * dotsPerMm, Qt::SolidLine, Qt::SquareCap));
    CellPainter cells(p, map);
    for (const ReportBand& band : layout.page(page).bands)
        for (const ReportCell& cell : band.cells)
            cells.paint(cell);
}

} // namespace

// Rows carry running totals, so the totals come from the last row. Missing runs count as 0 for the
// best runs. An empty list gives an all-zero result.
MatchResult SummarizeRows(const std::vector<ScoreRow>& rows)
{
    MatchResult r;
    if (rows.empty())
        return r;
    r.total1 = rows.back().total1;
    r.total2 = rows.back().total2;
    r.innings = qint64(rows.size());
    for (const ScoreRow& row : rows) {
        r.best1 = std::max(r.best1, row.pts1.value_or(0));
        r.best2 = std::max(r.best2, row.pts2.value_or(0));
    }
    return r;
}

struct ScoreReport::Data
{
    // Kept apart from the layout for the PDF's title.
    QString title;
    ReportLayout layout;
};

ScoreReport::ScoreReport(ReportInput input, std::optional<CompleteSheet> complete)
{
    // Copied before input is moved into the layout, so the title is never read from a moved-from
    // input.
    QString title = input.title;
    d = std::make_unique<Data>(
        Data { std::move(title), ReportLayout(std::move(input), std::move(complete)) });
}

// Defaulted here, where Data is complete, as std::unique_ptr requires.
ScoreReport::~ScoreReport() = default;
ScoreReport::ScoreReport(ScoreReport&&) noexcept = default;
ScoreReport& ScoreReport::operator=(ScoreReport&&) noexcept = default;

int ScoreReport::pageCount() const { return d->layout.pageCount(); }

bool ScoreReport::render(QPagedPaintDevice& device) const { return paint(device); }

// Returns false when the painter cannot begin, otherwise the result of ending it. newPage comes
// only between pages, never before the first.
bool ScoreReport::paint(QPagedPaintDevice& device) const
{
    device.setPageLayout(A4Layout);
    QPainter p;
    if (!p.begin(&device))
        return false;
    const MmToDevice map(device);
    // One page at a time: only the page being painted is ever built.
    for (int i = 0; i < d->layout.pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        // The pen width is taken from the horizontal DPI.
        paintCells(p, map, d->layout, i, device.logicalDpiX() / 25.4);
    }
    return p.end();
}

void ScoreReport::paintPage(QPainter& painter, int page, qreal dotsPerMm) const
{
    // Saved and restored, so the preview's painter gets its pen and font back.
    painter.save();
    paintCells(painter, MmToDevice(dotsPerMm), d->layout, page, dotsPerMm);
    painter.restore();
}

void ScoreReport::exportPdf(const QString& path) const
{
    const auto fail
        = [&path](const QString& reason) { return core::FileError::cannotCreate(path, reason); };
    // Written aside and renamed at the end: an existing PDF is never left half-written.
    core::AtomicFile file(path);
    if (!file.open())
        throw fail(file.errorString());
    {
        // The writer lives in its own scope, so it is destroyed before commit.
        QPdfWriter writer(&file.device());
        writer.setCreator(QStringLiteral("ScorvanePrn"));
        writer.setTitle(d->title);
        if (!paint(writer))
            throw fail(QCoreApplication::translate(
                "printserver::ScoreReport", "Le document PDF n'a pas pu être écrit."));
    }
    if (!file.commit())
        throw fail(file.errorString());
}

} // namespace printserver
