/*
 * Pushes outbox entries over loopback to the real league program, started as a child process,
 * through LeagueClient. It checks which state each kind of answer leaves a sheet in. It also
 * checks that a league going down and coming back loses and duplicates nothing. Each test builds
 * its own league in a temporary directory, with a club key, an outbox file and a client using
 * short retry waits. kick() starts the sending, and the test polls until no entry is Waiting.
 */
#include "LeagueProcess.h"
#include "common/TestMain.h"
#include "printserver/LeagueClient.h"
#include "printserver/LeagueOutbox.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using printserver::LeagueClient;
using printserver::LeagueOutbox;

namespace {

// Short waits between tries: the test waits for the catch-up, not for a clock.
LeagueClient::Limits quickRetries()
{
    // The retry wait starts at 50 ms and is capped at 400 ms, so the repeated failures while the
    // league is down happen within the test's timeouts.
    LeagueClient::Limits l;
    l.firstWaitMs = 50;
    l.maxWaitMs = 400;
    return l;
}

// Settled means no entry is Waiting; both Sent and Refused count as settled.
bool allSettled(const LeagueOutbox& outbox)
{
    for (const LeagueOutbox::Entry& e : outbox.entries())
        if (e.state == LeagueOutbox::State::Waiting)
            return false;
    return true;
}

} // namespace

// The outbox pushing to the real league program over loopback: what each answer makes of a
// sheet, and a league that goes away and comes back.
class TestLeaguePush : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The whole class is skipped when the league program has not been built.
        if (!QFile::exists(testing::LeagueProcess::program()))
            QSKIP("ScorvaneLeague is not built");
    }

    void answersMakeStates_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("rightKey");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        const QStringList one = testing::Sheets(QStringLiteral("P"), 1);
        QTest::newRow("stored") << one << true << int(LeagueOutbox::State::Sent) << 201
                                << QString();
        QTest::newRow("wrong key") << one << false << int(LeagueOutbox::State::Refused) << 401
                                   << QStringLiteral("401 no valid club key");
        QTest::newRow("unreadable date")
            << QStringList { QStringLiteral("A\tB\thier soir"), QStringLiteral("1\t2") } << true
            << int(LeagueOutbox::State::Refused) << 400 << QStringLiteral("400 ");
        // The 40000 extra run lines make roughly 320 kB of JSON, enough for the league to answer
        // 413.
        QStringList huge = one;
        for (int i = 0; i < 40000; ++i) // 8 bytes a line in JSON: 320 kB
            huge << QStringLiteral("1\t2");
        QTest::newRow("over the size limit")
            << huge << true << int(LeagueOutbox::State::Refused) << 413 << QStringLiteral("413 ");
    }
    void answersMakeStates()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, rightKey);
        QTemporaryDir dir;
        testing::LeagueProcess league(dir.filePath(QStringLiteral("league")));
        QVERIFY(!league.command({ QStringLiteral("init") }).isEmpty());
        const QString key = league.addClub(QStringLiteral("Club A"));
        QVERIFY(!key.isEmpty());
        QVERIFY(league.start());

        LeagueOutbox outbox(dir.filePath(QStringLiteral("outbox.sqlite")));
        printserver::LeagueSettings settings;
        settings.server = QUrl(league.address());
        // The wrong key keeps the 13-character prefix up to the dot and replaces the secret with
        // 64 zeros.
        settings.key = rightKey ? key : key.left(13) + QString(64, QLatin1Char('0'));
        LeagueClient client(outbox, settings);
        client.setLimits(quickRetries());
        const QList<qint64> ids = outbox.record(lines, QDateTime::currentDateTimeUtc());
        QCOMPARE(ids.size(), 1);
        client.kick();
        QTRY_VERIFY_WITH_TIMEOUT(allSettled(outbox), 30000);
        const LeagueOutbox::Entry e = *outbox.entry(ids[0]);
        QTEST(int(e.state), "state");
        QTEST(e.status, "status");
        QFETCH(QString, reason);
        QVERIFY2(e.reason.startsWith(reason), qPrintable(e.reason));
        // Every row expects exactly one attempt: neither success nor any of these refusals leads
        // to a retry.
        QCOMPARE(e.attempts, 1); // a refusal is final: no retry loop
        // The league holds the entry's uuid only when it was sent; after a refusal it holds none.
        QCOMPARE(league.uuids(),
            e.state == LeagueOutbox::State::Sent ? QStringList { e.uuid } : QStringList {});
    }

    void leagueAwayAndBackLosesAndDoublesNothing()
    {
        QTemporaryDir dir;
        testing::LeagueProcess league(dir.filePath(QStringLiteral("league")));
        QVERIFY(!league.command({ QStringLiteral("init") }).isEmpty());
        const QString key = league.addClub(QStringLiteral("Club A"));
        QVERIFY(league.start());
        LeagueOutbox outbox(dir.filePath(QStringLiteral("outbox.sqlite")));
        printserver::LeagueSettings settings;
        settings.server = QUrl(league.address());
        settings.key = key;
        LeagueClient client(outbox, settings);
        client.setLimits(quickRetries());

        outbox.record(testing::Sheets(QStringLiteral("A"), 3), QDateTime::currentDateTimeUtc());
        client.kick();
        QTRY_VERIFY_WITH_TIMEOUT(allSettled(outbox), 30000);
        QCOMPARE(league.uuids().size(), 3);

        // The league goes away; the sheets accepted meanwhile wait, and say why.
        league.stop();
        outbox.record(testing::Sheets(QStringLiteral("B"), 5), QDateTime::currentDateTimeUtc());
        client.kick();
        // Waiting for an entry with at least two attempts shows the client keeps retrying while
        // the league is down, instead of giving up.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const LeagueOutbox::Entry& e : outbox.entries())
                    if (e.state == LeagueOutbox::State::Waiting && e.attempts >= 2)
                        return true;
                return false;
            }(),
            30000);
        for (const LeagueOutbox::Entry& e : outbox.entries())
            if (e.state == LeagueOutbox::State::Waiting)
                QVERIFY(!e.reason.isEmpty());

        // Back on the same address: everything arrives once.
        QVERIFY(league.start());
        QTRY_VERIFY_WITH_TIMEOUT(allSettled(outbox), 30000);
        const QStringList stored = league.uuids();
        // 3 sheets before the outage plus 5 during it make 8. Eight distinct uuids show no sheet
        // was stored twice.
        QCOMPARE(stored.size(), 8);
        QCOMPARE(QSet<QString>(stored.cbegin(), stored.cend()).size(), 8);
        for (const LeagueOutbox::Entry& e : outbox.entries()) {
            QCOMPARE(e.state, LeagueOutbox::State::Sent);
            QVERIFY(stored.contains(e.uuid));
        }
    }
};

SCORVANE_TEST(TestLeaguePush)
#include "TestLeaguePush.moc"
