/*
 * Shows how a phone reaches a RemoteServer: refresh rebuilds the QR code, address, pairing code,
 * phone count and button state from the server, address and port given to setServer. setServer
 * drops the old server's connections to the panel and subscribes to the new one's
 * pairingCodeChanged and phonesChanged, each of which calls refresh. With no server everything is
 * blank and the forget button is disabled.
 */
#include "RemotePanel.h"

#include "QrCodeWidget.h"
#include "RemoteServer.h"
#include "RemoteUrl.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scoring {

RemotePanel::RemotePanel(QWidget* parent)
    : QWidget(parent)
    , m_qr(new QrCodeWidget(this))
    , m_url(new QLabel(this))
    , m_code(new QLabel(this))
    , m_phones(new QLabel(this))
    , m_forget(new QPushButton(tr("Oublier les téléphones"), this))
{
    setObjectName(QStringLiteral("RemotePanel"));
    m_qr->setObjectName(QStringLiteral("RemoteQr"));
    m_url->setObjectName(QStringLiteral("RemoteUrlLbl"));
    m_code->setObjectName(QStringLiteral("RemoteCodeLbl"));
    m_phones->setObjectName(QStringLiteral("RemotePhonesLbl"));
    m_forget->setObjectName(QStringLiteral("btnOublierTelephones"));
    // Plain text, so an address or count is shown as written, never read as markup.
    for (QLabel* l : { m_url, m_code, m_phones })
        l->setTextFormat(Qt::PlainText);
    m_url->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = m_code->font();
    // Twice the default point size, and bold.
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    m_code->setFont(big);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_qr, 1);
    layout->addWidget(m_url);
    layout->addWidget(m_code);
    layout->addWidget(m_phones);
    layout->addWidget(m_forget);
    // Does nothing when the server is unset or gone.
    connect(m_forget, &QPushButton::clicked, this, [this] {
        if (m_server)
            m_server->forgetPhones();
    });
    refresh();
}

void RemotePanel::setServer(RemoteServer* server, const QHostAddress& address, quint16 port)
{
    // Removes every connection from the old server to this panel, so it stops refreshing it.
    if (m_server)
        m_server->disconnect(this);
    m_server = server;
    m_address = address;
    m_port = port;
    if (server) {
        connect(server, &RemoteServer::pairingCodeChanged, this, [this] { refresh(); });
        connect(server, &RemoteServer::phonesChanged, this, [this] { refresh(); });
    }
    refresh();
}

void RemotePanel::refresh()
{
    const QString code = m_server ? m_server->pairingCode() : QString();
    // The URL carries the pairing code, so a new code changes the QR code and the label together.
    const QString url = m_server ? RemoteUrl(m_address, m_port, code) : QString();
    m_qr->setText(url);
    // A server with an empty URL shows the no-network message instead, and the code is hidden.
    m_url->setText(url.isEmpty() && m_server ? tr("Pas de réseau local pour les téléphones") : url);
    m_code->setText(url.isEmpty() ? QString() : code);
    m_phones->setText(
        m_server ? tr("Téléphones connectés : %1").arg(m_server->connectedPhones()) : QString());
    m_forget->setEnabled(m_server != nullptr);
}

} // namespace scoring
