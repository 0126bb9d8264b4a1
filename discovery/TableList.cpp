/*
 * Keeps the tables heard by a print server, one row per distinct name and address, each with its
 * last-heard time from core::clock(). heard() refreshes a known row or adds one; refresh() marks
 * rows absent once they have been silent too long. Both go through setPresent(), so views and
 * presenceChanged only see real changes. At MaxTables rows, a newcomer reuses the row silent
 * longest among the absent ones.
 */
#include "TableList.h"

#include "core/Clock.h"

#include <algorithm>

namespace discovery {

TableList::TableList(QObject* parent, qint64 goneAfterMs)
    : QAbstractTableModel(parent)
    , m_goneAfterMs(goneAfterMs)
{
}

void TableList::heard(const QString& name, const QString& address)
{
    const qint64 now = core::clock().monotonicMs();
    // The key is the name and address together: one machine that sends two names, or one name from
    // two machines, makes two rows.
    const auto same = std::find_if(m_tables.begin(), m_tables.end(),
        [&](const Table& t) { return t.name == name && t.address == address; });
    if (same != m_tables.end()) {
        same->lastHeardMs = now;
        setPresent(std::size_t(same - m_tables.begin()), true);
        return;
    }
    Table table { name, address, now, true };
    if (int(m_tables.size()) >= MaxTables) {
        // Full: a new table takes the place of the one gone longest; with none gone it waits.
        auto oldest = m_tables.end();
        for (auto it = m_tables.begin(); it != m_tables.end(); ++it) {
            if (!it->present && (oldest == m_tables.end() || it->lastHeardMs < oldest->lastHeardMs))
                oldest = it;
        }
        if (oldest == m_tables.end())
            return;
        const int row = int(oldest - m_tables.begin());
        *oldest = table;
        // The whole row changes, name and address included. The table it replaces was already
        // absent, so only the newcomer's presence is signalled.
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
        Q_EMIT presenceChanged(name, address, true);
        return;
    }
    const int row = int(m_tables.size());
    beginInsertRows(QModelIndex(), row, row);
    m_tables.push_back(table);
    endInsertRows();
    Q_EMIT presenceChanged(name, address, true);
}

void TableList::refresh()
{
    const qint64 now = core::clock().monotonicMs();
    for (std::size_t row = 0; row < m_tables.size(); ++row) {
        // The comparison is strict. With the default of 2000 × 3 = 6000 ms, a table heard at 1000
        // is still present at 7000 and becomes absent at 7001.
        if (m_tables[row].present && now - m_tables[row].lastHeardMs > m_goneAfterMs)
            setPresent(row, false);
    }
}

int TableList::presentCount() const
{
    return int(
        std::count_if(m_tables.begin(), m_tables.end(), [](const Table& t) { return t.present; }));
}

void TableList::setPresent(std::size_t row, bool present)
{
    Table& t = m_tables[row];
    // An unchanged state emits nothing, so repeated heartbeats and repeated refresh() calls stay
    // silent.
    if (t.present == present)
        return;
    t.present = present;
    const QModelIndex i = index(int(row), ColState);
    Q_EMIT dataChanged(i, i);
    Q_EMIT presenceChanged(t.name, t.address, present);
}

int TableList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tables.size());
}

int TableList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TableList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Table& t = m_tables[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColName:
            // A heartbeat with an empty name shows the sender's address instead.
            return t.name.isEmpty() ? t.address : t.name;
        case ColAddress:
            return t.address;
        case ColState:
            return t.present ? tr("présente") : tr("absente");
        default:
            return {};
        }
    }
    // The state column also gives the plain bool under Qt::UserRole, apart from the translated
    // text.
    if (role == Qt::UserRole && index.column() == ColState)
        return t.present;
    return {};
}

QVariant TableList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColName:
        return tr("Table");
    case ColAddress:
        return tr("Adresse");
    case ColState:
        return tr("État");
    default:
        return {};
    }
}

} // namespace discovery
