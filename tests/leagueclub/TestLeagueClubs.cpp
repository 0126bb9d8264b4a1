#include "LeagueProcess.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "printserver/LeagueOutbox.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using printserver::LeagueOutbox;

namespace {

// One club: its print server's data folder, its settings naming the league, and the program.
struct Club
{
    QString name, folder, key;
    std::unique_ptr<QProcess> process;

    void writeSettings(const QString& address) const
    {
        testing::writeBytes(QDir(folder).filePath(QStringLiteral("FeuilleMatchPrn.ini")),
            QStringLiteral(
                "[GENERAL]\r\nPort=0\r\n[LIGUE]\r\nServeur=%1\r\nCle=%2\r\nAttenteMax=1\r\n")
                .arg(address, key)
                .toUtf8());
    }

    // The print server as a table's hand-off starts it (with the sheet file), or alone.
    bool start(const QStringList& args)
    {
        process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SCORVANE_DATA_DIR"), folder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn"), args);
        return process->waitForStarted();
    }

    void kill9()
    {
        process->kill(); // SIGKILL: nothing of the program runs after it
        process->waitForFinished();
    }

    // What the club's outbox holds, read beside the running program (the log lets it).
    QList<LeagueOutbox::Entry> outbox() const
    {
        const QString path = QDir(folder).filePath(QStringLiteral("LigueEnvoi.sqlite"));
        if (!QFile::exists(path))
            return {};
        return LeagueOutbox(path).entries();
    }
    int sent() const
    {
        int n = 0;
        for (const LeagueOutbox::Entry& e : outbox())
            n += e.state == LeagueOutbox::State::Sent;
        return n;
    }
};

} // namespace

// Two clubs' real print servers feeding one real league, killed with SIGKILL while they push and
// started again: each sheet ends in the league exactly once.
class TestLeagueClubs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFile::exists(testing::LeagueProcess::program())
            || !QFile::exists(QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn")))
            QSKIP("ScorvaneLeague or ScorvanePrn is not built");
    }

    void killedWhilePushingThenRestartedStoresEachSheetOnce()
    {
        constexpr int Sheets = 40;
        QTemporaryDir dir;
        testing::LeagueProcess league(dir.filePath(QStringLiteral("league")));
        QVERIFY(!league.command({ QStringLiteral("init") }).isEmpty());
        QVERIFY(league.start());

        Club clubs[2];
        for (int i = 0; i < 2; ++i) {
            Club& c = clubs[i];
            c.name = QStringLiteral("Club %1").arg(i + 1);
            c.folder = dir.filePath(c.name);
            QVERIFY(QDir().mkpath(c.folder));
            c.key = league.addClub(c.name);
            QVERIFY(!c.key.isEmpty());
            c.writeSettings(league.address());
            // The table's hand-off: the sheets in tmp.txt, the print server started on it.
            const QString handOff = QDir(c.folder).filePath(QStringLiteral("tmp.txt"));
            testing::writeBytes(handOff,
                testing::Sheets(c.name.right(1), Sheets).join(QStringLiteral("\r\n")).toUtf8()
                    + "\r\n");
            QVERIFY(c.start({ handOff }));
        }
        // Killed in the middle of their pushes: some sheets stored, some not yet.
        QTRY_VERIFY_WITH_TIMEOUT(league.perClub().size() == 2, 60000);
        for (Club& c : clubs)
            c.kill9();
        const int before = int(league.uuids().size());
        QVERIFY2(before < 2 * Sheets, "both pushed everything before the kill: nothing tested");
        for (Club& c : clubs)
            QCOMPARE(c.outbox().size(), Sheets); // every sheet recorded before its first push

        // Started again without the hand-off, with the league away for a while: they wait.
        const auto attempts = [&] {
            int n = 0;
            for (const Club& c : clubs)
                for (const LeagueOutbox::Entry& e : c.outbox())
                    n += e.attempts;
            return n;
        };
        const int attemptsBefore = attempts();
        league.stop();
        for (Club& c : clubs)
            QVERIFY(c.start({}));
        QTRY_VERIFY_WITH_TIMEOUT(attempts() > attemptsBefore, 60000); // a try failed meanwhile
        QVERIFY(league.start());
        QTRY_COMPARE_WITH_TIMEOUT(clubs[0].sent() + clubs[1].sent(), 2 * Sheets, 120000);

        const QStringList stored = league.uuids();
        QCOMPARE(stored.size(), 2 * Sheets);
        QCOMPARE(QSet<QString>(stored.cbegin(), stored.cend()).size(), 2 * Sheets);
        const QMap<QString, int> perClub = league.perClub();
        QCOMPARE(perClub.value(clubs[0].name), Sheets);
        QCOMPARE(perClub.value(clubs[1].name), Sheets);
        for (Club& c : clubs) {
            for (const LeagueOutbox::Entry& e : c.outbox())
                QVERIFY(stored.contains(e.uuid));
            c.kill9();
        }
    }
};

SCORVANE_TEST(TestLeagueClubs)
#include "TestLeagueClubs.moc"
