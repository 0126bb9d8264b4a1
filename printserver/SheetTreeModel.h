#pragma once

#include "core/SeasonStats.h"
#include "core/SheetFormat.h"
#include "core/SheetIndex.h"

#include <QAbstractItemModel>
#include <QList>
#include <deque>
#include <memory>
#include <vector>

namespace printserver {

// The sheet tree: match dates, under each the two players, under each player his runs.
// Nodes are labels only, read straight from the matches: a large archive costs no item object
// per run. Matches from a file stay in its index, and a match's runs are only parsed when its
// player nodes are expanded or its report asked for.
class SheetTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SheetTreeModel)

public:
    enum Level { MatchLevel = 0, PlayerLevel = 1, RunLevel = 2 };

    // The order of the match nodes: as added, or by the date of the match.
    enum class Order { Added, NewestFirst, OldestFirst };

    explicit SheetTreeModel(QObject* parent = nullptr);
    ~SheetTreeModel() override;

    // Appends the matches after those already held (after removing them all when `clear`);
    // returns the node of the last match appended, or an invalid index when there is none.
    QModelIndex addMatches(QList<core::SheetMatch> matches, bool clear);
    // The same for the matches of a sheet file's index, which the model then keeps.
    QModelIndex addIndex(core::SheetIndex index, bool clear);
    void clear();

    // Match rows below count every match in the order added, shown or not; the rows of the
    // model's indexes are the positions of the matches shown.
    int matchCount() const { return m_count; }
    core::SheetMatch match(int row) const;
    using QAbstractItemModel::match; // the model search stays reachable beside the row lookup
    // Every match, runs included, in the order added.
    QList<core::SheetMatch> allMatches() const;
    // Every match in the order added, its runs as numbers: an index's matches are read one at a
    // time, without a text per run.
    void forEachMatch(const core::MatchVisitor& visit) const;

    // Shows only the matches whose date or player names hold every word of `query` (letters
    // compared without accents or case), in `order`. An empty query in the added order, with no
    // duplicate hidden, is the plain tree.
    void setView(const QString& query, Order order);
    QString query() const { return m_query; }
    Order order() const { return m_order; }
    // While set, a match with the date, names and runs of an earlier one is not shown.
    void setHideDuplicates(bool hide);
    bool hideDuplicates() const { return m_hideDuplicates; }
    // The node of the match added last among those shown, or an invalid index.
    QModelIndex lastShown() const;
    // The node of the match of that row (in the order added), or an invalid index when hidden.
    QModelIndex matchIndex(int row) const;
    // The row of a match node in the order added, or -1.
    int matchRow(const QModelIndex& index) const;
    // The text the query is looked for in, and the date as a number that sorts (-1: no date).
    QString searchText(int row) const;
    qint64 dateKey(int row) const;
    // The match a match node stands for, or nullptr for any other node. The match stays valid
    // until the model changes or the runs of a few other matches have been asked for.
    const core::SheetMatch* matchAt(const QModelIndex& index) const;
    // The match of that row (in the order added) without its runs, and its runs as numbers:
    // what the report needs, without a text per run. Reading the numbers of an index's match
    // counts in runsParsed().
    core::SheetMatch header(int row) const;
    core::SheetIndex::RunNumbers runNumbers(int row) const;
    // How many times a match of an index has had its runs parsed (they are kept for the few
    // matches asked for last).
    int runsParsed() const { return m_runsParsed; }
    static int level(const QModelIndex& index); // -1 for the root

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Consecutive rows from one source: a list of parsed matches, or an index.
    struct Block
    {
        int first = 0;
        int count = 0;
        QList<core::SheetMatch> matches;
        std::unique_ptr<core::SheetIndex> index;
        // Run counts of the index's matches, -1 until counted: views ask for them often.
        mutable std::vector<std::pair<int, int>> runCounts;
        // Whether each player of each indexed match has runs (bit 0: the first player, bit 1:
        // the second), read in one pass when a view first asks.
        mutable std::vector<quint8> hasRuns;
    };

    const Block& blockOf(int row) const;
    const core::SheetMatch& parsed(int row) const; // the match with its runs
    int runCount(int row, int player) const;
    QString headerText(int row, int item) const; // 0: date, 1 and 2: the players
    QModelIndex appendBlock(Block block, bool clear);
    bool plain() const { return m_query.isEmpty() && m_order == Order::Added && !m_hideDuplicates; }
    int sourceRow(int shownRow) const
    {
        return m_shown.empty() ? shownRow : m_shown[std::size_t(shownRow)];
    }
    int shownRow(int row) const { return m_position.empty() ? row : m_position[std::size_t(row)]; }
    int shownCount() const { return plain() ? m_count : int(m_shown.size()); }
    void fillKeys() const;
    void computeShown(); // inside a reset
    std::vector<bool> duplicates() const;

    std::vector<Block> m_blocks;
    int m_count = 0;
    // The matches of an index whose runs were asked for last, the newest first.
    mutable std::deque<std::pair<int, std::unique_ptr<core::SheetMatch>>> m_parsed;
    mutable int m_runsParsed = 0;

    QString m_query;
    Order m_order = Order::Added;
    bool m_hideDuplicates = false;
    // When not plain: the rows of the matches shown, in their order, and each row's position
    // there (-1 when hidden).
    std::vector<int> m_shown;
    std::vector<int> m_position;
    // Per match, filled the first time a query or an order needs them: typing then only scans.
    mutable std::vector<QString> m_searchText;
    mutable std::vector<qint64> m_dateKey;
};

} // namespace printserver
