#pragma once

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

    explicit SheetTreeModel(QObject* parent = nullptr);
    ~SheetTreeModel() override;

    // Appends the matches after those already held (after removing them all when `clear`);
    // returns the node of the last match appended, or an invalid index when there is none.
    QModelIndex addMatches(QList<core::SheetMatch> matches, bool clear);
    // The same for the matches of a sheet file's index, which the model then keeps.
    QModelIndex addIndex(core::SheetIndex index, bool clear);
    void clear();

    int matchCount() const { return m_count; }
    core::SheetMatch match(int row) const;
    // The match a match node stands for, or nullptr for any other node. The match stays valid
    // until the model changes or the runs of a few other matches have been asked for.
    const core::SheetMatch* matchAt(const QModelIndex& index) const;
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
    };

    const Block& blockOf(int row) const;
    const core::SheetMatch& parsed(int row) const; // the match with its runs
    int runCount(int row, int player) const;
    QString headerText(int row, int item) const; // 0: date, 1 and 2: the players
    QModelIndex appendBlock(Block block, bool clear);

    std::vector<Block> m_blocks;
    int m_count = 0;
    // The matches of an index whose runs were asked for last, the newest first.
    mutable std::deque<std::pair<int, std::unique_ptr<core::SheetMatch>>> m_parsed;
    mutable int m_runsParsed = 0;
};

} // namespace printserver
