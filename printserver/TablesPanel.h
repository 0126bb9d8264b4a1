#pragma once

#include <QWidget>

#include <memory>

class QTimer;
class QTreeView;

namespace discovery {
class HeartbeatListener;
class MdnsHandle;
class TableList;
} // namespace discovery

namespace printserver {

// While the receive window listens: the print server is announced on the network, and the
// tables that send their heartbeat to its port are listed with their liveness. Hidden until a
// table has been heard.
class TablesPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TablesPanel)

public:
    explicit TablesPanel(QWidget* parent = nullptr);
    ~TablesPanel() override;

    void start(quint16 port); // announces the receive port and hears the tables on it
    void stop();
    bool isAnnounced() const { return m_announcement != nullptr; }
    discovery::TableList* tables() const { return m_tables; }

private:
    discovery::TableList* m_tables;
    discovery::HeartbeatListener* m_listener;
    QTimer* m_refresh;
    QTreeView* m_view;
    std::unique_ptr<discovery::MdnsHandle> m_announcement;
};

} // namespace printserver
