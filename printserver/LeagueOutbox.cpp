/*
 * Keeps the league outbox in a SQLite file with two tables: an outbox table holding one row per
 * match with its send state, and a licences table holding the user's answers per player name.
 * record splits a sheet into matches and inserts each under a SHA-256 digest of its text, so
 * recording the same match again returns the same row and uuid. The client reads due rows with
 * nextDue and nextAttemptTime and writes each answer back with markSent, markRefused or markRetry;
 * state 0 is waiting, 1 sent and 2 refused. Every method works through the named connection that
 * the constructor opens and the destructor removes.
 */
#include "LeagueOutbox.h"

#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/SheetFormat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <atomic>

namespace printserver {

namespace {

// Each instance gets its own connection name, e.g. "league-outbox-1" then "league-outbox-2",
// because Qt keeps database connections in one process-wide table keyed by name.
std::atomic<int> connectionSequence { 0 };

const QString Columns = QStringLiteral(
    "id, uuid, sheet, state, reason, status, attempts, next_attempt, player1, player2, date,"
    " licence1, licence2");

// Columns are read by position, so this must follow the order of Columns. next_attempt is stored
// as milliseconds since the epoch and read back as UTC.
LeagueOutbox::Entry readEntry(const QSqlQuery& q)
{
    LeagueOutbox::Entry e;
    e.id = q.value(0).toLongLong();
    e.uuid = q.value(1).toString();
    e.sheet = q.value(2).toString();
    e.state = LeagueOutbox::State(q.value(3).toInt());
    e.reason = q.value(4).toString();
    e.status = q.value(5).toInt();
    e.attempts = q.value(6).toInt();
    e.nextAttempt = QDateTime::fromMSecsSinceEpoch(q.value(7).toLongLong(), Qt::UTC);
    e.player1 = q.value(8).toString();
    e.player2 = q.value(9).toString();
    e.date = q.value(10).toString();
    e.licence1 = q.value(11).toString();
    e.licence2 = q.value(12).toString();
    return e;
}

// The number of items the sheet reader sees on a line: TAB, CR and LF all separate them.
int itemCount(const QString& line)
{
    // Counting starts at 1: "a\tb\tc" has 3 items, and a line with no separator has 1.
    int n = 1;
    for (const QChar c : line)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            ++n;
    return n;
}

} // namespace

QList<QStringList> SplitSheetMatches(const QStringList& lines)
{
    // For example, "x", "H\tI\tJ", "r1", "", "K\tL\tM", "r2" give [["H\tI\tJ", "r1"], ["K\tL\tM",
    // "r2"]]: "x" comes before any header and the empty line is skipped.
    QList<QStringList> matches;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        // A header has three items or more, as the sheet reader decides; lines before the first
        // header belong to no match.
        if (itemCount(line) >= 3)
            matches.append(QStringList { line });
        else if (!matches.isEmpty())
            matches.last().append(line);
    }
    return matches;
}

LeagueOutbox::LeagueOutbox(const QString& path)
    : m_connection(QStringLiteral("league-outbox-%1").arg(++connectionSequence))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    // A statement waits up to 10 s for another holder of the file's lock before failing as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw core::FileError::cannotCreate(path, db.lastError().text());
    QSqlQuery q(db);
    // Write-ahead and synced at every commit: a sheet recorded is on the disk before it is pushed.
    const QString statements[] = {
        QStringLiteral("PRAGMA journal_mode=WAL"),
        QStringLiteral("PRAGMA synchronous=FULL"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY,"
                       " uuid TEXT NOT NULL UNIQUE, digest TEXT NOT NULL UNIQUE,"
                       " sheet TEXT NOT NULL, state INTEGER NOT NULL DEFAULT 0,"
                       " reason TEXT NOT NULL DEFAULT '', status INTEGER NOT NULL DEFAULT 0,"
                       " attempts INTEGER NOT NULL DEFAULT 0, next_attempt INTEGER NOT NULL,"
                       " player1 TEXT NOT NULL, player2 TEXT NOT NULL, date TEXT NOT NULL,"
                       " recorded TEXT NOT NULL, licence1 TEXT NOT NULL DEFAULT '',"
                       " licence2 TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS licences (name_key TEXT PRIMARY KEY,"
                       " licence TEXT NOT NULL)"),
    };
    for (const QString& s : statements)
        if (!q.exec(s))
            throw core::FileError::cannotCreate(path, q.lastError().text());
}

