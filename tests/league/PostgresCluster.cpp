/*
 * Drives the PostgreSQL 15 command-line programs to give one test class a private cluster. start
 * makes a temporary folder, runs initdb with a password-free "league" user, then runs pg_ctl start
 * on a free loopback port with its socket in that folder, and records the port and options.
 * createDatabase and restart reuse what start recorded, so they must come after a successful
 * start. Every program goes through run, which drops to nobody with runuser when the test is root;
 * in that case start has already given the folder to nobody. The destructor stops the server at
 * once, but only if start succeeded.
 */
#include "PostgresCluster.h"

#include "common/Loopback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace testing {

namespace {

const QString BinDir = QStringLiteral("/usr/lib/postgresql/15/bin");

// Uses the effective uid, so a setuid root process counts as root too.
bool asRoot() { return ::geteuid() == 0; }

} // namespace

QString PostgresCluster::missingReason()
{
    // Returns on the first of the four programs not found executable, naming it in the reason.
    for (const char* p : { "initdb", "pg_ctl", "createdb", "postgres" })
        if (!QFileInfo(BinDir + QLatin1Char('/') + QLatin1String(p)).isExecutable())
            return QStringLiteral("PostgreSQL 15 is not installed (%1/%2 missing)")
                .arg(BinDir, QLatin1String(p));
    // As root, run starts every program through runuser, so without it nothing could run.
    if (asRoot() && QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
        return QStringLiteral("running as root without runuser to drop to nobody");
    return QString();
}

bool PostgresCluster::run(const QString& program, const QStringList& arguments, QString* why)
{
    QProcess p;
    // Merged so that the failure text below holds both stdout and stderr.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(m_dir->path());
    const QString path = BinDir + QLatin1Char('/') + program;
    if (asRoot())
        p.start(QStringLiteral("runuser"),
            QStringList {
                QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), path }
                + arguments);
    else
        p.start(path, arguments);
    // Two minutes at most; a timeout, a crash or a nonzero exit all fail, with the program's
    // output as the reason.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

bool PostgresCluster::start(QString* why)
{
    // A new folder on each start; replacing m_dir removes any earlier one.
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    if (asRoot()) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody
            || ::chown(QFile::encodeName(m_dir->path()).constData(), nobody->pw_uid, nobody->pw_gid)
                != 0) {
            *why = QStringLiteral("cannot give the folder to nobody");
            return false;
        }
    }
    m_data = m_dir->filePath(QStringLiteral("data"));
    // Trust authentication lets createdb and the returned URL connect without a password;
    // --no-sync skips flushing to disk.
    if (!run(QStringLiteral("initdb"),
            { QStringLiteral("-D"), m_data, QStringLiteral("-U"), QStringLiteral("league"),
                QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync") },
            why))
        return false;
    // The port is free now; another process could take it before the server does: one retry.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A free port is taken just before pg_ctl; if pg_ctl fails, a new port is picked, for up
        // to three tries.
        m_port = freePort();
        // Kept in m_options so that restart gives the same port and socket folder.
        const QString options = m_options
            = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 "
                             "-c fsync=off -c max_connections=40")
                  .arg(m_port)
                  .arg(m_dir->path());
        // -w makes pg_ctl wait until the server accepts connections, so success means it is ready.
        if (run(QStringLiteral("pg_ctl"),
                { QStringLiteral("-D"), m_data, QStringLiteral("-l"),
                    m_dir->filePath(QStringLiteral("log")), QStringLiteral("-w"),
                    QStringLiteral("-o"), options, QStringLiteral("start") },
                why)) {
            m_running = true;
            return true;
        }
    }
    // why holds the failure from the last try.
    return false;
}

QString PostgresCluster::createDatabase(const QString& name, QString* why)
{
    if (!run(QStringLiteral("createdb"),
            { QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                QString::number(m_port), QStringLiteral("-U"), QStringLiteral("league"), name },
            why))
        return QString();
    return QStringLiteral("postgresql://league@127.0.0.1:%1/%2").arg(m_port).arg(name);
}

bool PostgresCluster::restart(QString* why)
{
    return run(QStringLiteral("pg_ctl"),
        { QStringLiteral("-D"), m_data, QStringLiteral("-l"),
            m_dir->filePath(QStringLiteral("log")), QStringLiteral("-w"), QStringLiteral("-m"),
            QStringLiteral("fast"), QStringLiteral("-o"), m_options, QStringLiteral("restart") },
        why);
}

PostgresCluster::~PostgresCluster()
{
    // Immediate mode, with the result ignored; the folder is removed afterwards, when m_dir is
    // destroyed.
    if (m_running) {
        QString why;
        run(QStringLiteral("pg_ctl"),
            { QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"),
                QStringLiteral("stop") },
            &why);
    }
}

} // namespace testing
