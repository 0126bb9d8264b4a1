#include "ReportPreview.h"

#include "ReportLayout.h"
#include "ScoreReport.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace printserver {

namespace {

// The steps of zooming in and out, as in most viewers.
constexpr std::array<qreal, 16> ZoomSteps { 0.1, 0.25, 0.33, 0.5, 0.67, 0.75, 0.9, 1, 1.1, 1.25,
    1.5, 1.75, 2, 2.5, 3, 4 };

// A fitted zoom lies between steps: a step counts as the same zoom within this much.
constexpr qreal StepTolerance = 0.005;

QString zoomText(qreal zoom) { return QStringLiteral("%1 %").arg(qRound(zoom * 100)); }

} // namespace

ReportPreview::ReportPreview(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    // Always there, so that fitting to the width does not make the bar come and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScrolling(); });
}

void ReportPreview::setReport(const ScoreReport* report)
{
    m_report = report;
    updateScrollBars();
    m_moving = true;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    m_moving = false;
    m_current = -1; // so that the first page is announced even when it was already current
    setCurrent(0);
    viewport()->update();
}

int ReportPreview::pageCount() const { return m_report ? m_report->pageCount() : 0; }

qreal ReportPreview::dotsPerMm() const { return logicalDpiY() / 25.4 * m_zoom; }

QSize ReportPreview::pageSize() const
{
    return QSize(std::max(1, qRound(ReportLayout::PageWidth * dotsPerMm())),
        std::max(1, qRound(ReportLayout::PageHeight * dotsPerMm())));
}

void ReportPreview::setZoom(qreal factor) { applyZoom(factor, ZoomMode::Fixed); }

void ReportPreview::zoomIn()
{
    for (qreal step : ZoomSteps)
        if (step > m_zoom + StepTolerance) {
            setZoom(step);
            return;
        }
    setZoom(MaxZoom);
}

void ReportPreview::zoomOut()
{
    for (auto it = ZoomSteps.rbegin(); it != ZoomSteps.rend(); ++it)
        if (*it < m_zoom - StepTolerance) {
            setZoom(*it);
            return;
        }
    setZoom(MinZoom);
}

void ReportPreview::fitToPage() { applyZoom(fittedZoom(ZoomMode::FitPage), ZoomMode::FitPage); }

void ReportPreview::fitToWidth() { applyZoom(fittedZoom(ZoomMode::FitWidth), ZoomMode::FitWidth); }

qreal ReportPreview::fittedZoom(ZoomMode mode) const
{
    const qreal fullDots = logicalDpiY() / 25.4;
    const qreal byWidth = (viewport()->width() - 2 * Gap) / (ReportLayout::PageWidth * fullDots);
    const qreal byHeight = (viewport()->height() - 2 * Gap) / (ReportLayout::PageHeight * fullDots);
    return mode == ZoomMode::FitPage ? std::min(byWidth, byHeight) : byWidth;
}

void ReportPreview::applyZoom(qreal factor, ZoomMode mode)
{
    factor = std::clamp(factor, MinZoom, MaxZoom);
    m_mode = mode;
    if (factor == m_zoom)
        return;
    // The page the user is on stays in view, at the same place on that page.
    const int oldStep = pageStep();
    const int offset = verticalScrollBar()->value() - std::max(0, m_current) * oldStep;
    const qreal within = qreal(offset) / oldStep;
    m_zoom = factor;
    updateScrollBars();
    m_moving = true;
    verticalScrollBar()->setValue(qRound((std::max(0, m_current) + within) * pageStep()));
    m_moving = false;
    viewport()->update();
    Q_EMIT zoomChanged(m_zoom);
}

void ReportPreview::goToPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    m_moving = true;
    verticalScrollBar()->setValue(
        int(std::min<qint64>(qint64(page) * pageStep(), std::numeric_limits<int>::max())));
    m_moving = false;
    // Near the end the view cannot scroll as far as the page's top; the page is current all the
    // same, so that "next" and "previous" go on from it.
    setCurrent(page);
}

void ReportPreview::setCurrent(int page)
{
    if (page == m_current)
        return;
    m_current = page;
    Q_EMIT currentPageChanged(page, pageCount());
}