LeagueOutbox::~LeagueOutbox()
{
    // The handle is a temporary, destroyed at the end of the statement, so no copy of the
    // connection is alive when removeDatabase runs. The false argument keeps database() from
    // reopening it.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

QString LeagueOutbox::DefaultPath()
{
    return QDir(core::DataFolder()).filePath(QStringLiteral("LigueEnvoi.sqlite"));
}

QList<qint64> LeagueOutbox::record(const QStringList& lines, const QDateTime& now)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    QList<qint64> ids;
    // The matches of one sheet are recorded together or not at all, with one sync.
    if (!db.transaction())
        throw core::FileError::cannotCreate(db.databaseName(), db.lastError().text());
    // Any throw below rolls back every match of this sheet; dismiss is reached only after a
    // successful commit.
    auto rollback = qScopeGuard([&] { db.rollback(); });
    for (const QStringList& match : SplitSheetMatches(lines)) {
        // The stored sheet always ends with CR LF, and the digest covers exactly this text, so
        // identical match lines always give the same digest.
        const QString sheet = match.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        const QByteArray digest
            = QCryptographicHash::hash(sheet.toUtf8(), QCryptographicHash::Sha256).toHex();
        // value(0) gives a default-constructed SheetMatch when nothing parses. The row is still
        // recorded, with that value's names and date.
        const core::SheetMatch m = core::ParseSheetLines(match).value(0);
        QSqlQuery q(db);
        // When the digest is already present the insert does nothing and the fresh uuid is
        // dropped, so the row keeps its first uuid, state and attempts.
        q.prepare(QStringLiteral("INSERT INTO outbox (uuid, digest, sheet, next_attempt, player1,"
                                 " player2, date, recorded) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"
                                 " ON CONFLICT (digest) DO NOTHING"));
        // next_attempt is set to now, so a new match is due at once. The bind order follows the
        // column list above.
        for (const QVariant& v :
            { QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)),
                QVariant(QString::fromLatin1(digest)), QVariant(sheet),
                QVariant(now.toMSecsSinceEpoch()), QVariant(m.Player1Name), QVariant(m.Player2Name),
                QVariant(m.MatchDate), QVariant(now.toUTC().toString(Qt::ISODate)) })
            q.addBindValue(v);
        if (!q.exec())
            throw core::FileError::cannotCreate(db.databaseName(), q.lastError().text());
        // The id is looked up by digest, so it is found both for a new row and for one the
        // conflict left alone. Two identical matches in one sheet therefore give the same id
        // twice.
        q.prepare(QStringLiteral("SELECT id FROM outbox WHERE digest = ?"));
        q.addBindValue(QString::fromLatin1(digest));
        if (!q.exec() || !q.next())
            throw core::FileError::cannotCreate(db.databaseName(), q.lastError().text());
        ids.append(q.value(0).toLongLong());
    }
    // Lines holding no header still commit an empty transaction and return an empty list.
    if (!db.commit())
        throw core::FileError::cannotCreate(db.databaseName(), db.lastError().text());
    rollback.dismiss();
    return ids;
}

std::optional<LeagueOutbox::Entry> LeagueOutbox::nextDue(const QDateTime& now) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    // Ties on due time go by id, so the earlier-recorded row goes first. A failed query reads as
    // nothing due, not as an error.
    q.prepare(QStringLiteral("SELECT ") + Columns
        + QStringLiteral(" FROM outbox WHERE state = 0 AND next_attempt <= ?"
                         " ORDER BY next_attempt, id LIMIT 1"));
    q.addBindValue(now.toMSecsSinceEpoch());
    if (q.exec() && q.next())
        return readEntry(q);
    return std::nullopt;
}

