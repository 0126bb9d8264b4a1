#pragma once

#include "ScoreTable.h"

#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace printserver {

// What the report shows: the title, the sub-title (lines separated by '\n'), the two names and the
// score rows.
struct ReportInput
{
    QString title;
    QString subTitle;
    QString player1, player2;
    std::vector<ScoreRow> rows;
};

// The A4 inning-by-inning report, laid out once and painted onto any paged device
// (the preview's printer, a real printer, a PDF writer).
class ScoreReport
{
public:
    explicit ScoreReport(ReportInput input); // lays the pages out
    ~ScoreReport();
    ScoreReport(ScoreReport&&) noexcept;
    ScoreReport& operator=(ScoreReport&&) noexcept;

    int pageCount() const;
    void render(QPagedPaintDevice& device) const;
    // Paints one page with its top left corner at the painter's origin, at `dotsPerMm`; the page
    // is built for the call only, so a preview costs what its visible pages cost.
    void paintPage(QPainter& painter, int page, qreal dotsPerMm) const;
    void exportPdf(const QString& path) const; // throws core::FileError

private:
    bool paint(QPagedPaintDevice& device) const;

    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace printserver
