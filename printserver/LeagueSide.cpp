/*
 * Ties the league outbox and client to the print server's window, and shows the outbox's entries
 * in a tree list added to the given column. create builds it only when the settings enable the
 * league and the outbox file opens. Sheets arrive through record or recordHandOff, are stored,
 * have their players' licences settled, and are then pushed; the client's entryChanged signal
 * redraws the list. Licences come from remembered answers, from the league's player list fetched
 * once at construction, or from a question to the user.
 */
#include "LeagueSide.h"

#include "core/Clock.h"
#include "core/Error.h"
#include "core/Log.h"
#include "core/SheetFormat.h"
#include "printserver/MessageBox.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace printserver {

LeagueSide* LeagueSide::create(const QString& iniPath, QWidget* parent, QBoxLayout* column)
{
    // A null return means no league side: either the settings are disabled or the outbox could not
    // be opened, which is logged.
    const LeagueSettings settings = LeagueSettings::load(iniPath);
    if (!settings.enabled())
        return nullptr;
    try {
        auto outbox = std::make_unique<LeagueOutbox>(LeagueOutbox::DefaultPath());
        return new LeagueSide(settings, std::move(outbox), parent, column);
    } catch (const core::Error& e) {
        qCWarning(core::lcFiles, "League outbox not opened: %s", qUtf8Printable(e.message()));
        return nullptr;
    }
}

LeagueSide::LeagueSide(const LeagueSettings& settings, std::unique_ptr<LeagueOutbox> outbox,
    QWidget* parent, QBoxLayout* column)
    : QObject(parent)
    , m_outbox(std::move(outbox))
    , m_client(new LeagueClient(*m_outbox, settings, this))
    , m_list(new QTreeWidget(parent))
{
    m_list->setObjectName(QStringLiteral("lvLeague"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({ tr("Envoi à la ligue"), tr("État") });
    m_list->header()->setStretchLastSection(true);
    m_list->setAccessibleName(tr("Envoi à la ligue"));
    m_list->setToolTip(
        tr("Ligue : %1, clé %2")
            .arg(settings.server.toDisplayString(QUrl::RemoveUserInfo), ShownKey(settings.key)));
    m_list->setMaximumHeight(140);
    column->addWidget(m_list);
    connect(m_client, &LeagueClient::entryChanged, this, &LeagueSide::refresh);
    try {
        // Sheets refused with 401 wait again before the first kick, so a key corrected in the
        // settings sends them at once.
        m_outbox->retryUnauthorized(core::clock().localNow().toUTC());
    } catch (const core::Error& e) {
        qCWarning(core::lcFiles, "League outbox not written: %s", qUtf8Printable(e.message()));
    }
    refresh();
    m_client->kick();
    fetchPlayers(settings);
    if (!settings.tables.isEmpty()) {
        m_relay = new LiveRelay(settings, this);
        m_relay->start();
    }
}

LeagueSide::~LeagueSide() = default;

bool LeagueSide::IsHandOffFile(const QString& fileName)
{
    // Only the file name counts, compared without regard to case: ".../TMP.TXT" matches, while
    // ".../tmp.txt.bak" does not.
    return QFileInfo(fileName).fileName().compare(QLatin1String("tmp.txt"), Qt::CaseInsensitive)
        == 0;
}

void LeagueSide::fetchPlayers(const LeagueSettings& settings)
{
    // A manager of its own is used and is deleted along with the reply. As for pushes, a server
    // path without a trailing slash gets one, so api/v1/players resolves under it.
    auto* network = new QNetworkAccessManager(this);
    QUrl url = settings.server;
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    QNetworkRequest request(url.resolved(QUrl(QStringLiteral("api/v1/players"))));
    request.setRawHeader("Authorization", "Bearer " + settings.key.toUtf8());
    request.setTransferTimeout(30000);
    QNetworkReply* reply = network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, network] {
        reply->deleteLater();
        network->deleteLater();
        // Any status other than 200, including no answer, leaves m_players and m_playersLoaded as
        // they were.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
            qCWarning(
                core::lcNet, "League players not read: %s", qUtf8Printable(reply->errorString()));
            return;
        }
        m_players = ParseLeaguePlayers(reply->readAll());
        m_playersLoaded = true;
        Q_EMIT playersLoaded();
    });
}

QString LeagueSide::licenceFor(const QString& name)
{
    const QString key = LicenceNameKey(name);
    // A name that yields no key gets no licence and no question.
    if (key.isEmpty())
        return QString();
    // A remembered answer wins, even an empty one, so the same name is never asked twice.
    if (const std::optional<QString> answered = m_outbox->rememberedLicence(key))
        return *answered;
    const QList<LeaguePlayer> candidates = LicenceCandidates(name, m_players);
    // Zero candidates give an empty licence and one candidate gives its licence, both without
    // asking.
    if (candidates.size() <= 1)
        return candidates.isEmpty() ? QString() : candidates.constFirst().licence;
    const std::optional<QString> chosen
        = AskLicence(qobject_cast<QWidget*>(parent()), name, candidates);
    // A cancelled question is not remembered, so the same name is asked again on a later sheet.
    if (!chosen)
        return QString();
    // The chosen licence is remembered under the name's key, including the empty one for "none".
    m_outbox->rememberLicence(key, *chosen);
    return *chosen;
}

