/*
 * Turns the two players' run lists into numbered table rows with running totals. The string
 * overload converts through core::RunNumbersOf and reuses the numeric one.
 */
#include "ScoreTable.h"

#include "core/SeasonStats.h"

#include <algorithm>

namespace printserver {

std::vector<ScoreRow> BuildScoreRows(const core::SheetIndex::RunNumbers& runs)
{
    // Runs are paired by position; the per-inning export shows the same innings.
    const qsizetype n = core::InningsShown(runs);
    // An index past a list's end, or a negative value, gives no run.
    const auto value = [](const std::vector<qint32>& v, qsizetype i) -> std::optional<qint32> {
        if (i >= qsizetype(v.size()) || v[std::size_t(i)] < 0)
            return std::nullopt;
        return v[std::size_t(i)];
    };
    std::vector<ScoreRow> rows;
    rows.reserve(static_cast<std::size_t>(n));
    qint64 total1 = 0, total2 = 0;
    for (qsizetype i = 0; i < n; ++i) {
        ScoreRow row;
        // Innings are numbered from 1.
        row.reprise = static_cast<qint32>(i + 1);
        row.pts1 = value(runs.Runs1, i);
        row.pts2 = value(runs.Runs2, i);
        // A missing run adds nothing to the total: runs 3, none, 5 give totals 3, 3, 8.
        total1 += row.pts1.value_or(0);
        total2 += row.pts2.value_or(0);
        row.total1 = total1;
        row.total2 = total2;
        rows.push_back(row);
    }
    return rows;
}

std::vector<ScoreRow> BuildScoreRows(const QStringList& runs1, const QStringList& runs2)
{
    return BuildScoreRows(core::RunNumbersOf(core::SheetMatch { {}, {}, {}, runs1, runs2 }));
}

} // namespace printserver
