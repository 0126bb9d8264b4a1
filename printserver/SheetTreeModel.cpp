#include "SheetTreeModel.h"

#include "core/SeasonStats.h"

#include <QHash>
#include <algorithm>

namespace printserver {

// Each index's internal id names its parent. The two high bits tell the node's kind, the rest
// is a payload:
//   0                 a match node (its parent is the root)
//   1                 a player node; the payload gives the row of its match (playerId)
//   2 | match         a run of that match's first player, 3 | match one of the second player's
// A view holds a persistent index for each expanded node, which the model finds in a hash table
// by bucket 16 * row + id (XORed with a seed, which keeps neighbours together). The ids put the
// match shown at row r in bucket 2r and both its players in 2r + 1: the expanded matches fill
// every other bucket in order, and each player the view lays out and asks about finds an empty
// bucket beside its match's. With the match's row as its id, runs of taken buckets made
// expanding and laying out a quarter of a million matches up to twice as slow, by the seed.
namespace {

constexpr int KindShift = int(sizeof(quintptr)) * 8 - 2;
constexpr quintptr KindMask = quintptr(3) << KindShift;
constexpr quintptr PayloadMask = ~KindMask;
constexpr quintptr PlayerKind = quintptr(1) << KindShift;
constexpr quintptr RunKind = quintptr(2) << KindShift;
constexpr quintptr SecondPlayerRun = quintptr(3) << KindShift;

quintptr matchId(int shownRow) { return (quintptr(shownRow) * quintptr(-14)) & PayloadMask; }
quintptr playerId(int matchRow, int playerRow)
{
    return PlayerKind | ((quintptr(matchRow) * 2 + 1 - quintptr(playerRow) * 16) & PayloadMask);
}
// The row (in the order added) of the match of a player or run node.
int matchRowOf(const QModelIndex& index)
{
    const quintptr id = index.internalId();
    if ((id & KindMask) == PlayerKind)
        return int(((id + quintptr(index.row()) * 16 - 1) & PayloadMask) >> 1);
    return int(id & PayloadMask);
}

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
        m_searchText.clear();
        m_dateKey.clear();
        m_count = 0;
        if (added > 0) {
            m_blocks.push_back(std::move(block));
            m_count = added;
        }
        computeShown();
        endResetModel();
    } else if (added > 0 && plain()) {
        beginInsertRows({}, m_count, m_count + added - 1);
        block.first = m_count;
        m_blocks.push_back(std::move(block));
        m_count += added;
        endInsertRows();
    } else if (added > 0) {
        // Where the new matches go depends on the query and the order: shown afresh.
        beginResetModel();
        block.first = m_count;
        m_blocks.push_back(std::move(block));
        m_count += added;
        computeShown();
        endResetModel();
    }
    if (added == 0)
        return {};
    const int shown = shownRow(m_count - 1);
    return shown < 0 ? QModelIndex() : index(shown, 0);
}

void SheetTreeModel::setView(const QString& query, Order order)
{
    beginResetModel();
    m_query = query;
    m_order = order;
    computeShown();
    endResetModel();
}

void SheetTreeModel::setHideDuplicates(bool hide)
{
    if (hide == m_hideDuplicates)
        return;
    beginResetModel();
    m_hideDuplicates = hide;
    computeShown();
    endResetModel();
}

void SheetTreeModel::fillKeys() const
{
    m_searchText.reserve(std::size_t(m_count));
    m_dateKey.reserve(std::size_t(m_count));
    for (int row = int(m_searchText.size()); row < m_count; ++row) {
        const Block& b = blockOf(row);
        const core::SheetMatch m
            = b.index ? b.index->header(row - b.first) : b.matches.at(row - b.first);
        // One text for the three: a word of the query holds no blank, so it never runs from one
        // into the next.
        m_searchText.push_back(
            core::PlayerKey(m.MatchDate + u' ' + m.Player1Name + u' ' + m.Player2Name));
        m_dateKey.push_back(core::SheetDateKey(m.MatchDate));
    }
}

QString SheetTreeModel::searchText(int row) const
{
    fillKeys();
    return m_searchText.at(std::size_t(row));
}

qint64 SheetTreeModel::dateKey(int row) const
{
    fillKeys();
    return m_dateKey.at(std::size_t(row));
}

std::vector<bool> SheetTreeModel::duplicates() const
{
    // Only matches with the same date and names can be the same: their runs are compared, the
    // others' runs are never parsed.
    std::vector<bool> duplicate(std::size_t(m_count), false);
    QHash<QString, QList<int>> byHeader;
    for (int row = 0; row < m_count; ++row) {
        const Block& b = blockOf(row);
        const core::SheetMatch h
            = b.index ? b.index->header(row - b.first) : b.matches.at(row - b.first);
        QList<int>& seen = byHeader[h.MatchDate + u'\t' + h.Player1Name + u'\t' + h.Player2Name];
        if (!seen.isEmpty()) {
            const core::SheetMatch m = match(row);
            for (const int earlier : std::as_const(seen)) {
                if (match(earlier) == m) {
                    duplicate[std::size_t(row)] = true;
                    break;
                }
            }
        }
        if (!duplicate[std::size_t(row)])
            seen.append(row);
    }
    return duplicate;
}

