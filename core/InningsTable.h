#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

namespace core {

// One inning: the run of each player, null while that player has not played it.
struct InningsRow
{
    std::optional<qint32> Pts1, Pts2;
    friend bool operator==(const InningsRow&, const InningsRow&) = default;
};

// The innings table `Feuille` of the match in progress, with a current row and one
// after-change call per committed change.
class InningsTable
{
public:
    int rowCount() const { return int(m_rows.size()); }
    const InningsRow& row(int i) const { return m_rows.at(std::size_t(i)); }
    const std::vector<InningsRow>& rows() const { return m_rows; }

    int currentRow() const { return m_current; } // -1 when empty
    void setCurrentRow(int i);
    void first();
    void last();

    void appendEmptyRow(); // commits once
    void postCurrent(const InningsRow& r); // creates a row when empty; commits once
    void deleteCurrent(); // commits once; nothing on an empty table
    void clear(); // no hook
    void load(std::vector<InningsRow> rows); // no hook; the current row is the first

    void setAfterChange(std::function<void()> hook) { m_afterChange = std::move(hook); }

    struct Aggregates
    {
        std::optional<qint64> Total1, Reprises1, Serie1, Total2, Reprises2, Serie2;
    };
    Aggregates aggregates() const;

    // The most recent run of each player, looking at the last two rows only; -1 means none.
    void FindLastRuns(qint32& last1, qint32& last2) const;

private:
    void committed();

    std::vector<InningsRow> m_rows;
    int m_current = -1;
    std::function<void()> m_afterChange;
};

} // namespace core
