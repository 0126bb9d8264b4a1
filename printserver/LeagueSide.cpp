#include "LeagueSide.h"

#include "core/Clock.h"
#include "core/Error.h"
#include "core/Log.h"
#include "core/SheetFormat.h"
#include "printserver/MessageBox.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

namespace printserver {

LeagueSide* LeagueSide::create(const QString& iniPath, QWidget* parent, QBoxLayout* column)
{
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
        m_outbox->retryUnauthorized(core::clock().localNow().toUTC());
    } catch (const core::Error& e) {
        qCWarning(core::lcFiles, "League outbox not written: %s", qUtf8Printable(e.message()));
    }
    refresh();
    m_client->kick();
    if (!settings.tables.isEmpty()) {
        m_relay = new LiveRelay(settings, this);
        m_relay->start();
    }
}

LeagueSide::~LeagueSide() = default;

bool LeagueSide::IsHandOffFile(const QString& fileName)
{
    return QFileInfo(fileName).fileName().compare(QLatin1String("tmp.txt"), Qt::CaseInsensitive)
        == 0;
}

void LeagueSide::record(const QStringList& lines)
{
    try {
        if (m_outbox->record(lines, core::clock().localNow().toUTC()).isEmpty())
            return;
    } catch (const core::Error& e) {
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
    return entry.attempts == 0 ? tr("en attente") : tr("en attente (%1)").arg(entry.reason);
}

void LeagueSide::refresh()
{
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
