/*
 * Tests the print server's league-side pieces without a league server. It covers splitting
 * received lines into matches and the SQLite outbox's persistence and state changes. It also
 * covers the JSON push body, the owner-only permissions of the settings file, licence lookup by
 * player name and masking of the club key. Each slot stands alone; the data-driven ones pair a
 * _data table with a QFETCH/QTEST body.
 */
#include "LeagueProcess.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "printserver/LeagueClient.h"
#include "printserver/LeagueOutbox.h"
#include "printserver/LeagueSettings.h"
#include "printserver/LicenceMatch.h"
#include "printserver/PrnSettings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using printserver::LeagueOutbox;

// The outbox on its own: what it records, what survives a reopen, and what a push carries.
class TestLeagueOutbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Per the table, a match is a header line (two names and a date, optionally a regles= field)
    // plus the run lines that follow. Blank lines are dropped, lines before the first header are
    // discarded, and input with no header yields no match.
    void splitsSheetsIntoMatches_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<QStringList>>("matches");
        const QString h1 = QStringLiteral("Léo\tAnne\t14/12/2024 16:58");
        const QString h2 = QStringLiteral("Marc\tPaul\t14/12/2024 18:02\tregles=30/30/0/1/Libre");
        QTest::newRow("one match")
            << QStringList { h1, QStringLiteral("3\t0"), QStringLiteral("12\t") }
            << QList<QStringList> { { h1, QStringLiteral("3\t0"), QStringLiteral("12\t") } };
        QTest::newRow("two matches, blank lines dropped")
            << QStringList { h1, QStringLiteral("1\t2"), QString(), h2, QStringLiteral("\t4") }
            << QList<QStringList> { { h1, QStringLiteral("1\t2") }, { h2, QStringLiteral("\t4") } };
        QTest::newRow("runs before any header belong to none")
            << QStringList { QStringLiteral("5\t5"), h1 } << QList<QStringList> { { h1 } };
        QTest::newRow("no header at all")
            << QStringList { QStringLiteral("1\t2") } << QList<QStringList> {};
    }
    void splitsSheetsIntoMatches()
    {
        QFETCH(QStringList, lines);
        QTEST(printserver::SplitSheetMatches(lines), "matches");
    }

    // Recording the same sheets into a reopened file must return the same ids and keep each
    // match's random (version 4) uuid, so a resend cannot create a second match.
    void recordKeepsOneRowAndUuidPerMatchOverReopen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("outbox.sqlite"));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QStringList two = testing::Sheets(QStringLiteral("A"), 2);
        QList<qint64> ids;
        QString uuid;
        {
            LeagueOutbox outbox(path);
            ids = outbox.record(two, now);
            QCOMPARE(ids.size(), 2);
            uuid = outbox.entry(ids[0])->uuid;
            QCOMPARE(QUuid::fromString(uuid).version(), QUuid::Random);
            // After one failed attempt with status 0 and a reason, the next try is scheduled 60 s
            // later; after the reopen, attempts reads 1.
            outbox.markRetry(ids[0], 0, QStringLiteral("Connection refused"), now.addSecs(60));
        }
        // Reopened as after a kill: the same rows, the same uuid; the same sheet accepted again
        // (from the inbox after the hand-off) adds nothing.
        LeagueOutbox outbox(path);
        QCOMPARE(outbox.record(two, now), ids);
        QCOMPARE(outbox.entries().size(), 2);
        const LeagueOutbox::Entry first = *outbox.entry(ids[0]);
        QCOMPARE(first.uuid, uuid);
        QCOMPARE(first.attempts, 1);
        QCOMPARE(first.reason, QStringLiteral("Connection refused"));
        // The one due now is the other; the retried one waits its turn.
        QCOMPARE(outbox.nextDue(now)->id, ids[1]);
        // The earliest attempt time is now, because the untouched entry is due immediately while
        // the retried one waits 60 s.
        QCOMPARE(*outbox.nextAttemptTime(), now);
        outbox.markSent(ids[1], 201);
        QVERIFY(!outbox.nextDue(now));
        // At now + 61 s the retried entry's 60 s wait has passed, so it is due again.
        QCOMPARE(outbox.nextDue(now.addSecs(61))->id, ids[0]);
        // Refused for a wrong key waits again once the settings are read anew; refused for any
        // other reason does not.
        outbox.markRefused(ids[0], 401, QStringLiteral("401 no valid club key"));
        // retryUnauthorized returns how many refused-with-401 entries it put back to Waiting; a
        // 413 refusal is not counted.
        QCOMPARE(outbox.retryUnauthorized(now), 1);
        QCOMPARE(outbox.entry(ids[0])->state, LeagueOutbox::State::Waiting);
        outbox.markRefused(ids[0], 413, QStringLiteral("413"));
        QCOMPARE(outbox.retryUnauthorized(now), 0);
        QCOMPARE(outbox.entry(ids[0])->state, LeagueOutbox::State::Refused);
        QCOMPARE(outbox.entry(ids[1])->state, LeagueOutbox::State::Sent);
    }

    // From "regles=30/30/40/1/Trois bandes" the body gets distance 30, inningsLimit 40 and the
    // discipline. With "40/25/0/1/" the expected body has no rule key at all, since the two
    // distances differ.
    void pushBodyCarriesTheTablesRules_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QJsonObject>("rules");
        QTest::newRow("no rules") << QStringLiteral("A\tB\t14/12/2024 16:58") << QJsonObject();
        QTest::newRow("distance, limit, discipline")
            << QStringLiteral("A\tB\t14/12/2024 16:58\tregles=30/30/40/1/Trois bandes")
            << QJsonObject { { QStringLiteral("discipline"), QStringLiteral("Trois bandes") },
                   { QStringLiteral("distance"), 30 }, { QStringLiteral("inningsLimit"), 40 } };
        QTest::newRow("handicap: no one distance")
            << QStringLiteral("A\tB\t14/12/2024 16:58\tregles=40/25/0/1/") << QJsonObject();
    }
    void pushBodyCarriesTheTablesRules()
    {
        QFETCH(QString, header);
        QFETCH(QJsonObject, rules);
        LeagueOutbox::Entry e;
        e.uuid = QStringLiteral("123e4567-e89b-42d3-a456-426614174000");
        e.sheet = header + QStringLiteral("\r\n1\t2\r\n");
        QJsonObject expected = rules;
        expected.insert(QStringLiteral("uuid"), e.uuid);
        expected.insert(QStringLiteral("sheet"), e.sheet);
        // The comparison is done as JSON objects, so key order in the pushed bytes does not
        // matter.
        QCOMPARE(
            QJsonDocument::fromJson(printserver::LeagueClient::PushBody(e)).object(), expected);
    }

    // Per the table, the league is enabled only with a [LIGUE] section holding both an http(s)
    // address and a key. Any [LIGUE] section, even a disabled one, makes the file owner-only.
    void keyFileIsTheOwnersOnly_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("ownerOnly");
        QTest::newRow("no section") << QByteArray("[GENERAL]\r\nPort=50000\r\n") << false << false;
        QTest::newRow("address and key")
            << QByteArray("[LIGUE]\r\nServeur=https://ligue.example.org/\r\nCle=abc.def\r\n")
            << true << true;
        QTest::newRow("key without address")
            << QByteArray("[LIGUE]\r\nCle=abc.def\r\n") << false << true;
        QTest::newRow("address that is not http")
            << QByteArray("[LIGUE]\r\nServeur=file:///etc/passwd\r\nCle=abc.def\r\n") << false
            << true;
    }
    void keyFileIsTheOwnersOnly()
    {
#ifdef Q_OS_WIN
        QSKIP("permission bits are POSIX");
#endif
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatchPrn.ini"));
        testing::writeBytes(path, ini);
        // Group and other read bits are added first, so the test can see that load() removes them
        // whenever a [LIGUE] section is present.
        QVERIFY(QFile::setPermissions(
            path, QFile::permissions(path) | QFile::ReadOther | QFile::ReadGroup));
        QTEST(printserver::LeagueSettings::load(path).enabled(), "enabled");
        QFETCH(bool, ownerOnly);
        const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QCOMPARE(!(QFile::permissions(path) & others), ownerOnly);
        // The print server's own save replaces the file and keeps it so.
        printserver::PrnSettings::load(path).save(path);
        QCOMPARE(!(QFile::permissions(path) & others), ownerOnly);
        QCOMPARE(testing::readAll(path).contains("[LIGUE]"), ini.contains("[LIGUE]"));
    }

    // Matching ignores case, accents, extra blanks and the order of first and last name. Only
    // whole names match, namesakes in different clubs both come back, and an empty name gives
    // nothing.
    void licenceCandidates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("licences");
        QTest::newRow("one exact")
            << QStringLiteral("Anne Roy") << QStringList { QStringLiteral("L1") };
        QTest::newRow("case, accents, blanks")
            << QStringLiteral("  LÉO   dupre ") << QStringList { QStringLiteral("L2") };
        QTest::newRow("last name first")
            << QStringLiteral("Dupré Léo") << QStringList { QStringLiteral("L2") };
        QTest::newRow("namesakes in two clubs") << QStringLiteral(
            "Jean Martin") << QStringList { QStringLiteral("L3"), QStringLiteral("L4") };
        QTest::newRow("a part of a name is no match") << QStringLiteral("Martin") << QStringList {};
        QTest::newRow("empty") << QString() << QStringList {};
    }
    void licenceCandidates()
    {
        QFETCH(QString, name);
        const QList<printserver::LeaguePlayer> players = printserver::ParseLeaguePlayers(
            R"({"players":[{"licence":"L1","name":"Anne Roy","club":"A"},)"
            R"({"licence":"L2","name":"Léo Dupré","club":"A"},)"
            R"({"licence":"L3","name":"Jean Martin","club":"A"},)"
            R"({"licence":"L4","name":"Jean  MARTIN","club":"B"},)"
            R"({"licence":"","name":"No Licence","club":"B"}]})");
        // The entry with an empty licence is left out by the parser, leaving 4 of the 5 players.
        QCOMPARE(players.size(), 4);
        QStringList licences;
        for (const auto& p : printserver::LicenceCandidates(name, players))
            licences << p.licence;
        QTEST(licences, "licences");
    }

    void shownKeyHidesTheSecret()
    {
        // A key is a 12-character prefix, a dot, then the secret. ShownKey keeps the text up to
        // the dot and adds an ellipsis; with no dot, none of the secret appears.
        const QString key = QStringLiteral("0123456789ab.") + QString(64, QLatin1Char('f'));
        QCOMPARE(printserver::ShownKey(key), QStringLiteral("0123456789ab.…"));
        QVERIFY(!printserver::ShownKey(QStringLiteral("secretwithoutdot"))
                     .contains(QStringLiteral("without")));
    }
};

SCORVANE_TEST(TestLeagueOutbox)
#include "TestLeagueOutbox.moc"