std::optional<QDateTime> LeagueOutbox::nextAttemptTime() const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    // MIN over no waiting row yields one NULL row, hence the null check.
    if (q.exec(QStringLiteral("SELECT MIN(next_attempt) FROM outbox WHERE state = 0")) && q.next()
        && !q.value(0).isNull())
        return QDateTime::fromMSecsSinceEpoch(q.value(0).toLongLong(), Qt::UTC);
    return std::nullopt;
}

namespace {
// Throws on a failed statement; a WHERE clause that matches no row is not a failure.
void update(const QString& connection, const QString& sql, const QVariantList& values)
{
    QSqlDatabase db = QSqlDatabase::database(connection);
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw core::FileError::cannotCreate(db.databaseName(), q.lastError().text());
}
} // namespace

void LeagueOutbox::markSent(qint64 id, int status)
{
    update(m_connection,
        QStringLiteral("UPDATE outbox SET state = 1, status = ?, reason = '',"
                       " attempts = attempts + 1 WHERE id = ?"),
        { status, id });
}

void LeagueOutbox::markRefused(qint64 id, int status, const QString& reason)
{
    update(m_connection,
        QStringLiteral("UPDATE outbox SET state = 2, status = ?, reason = ?,"
                       " attempts = attempts + 1 WHERE id = ?"),
        { status, reason, id });
}

void LeagueOutbox::markRetry(qint64 id, int status, const QString& reason, const QDateTime& next)
{
    // The state = 0 condition leaves a row alone if it was sent or refused in between.
    update(m_connection,
        QStringLiteral("UPDATE outbox SET status = ?, reason = ?, attempts = attempts + 1,"
                       " next_attempt = ? WHERE id = ? AND state = 0"),
        { status, reason, next.toMSecsSinceEpoch(), id });
}

int LeagueOutbox::retryUnauthorized(const QDateTime& now)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    QSqlQuery q(db);
    // Rows refused with 401 go back to waiting, due at now. They keep their attempts, so a later
    // retry keeps doubling from that count. Returns the number of rows changed.
    q.prepare(QStringLiteral("UPDATE outbox SET state = 0, next_attempt = ?"
                             " WHERE state = 2 AND status = 401"));
    q.addBindValue(now.toMSecsSinceEpoch());
    if (!q.exec())
        throw core::FileError::cannotCreate(db.databaseName(), q.lastError().text());
    return q.numRowsAffected();
}

void LeagueOutbox::setLicences(qint64 id, const QString& licence1, const QString& licence2)
{
    update(m_connection,
        QStringLiteral("UPDATE outbox SET licence1 = ?, licence2 = ? WHERE id = ?"),
        { licence1, licence2, id });
}

std::optional<QString> LeagueOutbox::rememberedLicence(const QString& nameKey) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("SELECT licence FROM licences WHERE name_key = ?"));
    q.addBindValue(nameKey);
    // Both a name never asked and a failed query give nothing.
    if (q.exec() && q.next())
        return q.value(0).toString();
    return std::nullopt;
}

void LeagueOutbox::rememberLicence(const QString& nameKey, const QString& licence)
{
    // Answering the same name again overwrites its earlier licence.
    update(m_connection,
        QStringLiteral("INSERT INTO licences (name_key, licence) VALUES (?, ?)"
                       " ON CONFLICT (name_key) DO UPDATE SET licence = excluded.licence"),
        { nameKey, licence });
}

QList<LeagueOutbox::Entry> LeagueOutbox::entries(int limit) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    // A failed query gives an empty list rather than an error.
    q.prepare(QStringLiteral("SELECT ") + Columns
        + QStringLiteral(" FROM outbox ORDER BY id DESC LIMIT ?"));
    q.addBindValue(limit);
    QList<Entry> list;
    if (q.exec())
        while (q.next())
            list.append(readEntry(q));
    return list;
}

std::optional<LeagueOutbox::Entry> LeagueOutbox::entry(qint64 id) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.prepare(QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM outbox WHERE id = ?"));
    q.addBindValue(id);
    if (q.exec() && q.next())
        return readEntry(q);
    return std::nullopt;
}

} // namespace printserver
