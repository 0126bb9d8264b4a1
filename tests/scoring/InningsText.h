#pragma once

#include "core/InningsTable.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace testing {

// "5/3 10/-": one inning per word, player 1's run then player 2's; "-" is a run not yet played.
inline std::vector<core::InningsRow> parseRows(const QString& text)
{
    std::vector<core::InningsRow> rows;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList runs = word.split(QLatin1Char('/'));
        core::InningsRow r;
        if (runs.value(0) != QStringLiteral("-"))
            r.Pts1 = runs.value(0).toInt();
        if (runs.size() > 1 && runs.value(1) != QStringLiteral("-"))
            r.Pts2 = runs.value(1).toInt();
        rows.push_back(r);
    }
    return rows;
}

} // namespace testing
