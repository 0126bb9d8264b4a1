#include "SheetTreeModel.h"

#include <algorithm>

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

QModelIndex SheetTreeModel::appendBlock(Block block, bool clear)
{
    const int added = block.count;
    if (clear) {
        beginResetModel();
        m_blocks.clear();
        m_parsed.clear();
        m_count = 0;
        if (added > 0) {
            m_blocks.push_back(std::move(block));
            m_count = added;
        }
        endResetModel();
    } else if (added > 0) {
        beginInsertRows({}, m_count, m_count + added - 1);
        block.first = m_count;
        m_blocks.push_back(std::move(block));
        m_count += added;
        endInsertRows();
    }
    return added > 0 ? index(m_count - 1, 0) : QModelIndex();
}

QModelIndex SheetTreeModel::addMatches(QList<core::SheetMatch> matches, bool clear)
{
    Block block;
    block.count = int(matches.size());
    block.matches = std::move(matches);
    return appendBlock(std::move(block), clear);
}

QModelIndex SheetTreeModel::addIndex(core::SheetIndex index, bool clear)
{
    Block block;
    block.count = int(index.matchCount());
    block.index = std::make_unique<core::SheetIndex>(std::move(index));
    return appendBlock(std::move(block), clear);
}

void SheetTreeModel::clear() { addMatches({}, true); }

const SheetTreeModel::Block& SheetTreeModel::blockOf(int row) const
{
    const auto after = std::upper_bound(
        m_blocks.begin(), m_blocks.end(), row, [](int r, const Block& b) { return r < b.first; });
    return *(after - 1);
}

const core::SheetMatch& SheetTreeModel::parsed(int row) const
{
    const Block& b = blockOf(row);
    if (!b.index)
        return b.matches.at(row - b.first);
    for (auto it = m_parsed.begin(); it != m_parsed.end(); ++it) {
        if (it->first == row) {
            if (it != m_parsed.begin()) {
                auto entry = std::move(*it);
                m_parsed.erase(it);
                m_parsed.push_front(std::move(entry));
            }
            return *m_parsed.front().second;
        }
    }
    // A few matches are enough: the one shown and the ones whose runs are being painted.
    constexpr std::size_t kept = 4;
    m_parsed.emplace_front(row, std::make_unique<core::SheetMatch>(b.index->match(row - b.first)));
    ++m_runsParsed;
    if (m_parsed.size() > kept)
        m_parsed.pop_back();
    return *m_parsed.front().second;
}

int SheetTreeModel::runCount(int row, int player) const
{
    const Block& b = blockOf(row);
    if (!b.index) {
        const core::SheetMatch& m = b.matches.at(row - b.first);
        return int((player == 0 ? m.Runs1 : m.Runs2).size());
    }
    if (b.runCounts.empty())
        b.runCounts.assign(std::size_t(b.count), { -1, -1 });
    std::pair<int, int>& counts = b.runCounts[std::size_t(row - b.first)];
    if (counts.first < 0) {
        const auto [runs1, runs2] = b.index->runCounts(row - b.first);
        counts = { int(runs1), int(runs2) };
    }
    return player == 0 ? counts.first : counts.second;
}

QString SheetTreeModel::headerText(int row, int item) const
{
    const Block& b = blockOf(row);
    const core::SheetMatch m
        = b.index ? b.index->header(row - b.first) : b.matches.at(row - b.first);
    return item == 0 ? m.MatchDate : item == 1 ? m.Player1Name : m.Player2Name;
}

core::SheetMatch SheetTreeModel::match(int row) const { return parsed(row); }

const core::SheetMatch* SheetTreeModel::matchAt(const QModelIndex& index) const
{
    if (level(index) != MatchLevel || index.model() != this)
        return nullptr;
    return &parsed(index.row());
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

int SheetTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    switch (level(parent)) {
    case -1:
        return m_count;
    case MatchLevel:
        return 2;
    case PlayerLevel:
        return runCount(int(matchRowOf(parent.internalId())), parent.row());
    default:
        return 0;
    }
}

int SheetTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool SheetTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (level(parent) == PlayerLevel && parent.column() == 0) {
        // The view asks this of every player it lays out: answered from the first runs of the
        // match rather than by counting them all.
        const int row = int(matchRowOf(parent.internalId()));
        const Block& b = blockOf(row);
        if (b.index && (b.runCounts.empty() || b.runCounts[std::size_t(row - b.first)].first < 0))
            return b.index->hasRuns(row - b.first, parent.row());
    }
    return rowCount(parent) > 0;
}

QVariant SheetTreeModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const quintptr id = index.internalId();
    switch (level(index)) {
    case MatchLevel:
        return headerText(index.row(), 0);
    case PlayerLevel:
        return headerText(int(matchRowOf(id)), 1 + index.row());
    default: {
        const core::SheetMatch& m = parsed(int(matchRowOf(id)));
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
