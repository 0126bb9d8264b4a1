#include "ScoreReport.h"

#include "ReportLayout.h"
#include "core/Error.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace printserver {

namespace {

const QPageLayout A4Layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(ReportLayout::Margin, ReportLayout::Margin, ReportLayout::Margin,
                                     ReportLayout::Margin),
                           QPageLayout::Millimeter);

// Millimetres from the corner of the printable area to device pixels.
class MmToDevice
{
public:
    MmToDevice(const QPagedPaintDevice& device)
        : m_sx(device.logicalDpiX() / 25.4)
        , m_sy(device.logicalDpiY() / 25.4)
    {
        // A printer may refuse 10 mm margins and keep wider ones, or paint from the page corner:
        // the pages are placed from the page corner either way.
        const QPageLayout layout = device.pageLayout();
        const QMarginsF margins = layout.mode() == QPageLayout::FullPageMode
                                      ? QMarginsF()
                                      : layout.margins(QPageLayout::Millimeter);
        m_dx = ReportLayout::Margin - margins.left();
        m_dy = ReportLayout::Margin - margins.top();
    }

    QRectF operator()(const QRectF& mm) const
    {
        return QRectF((mm.left() + m_dx) * m_sx, (mm.top() + m_dy) * m_sy, mm.width() * m_sx, mm.height() * m_sy);
    }
    qreal x(qreal mm) const { return (mm + m_dx) * m_sx; }
    qreal y(qreal mm) const { return (mm + m_dy) * m_sy; }

private:
    qreal m_sx, m_sy, m_dx = 0, m_dy = 0;
};

void paintCell(QPainter& p, const MmToDevice& map, const ReportCell& cell, const QPen& framePen)
{
    const QRectF box = cell.box;
    if (!cell.lines.isEmpty()) {
        if (cell.clip) {
            p.save();
            p.setClipRect(map(box));
        }
        p.setFont(ReportLayout::font(cell.bold, cell.pointSize));
        const qreal lineHeight = ReportLayout::lineHeight(cell.bold, cell.pointSize);
        const QRectF inner = box.marginsRemoved(cell.gaps);
        qreal top = inner.top();
        // Plain text: nothing in it is ever interpreted (no mnemonic, no markup, no expression).
        for (const QString& line : cell.lines) {
            if (top >= box.bottom())
                break;
            p.drawText(map(QRectF(inner.left(), top, inner.width(), lineHeight)),
                       int(cell.alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), line);
            top += lineHeight + ReportLayout::LineSpacing;
        }
        if (cell.clip)
            p.restore();
    }
    if (cell.frame != ReportCell::NoSide) {
        p.setPen(framePen);
        if (cell.frame & ReportCell::LeftSide)
            p.drawLine(QPointF(map.x(box.left()), map.y(box.top())), QPointF(map.x(box.left()), map.y(box.bottom())));
        if (cell.frame & ReportCell::TopSide)
            p.drawLine(QPointF(map.x(box.left()), map.y(box.top())), QPointF(map.x(box.right()), map.y(box.top())));
        if (cell.frame & ReportCell::RightSide)
            p.drawLine(QPointF(map.x(box.right()), map.y(box.top())), QPointF(map.x(box.right()), map.y(box.bottom())));
        if (cell.frame & ReportCell::BottomSide)
            p.drawLine(QPointF(map.x(box.left()), map.y(box.bottom())), QPointF(map.x(box.right()), map.y(box.bottom())));
        p.setPen(Qt::black);
    }
}

} // namespace

struct ScoreReport::Data
{
    ReportInput input;
    ReportLayout layout;
};

ScoreReport::ScoreReport(ReportInput input)
    : d(std::make_unique<Data>(Data{input, ReportLayout(input)}))
{
}

ScoreReport::~ScoreReport() = default;
ScoreReport::ScoreReport(ScoreReport&&) noexcept = default;
ScoreReport& ScoreReport::operator=(ScoreReport&&) noexcept = default;

int ScoreReport::pageCount() const
{
    return int(d->layout.pages().size());
}

void ScoreReport::render(QPagedPaintDevice& device) const
{
    paint(device); // a device that cannot be painted on (no printer) prints nothing
}

bool ScoreReport::paint(QPagedPaintDevice& device) const
{
    device.setPageLayout(A4Layout);
    QPainter p;
    if (!p.begin(&device))
        return false;
    const MmToDevice map(device);
    // Frame lines are one template unit wide.
    QPen framePen(Qt::black, ReportLayout::Unit * device.logicalDpiX() / 25.4, Qt::SolidLine, Qt::SquareCap);
    p.setPen(Qt::black);
    bool first = true;
    for (const ReportPage& page : d->layout.pages()) {
        if (!first)
            device.newPage();
        first = false;
        for (const ReportBand& band : page.bands)
            for (const ReportCell& cell : band.cells)
                paintCell(p, map, cell, framePen);
    }
    return p.end();
}

void ScoreReport::exportPdf(const QString& path) const
{
    const auto fail = [&path](const QString& reason) {
        return core::FileError(QStringLiteral("Impossible de créer le fichier \"%1\". %2").arg(path, reason));
    };
    // Written aside and renamed at the end: an existing PDF is never left half-written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fail(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("ScorvanePrn"));
        writer.setTitle(d->input.title);
        if (!paint(writer))
            throw fail(QStringLiteral("Le document PDF n'a pas pu être écrit."));
    }
    if (!file.commit())
        throw fail(file.errorString());
}

} // namespace printserver
