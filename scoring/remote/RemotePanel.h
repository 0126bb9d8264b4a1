#pragma once

#include <QHostAddress>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace scoring {

class QrCodeWidget;
class RemoteServer;

// The remote's part of the tools page: the QR code and the same address as text
// (RemoteUrlLbl), the pairing code in big digits, how many phones are connected, and
// "Oublier les téléphones". Follows the server: a new code shows at once.
class RemotePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RemotePanel)

public:
    explicit RemotePanel(QWidget* parent = nullptr);

    // The address and port a phone reaches the server at (the live feed's port when shared).
    // A null address: no network to offer, said plainly instead of a code.
    void setServer(RemoteServer* server, const QHostAddress& address, quint16 port);

    QrCodeWidget* qrCode() const { return m_qr; }
    QLabel* urlLabel() const { return m_url; }

private:
    void refresh();

    QPointer<RemoteServer> m_server;
    QHostAddress m_address;
    quint16 m_port = 0;
    QrCodeWidget* m_qr;
    QLabel* m_url;
    QLabel* m_code;
    QLabel* m_phones;
    QPushButton* m_forget;
};

} // namespace scoring
