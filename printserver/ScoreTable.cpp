#include "ScoreTable.h"

#include "core/SeasonStats.h"

#include <algorithm>

namespace printserver {

std::vector<ScoreRow> BuildScoreRows(const QStringList& runs1, const QStringList& runs2)
{
    // Runs are paired by position; an inning that only one player has at the end is not printed.
    const qsizetype n = std::min(runs1.size(), runs2.size());
    std::vector<ScoreRow> rows;
    rows.reserve(static_cast<std::size_t>(n));
    qint64 total1 = 0, total2 = 0;
    for (qsizetype i = 0; i < n; ++i) {
        ScoreRow row;
        row.reprise = static_cast<qint32>(i + 1);
        row.pts1 = core::RunValue(runs1.at(i));
        row.pts2 = core::RunValue(runs2.at(i));
        total1 += row.pts1.value_or(0);
        total2 += row.pts2.value_or(0);
        row.total1 = total1;
        row.total2 = total2;
        rows.push_back(row);
    }
    return rows;
}

} // namespace printserver
