#pragma once

#include <QAbstractScrollArea>

class QToolBar;

namespace printserver {

class ScoreReport;

// The report's pages one under the other, at a zoom the user picks (100 % at first, fitted to the
// page or to the width, or stepped in and out). Only the pages in view are built and painted, at
// each paint: a report of thousands of pages costs no more than the one on screen.
class ReportPreview final : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPreview)

public:
    enum class ZoomMode { Fixed, FitPage, FitWidth };

    static constexpr qreal MinZoom = 0.1;
    static constexpr qreal MaxZoom = 4;

    explicit ReportPreview(QWidget* parent = nullptr);

    // The report shown (not owned; it must outlive its showing), or none; back to the first page.
    // The zoom stays as the user chose it.
    void setReport(const ScoreReport* report);
    int pageCount() const;
    // The pages the last paint drew, for tests: first and count.
    std::pair<int, int> pagesPainted() const { return m_painted; }

    // The zoom factor in effect (1 = full size) and how it is chosen. The fitted modes follow the
    // preview's size.
    qreal zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_mode; }
    void setZoom(qreal factor); // fixed, clamped to MinZoom..MaxZoom
    void zoomIn(); // the next step of the zoom table
    void zoomOut();
    void fitToPage();
    void fitToWidth();

    // 0-based; the page the user is on: the last one moved to, or after scrolling by hand the
    // one in the middle of the view.
    int currentPage() const { return m_current; }
    void goToPage(int page); // clamped; the page's top at the top of the view
    void firstPage() { goToPage(0); }
    void previousPage() { goToPage(m_current - 1); }
    void nextPage() { goToPage(m_current + 1); }
    void lastPage() { goToPage(pageCount() - 1); }

    // A tool bar driving this preview: fit to the page, to the width, zoom out, the zoom shown,
    // zoom in, full size, then first, previous, "page N / M", next, last. Its shortcuts (Ctrl++,
    // Ctrl+-, Ctrl+0) work anywhere in the window that holds it.
    QToolBar* createToolBar(QWidget* parent);

Q_SIGNALS:
    void zoomChanged(qreal factor);
    void currentPageChanged(int page, int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyZoom(qreal factor, ZoomMode mode);
    qreal fittedZoom(ZoomMode mode) const;
    void updateScrollBars();
    void setCurrent(int page);
    void followScrolling();
    qreal dotsPerMm() const; // at the current zoom
    QSize pageSize() const; // in pixels, at the current zoom
    int pageStep() const { return pageSize().height() + Gap; }

    static constexpr int Gap = 12; // pixels around and between the pages

    const ScoreReport* m_report = nullptr;
    std::pair<int, int> m_painted { 0, 0 };
    qreal m_zoom = 1;
    ZoomMode m_mode = ZoomMode::Fixed;
    int m_current = 0;
    bool m_moving = false; // the view is being scrolled by goToPage or a zoom, not by the user
};

} // namespace printserver
