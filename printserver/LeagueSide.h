#pragma once

#include "LeagueClient.h"
#include "LeagueOutbox.h"
#include "LeagueSettings.h"
#include "LiveRelay.h"

#include <QObject>
#include <QStringList>

#include <memory>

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

private:
    LeagueSide(const LeagueSettings& settings, std::unique_ptr<LeagueOutbox> outbox,
        QWidget* parent, QBoxLayout* column);
    void refresh();

    std::unique_ptr<LeagueOutbox> m_outbox;
    LeagueClient* m_client;
    QTreeWidget* m_list;
    LiveRelay* m_relay = nullptr; // only when the settings name tables
};

} // namespace printserver