void SheetTreeModel::computeShown()
{
    m_shown.clear();
    m_position.clear();
    if (plain())
        return;
    fillKeys();
    const QStringList words = core::PlayerKey(m_query).split(u' ', Qt::SkipEmptyParts);
    const std::vector<bool> duplicate
        = m_hideDuplicates ? duplicates() : std::vector<bool>(std::size_t(m_count), false);
    m_shown.reserve(std::size_t(m_count));
    for (int row = 0; row < m_count; ++row) {
        if (duplicate[std::size_t(row)])
            continue;
        const QString& text = m_searchText[std::size_t(row)];
        if (std::all_of(words.cbegin(), words.cend(),
                [&text](const QString& w) { return text.contains(w); }))
            m_shown.push_back(row);
    }
    // Matches of one date keep the order they were added in; those without a readable date
    // come last either way.
    if (m_order != Order::Added) {
        const bool newest = m_order == Order::NewestFirst;
        std::stable_sort(m_shown.begin(), m_shown.end(), [this, newest](int a, int b) {
            const qint64 ka = m_dateKey[std::size_t(a)], kb = m_dateKey[std::size_t(b)];
            if (ka < 0 || kb < 0)
                return kb < 0 && ka >= 0;
            return newest ? ka > kb : ka < kb;
        });
    }
    m_position.assign(std::size_t(m_count), -1);
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        m_position[std::size_t(m_shown[i])] = int(i);
}

QModelIndex SheetTreeModel::lastShown() const
{
    if (plain())
        return m_count > 0 ? index(m_count - 1, 0) : QModelIndex();
    if (m_shown.empty())
        return {};
    return index(int(std::max_element(m_shown.begin(), m_shown.end()) - m_shown.begin()), 0);
}

QModelIndex SheetTreeModel::matchIndex(int row) const
{
    if (row < 0 || row >= m_count)
        return {};
    const int shown = shownRow(row);
    return shown < 0 ? QModelIndex() : index(shown, 0);
}

int SheetTreeModel::matchRow(const QModelIndex& index) const
{
    if (level(index) != MatchLevel || index.model() != this)
        return -1;
    return sourceRow(index.row());
}

QList<core::SheetMatch> SheetTreeModel::allMatches() const
{
    QList<core::SheetMatch> all;
    all.reserve(m_count);
    for (const Block& b : m_blocks) {
        if (!b.index) {
            all.append(b.matches);
            continue;
        }
        for (int i = 0; i < b.count; ++i)
            all.append(b.index->match(i));
    }
    return all;
}

void SheetTreeModel::forEachMatch(const core::MatchVisitor& visit) const
{
    for (const Block& b : m_blocks) {
        if (b.index)
            core::ForEachMatch(*b.index, visit);
        else
            core::ForEachMatch(b.matches, visit);
    }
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

core::SheetMatch SheetTreeModel::header(int row) const
{
    const Block& b = blockOf(row);
    return b.index ? b.index->header(row - b.first) : b.matches.at(row - b.first);
}

core::SheetIndex::RunNumbers SheetTreeModel::runNumbers(int row) const
{
    const Block& b = blockOf(row);
    if (!b.index)
        return core::RunNumbersOf(b.matches.at(row - b.first));
    ++m_runsParsed;
    return b.index->runNumbers(row - b.first);
}

const core::SheetMatch* SheetTreeModel::matchAt(const QModelIndex& index) const
{
    if (level(index) != MatchLevel || index.model() != this)
        return nullptr;
    return &parsed(sourceRow(index.row()));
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
        return createIndex(row, 0, matchId(row));
    case MatchLevel:
        return createIndex(row, 0, playerId(sourceRow(parent.row()), row));
    case PlayerLevel:
        return createIndex(
            row, 0, quintptr(matchRowOf(parent)) | (parent.row() == 0 ? RunKind : SecondPlayerRun));
    default:
        return {};
    }
}

QModelIndex SheetTreeModel::parent(const QModelIndex& child) const
{
    switch (level(child)) {
    case PlayerLevel: {
        const int shown = shownRow(matchRowOf(child));
        return createIndex(shown, 0, matchId(shown));
    }
    case RunLevel: {
        const int player = (child.internalId() & KindMask) == RunKind ? 0 : 1;
        return createIndex(player, 0, playerId(matchRowOf(child), player));
    }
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
        return shownCount();
    case MatchLevel:
        return 2;
    case PlayerLevel:
        return runCount(matchRowOf(parent), parent.row());
    default:
        return 0;
    }
}

int SheetTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool SheetTreeModel::hasChildren(const QModelIndex& parent) const
{
    if (level(parent) == PlayerLevel && parent.column() == 0) {
        // The view asks this of every player it lays out: answered from the first runs of the
        // match rather than by counting them all. All matches are read in one go on the first
        // question: one by one between the view's own work, each match's bytes are a cache miss
        // of their own, about a fifth of laying out a quarter of a million expanded matches.
        const int row = matchRowOf(parent);
        const Block& b = blockOf(row);
        if (b.index && (b.runCounts.empty() || b.runCounts[std::size_t(row - b.first)].first < 0)) {
            if (b.hasRuns.empty()) {
                b.hasRuns.resize(std::size_t(b.count));
                for (int i = 0; i < b.count; ++i)
                    b.hasRuns[std::size_t(i)] = quint8(
                        (b.index->hasRuns(i, 0) ? 1 : 0) | (b.index->hasRuns(i, 1) ? 2 : 0));
            }
            return (b.hasRuns[std::size_t(row - b.first)] >> parent.row()) & 1;
        }
    }
    return rowCount(parent) > 0;
}

QVariant SheetTreeModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    switch (level(index)) {
    case MatchLevel:
        return headerText(sourceRow(index.row()), 0);
    case PlayerLevel:
        return headerText(matchRowOf(index), 1 + index.row());
    default: {
        const core::SheetMatch& m = parsed(matchRowOf(index));
        return ((index.internalId() & KindMask) == RunKind ? m.Runs1 : m.Runs2).at(index.row());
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
