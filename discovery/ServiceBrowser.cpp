/*
 * Turns the add and remove callbacks from Browse into a row-per-key list model. start() owns the
 * browse through m_handle and first empties rows left over from an earlier run; stop() releases
 * the handle, which ends the callbacks. add() updates a row whose key is already known, or appends
 * a new one up to a cap; remove() deletes the row with that key.
 */
#include "ServiceBrowser.h"

#include <algorithm>

namespace discovery {

ServiceBrowser::ServiceBrowser(QString type, QObject* parent)
    : QAbstractListModel(parent)
    , m_type(std::move(type))
{
}

ServiceBrowser::~ServiceBrowser() = default;

void ServiceBrowser::start()
{
    // A second start() while browsing keeps the current rows and the current browse.
    if (m_handle)
        return;
    if (!m_services.empty()) {
        // What was found before may be gone: the daemon reports again what is there.
        beginResetModel();
        m_services.clear();
        endResetModel();
    }
    // The lambdas capture this. m_handle is owned by the model, so the browse is stopped before
    // the model goes away. Browse returns nullptr without a daemon, and isBrowsing() then stays
    // false.
    m_handle = Browse(
        m_type, [this](const FoundService& s) { add(s); }, [this](const QString& k) { remove(k); });
}

void ServiceBrowser::stop() { m_handle.reset(); }

int ServiceBrowser::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_services.size());
}

QVariant ServiceBrowser::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FoundService& s = m_services[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // For example, the name "Atelier" at address A on port 9100 shows as "Atelier (A:9100)".
        return QStringLiteral("%1 (%2:%3)").arg(s.name, s.address).arg(s.port);
    case NameRole:
        return s.name;
    case AddressRole:
        return s.address;
    case PortRole:
        return int(s.port);
    default:
        return {};
    }
}

QHash<int, QByteArray> ServiceBrowser::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NameRole, "name");
    names.insert(AddressRole, "address");
    names.insert(PortRole, "port");
    return names;
}

void ServiceBrowser::add(const FoundService& service)
{
    // A hostile network can announce without end: the list stays short enough to choose from.
    constexpr std::size_t MaxServices = 64;
    const auto same = std::find_if(m_services.begin(), m_services.end(),
        [&](const FoundService& s) { return s.key == service.key; });
    if (same != m_services.end()) {
        *same = service; // resolved again: a new address or port
        const QModelIndex i = index(int(same - m_services.begin()));
        Q_EMIT dataChanged(i, i);
        return;
    }
    // Once there are 64 rows, unknown keys are ignored, but known rows still update. A row frees
    // its place when it is removed.
    if (m_services.size() >= MaxServices)
        return;
    const int row = int(m_services.size());
    beginInsertRows(QModelIndex(), row, row);
    m_services.push_back(service);
    endInsertRows();
}

void ServiceBrowser::remove(const QString& key)
{
    const auto it = std::find_if(
        m_services.begin(), m_services.end(), [&](const FoundService& s) { return s.key == key; });
    if (it == m_services.end())
        return;
    const int row = int(it - m_services.begin());
    beginRemoveRows(QModelIndex(), row, row);
    m_services.erase(it);
    endRemoveRows();
}

} // namespace discovery
