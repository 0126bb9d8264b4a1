#include "ReportPreview.h"

#include "ReportLayout.h"
#include "ScoreReport.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <limits>

namespace printserver {

namespace {

constexpr int Gap = 12; // pixels around and between the pages

} // namespace

ReportPreview::ReportPreview(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void ReportPreview::setReport(const ScoreReport* report)
{
    m_report = report;
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

int ReportPreview::pageCount() const { return m_report ? m_report->pageCount() : 0; }

qreal ReportPreview::dotsPerMm() const { return logicalDpiY() / 25.4; }

QSize ReportPreview::pageSize() const
{
    return QSize(qRound(ReportLayout::PageWidth * dotsPerMm()),
        qRound(ReportLayout::PageHeight * dotsPerMm()));
}

void ReportPreview::updateScrollBars()
{
    const QSize page = pageSize();
    const qint64 height = Gap + qint64(pageCount()) * (page.height() + Gap);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * Gap - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(
        0, int(std::clamp<qint64>(height - view.height(), 0, std::numeric_limits<int>::max())));
    verticalScrollBar()->setPageStep(view.height());
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportPreview::paintEvent(QPaintEvent*)
{
    m_painted = { 0, 0 };
    const int count = pageCount();
    if (count == 0)
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize page = pageSize();
    const int step = page.height() + Gap;
    const int top = verticalScrollBar()->value();
    const int x = Gap - horizontalScrollBar()->value();
    const int first = std::clamp((top - Gap) / step, 0, count - 1);
    for (int i = first; i < count; ++i) {
        const int y = Gap + i * step - top;
        if (y >= viewport()->height())
            break;
        painter.fillRect(QRect(QPoint(x, y), page), Qt::white);
        painter.save();
        painter.translate(x, y);
        m_report->paintPage(painter, i, dotsPerMm());
        painter.restore();
        if (m_painted.second == 0)
            m_painted.first = i;
        ++m_painted.second;
    }
}

} // namespace printserver
