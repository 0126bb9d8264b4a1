// The spectator screen and the live feed: both follow the scoreboard, neither changes the match.
#include "FeuilleMain2.h"

#include "BoardWidgets.h"
#include "Feuille2_serie.h"
#include "PublicScreen.h"
#include "core/Error.h"
#include "core/Log.h"
#include "model/LiveFeed.h"
#include "model/ScoreSnapshot.h"
#include "model/Settings.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTimer>
#include <QToolButton>

namespace scoring {

namespace {

// The address to give to a browser: a wildcard address is shown as one of the machine's own.
QString reachableHost(const QHostAddress& bound)
{
    QHostAddress a = bound;
    if (a == QHostAddress::AnyIPv4 || a == QHostAddress::Any || a == QHostAddress::AnyIPv6) {
        a = QHostAddress(QHostAddress::LocalHost);
        for (const QHostAddress& candidate : QNetworkInterface::allAddresses())
            if (candidate.protocol() == QAbstractSocket::IPv4Protocol && !candidate.isLoopback()) {
                a = candidate;
                break;
            }
    }
    return a.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]").arg(a.toString())
                                                         : a.toString();
}

} // namespace

// The toggle goes into the tool bar only when the header's layout is a horizontal box. It sits
// just before btnPrint, with a shrinkable gap between the two.
void TMainFrm::BuildDiffusion()
{
    btnEcranPublic = new QToolButton(HeaderToolBar);
    btnEcranPublic->setObjectName(QStringLiteral("btnEcranPublic"));
    btnEcranPublic->setText(tr("Écran public"));
    btnEcranPublic->setToolTip(tr("Tableau de marque pour la salle, sur un autre écran"));
    btnEcranPublic->setFocusPolicy(Qt::NoFocus);
    btnEcranPublic->setCheckable(true);
    btnEcranPublic->setAutoRaise(true);
    btnEcranPublic->setFixedHeight(48);
    if (auto* bar = qobject_cast<QHBoxLayout*>(HeaderToolBar->layout())) {
        const int at = bar->indexOf(btnPrint);
        bar->insertWidget(at, btnEcranPublic);
        // Gives way first on a narrow screen, like the tool bar's other gaps.
        bar->insertSpacerItem(
            at + 1, new QSpacerItem(40, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
    }
    connect(btnEcranPublic, &QToolButton::clicked, this, [this] { btnEcranPublicClick(); });

    // Grid rows: 0 is the heading, 1 and 2 are the address and port fields with "Appliquer"
    // spanning both in column 2, 3 is the state, 4 the URLs and 5 the spectator screen's state.
    LayoutDiffusion = new QWidget();
    LayoutDiffusion->setObjectName(QStringLiteral("LayoutDiffusion"));
    LayoutDiffusion->setMinimumWidth(440);
    auto* g = new QGridLayout(LayoutDiffusion);
    g->setContentsMargins(0, 8, 0, 8);
    auto* heading = new QLabel(tr("Diffusion du score"), LayoutDiffusion);
    QFont f = heading->font();
    f.setPixelSize(20);
    f.setBold(true);
    f.setUnderline(true);
    heading->setFont(f);
    g->addWidget(heading, 0, 0, 1, 3);
    auto* adresse = new QLabel(tr("Adresse :"), LayoutDiffusion);
    g->addWidget(adresse, 1, 0);
    EditDiffusionAdresse = new QLineEdit(Settings::DefaultDiffusionAdresse, LayoutDiffusion);
    EditDiffusionAdresse->setObjectName(QStringLiteral("EditDiffusionAdresse"));
    adresse->setBuddy(EditDiffusionAdresse);
    g->addWidget(EditDiffusionAdresse, 1, 1);
    auto* port = new QLabel(tr("Port (0 : arrêt) :"), LayoutDiffusion);
    g->addWidget(port, 2, 0);
    EditDiffusionPort = new QLineEdit(QStringLiteral("0"), LayoutDiffusion);
    EditDiffusionPort->setObjectName(QStringLiteral("EditDiffusionPort"));
    port->setBuddy(EditDiffusionPort);
    g->addWidget(EditDiffusionPort, 2, 1);
    btnDiffusion = new QPushButton(tr("Appliquer"), LayoutDiffusion);
    btnDiffusion->setObjectName(QStringLiteral("btnDiffusion"));
    g->addWidget(btnDiffusion, 1, 2, 2, 1);
    lblDiffusionEtat = new QLabel(LayoutDiffusion);
    lblDiffusionEtat->setObjectName(QStringLiteral("lblDiffusionEtat"));
    // Plain text, because the state can carry the feed's error string or an address as typed, and
    // neither must be read as markup.
    lblDiffusionEtat->setTextFormat(Qt::PlainText);
    g->addWidget(lblDiffusionEtat, 3, 0, 1, 3);
    lblEcranPublicEtat = new QLabel(LayoutDiffusion);
    lblEcranPublicEtat->setObjectName(QStringLiteral("lblEcranPublicEtat"));
    lblEcranPublicEtat->setWordWrap(true);
    g->addWidget(lblEcranPublicEtat, 5, 0, 1, 3);
    lblDiffusionUrl = new QLabel(LayoutDiffusion);
    lblDiffusionUrl->setObjectName(QStringLiteral("lblDiffusionUrl"));
    lblDiffusionUrl->setTextFormat(Qt::PlainText);
    lblDiffusionUrl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    g->addWidget(lblDiffusionUrl, 4, 0, 1, 3);
    connect(btnDiffusion, &QPushButton::clicked, this, [this] { btnDiffusionClick(); });

    // Below the sending section of the tools page.
    if (QWidget* content = ScrollBox1->widget())
        if (auto* column = qobject_cast<QVBoxLayout*>(content->layout()))
            column->insertWidget(column->indexOf(LayoutWifi) + 1, LayoutDiffusion);
    // No feed exists yet, so this shows "Diffusion arrêtée" and clears the URLs.
    ShowDiffusionState();
}

// Every redraw of the run counter is passed on to BoardChanged. A saved screen number above 0
// reopens the spectator screen. The port is read with toUInt without a check, so unreadable text
// gives 0 and the feed stays off without an error box. A failed start is reported only in
// lblDiffusionEtat.
void TMainFrm::StartDiffusion()
{
    connect(Serie, &TSerie::shown, this, [this] { BoardChanged(); });
    if (EcranPublic > 0) {
        btnEcranPublic->setChecked(true);
        btnEcranPublicClick();
    }
    const uint port = EditDiffusionPort->text().trimmed().toUInt();
    if (port > 0 && port <= 65535)
        StartLiveFeed(EditDiffusionAdresse->text().trimmed(), quint16(port));
}

// The accessible names and the shared name size follow at once. Publishing waits for a zero-delay
// timer, so three changes made in one handler go out as one PublishBoard call carrying the final
// state.
void TMainFrm::BoardChanged()
{
    UpdateAccessibleNames();
    FitNamesTogether(Nom1Lbl, Nom2Lbl, m_namePx); // a name changed: the pair keeps one size
    // Nothing to follow the board: nothing to do. Several changes in one handler go out once.
    if ((!Feed && !Spectateur) || m_boardPending)
        return;
    m_boardPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before publishing, so a change made while publishing schedules one more round
        // instead of being lost.
        m_boardPending = false;
        PublishBoard();
    });
}