void ReportPreview::followScrolling()
{
    if (m_moving || pageCount() == 0)
        return;
    // The page under the middle of the view, or under the middle of a page's height from the top
    // when the view is taller than a page.
    const QSize page = pageSize();
    const qint64 y = qint64(verticalScrollBar()->value()) + Gap
        + std::min(viewport()->height(), page.height()) / 2;
    setCurrent(int(std::clamp<qint64>((y - Gap) / pageStep(), 0, pageCount() - 1)));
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
    if (m_mode != ZoomMode::Fixed)
        applyZoom(fittedZoom(m_mode), m_mode);
    updateScrollBars();
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    // Page keys move a whole page, Home and End with Ctrl to the ends of the report.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
        previousPage();
        return;
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_Home:
        if (ctrl) {
            firstPage();
            return;
        }
        break;
    case Qt::Key_End:
        if (ctrl) {
            lastPage();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ReportPreview::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta > 0)
            zoomIn();
        else if (delta < 0)
            zoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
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
    // A page narrower than the view stands in its middle.
    const int free = viewport()->width() - page.width() - 2 * Gap;
    const int x = Gap + (free > 0 ? free / 2 : -horizontalScrollBar()->value());
    // The first page whose bottom is below the view's top.
    const int above = top - Gap - page.height();
    const int first = std::clamp(above < 0 ? 0 : above / step + 1, 0, count - 1);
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

QToolBar* ReportPreview::createToolBar(QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setIconSize(QSize(16, 16));
    // In a narrow window the bar's last buttons go behind an arrow of Qt's: it says what it is.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("Autres boutons"));

    // `said`: what a screen reader announces for a button whose text is a sign ("|<", "+").
    const auto action = [this, bar](const char* name, const QString& text, const QString& hint,
                            auto slot, QList<QKeySequence> keys = {}, const QString& said = {}) {
        auto* a = new QAction(text, bar);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        a->setShortcuts(keys);
        // Anywhere in the window: the user reads the preview while the focus is in the tree.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        bar->addAction(a);
        if (!said.isEmpty())
            bar->widgetForAction(a)->setAccessibleName(said);
        return a;
    };

    action("actFitPage", tr("Page entière"), tr("ajuster à la page"), &ReportPreview::fitToPage);
    action("actFitWidth", tr("Largeur"), tr("ajuster à la largeur"), &ReportPreview::fitToWidth);
    action("actZoomOut", QStringLiteral("−"), tr("zoom arrière (Ctrl+-)"), &ReportPreview::zoomOut,
        { QKeySequence(Qt::CTRL | Qt::Key_Minus) }, tr("Zoom arrière"));
    auto* zoomLabel = new QLabel(zoomText(m_zoom), bar);
    zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    zoomLabel->setTextFormat(Qt::PlainText);
    zoomLabel->setAlignment(Qt::AlignCenter);
    zoomLabel->setMinimumWidth(
        zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("400 %")) + 8);
    bar->addWidget(zoomLabel);
    // Ctrl++ is typed with Shift on most layouts, which gives Ctrl+= on some of them.
    action("actZoomIn", QStringLiteral("+"), tr("zoom avant (Ctrl++)"), &ReportPreview::zoomIn,
        { QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal) },
        tr("Zoom avant"));
    action("actZoom100", tr("Taille réelle"), tr("taille réelle (Ctrl+0)"), [this] { setZoom(1); },
        { QKeySequence(Qt::CTRL | Qt::Key_0) });
    bar->addSeparator();

    action("actFirstPage", QStringLiteral("|<"), tr("première page"), &ReportPreview::firstPage, {},
        tr("Première page"));
    action("actPreviousPage", QStringLiteral("<"), tr("page précédente (Page préc.)"),
        &ReportPreview::previousPage, {}, tr("Page précédente"));
    auto* pageLabel = new QLabel(bar);
    pageLabel->setObjectName(QStringLiteral("lblPage"));
    pageLabel->setTextFormat(Qt::PlainText);
    pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(pageLabel);
    action("actNextPage", QStringLiteral(">"), tr("page suivante (Page suiv.)"),
        &ReportPreview::nextPage, {}, tr("Page suivante"));
    action("actLastPage", QStringLiteral(">|"), tr("dernière page"), &ReportPreview::lastPage, {},
        tr("Dernière page"));

    const auto showPage = [pageLabel](int page, int count) {
        pageLabel->setText(count > 0 ? tr("page %1 / %2").arg(page + 1).arg(count) : QString());
    };
    showPage(m_current, pageCount());
    connect(this, &ReportPreview::currentPageChanged, pageLabel, showPage);
    connect(this, &ReportPreview::zoomChanged, zoomLabel,
        [zoomLabel](qreal zoom) { zoomLabel->setText(zoomText(zoom)); });
    return bar;
}

} // namespace printserver
