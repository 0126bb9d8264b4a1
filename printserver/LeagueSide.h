#pragma once

#include "LeagueClient.h"
#include "LeagueOutbox.h"
#include "LeagueSettings.h"
#include "LicenceMatch.h"
#include "LiveRelay.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class QBoxLayout;
class QTreeWidget;
class QWidget;

namespace printserver {

// The club side of the league in the print server's window: the outbox, its pushes and a list of
// each sheet's state under the tree. Exists only when the settings name a league.
class LeagueSide final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeagueSide)

public:
    // Null when the settings name no league, or when the outbox cannot be opened (logged).
    static LeagueSide* create(const QString& iniPath, QWidget* parent, QBoxLayout* column);
    ~LeagueSide() override;

    // A sheet the club accepted: recorded, then pushed. A failed record is shown in an error box:
    // the sheet is in the window, not on its way to the league.
    void record(const QStringList& lines);
    // A table's hand-off is the file tmp.txt; any other file opened is an archive, not recorded.
    void recordHandOff(const QString& fileName);
    static bool IsHandOffFile(const QString& fileName);

    LeagueOutbox& outbox() { return *m_outbox; }
    LeagueClient& client() { return *m_client; }
    QTreeWidget* list() const { return m_list; }
    static QString StateText(const LeagueOutbox::Entry& entry);

    // The league's players, once fetched at start (GET /api/v1/players); until then, and when
    // the league cannot be reached, sheets go without licences.
    const QList<LeaguePlayer>& players() const { return m_players; }
    bool hasPlayers() const { return m_playersLoaded; }
    // The licence of a sheet's name: the answer given before, else the one league player of that
    // name, else the user's choice among several (LicenceQuestion), else none.
    QString licenceFor(const QString& name);
    // Asks which of the league's players a name is; empty for none of them, nothing when the
    // user cancels (asked again with the next sheet).
    static std::optional<QString> AskLicence(
        QWidget* parent, const QString& name, const QList<LeaguePlayer>& candidates);

Q_SIGNALS:
    void playersLoaded();

private:
    LeagueSide(const LeagueSettings& settings, std::unique_ptr<LeagueOutbox> outbox,
        QWidget* parent, QBoxLayout* column);
    void refresh();
    void fetchPlayers(const LeagueSettings& settings);

    std::unique_ptr<LeagueOutbox> m_outbox;
    LeagueClient* m_client;
    QTreeWidget* m_list;
    LiveRelay* m_relay = nullptr; // only when the settings name tables
    QList<LeaguePlayer> m_players;
    bool m_playersLoaded = false;
};

} // namespace printserver
