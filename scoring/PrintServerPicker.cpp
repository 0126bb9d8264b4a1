/*
 * Shows a combo box of discovered print servers. It is fed directly by the ServiceBrowser model
 * and is visible only while that model has rows. Choosing a line writes that server's address and
 * port into the host and port fields. The browser runs only while the widget is shown. When the
 * settings enable it, the constructor also announces the table and starts a heartbeat sender whose
 * target follows the host and port fields as they are edited.
 */
#include "PrintServerPicker.h"

#include "core/Convert.h"
#include "core/IniFile.h"
#include "discovery/Heartbeat.h"
#include "discovery/Mdns.h"
#include "discovery/ServiceBrowser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSysInfo>

namespace scoring {

PrintServerPicker::PrintServerPicker(
    QLineEdit* host, QLineEdit* port, const QString& settingsPath, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
    , m_port(port)
    , m_list(new QComboBox(this))
    , m_browser(new discovery::ServiceBrowser(discovery::PrintServerServiceType, this))
{
    setObjectName(QStringLiteral("PrintServerPicker"));
    m_list->setObjectName(QStringLiteral("cbServeurs"));
    m_list->setAccessibleName(tr("Serveurs d'impression trouvés"));
    m_list->setPlaceholderText(tr("Serveurs trouvés"));
    m_list->setModel(m_browser);
    // With -1 no server is selected, so the placeholder shows until the scorer picks one.
    m_list->setCurrentIndex(-1);
    m_list->setVisible(false); // nothing to choose from yet: the tools page stays as it was
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // activated fires only on a user's choice, not on model changes, so servers appearing never
    // overwrite what was typed.
    connect(m_list, &QComboBox::activated, this, &PrintServerPicker::choose);
    connect(
        m_browser, &QAbstractItemModel::rowsInserted, this, [this] { m_list->setVisible(true); });
    // Removal or reset hides the list again once no row remains.
    const auto showWhenAny = [this] { m_list->setVisible(m_browser->rowCount() > 0); };
    connect(m_browser, &QAbstractItemModel::rowsRemoved, this, showWhenAny);
    connect(m_browser, &QAbstractItemModel::modelReset, this, showWhenAny);

    const core::IniFile ini(settingsPath);
    // Any value but 1, including the default 0 when the key is absent, leaves the table silent: no
    // name, no announcement, no heartbeat sender, and isPresent stays false.
    if (ini.readInteger(QStringLiteral("WIFI"), QStringLiteral("Annonce"), 0) != 1)
        return;
    // Whitespace is collapsed and the length is capped; a blank name falls back to the machine's
    // host name.
    m_tableName = ini.readString(QStringLiteral("WIFI"), QStringLiteral("NomTable"), QString())
                      .simplified()
                      .left(discovery::MaxTableNameChars);
    if (m_tableName.isEmpty())
        m_tableName = QSysInfo::machineHostName();
    // A table offers no service of its own: port 0 says so, the name is what counts.
    m_announcement = discovery::Announce(discovery::TableServiceType, m_tableName, 0, m_tableName);
    m_heartbeat = new discovery::HeartbeatSender(this);
    m_heartbeat->setName(m_tableName);
    // Aimed before start, so the first heartbeat goes to the address already in the fields.
    aimHeartbeat();
    connect(m_host, &QLineEdit::textChanged, this, &PrintServerPicker::aimHeartbeat);
    connect(m_port, &QLineEdit::textChanged, this, &PrintServerPicker::aimHeartbeat);
    m_heartbeat->start();
}

PrintServerPicker::~PrintServerPicker() = default;

// False when Annonce is off, since the heartbeat sender is then never created.
bool PrintServerPicker::isPresent() const { return m_heartbeat && m_heartbeat->isActive(); }

void PrintServerPicker::choose(int row)
{
    // Out-of-range rows, including -1, are ignored.
    if (row < 0 || row >= m_browser->rowCount())
        return;
    const discovery::FoundService& s = m_browser->services()[std::size_t(row)];
    m_host->setText(s.address);
    m_port->setText(QString::number(s.port));
}

void PrintServerPicker::aimHeartbeat()
{
    // The port as sending takes it: the low 16 bits of the number; no number, no heartbeat.
    const std::optional<qint32> port = core::ParseDecimalInt(m_port->text());
    // For example, 70000 sends to 70000 & 0xFFFF = 4464, and text that does not parse gives port
    // 0.
    m_heartbeat->setTarget(m_host->text(), port ? quint16(*port & 0xFFFF) : 0);
}

void PrintServerPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_browser->start(); // only while the tools page is open
}

void PrintServerPicker::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_browser->stop();
}

} // namespace scoring
