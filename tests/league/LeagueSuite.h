#pragma once

#include "league/LeagueDatabase.h"
#include "league/LeagueServer.h"
#include "league/LeagueStore.h"

#include "HttpClient.h"

#include <QJsonObject>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

// The league's behaviour over HTTP, run once per database: each backend is a subclass that says
// where a fresh database lives. Every test starts on an empty, migrated database and a server on
// a loopback port the system chose.
class LeagueSuite : public QObject
{
    Q_OBJECT

protected:
    // Empty when the backend can run; else why its tests are skipped.
    virtual QString unavailableReason() { return QString(); }
    // The --database URL of a new empty database; empty for SQLite in the data folder.
    virtual QString freshDatabaseUrl(QString* why) = 0;
    // Restarts the database server under the league; false with why when there is none.
    virtual bool restartDatabase(QString* why)
    {
        *why = QStringLiteral("an embedded database has no server to restart");
        return false;
    }

    QString dataFolder() const { return m_folder->path(); }
    QString databaseUrl() const { return m_url; }

private:
    void startServer(const league::LeagueServer::Limits& limits);
    qint64 count(const char* table);
    testing::HttpReply push(const QString& key, const QByteArray& body);
    league::ClubKey addClub(const QString& name) { return m_store->addClub(name); }
    qint64 addCompetition();
    qint64 importFixture(const QString& home, const QString& away);

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_url;
    std::unique_ptr<league::LeagueDatabase> m_db;
    std::unique_ptr<league::LeagueStore> m_store;
    std::unique_ptr<league::LeagueServer> m_server;
    quint16 m_port = 0;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pushIsStoredOnce_data();
    void pushIsStoredOnce();
    void wrongKeyWritesNothing_data();
    void wrongKeyWritesNothing();
    void repeatedWrongKeysAreSlowedDown();
    void clubCannotWriteForAnother_data();
    void clubCannotWriteForAnother();
    void hostileBodiesAreRefused_data();
    void hostileBodiesAreRefused();
    void hostileTextIsStoredAndShownAsText();
    void oversizedRequestsAreRefused_data();
    void oversizedRequestsAreRefused();
    void connectionsAreLimited();
    void migrationsAreIdempotent();
    void standingsOrder();
    void commandLineServesAndKeepsDataOverKill();
    void federationExportsMatchGoldenFiles();
    void importsAreAllOrNothing_data();
    void importsAreAllOrNothing();
    void databaseRestartIsSurvived();
    void adminRouteNeedsTheAdminKey();
    void matchRulesComeFromBodySheetOrCompetition_data();
    void matchRulesComeFromBodySheetOrCompetition();
    void liveRelayIsCheckedAndShown_data();
    void liveRelayIsCheckedAndShown();
};

// A push body: the sheet of one match with the given runs ("3\t0" a line), plus extra fields.
QByteArray PushBody(const QString& uuid, const QString& name1, const QString& name2,
    const QStringList& runs, const QJsonObject& extra = {},
    const QString& date = QStringLiteral("14/12/2024 16:58"));
