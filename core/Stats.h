#pragma once

#include "InningsTable.h"

#include <QChar>
#include <QString>

namespace core {

// The eight texts of the scoreboard's statistic labels.
struct StatTexts
{
    QString Total1, Moyenne1, Serie1, Total2, Moyenne2, Serie2, Reprises, AutresStats;
    friend bool operator==(const StatTexts&, const StatTexts&) = default;
};

StatTexts ComputeStats(const InningsTable& t, bool combinedAverage, QChar decimalSeparator);

// total / innings with three decimals, halves away from zero, exact for every total.
QString FormatAverage(qint64 total, qint64 innings, QChar decimalSeparator);

// The decimal separator of the regional settings: every average shown or printed takes it, in
// whatever language the words are.
QChar RegionalDecimalPoint();

} // namespace core
