#pragma once

#include "core/Error.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <map>

namespace league {

// Anything the league cannot do: a database it cannot reach, a statement that fails, a bad
// command. what() is the French message shown to the secretary.
class LeagueError : public core::Error
{
public:
    using Error::Error;
};

// One connection to the league's database, SQLite in the data folder or PostgreSQL, with the
// schema migrated on demand. Every statement goes through exec() with its values bound: no value
// is ever pasted into SQL text.
class LeagueDatabase final
{
    Q_DISABLE_COPY_MOVE(LeagueDatabase)

public:
    enum class Kind { Sqlite, Postgres };

    // An empty url: the file league.sqlite in dataFolder. Otherwise
    // postgresql://USER@HOST:PORT/NAME; the password comes from PGPASSWORD or ~/.pgpass, never
    // from the command line where every user of the machine can read it. Throws LeagueError.
    LeagueDatabase(const QString& dataFolder, const QString& url);
    ~LeagueDatabase();

    Kind kind() const { return m_kind; }
    QSqlDatabase database() const;

    // Applies the migrations the database lacks, each in its own transaction, and returns how many
    // ran. Safe to run again and from two processes at once.
    int migrate();
    int schemaVersion();

    // Runs one statement with its values bound in order to its '?' placeholders; throws
    // LeagueError when it fails. The query is kept prepared for the next call with the same text.
    QSqlQuery& exec(const QString& sql, const QVariantList& values = {});

    // Begun on creation; rolled back on destruction unless committed.
    class Transaction
    {
    public:
        explicit Transaction(LeagueDatabase& db);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        LeagueDatabase& m_db;
        bool m_done = false;
    };

private:
    // A connection lost (the database server restarted) is opened again, once, for the next
    // statement outside a transaction: false when that fails too.
    bool reopen();
    QSqlQuery& execOnce(const QString& sql, const QVariantList& values);

    QString m_connection;
    bool m_inTransaction = false;
    Kind m_kind = Kind::Sqlite;
    std::map<QString, QSqlQuery> m_prepared;
};

} // namespace league
