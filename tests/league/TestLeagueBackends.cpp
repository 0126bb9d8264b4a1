#include "LeagueSuite.h"
#include "PostgresCluster.h"

#include "common/TestMain.h"

// The suite on the embedded database, as `./run.sh league` uses it.
class TestLeagueSqlite final : public LeagueSuite
{
    Q_OBJECT

protected:
    QString freshDatabaseUrl(QString*) override { return QString(); }
};

// The same suite on a real PostgreSQL cluster started for this class, a new database per test.
class TestLeaguePostgres final : public LeagueSuite
{
    Q_OBJECT

public:
    ~TestLeaguePostgres() override = default;

protected:
    QString unavailableReason() override
    {
        const QString missing = testing::PostgresCluster::missingReason();
        if (!missing.isEmpty())
            return missing;
        m_cluster = std::make_unique<testing::PostgresCluster>();
        QString why;
        if (!m_cluster->start(&why)) {
            // Installed but not starting is a failure, not a reason to skip.
            qFatal("PostgreSQL did not start: %s", qPrintable(why));
        }
        return QString();
    }
    QString freshDatabaseUrl(QString* why) override
    {
        return m_cluster->createDatabase(QStringLiteral("league_%1").arg(++m_databases), why);
    }

    bool restartDatabase(QString* why) override { return m_cluster->restart(why); }

private:
    std::unique_ptr<testing::PostgresCluster> m_cluster;
    int m_databases = 0;
};

SCORVANE_TEST(TestLeagueSqlite)
SCORVANE_TEST(TestLeaguePostgres)
#include "TestLeagueBackends.moc"