// Checked again because the feed or the screen may have been closed between BoardChanged and this
// timer. One snapshot serves both.
void TMainFrm::PublishBoard()
{
    if (!Feed && !Spectateur)
        return;
    const ScoreSnapshot s = m_session->snapshot();
    if (Feed)
        Feed->publish(s.toJson());
    if (Spectateur)
        Spectateur->showSnapshot(s);
}

// Empty while no spectator window exists.
void TMainFrm::ShowEcranPublicState(bool ownScreen)
{
    lblEcranPublicEtat->setText(!Spectateur ? QString()
            : ownScreen
            ? tr("Écran public ouvert sur son écran.")
            : tr("Un seul écran : l'écran public est une fenêtre ordinaire, sous le tableau de "
                 "marque, qu'il ne couvre pas. Branchez un second écran pour la salle."));
}

// Acts on the button's checked state, not as a toggle, so StartDiffusion and the window's close
// can drive it too. Unchecking deletes the window and sets EcranPublic to 0, so the next start
// does not reopen it.
void TMainFrm::btnEcranPublicClick()
{
    if (!btnEcranPublic->isChecked()) {
        delete Spectateur;
        Spectateur = nullptr;
        EcranPublic = 0;
        btnEcranPublic->setToolTip(tr("Tableau de marque pour la salle, sur un autre écran"));
        ShowEcranPublicState(false);
        return;
    }
    if (!Spectateur) {
        Spectateur = new SpectatorWindow(this);
        // Closed by hand: the toggle goes off with it, once the close has run its course.
        connect(
            Spectateur, &SpectatorWindow::closed, this,
            [this] {
                btnEcranPublic->setChecked(false);
                btnEcranPublicClick();
            },
            Qt::QueuedConnection);
        // The new window gets the board at once instead of waiting for the next change.
        Spectateur->showSnapshot(m_session->snapshot());
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    // ChooseScreen is asked with the screen count, the saved number and this window's screen index
    // (-1 when not found), before open runs.
    const int chosen = SpectatorWindow::ChooseScreen(
        int(screens.size()), EcranPublic, int(screens.indexOf(screen())));
    const bool ownScreen = Spectateur->open(EcranPublic, this);
    // Remembered as a screen number so that the next start opens it again.
    EcranPublic = chosen >= 0 ? chosen + 1 : qMax(1, EcranPublic);
    if (!ownScreen) {
        btnEcranPublic->setToolTip(tr("Un seul écran : l'écran public est une fenêtre ordinaire, "
                                      "sous le tableau de marque. Branchez un second écran."));
    }
    ShowEcranPublicState(ownScreen);
}

// A bad port raises ConvertError, which guarded shows in the error box; SaveSettings is then
// skipped, so nothing is written. The settings are still saved when the feed fails to start.
void TMainFrm::btnDiffusionClick()
{
    guarded([this] {
        bool ok = false;
        const uint port = EditDiffusionPort->text().trimmed().toUInt(&ok);
        if (!ok || port > 65535)
            throw core::ConvertError(
                tr("'%1' n'est pas un port correct").arg(EditDiffusionPort->text()));
        if (port == 0)
            StopLiveFeed();
        else
            StartLiveFeed(EditDiffusionAdresse->text().trimmed(), quint16(port));
        SaveSettings();
    });
}

// Any running feed stops first, so a failed restart leaves no feed at all. An empty address uses
// the default. QHostAddress::setAddress accepts only a literal address, not a host name.
bool TMainFrm::StartLiveFeed(const QString& address, quint16 port)
{
    StopLiveFeed();
    QHostAddress a;
    if (!a.setAddress(address.isEmpty() ? Settings::DefaultDiffusionAdresse : address)) {
        lblDiffusionEtat->setText(tr("Diffusion arrêtée : adresse « %1 » incorrecte").arg(address));
        return false;
    }
    Feed = new LiveFeed(this);
    Feed->setObjectName(QStringLiteral("LiveFeed"));
    if (!Feed->listen(a, port)) {
        const QString why = Feed->errorString();
        qCWarning(core::lcNet).noquote()
            << "live feed cannot listen on" << a.toString() << "port" << port << "-" << why;
        delete Feed;
        Feed = nullptr;
        // Runs before the next line, which replaces its generic "stopped" text with the reason.
        ShowDiffusionState();
        lblDiffusionEtat->setText(tr("Diffusion arrêtée : %1").arg(why));
        return false;
    }
    // The connected-screens count follows clients as they come and go. The remote is then offered
    // on this port, and the current board is published at once.
    connect(Feed, &LiveFeed::liveClientsChanged, this, [this] { ShowDiffusionState(); });
    ShareRemote();
    PublishBoard();
    ShowDiffusionState();
    return true;
}

void TMainFrm::StopLiveFeed()
{
    delete Feed;
    Feed = nullptr;
    ShowDiffusionState();
}

void TMainFrm::ShowDiffusionState()
{
    // The label may not exist yet when the feed is stopped or started before BuildDiffusion.
    if (!lblDiffusionEtat)
        return;
    if (!Feed) {
        lblDiffusionEtat->setText(tr("Diffusion arrêtée"));
        lblDiffusionUrl->clear();
        return;
    }
    lblDiffusionEtat->setText(
        tr("Diffusion en service, %1 écran(s) connecté(s)").arg(Feed->liveClientCount()));
    const QString base = QStringLiteral("http://%1:%2")
                             .arg(reachableHost(Feed->serverAddress()))
                             .arg(Feed->serverPort());
    lblDiffusionUrl->setText(tr("OBS (source navigateur) : %1/overlay\nTéléviseur : "
                                "%1/tableau\nDonnées : %1/score.json")
                                 .arg(base));
}

} // namespace scoring
