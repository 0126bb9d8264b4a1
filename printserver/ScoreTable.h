#pragma once

#include "core/SheetIndex.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace printserver {

// One row of the score table `MemTable`: an inning with each player's run and running total.
struct ScoreRow
{
    qint32 reprise = 0;
    std::optional<qint32> pts1;
    qint64 total1 = 0;
    std::optional<qint32> pts2;
    qint64 total2 = 0;
    friend bool operator==(const ScoreRow&, const ScoreRow&) = default;
};

// Pairs the two players' runs by position; a run that is not a non-negative integer is no value.
// An inning that only one player has at the end is not printed (core::InningsShown).
std::vector<ScoreRow> BuildScoreRows(const QStringList& runs1, const QStringList& runs2);
std::vector<ScoreRow> BuildScoreRows(const core::SheetIndex::RunNumbers& runs);

} // namespace printserver
