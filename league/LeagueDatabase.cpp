#include "LeagueDatabase.h"

#include "Migrations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace league {

namespace {

QString nextConnectionName()
{
    static std::atomic<int> counter { 0 };
    return QStringLiteral("scorvane-league-%1").arg(++counter);
}

LeagueError sqlFailure(const QSqlError& error)
{
    return LeagueError(QCoreApplication::translate("league", "Erreur de la base de données : %1")
                           .arg(error.text()));
}

} // namespace

LeagueDatabase::LeagueDatabase(const QString& dataFolder, const QString& url)
    : m_connection(nextConnectionName())
{
    QSqlDatabase db;
    if (url.isEmpty()) {
        m_kind = Kind::Sqlite;
        if (!QDir().mkpath(dataFolder))
            throw LeagueError(
                QCoreApplication::translate("league", "Impossible de créer le dossier \"%1\".")
                    .arg(dataFolder));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(QDir(dataFolder).filePath(QStringLiteral("league.sqlite")));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        const QUrl u(url, QUrl::StrictMode);
        const QString name = u.path().mid(1);
        if (!u.isValid()
            || (u.scheme() != QLatin1String("postgresql")
                && u.scheme() != QLatin1String("postgres"))
            || u.host().isEmpty() || u.userName().isEmpty() || name.isEmpty()
            || name.contains(QLatin1Char('/')))
            throw LeagueError(QCoreApplication::translate("league",
                "Adresse de base de données incorrecte : attendu "
                "postgresql://UTILISATEUR@HÔTE:PORT/NOM."));
        if (!u.password().isEmpty())
            throw LeagueError(QCoreApplication::translate("league",
                "Pas de mot de passe dans l'adresse de la base de données : "
                "utilisez PGPASSWORD ou ~/.pgpass."));
        m_kind = Kind::Postgres;
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
        db.setHostName(u.host());
        db.setPort(u.port(5432));
        db.setUserName(u.userName());
        db.setDatabaseName(name);
        QStringList options { QStringLiteral("connect_timeout=10") };
        // Only the TLS mode passes through: the other connection settings stay ours.
        const QString sslmode = QUrlQuery(u).queryItemValue(QStringLiteral("sslmode"));
        static const QStringList modes { QStringLiteral("disable"), QStringLiteral("allow"),
            QStringLiteral("prefer"), QStringLiteral("require"), QStringLiteral("verify-ca"),
            QStringLiteral("verify-full") };
        if (!sslmode.isEmpty()) {
            if (!modes.contains(sslmode))
                throw LeagueError(
                    QCoreApplication::translate("league", "Mode TLS inconnu : %1").arg(sslmode));
            options << QStringLiteral("sslmode=") + sslmode;
        }
        db.setConnectOptions(options.join(QLatin1Char(';')));
    }
    if (!db.isValid() || !db.open()) {
        const LeagueError error = LeagueError(
            QCoreApplication::translate("league", "Impossible d'ouvrir la base de données : %1")
                .arg(db.lastError().text()));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw error;
    }
    if (m_kind == Kind::Sqlite) {
        QSqlQuery q(db);
        // Write-ahead: a push is durable once answered, and readers never wait for a writer.
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    }
}

LeagueDatabase::~LeagueDatabase()
{
    m_prepared.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase LeagueDatabase::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool LeagueDatabase::reopen()
{
    m_prepared.clear();
    QSqlDatabase db = database();
    db.close();
    return db.open();
}

QSqlQuery& LeagueDatabase::exec(const QString& sql, const QVariantList& values)
{
    try {
        return execOnce(sql, values);
    } catch (const LeagueError&) {
        // Inside a transaction the caller's whole unit failed: it is not replayed piecemeal.
        if (m_inTransaction || m_kind != Kind::Postgres || !reopen())
            throw;
    }
    return execOnce(sql, values);
}

QSqlQuery& LeagueDatabase::execOnce(const QString& sql, const QVariantList& values)
{
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        QSqlQuery q(database());
        // Rows are read once, in order: nothing is cached for going back.
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw sqlFailure(q.lastError());
        it = m_prepared.emplace(sql, std::move(q)).first;
    }
    QSqlQuery& q = it->second;
    q.finish();
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A null QString would be bound as SQL NULL: every text column of ours is NOT NULL.
        if (values[i].typeId() == QMetaType::QString && values[i].toString().isNull())
            q.bindValue(int(i), QStringLiteral(""));
        else
            q.bindValue(int(i), values[i]);
    }
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        // A statement of a broken connection is prepared again next time.
        m_prepared.erase(it);
        throw sqlFailure(error);
    }
    return q;
}

LeagueDatabase::Transaction::Transaction(LeagueDatabase& db)
    : m_db(db)
{
    QSqlDatabase d = db.database();
    bool ok;
    if (db.kind() == Kind::Sqlite) {
        // Takes the write lock at once: two writers never deadlock upgrading a read.
        QSqlQuery q(d);
        ok = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!ok)
            throw sqlFailure(q.lastError());
    } else {
        ok = d.transaction() || (db.reopen() && db.database().transaction());
        if (!ok)
            throw sqlFailure(db.database().lastError());
    }
    db.m_inTransaction = true;
}

LeagueDatabase::Transaction::~Transaction()
{
    if (!m_done) {
        QSqlQuery q(m_db.database());
        q.exec(QStringLiteral("ROLLBACK"));
    }
    m_db.m_inTransaction = false;
}

void LeagueDatabase::Transaction::commit()
{
    QSqlQuery q(m_db.database());
    if (!q.exec(QStringLiteral("COMMIT")))
        throw sqlFailure(q.lastError());
    m_done = true;
    m_db.m_inTransaction = false;
}

int LeagueDatabase::schemaVersion()
{
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_migrations")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

int LeagueDatabase::migrate()
{
    const QString id = m_kind == Kind::Sqlite
        ? QStringLiteral("INTEGER PRIMARY KEY")
        : QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    const auto run = [this](const QString& sql) {
        // Schema statements carry no values and cannot be prepared on PostgreSQL.
        QSqlQuery q(database());
        if (!q.exec(sql))
            throw sqlFailure(q.lastError());
    };
    // Asked first: PostgreSQL reports IF NOT EXISTS on an existing table as a notice on stderr.
    if (!database().tables().contains(QStringLiteral("schema_migrations")))
        run(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations ("
                           "version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)"));
    int applied = 0;
    for (const Migration& m : Migrations()) {
        Transaction t(*this);
        // A second process migrating at the same time waits here, then finds the step done.
        if (m_kind == Kind::Postgres)
            run(QStringLiteral("LOCK TABLE schema_migrations IN EXCLUSIVE MODE"));
        QSqlQuery& done = exec(
            QStringLiteral("SELECT 1 FROM schema_migrations WHERE version = ?"), { m.version });
        const bool present = done.next();
        done.finish();
        if (present)
            continue; // rolled back: nothing was written
        for (QString sql : m.statements)
            run(sql.replace(QLatin1String("{id}"), id));
        exec(QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)"),
            { m.version, QDateTime::currentDateTimeUtc().toString(Qt::ISODate) });
        t.commit();
        ++applied;
    }
    // Statements prepared before the schema changed may describe the old tables.
    m_prepared.clear();
    return applied;
}

} // namespace league
