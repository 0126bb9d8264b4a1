#pragma once

#include "ScoreTable.h"
#include "core/MatchRulesItem.h"

#include <QString>
#include <memory>
#include <optional>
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

// What the complete sheet adds around the same rows: the match date, the result (totals,
// innings, averages, best runs, the winner), page numbers and signature lines.
struct CompleteSheet
{
    QString matchDate;
    QChar decimalPoint = QLatin1Char('.'); // of the averages
    // The rules the sheet carries: they decide the winner, and the sheet shows them.
    std::optional<core::MatchRulesItem> rules {};
};

// The result of a match as its score rows give it: the innings counted are the rows printed.
struct MatchResult
{
    qint64 total1 = 0, total2 = 0;
    qint64 innings = 0;
    qint32 best1 = 0, best2 = 0; // 0 when a player has no run
    friend bool operator==(const MatchResult&, const MatchResult&) = default;
};

MatchResult SummarizeRows(const std::vector<ScoreRow>& rows);

// The A4 inning-by-inning report, laid out once and painted onto any paged device
// (the preview's printer, a real printer, a PDF writer).
class ScoreReport
{
public:
    // Lays the pages out: the described report, or the complete sheet when one is given.
    explicit ScoreReport(ReportInput input, std::optional<CompleteSheet> complete = std::nullopt);
    ~ScoreReport();
    ScoreReport(ScoreReport&&) noexcept;
    ScoreReport& operator=(ScoreReport&&) noexcept;

    int pageCount() const;
    bool render(QPagedPaintDevice& device) const; // false when the device cannot be painted on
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
