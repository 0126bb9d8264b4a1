#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testing {

// A PostgreSQL cluster of its own for one test class: initdb in a temporary folder, the server
// on a free loopback port, stopped (and the folder removed) on destruction. The server refuses
// to run as root: then it runs as `nobody`, which owns the folder.
class PostgresCluster
{
public:
    PostgresCluster() = default;
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // Empty when the PostgreSQL 15 programs are installed; else why the tests are skipped.
    static QString missingReason();

    // false with the reason when the cluster does not start.
    bool start(QString* why);
    // A new empty database; its URL for --database, or an empty text with the reason.
    QString createDatabase(const QString& name, QString* why);
    quint16 port() const { return m_port; }
    // Stops the server (fast: open connections are cut) and starts it again on the same port.
    bool restart(QString* why);

private:
    bool run(const QString& program, const QStringList& arguments, QString* why);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data, m_options;
    quint16 m_port = 0;
    bool m_running = false;
};

} // namespace testing
