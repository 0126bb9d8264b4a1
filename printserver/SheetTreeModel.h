#pragma once

#include "core/SheetFormat.h"

#include <QAbstractItemModel>
#include <QList>

namespace printserver {

// The sheet tree: match dates, under each the two players, under each player his runs.
// Nodes are labels only, read straight from the parsed matches: a large archive costs no
// item object per run.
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
    void clear();

    int matchCount() const { return int(m_matches.size()); }
    const core::SheetMatch& match(int row) const { return m_matches.at(row); }
    // The match a match node stands for, or nullptr for any other node.
    const core::SheetMatch* matchAt(const QModelIndex& index) const;
    static int level(const QModelIndex& index); // -1 for the root

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const QStringList& runsOf(const QModelIndex& player) const;

    QList<core::SheetMatch> m_matches;
};

} // namespace printserver
