#include "ScoreTable.h"

#include <algorithm>

namespace printserver {

namespace {

// A run label counts only when it is a whole number of 0 or more: an empty, non-numeric, negative
// or out-of-range label leaves the cell empty and the running total unchanged.
std::optional<qint32> runValue(const QString& label)
{
    bool ok = false;
    const qint32 v = label.toInt(&ok, 10);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

} // namespace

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
        row.pts1 = runValue(runs1.at(i));
        row.pts2 = runValue(runs2.at(i));
        total1 += row.pts1.value_or(0);
        total2 += row.pts2.value_or(0);
        row.total1 = total1;
        row.total2 = total2;
        rows.push_back(row);
    }
    return rows;
}

} // namespace printserver
