/*
 * Shows the scoring tables heard on the print server's port. The constructor feeds every heartbeat
 * the listener hears into a TableList, which the tree view displays. The panel stays hidden until
 * that list gains its first row. A one-second timer asks the list to refresh. start announces the
 * server through discovery::Announce under the machine's host name, listens on the port and starts
 * the timer. stop drops the announcement and the listener but leaves the timer running.
 */
#include "TablesPanel.h"

#include "discovery/Heartbeat.h"
#include "discovery/Mdns.h"
#include "discovery/TableList.h"

#include <QHeaderView>
#include <QLabel>
#include <QSysInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace printserver {

TablesPanel::TablesPanel(QWidget* parent)
    : QWidget(parent)
    , m_tables(new discovery::TableList(this))
    , m_listener(new discovery::HeartbeatListener(this))
    , m_refresh(new QTimer(this))
    , m_view(new QTreeView(this))
{
    setObjectName(QStringLiteral("TablesPanel"));
    auto* title = new QLabel(tr("Tables vues :"), this);
    title->setTextFormat(Qt::PlainText);
    m_view->setObjectName(QStringLiteral("tvTables"));
    m_view->setAccessibleName(tr("Tables vues"));
    m_view->setRootIsDecorated(false);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setModel(m_tables);
    m_view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    title->setBuddy(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(title);
    layout->addWidget(m_view);
    // Fixed height and hidden. The rowsInserted connection below shows the panel once a table is
    // heard.
    setFixedHeight(110);
    setVisible(false);

    connect(
        m_listener, &discovery::HeartbeatListener::heard, m_tables, &discovery::TableList::heard);
    connect(m_tables, &QAbstractItemModel::rowsInserted, this, [this] { setVisible(true); });
    m_refresh->setInterval(1000);
    connect(m_refresh, &QTimer::timeout, m_tables, &discovery::TableList::refresh);
}

// Defined here, where discovery/Mdns.h is included: the unique_ptr's deleter needs MdnsHandle
// complete.
TablesPanel::~TablesPanel() = default;

void TablesPanel::start(quint16 port)
{
    const QString host = QSysInfo::machineHostName();
    m_announcement = discovery::Announce(discovery::PrintServerServiceType, host, port, host);
    m_listener->listen(port);
    // Refreshes the list every 1000 ms from now on.
    m_refresh->start();
}

void TablesPanel::stop()
{
    // Ends the announcement; isAnnounced now returns false.
    m_announcement.reset();
    m_listener->stop();
    // Not heard any more: every table goes to "absente" in its own time.
}

} // namespace printserver
