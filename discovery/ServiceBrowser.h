#pragma once

#include "Mdns.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

namespace discovery {

// The instances of one service type found on the network, as a list model: one row per
// instance and interface, in the order found. Empty, and silent beyond one log line, without
// an mDNS service.
class ServiceBrowser final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceBrowser)

public:
    enum Role { NameRole = Qt::UserRole + 1, AddressRole, PortRole };

    explicit ServiceBrowser(QString type, QObject* parent = nullptr);
    ~ServiceBrowser() override;

    void start(); // does nothing while browsing
    void stop(); // the rows stay until the next start
    bool isBrowsing() const { return m_handle != nullptr; }
    const std::vector<FoundService>& services() const { return m_services; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // What the mDNS seam reports; public so that a test can feed the model without a daemon.
    void add(const FoundService& service);
    void remove(const QString& key);

private:
    QString m_type;
    std::unique_ptr<MdnsHandle> m_handle;
    std::vector<FoundService> m_services;
};

} // namespace discovery
