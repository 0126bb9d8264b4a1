/*
 * Holds the innings rows with a cursor and a change hook. The cursor is -1 exactly when there are
 * no rows and stays inside them otherwise, which postCurrent and deleteCurrent rely on.
 * appendEmptyRow, postCurrent and deleteCurrent each call the hook once after their change; clear
 * and load replace rows without it, so a caller that loads refreshes by itself.
 */
#include "InningsTable.h"

#include <algorithm>

namespace core {

void InningsTable::setCurrentRow(int i)
{
    // Clamps rather than refuses: on 3 rows, 5 becomes 2 and -4 becomes 0; an empty table skips
    // the clamp, whose range 0 to -1 would be none.
    m_current = m_rows.empty() ? -1 : std::clamp(i, 0, rowCount() - 1);
}

void InningsTable::first() { setCurrentRow(0); }

void InningsTable::last() { setCurrentRow(rowCount() - 1); }

void InningsTable::appendEmptyRow()
{
    m_rows.emplace_back();
    m_current = rowCount() - 1;
    committed();
}

void InningsTable::postCurrent(const InningsRow& r)
{
    if (m_rows.empty()) {
        m_rows.emplace_back();
        m_current = 0;
    }
    m_rows[std::size_t(m_current)] = r;
    committed();
}

void InningsTable::deleteCurrent()
{
    if (m_current < 0)
        return;
    m_rows.erase(m_rows.begin() + m_current);
    // Erasing then clamping the same index lands on the row that slid into its place: 3 rows with
    // the cursor on 2 leave the cursor on 1; deleting the only row leaves -1.
    setCurrentRow(m_current); // the next row, or the new last one
    committed();
}

void InningsTable::clear()
{
    m_rows.clear();
    m_current = -1;
}

void InningsTable::load(std::vector<InningsRow> rows)
{
    m_rows = std::move(rows);
    m_current = m_rows.empty() ? -1 : 0;
}

InningsTable::Aggregates InningsTable::aggregates() const
{
    Aggregates a;
    // Per player: total points, played innings and best run; a player with no played inning keeps
    // all three empty rather than 0.
    auto add = [](std::optional<qint32> v, std::optional<qint64>& total,
                   std::optional<qint64>& count, std::optional<qint64>& best) {
        if (!v)
            return;
        total = total.value_or(0) + *v;
        count = count.value_or(0) + 1;
        best = best ? std::max<qint64>(*best, *v) : qint64(*v);
    };
    for (const InningsRow& r : m_rows) {
        add(r.Pts1, a.Total1, a.Reprises1, a.Serie1);
        add(r.Pts2, a.Total2, a.Reprises2, a.Serie2);
    }
    return a;
}

void InningsTable::FindLastRuns(qint32& last1, qint32& last2) const
{
    last1 = -1;
    last2 = -1;
    if (m_rows.empty())
        return;
    const InningsRow& lastRow = m_rows.back();
    if (lastRow.Pts1)
        last1 = *lastRow.Pts1;
    if (lastRow.Pts2)
        last2 = *lastRow.Pts2;
    if (last1 >= 0 && last2 >= 0)
        return;
    // With a single row this looks at the last row again, as the sheet always did.
    const InningsRow& before = m_rows.size() > 1 ? m_rows[m_rows.size() - 2] : lastRow;
    if (last1 < 0 && before.Pts1)
        last1 = *before.Pts1;
    if (last2 < 0 && before.Pts2)
        last2 = *before.Pts2;
}

void InningsTable::committed()
{
    if (m_afterChange)
        m_afterChange();
}

} // namespace core
