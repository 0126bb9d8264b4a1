#pragma once

#include <QAbstractScrollArea>

namespace printserver {

class ScoreReport;

// The report's pages at full size, one under the other. Only the pages in view are built and
// painted, at each paint: a report of thousands of pages costs no more than the one on screen.
class ReportPreview final : public QAbstractScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPreview)

public:
    explicit ReportPreview(QWidget* parent = nullptr);

    // The report shown (not owned; it must outlive its showing), or none; back to the first page.
    void setReport(const ScoreReport* report);
    int pageCount() const;
    // The pages the last paint drew, for tests: first and count.
    std::pair<int, int> pagesPainted() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollBars();
    qreal dotsPerMm() const;
    QSize pageSize() const; // in pixels

    const ScoreReport* m_report = nullptr;
    std::pair<int, int> m_painted { 0, 0 };
};

} // namespace printserver
