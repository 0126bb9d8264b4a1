#include "SheetTreeModel.h"

namespace printserver {

// Each index's internal id names its parent. The two low bits tell the node's kind, the rest is
// the row of its match:
//   0            a match node (its parent is the root)
//   match<<2 | 1 a player node of that match
//   match<<2 | 2 a run of that match's first player, match<<2 | 3 one of the second player's
namespace {

constexpr quintptr KindMask = 3;
constexpr quintptr PlayerKind = 1;
constexpr quintptr RunKind = 2;

quintptr matchRowOf(quintptr id) { return id >> 2; }

} // namespace

SheetTreeModel::SheetTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

SheetTreeModel::~SheetTreeModel() = default;

QModelIndex SheetTreeModel::addMatches(QList<core::SheetMatch> matches, bool clear)
{
    const qsizetype added = matches.size();
    if (clear) {
        beginResetModel();
        m_matches = std::move(matches);
        endResetModel();
    } else if (added > 0) {
        const int first = int(m_matches.size());
        beginInsertRows({}, first, first + int(added) - 1);
        m_matches.append(std::move(matches));
        endInsertRows();
    }
    return added > 0 ? index(int(m_matches.size()) - 1, 0) : QModelIndex();
}

void SheetTreeModel::clear() { addMatches({}, true); }

const core::SheetMatch* SheetTreeModel::matchAt(const QModelIndex& index) const
{
    if (level(index) != MatchLevel || index.model() != this)
        return nullptr;
    return &m_matches.at(index.row());
}

int SheetTreeModel::level(const QModelIndex& index)
{
    if (!index.isValid())
        return -1;
    switch (index.internalId() & KindMask) {
    case 0:
        return MatchLevel;
    case PlayerKind:
        return PlayerLevel;
    default:
        return RunLevel;
    }
}

QModelIndex SheetTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0 || row >= rowCount(parent))
        return {};
    switch (level(parent)) {
    case -1:
        return createIndex(row, 0, quintptr(0));
    case MatchLevel:
        return createIndex(row, 0, quintptr(parent.row()) << 2 | PlayerKind);
    case PlayerLevel:
        return createIndex(
            row, 0, matchRowOf(parent.internalId()) << 2 | RunKind | quintptr(parent.row()));
    default:
        return {};
    }
}

QModelIndex SheetTreeModel::parent(const QModelIndex& child) const
{
    switch (level(child)) {
    case PlayerLevel:
        return createIndex(int(matchRowOf(child.internalId())), 0, quintptr(0));
    case RunLevel:
        return createIndex(
            int(child.internalId() & 1), 0, matchRowOf(child.internalId()) << 2 | PlayerKind);
    default:
        return {};
    }
}

const QStringList& SheetTreeModel::runsOf(const QModelIndex& player) const
{
    const core::SheetMatch& m = m_matches.at(qsizetype(matchRowOf(player.internalId())));
    return player.row() == 0 ? m.Runs1 : m.Runs2;
}

int SheetTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    switch (level(parent)) {
    case -1:
        return int(m_matches.size());
    case MatchLevel:
        return 2;
    case PlayerLevel:
        return int(runsOf(parent).size());
    default:
        return 0;
    }
}

int SheetTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool SheetTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant SheetTreeModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const quintptr id = index.internalId();
    switch (level(index)) {
    case MatchLevel:
        return m_matches.at(index.row()).MatchDate;
    case PlayerLevel: {
        const core::SheetMatch& m = m_matches.at(qsizetype(matchRowOf(id)));
        return index.row() == 0 ? m.Player1Name : m.Player2Name;
    }
    default: {
        const core::SheetMatch& m = m_matches.at(qsizetype(matchRowOf(id)));
        return ((id & 1) == 0 ? m.Runs1 : m.Runs2).at(index.row());
    }
    }
}

Qt::ItemFlags SheetTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (level(index) == RunLevel)
        f |= Qt::ItemNeverHasChildren;
    return f;
}

} // namespace printserver