std::optional<QString> LeagueSide::AskLicence(
    QWidget* parent, const QString& name, const QList<LeaguePlayer>& candidates)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("LicenceQuestion"));
    dialog.setWindowTitle(tr("Licence"));
    auto* column = new QVBoxLayout(&dialog);
    auto* question = new QLabel(
        tr("Plusieurs joueurs de la ligue s'appellent « %1 ». Lequel a joué ?").arg(name), &dialog);
    // Plain text keeps a player name from the sheet from being read as markup.
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    column->addWidget(question);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lbLicences"));
    list->setAccessibleName(question->text());
    for (const LeaguePlayer& p : candidates) {
        auto* item = new QListWidgetItem(p.club.isEmpty()
                ? QStringLiteral("%1 — %2").arg(p.name, p.licence)
                : QStringLiteral("%1 — %2 (%3)").arg(p.name, p.licence, p.club),
            list);
        // Each row carries its licence in UserRole. The "none" row below carries an empty string,
        // which licenceFor returns and remembers.
        item->setData(Qt::UserRole, p.licence);
    }
    auto* none = new QListWidgetItem(tr("Aucun de ces joueurs (sans licence)"), list);
    none->setData(Qt::UserRole, QString());
    // Nothing chosen beforehand: OK waits for the user's choice.
    column->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    column->addWidget(buttons);
    connect(list, &QListWidget::currentRowChanged, buttons,
        [buttons](int row) { buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Cancel, or OK with no current item, gives nothing.
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    return list->currentItem()->data(Qt::UserRole).toString();
}

void LeagueSide::record(const QStringList& lines)
{
    // No push while the licences are settled: a question's event loop would let one start.
    m_client->setHeld(true);
    // The guard releases on every exit, including early returns and errors, and releasing calls
    // kick.
    const auto release = qScopeGuard([this] { m_client->setHeld(false); });
    try {
        const QList<qint64> ids = m_outbox->record(lines, core::clock().localNow().toUTC());
        // The lines held no match, so nothing was stored and there is nothing to redraw.
        if (ids.isEmpty())
            return;
        for (const qint64 id : ids) {
            const std::optional<LeagueOutbox::Entry> e = m_outbox->entry(id);
            // Licences are settled once, before the first push of a sheet.
            if (!e || e->attempts > 0 || e->state != LeagueOutbox::State::Waiting
                || !e->licence1.isEmpty() || !e->licence2.isEmpty())
                continue;
            // Each player is settled in turn, and each may bring its own question.
            const QString licence1 = licenceFor(e->player1);
            const QString licence2 = licenceFor(e->player2);
            if (!licence1.isEmpty() || !licence2.isEmpty())
                m_outbox->setLicences(id, licence1, licence2);
        }
    } catch (const core::Error& e) {
        // The error is shown and the list is not redrawn; the guard still releases the client.
        ShowErrorBox(qobject_cast<QWidget*>(parent()), e.message());
        return;
    }
    refresh();
    m_client->kick();
}

void LeagueSide::recordHandOff(const QString& fileName)
{
    if (!IsHandOffFile(fileName))
        return;
    QStringList lines;
    try {
        lines = core::LoadLinesFromFile(fileName).lines;
    } catch (const core::Error&) {
        return; // the window has already said why it could not open the file
    }
    record(lines);
}

QString LeagueSide::StateText(const LeagueOutbox::Entry& entry)
{
    switch (entry.state) {
    case LeagueOutbox::State::Sent:
        return tr("envoyée");
    case LeagueOutbox::State::Refused:
        return tr("refusée : %1").arg(entry.reason);
    case LeagueOutbox::State::Waiting:
        break;
    }
    // A waiting entry that was already tried shows the reason for its last failure.
    return entry.attempts == 0 ? tr("en attente") : tr("en attente (%1)").arg(entry.reason);
}

void LeagueSide::refresh()
{
    // The list is rebuilt from the outbox each time, newest first and capped at 500 by entries()'s
    // default. Each row keeps its id and state in UserRole.
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    for (const LeagueOutbox::Entry& e : m_outbox->entries()) {
        auto* item = new QTreeWidgetItem(
            { QStringLiteral("%1 – %2, %3").arg(e.player1, e.player2, e.date), StateText(e) });
        item->setData(0, Qt::UserRole, e.id);
        item->setData(1, Qt::UserRole, int(e.state));
        items.append(item);
    }
    m_list->addTopLevelItems(items);
}

} // namespace printserver
