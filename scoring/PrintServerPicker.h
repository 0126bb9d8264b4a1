#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;

namespace discovery {
class HeartbeatSender;
class MdnsHandle;
class ServiceBrowser;
} // namespace discovery

namespace scoring {

// Beside the tools page's host field: the print servers found on the network while the page is
// open (the list shows once one is found; choosing one fills host and port, a typed address
// works as before). With [WIFI] Annonce=1 in FeuilleMatch.ini the table also announces itself
// under [WIFI] NomTable (the machine's name by default) and sends its heartbeat to the print
// server of the host and port fields, from start to end; both keys are off unless set.
class PrintServerPicker final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintServerPicker)

public:
    PrintServerPicker(
        QLineEdit* host, QLineEdit* port, const QString& settingsPath, QWidget* parent);
    ~PrintServerPicker() override;

    discovery::ServiceBrowser* browser() const { return m_browser; }
    bool isPresent() const; // announcing and sending the heartbeat
    QString tableName() const { return m_tableName; }
    void choose(int row); // as choosing that line of the list

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void aimHeartbeat();

    QLineEdit* m_host;
    QLineEdit* m_port;
    QComboBox* m_list;
    discovery::ServiceBrowser* m_browser;
    discovery::HeartbeatSender* m_heartbeat = nullptr;
    std::unique_ptr<discovery::MdnsHandle> m_announcement;
    QString m_tableName;
};

} // namespace scoring
