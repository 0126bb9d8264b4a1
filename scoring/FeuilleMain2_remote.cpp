// The phone remote in the window: started from [TELECOMMANDE], bound to the window's session,
// its panel on the tools page and a phone symbol on the board while a phone is paired.
#include "FeuilleMain2.h"

#include "core/IniFile.h"
#include "core/Log.h"
#include "model/LiveFeed.h"
#include "remote/RemoteBinding.h"
#include "remote/RemotePanel.h"
#include "remote/RemoteServer.h"
#include "remote/RemoteSettings.h"
#include "remote/RemoteUrl.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace scoring {

void TMainFrm::StartRemote()
{
    const RemoteSettings settings = RemoteSettings::load(core::IniFile(m_session->settingsPath()));
    if (!settings.Actif)
        return;
    Remote = std::make_unique<RemoteServer>();
    Remote->setObjectName(QStringLiteral("RemoteServer"));
    // A press is refused while a box waits for the scorer, as a key would be held back.
    m_remoteBinding = std::make_unique<RemoteBinding>(*Remote, *m_session, [] {
        return QApplication::activeModalWidget() ? tr("Une fenêtre est ouverte sur la table")
                                                 : QString();
    });

    m_remotePanel = new RemotePanel();
    m_remotePanel->setObjectName(QStringLiteral("RemotePanel"));
    if (QWidget* content = ScrollBox1->widget())
        if (auto* column = qobject_cast<QVBoxLayout*>(content->layout()))
            column->insertWidget(column->indexOf(LayoutDiffusion) + 1, m_remotePanel);

    m_remotePhone = new QLabel(QStringLiteral("\U0001F4F1"), TabAffichage);
    m_remotePhone->setObjectName(QStringLiteral("RemotePhoneLbl"));
    m_remotePhone->setAccessibleName(tr("Téléphone associé"));
    m_remotePhone->move(4, 4);
    m_remotePhone->hide();
    connect(Remote.get(), &RemoteServer::phonesChanged, this, [this] {
        if (m_remotePhone && Remote)
            m_remotePhone->setVisible(Remote->connectedPhones() > 0);
    });

    // Port 0 shares the live feed's port when the feed is on, else takes a free one.
    m_remoteShared = settings.Port == 0 && Feed;
    if (m_remoteShared) {
        ShareRemote();
        return;
    }
    if (!Remote->listen(QHostAddress::Any, settings.Port)) {
        qCWarning(core::lcNet).noquote()
            << "remote cannot listen on port" << settings.Port << "-" << Remote->errorString();
        m_remotePanel->setServer(Remote.get(), QHostAddress(), 0);
        return;
    }
    m_remotePanel->setServer(Remote.get(), PickLanAddress(), Remote->serverPort());
}

void TMainFrm::ShareRemote()
{
    if (!Remote || !m_remoteShared || !Feed)
        return;
    RemoteServer* server = Remote.get();
    Feed->setRemoteHandler([server](QTcpSocket* s) { server->takeConnection(s); });
    // The feed bound to one address: the phones reach it there.
    const QHostAddress bound = Feed->serverAddress();
    const bool any = bound == QHostAddress::Any || bound == QHostAddress::AnyIPv4
        || bound == QHostAddress::AnyIPv6;
    m_remotePanel->setServer(server, any ? PickLanAddress() : bound, Feed->serverPort());
}

} // namespace scoring
