/*
 * Runs the league server end to end under QtTest. Before each test, init gives it a fresh
 * temporary folder and database, applies every migration, and builds a store on that database and
 * an HTTP server on a free localhost port; cleanup tears them down in reverse order. Tests send
 * match sheets as JSON over real HTTP with a club's bearer key. They then check status codes, row
 * counts through count(), JSON and HTML output, and exports against golden files. Some tests call
 * startServer again with other limits, and some launch the built command-line program as a
 * separate process on the same data folder and database.
 */
#include "LeagueSuite.h"

#include "common/ManualClock.h"
#include "common/TestUtil.h"

#include "league/Exports.h"
#include "league/Imports.h"
#include "league/Migrations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

using league::LeagueServer;
using testing::HttpReply;

namespace {

// The one uuid most tests push under. Reusing it is what lets tests see a repeat delivery answered
// 200 instead of stored again.
const QString Uuid1 = QStringLiteral("123e4567-e89b-42d3-a456-426614174000");

// Builds the Authorization header value. The key goes through Latin-1, which is enough for the
// keys these tests use and for the literal junk keys.
QByteArray bearer(const QString& key) { return QByteArrayLiteral("Bearer ") + key.toLatin1(); }

// `innings` runs adding up to `total`, the first of them `best` and none above it.
QStringList runsOf(int total, int innings, int best)
{
    // Traced for runsOf(30, 10, 6): after 6 the rest is 24, and each step takes rest divided by
    // the innings left, giving 2, 2, 2, 3, 3, 3, 3, 3, 3. The last step divides by 1, so it takes
    // all that remains and the runs add up to exactly 30. With innings 1 the list is only best, so
    // total is met only when it equals best.
    QStringList runs { QString::number(best) };
    int rest = total - best;
    for (int i = 1; i < innings; ++i) {
        const int r = rest / (innings - i);
        runs << QString::number(r);
        rest -= r;
    }
    return runs;
}

// Joins two players' run columns line by line into "a\tb". QStringList::value returns an empty
// string past the end, so a shorter column gives an empty cell such as "5\t", which the server
// reads as an inning not played.
QStringList pairRuns(const QStringList& a, const QStringList& b)
{
    QStringList lines;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        lines << a.value(i) + QLatin1Char('\t') + b.value(i);
    return lines;
}

} // namespace

// Builds the JSON body of a match push. Fields in extra are kept, but uuid and sheet are written
// last and override any of the same name. The sheet is a header line "name1\tname2\tdate" followed
// by one CRLF-terminated line per run pair, so an empty runs list leaves the header followed by an
// empty line.
QByteArray PushBody(const QString& uuid, const QString& name1, const QString& name2,
    const QStringList& runs, const QJsonObject& extra, const QString& date)
{
    QJsonObject o = extra;
    o.insert(QStringLiteral("uuid"), uuid);
    o.insert(QStringLiteral("sheet"),
        QStringList { name1 + QLatin1Char('\t') + name2 + QLatin1Char('\t') + date }.join(QString())
            + QStringLiteral("\r\n") + runs.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// An empty reason means the backend can be reached. Any other reason skips the whole suite instead
// of failing every test.
void LeagueSuite::initTestCase()
{
    const QString why = unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

// Every test starts from an empty database in a new folder, so row counts and fixture ids begin
// from scratch. The database must exist before the store, which takes it by reference, and the
// store before the server.
void LeagueSuite::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QString why;
    m_url = freshDatabaseUrl(&why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    m_db = std::make_unique<league::LeagueDatabase>(dataFolder(), m_url);
    // On a fresh database, migrate must report that it applied every known migration.
    // migrationsAreIdempotent checks that a second call applies none.
    QCOMPARE(m_db->migrate(), int(league::Migrations().size()));
    m_store = std::make_unique<league::LeagueStore>(*m_db);
    startServer(LeagueServer::Limits());
}

// Frees objects in reverse order of creation: the server holds the store and the store holds the
// database, so neither outlives what it refers to.
void LeagueSuite::cleanup()
{
    m_server.reset();
    m_store.reset();
    m_db.reset();
    m_folder.reset();
}

// Port 0 lets the system pick a free port, and listenOn returns 0 with a reason on failure. The
// old server is dropped first so that no two servers share the store while the new one starts.
void LeagueSuite::startServer(const LeagueServer::Limits& limits)
{
    m_server.reset();
    m_server = std::make_unique<LeagueServer>(*m_store, limits);
    QString why;
    m_port = m_server->listenOn(QHostAddress::LocalHost, 0, &why);
    QVERIFY2(m_port != 0, qPrintable(why));
}

// Returns -1 when the query gives no row, which no COUNT(*) comparison in these tests expects, so
// a broken query fails the test. exec hands back a query owned by the database, and finish
// releases its result before the next exec reuses it.
qint64 LeagueSuite::count(const char* table)
{
    QSqlQuery& q = m_db->exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    const qint64 n = q.next() ? q.value(0).toLongLong() : -1;
    q.finish();
    return n;
}

// Every push goes to the same route with the club key as a bearer token and a JSON content type.
// wrongKeyWritesNothing builds its own headers so it can leave the Authorization header out.
HttpReply LeagueSuite::push(const QString& key, const QByteArray& body)
{
    return testing::http(m_port, "POST", "/api/v1/matches", body,
        { { "Authorization", bearer(key) }, { "Content-Type", "application/json" } });
}

// The fixture CSV imports and the competition field of pushes need this season and competition to
// exist first. The returned id is what pushes put in their competition field.
qint64 LeagueSuite::addCompetition()
{
    m_store->addSeason(QStringLiteral("2024-2025"));
    league::Competition c;
    c.name = QStringLiteral("Libre R1");
    c.discipline = QStringLiteral("Libre");
    c.distance = 30;
    return m_store->addCompetition(QStringLiteral("2024-2025"), c);
}

// Imports one fixture of pool A, game 1, through the same semicolon CSV path the secretary uses.
// The clubs named and the Libre R1 competition must already exist. The id is read back as the
// largest one in fixtures, which is the new row because the database is fresh and imports run one
// at a time.
qint64 LeagueSuite::importFixture(const QString& home, const QString& away)
{
    league::ImportFixtures(*m_store,
        QStringLiteral("season;competition;pool;game;home;away\r\n2024-2025;Libre R1;A;1;%1;%2\r\n")
            .arg(home, away)
            .toUtf8());
    QSqlQuery& q = m_db->exec(QStringLiteral("SELECT MAX(id) FROM fixtures"));
    q.next();
    const qint64 id = q.value(0).toLongLong();
    q.finish();
    return id;
}

// Both rows deliver the same uuid twice. They differ in whether the second delivery comes from the
// same club with the same sheet or from Club B with a different sheet.
void LeagueSuite::pushIsStoredOnce_data()
{
    QTest::addColumn<bool>("fromOtherClub");
    QTest::newRow("same club twice") << false;
    QTest::newRow("second delivery from another club") << true;
}

void LeagueSuite::pushIsStoredOnce()
{
    QFETCH(bool, fromOtherClub);
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    const league::ClubKey b = addClub(QStringLiteral("Club B"));
    // From this sheet the listing must give player 1 3+12 = 15 points in 2 innings with a high run
    // of 12, and player 2 0+4 = 4 points in 2 innings. Three run lines give three innings rows.
    const QByteArray body = PushBody(Uuid1, QStringLiteral("Léo"), QStringLiteral("Marc"),
        { QStringLiteral("3\t0"), QStringLiteral("12\t"), QStringLiteral("\t4") });
    QCOMPARE(push(a.key, body).status, 201);
    // A different sheet under the same uuid changes nothing either.
    const QByteArray second = fromOtherClub
        ? PushBody(Uuid1, QStringLiteral("X"), QStringLiteral("Y"), { QStringLiteral("1\t1") })
        : body;
    // The second delivery is acknowledged with 200 and writes nothing. The stored match still
    // belongs to Club A with the first sheet's names, even when Club B sent different ones.
    QCOMPARE(push(fromOtherClub ? b.key : a.key, second).status, 200);
    QCOMPARE(count("matches"), 1);
    QCOMPARE(count("innings"), 3);

    const HttpReply list = testing::http(m_port, "GET", "/api/v1/matches");
    QCOMPARE(list.status, 200);
    const QJsonArray matches
        = QJsonDocument::fromJson(list.body)[QLatin1String("matches")].toArray();
    QCOMPARE(matches.size(), 1);
    const QJsonObject m = matches[0].toObject();
    QCOMPARE(m[QLatin1String("club")].toString(), QStringLiteral("Club A"));
    QCOMPARE(m[QLatin1String("player1")].toString(), QStringLiteral("Léo"));
    QCOMPARE(m[QLatin1String("points1")].toInt(), 15);
    QCOMPARE(m[QLatin1String("points2")].toInt(), 4);
    QCOMPARE(m[QLatin1String("innings1")].toInt(), 2);
    QCOMPARE(m[QLatin1String("innings2")].toInt(),
        2); // the empty run of player 2 is an inning not played
    QCOMPARE(m[QLatin1String("highRun1")].toInt(), 12);
    QCOMPARE(m[QLatin1String("date")].toString(), QStringLiteral("2024-12-14T16:58"));
}

// Each authorization row is a template; the test fills in the placeholders with Club A's real key,
// upper-cased key, prefix or stored hash before sending. The wrong-secret row keeps the real
// prefix and adds a dot and 64 characters, so it fails on the secret and not on the lookup.
void LeagueSuite::wrongKeyWritesNothing_data()
{
    QTest::addColumn<QByteArray>("authorization"); // "<key>" is replaced by Club A's key
    QTest::newRow("no header") << QByteArray();
    QTest::newRow("not bearer") << QByteArray("Basic <key>");
    QTest::newRow("garbage") << QByteArray("Bearer hello");
    QTest::newRow("right prefix, wrong secret")
        << QByteArray("Bearer <prefix>.") + QByteArray(64, 'a');
    QTest::newRow("one character more") << QByteArray("Bearer <key>0");
    QTest::newRow("one character less") << QByteArray("Bearer <key>").chopped(1);
    QTest::newRow("upper case") << QByteArray("Bearer <KEY>");
    QTest::newRow("SQL in the key") << QByteArray("Bearer ' OR '1'='1");
    QTest::newRow("hash instead of key") << QByteArray("Bearer <hash>");
}

// The default limits must not block after one failed attempt, since the closing push with the
// right key has to succeed with 201. That push also shows the refused request left the uuid
// unused.
void LeagueSuite::wrongKeyWritesNothing()
{
    QFETCH(QByteArray, authorization);
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    authorization.replace("<key>", a.key.toLatin1())
        .replace("<KEY>", a.key.toUpper().toLatin1())
        .replace("<prefix>", a.prefix.toLatin1())
        .replace("<hash>", a.hash);
    QList<std::pair<QByteArray, QByteArray>> headers;
    if (!authorization.isEmpty())
        headers.append({ "Authorization", authorization });
    const HttpReply r = testing::http(m_port, "POST", "/api/v1/matches",
        PushBody(Uuid1, QStringLiteral("A"), QStringLiteral("B"), { QStringLiteral("1\t2") }),
        headers);
    QCOMPARE(r.status, 401);
    QCOMPARE(count("matches"), 0);
    QCOMPARE(count("innings"), 0);
    // The right key still works afterwards.
    QCOMPARE(
        push(a.key,
            PushBody(Uuid1, QStringLiteral("A"), QStringLiteral("B"), { QStringLiteral("1\t2") }))
            .status,
        201);
}

// With 3 free failures, the fourth wrong key still answers 401 but starts a block of firstDelayMs.
// While blocked, the server answers 429 before checking any key, so even the right key writes
// nothing. The 1000 ms delay shows up in the header as "Retry-After: 1".
void LeagueSuite::repeatedWrongKeysAreSlowedDown()
{
    // The test moves this clock by hand instead of waiting. The server must read this clock, or
    // the advance steps below would have no effect.
    testing::ManualClock clock;
    LeagueServer::Limits limits;
    limits.failures.freeFailures = 3;
    limits.failures.firstDelayMs = 1000;
    startServer(limits);
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    const QByteArray body
        = PushBody(Uuid1, QStringLiteral("A"), QStringLiteral("B"), { QStringLiteral("1\t2") });
    const QString wrong = a.prefix + QLatin1Char('.') + QString(64, QLatin1Char('0'));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(push(wrong, body).status, 401);
    // Blocked: even the right key is not looked at, and nothing is written.
    const HttpReply blocked = push(a.key, body);
    QCOMPARE(blocked.status, 429);
    QVERIFY(blocked.head.contains("Retry-After: 1"));
    QCOMPARE(count("matches"), 0);
    // After 999 ms the block still holds. One more millisecond reaches exactly 1000 and the push
    // is let through.
    clock.advance(999);
    QCOMPARE(push(a.key, body).status, 429);
    clock.advance(1);
    QCOMPARE(push(a.key, body).status, 201);
    // A good key cleared the record: the next wrong one is free again.
    QCOMPARE(push(wrong, body).status, 401);
}

// The value column holds literal club names, placeholders for fixture ids, or ids that do not
// exist. Unknown ids give 400 rather than 403, so a bad reference is treated as bad input and not
// as a claim on another club's data.
void LeagueSuite::clubCannotWriteForAnother_data()
{
    QTest::addColumn<QString>("field"); // "club", "fixture" or "competition"
    QTest::addColumn<QString>("value"); // "<own>", "<other>": a fixture of that club
    QTest::addColumn<int>("status");
    QTest::newRow("names another club") << "club"
                                        << "Club B" << 403;
    QTest::newRow("names itself") << "club"
                                  << "Club A" << 201;
    QTest::newRow("fixture of two other clubs") << "fixture"
                                                << "<other>" << 403;
    QTest::newRow("fixture of its own") << "fixture"
                                        << "<own>" << 201;
    QTest::newRow("unknown fixture") << "fixture"
                                     << "999999" << 400;
    QTest::newRow("unknown competition") << "competition"
                                         << "999999" << 400;
}

void LeagueSuite::clubCannotWriteForAnother()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, status);
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    addClub(QStringLiteral("Club B"));
    addClub(QStringLiteral("Club C"));
    addCompetition();
    // Club A plays away in this fixture and may still push for it; the other fixture involves only
    // Club B and Club C. Both calls need the competition added just before.
    const qint64 own = importFixture(QStringLiteral("Club B"), QStringLiteral("Club A"));
    const qint64 other = importFixture(QStringLiteral("Club B"), QStringLiteral("Club C"));
    QJsonObject extra;
    if (field == QLatin1String("club"))
        extra.insert(field, value);
    else
        extra.insert(field,
            value == QLatin1String("<own>")         ? double(own)
                : value == QLatin1String("<other>") ? double(other)
                                                    : value.toDouble());
    const HttpReply r = push(a.key,
        PushBody(
            Uuid1, QStringLiteral("A"), QStringLiteral("B"), { QStringLiteral("1\t2") }, extra));
    QCOMPARE(r.status, status);
    // A refused push must leave both tables empty. An accepted one stores one match with the
    // single run line as one innings row.
    QCOMPARE(count("matches"), status == 201 ? 1 : 0);
    QCOMPARE(count("innings"), status == 201 ? 1 : 0);
}

// The sheet helper wraps raw, already-escaped sheet text into a body with the suite's uuid. The
// rows cover malformed JSON, wrong types for uuid, sheet, table and competition, a uuid one digit
// short, a nil uuid, sheets without a header, with runs before it or with two headers, an
// unreadable or impossible date, a blank name, and a licence of no known player.
void LeagueSuite::hostileBodiesAreRefused_data()
{
    QTest::addColumn<QByteArray>("body");
    const auto sheet = [](const char* text) {
        return QByteArray("{\"uuid\":\"123e4567-e89b-42d3-a456-426614174000\",\"sheet\":\"") + text
            + "\"}";
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("uuid=1&sheet=2");
    QTest::newRow("JSON array") << QByteArray("[1,2]");
    // Chopping two bytes removes the closing quote and brace, leaving JSON that ends in the middle
    // of a string.
    QTest::newRow("truncated") << sheet("A\\tB\\t14/12/2024 16:58\\r\\n1\\t2").chopped(2);
    // 5000 nested arrays check that deep nesting is refused with 400 like any other bad body and
    // does not stop the server.
    QTest::newRow("deeply nested") << QByteArray(5000, '[') + QByteArray(5000, ']');
    QTest::newRow("no uuid") << QByteArray("{\"sheet\":\"A\\tB\\t14/12/2024 16:58\\r\\n\"}");
    QTest::newRow("uuid a number")
        << QByteArray("{\"uuid\":5,\"sheet\":\"A\\tB\\t14/12/2024 16:58\"}");
    QTest::newRow("uuid malformed")
        << QByteArray("{\"uuid\":\"123e4567-e89b-42d3-a456-42661417400\",\"sheet\":\"A\\tB\\t14/12/"
                      "2024 16:58\"}");
    QTest::newRow("uuid with SQL") << QByteArray(
        "{\"uuid\":\"'; DROP TABLE matches; --\",\"sheet\":\"A\\tB\\t14/12/2024 16:58\"}");
    QTest::newRow("nil uuid") << QByteArray("{\"uuid\":\"00000000-0000-0000-0000-000000000000\","
                                            "\"sheet\":\"A\\tB\\t14/12/2024 16:58\"}");
    QTest::newRow("no sheet") << QByteArray("{\"uuid\":\"123e4567-e89b-42d3-a456-426614174000\"}");
    QTest::newRow("sheet an array")
        << QByteArray("{\"uuid\":\"123e4567-e89b-42d3-a456-426614174000\",\"sheet\":[\"A\"]}");
    QTest::newRow("empty sheet") << sheet("");
    QTest::newRow("runs only") << sheet("1\\t2\\r\\n3\\t4\\r\\n");
    QTest::newRow("runs before the header")
        << sheet("1\\t2\\r\\nA\\tB\\t14/12/2024 16:58\\r\\n3\\t4");
    QTest::newRow("two matches") << sheet(
        "A\\tB\\t14/12/2024 16:58\\r\\n1\\t2\\r\\nC\\tD\\t14/12/2024 17:58\\r\\n3\\t4");
    QTest::newRow("date unreadable") << sheet("A\\tB\\thier soir\\r\\n1\\t2");
    QTest::newRow("date impossible") << sheet("A\\tB\\t31/02/2024 16:58\\r\\n1\\t2");
    QTest::newRow("empty name") << sheet(" \\tB\\t14/12/2024 16:58\\r\\n1\\t2");
    QTest::newRow("table a text") << QByteArray(
        "{\"uuid\":\"123e4567-e89b-42d3-a456-426614174000\",\"table\":\"1\","
        "\"sheet\":\"A\\tB\\t14/12/2024 16:58\\r\\n1\\t2\"}");
    QTest::newRow("table negative")
        << QByteArray("{\"uuid\":\"123e4567-e89b-42d3-a456-426614174000\",\"table\":-1,"
                      "\"sheet\":\"A\\tB\\t14/12/2024 16:58\\r\\n1\\t2\"}");
    QTest::newRow("competition fractional")
        << QByteArray("{\"uuid\":\"123e4567-e89b-42d3-a456-426614174000\",\"competition\":1.5,"
                      "\"sheet\":\"A\\tB\\t14/12/2024 16:58\\r\\n1\\t2\"}");
    QTest::newRow("unknown licence")
        << QByteArray("{\"uuid\":\"123e4567-e89b-42d3-a456-426614174000\",\"licence1\":\"999\","
                      "\"sheet\":\"A\\tB\\t14/12/2024 16:58\\r\\n1\\t2\"}");
}

// Every hostile body must give 400 with a JSON error message and write nothing. The health check
// afterwards proves the server still answers.
void LeagueSuite::hostileBodiesAreRefused()
{
    QFETCH(QByteArray, body);
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    const HttpReply r = push(a.key, body);
    QCOMPARE(r.status, 400);
    QVERIFY(QJsonDocument::fromJson(r.body)[QLatin1String("error")].isString());
    QCOMPARE(count("matches"), 0);
    QCOMPARE(count("innings"), 0);
    QCOMPARE(testing::http(m_port, "GET", "/api/v1/health").status, 200);
}

void LeagueSuite::hostileTextIsStoredAndShownAsText()
{
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    const QString sql = QStringLiteral("Robert'); DROP TABLE matches; --");
    const QString html = QStringLiteral("<script>alert(1)</script>");
    // The SQL text and HTML text are plain player names and must be accepted and stored as they
    // are.
    QCOMPARE(push(a.key, PushBody(Uuid1, sql, html, { QStringLiteral("1\t2") })).status, 201);
    const QJsonObject m = QJsonDocument::fromJson(
        testing::http(m_port, "GET", "/api/v1/matches").body)[QLatin1String("matches")]
                              .toArray()[0]
                              .toObject();
    QCOMPARE(m[QLatin1String("player1")].toString(), sql);
    QCOMPARE(m[QLatin1String("player2")].toString(), html);
    // The results page must escape the markup: the escaped form is present and no raw script tag
    // is. For the apostrophe, both the escaped and the raw forms are accepted.
    const HttpReply page = testing::http(m_port, "GET", "/results?date=2024-12-14");
    QCOMPARE(page.status, 200);
    QVERIFY(page.head.contains("text/html"));
    QVERIFY(page.body.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    QVERIFY(!page.body.contains("<script>"));
    QVERIFY(page.body.contains("Robert&#x27;); DROP TABLE")
        || page.body.contains("Robert'); DROP TABLE"));
    // The player's own page, reached through the link the results page gives.
    const qsizetype at = page.body.indexOf("/player?key=");
    QVERIFY(at > 0);
    const QByteArray link
        = page.body.mid(at, page.body.indexOf('"', at) - at).replace("&amp;", "&");
    const HttpReply player = testing::http(m_port, "GET", link);
    QCOMPARE(player.status, 200);
    QVERIFY(player.body.contains("Robert"));
    // Known paths with the wrong method give 405, while unknown paths and versions give 404. The
    // clubs route answers 404 even with a valid club key, because setAdminKeyHash was never called
    // on this server.
    QCOMPARE(testing::http(m_port, "POST", "/results").status, 405);
    QCOMPARE(testing::http(m_port, "GET", "/nothing").status, 404);
    QCOMPARE(testing::http(m_port, "GET", "/api/v2/matches").status, 404);
    QCOMPARE(testing::http(m_port, "DELETE", "/api/v1/matches").status, 405);
    // Without an admin key file the admin route does not exist.
    QCOMPARE(testing::http(m_port, "POST", "/api/v1/clubs", "{\"name\":\"X\"}",
                 { { "Authorization", bearer(a.key) } })
                 .status,
        404);
}

// Four ways of going over the size limit: announcing a too-large Content-Length and sending only
// part of the body, sending it whole, sending it chunked with no length, and sending one endless
// header line.
void LeagueSuite::oversizedRequestsAreRefused_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::newRow("announced, body not sent") << QByteArray("announced");
    QTest::newRow("sent whole with its length") << QByteArray("whole");
    QTest::newRow("chunked, no length") << QByteArray("chunked");
    QTest::newRow("headers without end") << QByteArray("headers");
}

void LeagueSuite::oversizedRequestsAreRefused()
{
    QFETCH(QByteArray, form);
    LeagueServer::Limits limits;
    limits.maxRequestBytes = 8192;
    startServer(limits);
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    QStringList runs;
    // 4000 lines of "1\t1" become about 32000 bytes of JSON, since each line is written as the
    // escaped "1\t1\r\n" in the sheet string. That is well over three times the 8192-byte limit,
    // as the check below makes sure.
    for (int i = 0; i < 4000; ++i)
        runs << QStringLiteral("1\t1");
    const QByteArray body = PushBody(Uuid1, QStringLiteral("A"), QStringLiteral("B"), runs);
    QVERIFY(body.size() > 3 * limits.maxRequestBytes);
    QByteArray request = "POST /api/v1/matches HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: "
        + bearer(a.key) + "\r\n";
    // Only the first 100 bytes of the body are sent, so a 413 here must come from the announced
    // length alone and not from reading the body.
    if (form == "announced")
        request
            += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body.left(100);
    else if (form == "whole")
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    else if (form == "chunked")
        request += "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(body.size(), 16)
            + "\r\n" + body + "\r\n0\r\n\r\n";
    else
        request += "X-Filler: " + QByteArray(3 * limits.maxRequestBytes, 'x');
    // rawHttp sends the bytes as written, so the malformed and chunked forms reach the server
    // unchanged.
    const HttpReply r = testing::rawHttp(m_port, request);
    QCOMPARE(r.status, 413);
    QCOMPARE(count("matches"), 0);
    // The same match, small enough, still goes through.
    QCOMPARE(push(a.key, PushBody(Uuid1, QStringLiteral("A"), QStringLiteral("B"), runs.mid(0, 10)))
                 .status,
        201);
}

void LeagueSuite::connectionsAreLimited()
{
    LeagueServer::Limits limits;
    limits.maxConnections = 2;
    startServer(limits);
    // Two idle sockets use up both allowed connections without sending a request. QTRY_COMPARE
    // keeps the event loop running until the server has accepted them.
    QTcpSocket first, second;
    first.connectToHost(QHostAddress::LocalHost, m_port);
    second.connectToHost(QHostAddress::LocalHost, m_port);
    QTRY_COMPARE(m_server->connectionCount(), 2);
    // A third connection is answered with 503 instead of being left waiting. After one socket
    // aborts and the count drops to 1, a request goes through again.
    const HttpReply refused = testing::http(m_port, "GET", "/api/v1/health");
    QCOMPARE(refused.status, 503);
    first.abort();
    QTRY_COMPARE(m_server->connectionCount(), 1);
    QCOMPARE(testing::http(m_port, "GET", "/api/v1/health").status, 200);
}

// Running migrate again, through the same object or a second database object on the same URL,
// applies nothing. The schema version matches the last migration, there is one schema_migrations
// row per migration, and the club added earlier is still there.
void LeagueSuite::migrationsAreIdempotent()
{
    addClub(QStringLiteral("Club A"));
    QCOMPARE(m_db->migrate(), 0);
    {
        league::LeagueDatabase again(dataFolder(), m_url);
        QCOMPARE(again.migrate(), 0);
        QCOMPARE(again.schemaVersion(), league::Migrations().last().version);
    }
    QCOMPARE(count("schema_migrations"), league::Migrations().size());
    QCOMPARE(m_store->clubs().size(), 1);
}

void LeagueSuite::standingsOrder()
{
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    const qint64 competition = addCompetition();
    struct Game
    {
        const char* p1;
        int total1, innings, best1;
        const char* p2;
        int total2, best2;
    };
    // Anne wins twice; Yves, Xavière and Victor win once each and are told apart by their general
    // average; Hugo and Gina draw and are told apart by their best run; Émile loses twice. The
    // names run against the expected order: no tie falls back on them unnoticed.
    const Game games[] = {
        { "Anne", 30, 10, 6, "Yves", 20, 5 },
        { "Anne", 30, 10, 6, "Xavière", 25, 5 },
        { "Yves", 30, 10, 6, "Victor", 10, 3 },
        { "Xavière", 30, 20, 6, "Émile", 10, 3 },
        { "Victor", 30, 15, 6, "Émile", 20, 5 },
        { "Hugo", 20, 10, 8, "Gina", 20, 5 },
    };
    // Each game is pushed under a fresh uuid so that none counts as a repeat. n numbers the dates
    // "10/12/2024 20:00" to "15/12/2024 20:00", one per game. Both players of a game get the same
    // number of innings, so pairRuns sees columns of equal length.
    int n = 0;
    for (const Game& g : games) {
        const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QCOMPARE(push(a.key,
                     PushBody(uuid, QString::fromUtf8(g.p1), QString::fromUtf8(g.p2),
                         pairRuns(runsOf(g.total1, g.innings, g.best1),
                             runsOf(g.total2, g.innings, g.best2)),
                         { { QStringLiteral("competition"), double(competition) } },
                         QStringLiteral("1%1/12/2024 20:00").arg(n++)))
                     .status,
            201);
    }
    // A sheet started and left counts for nobody.
    QCOMPARE(push(a.key,
                 PushBody(QUuid::createUuid().toString(QUuid::WithoutBraces),
                     QStringLiteral("Émile"), QStringLiteral("Zoé"), {},
                     { { QStringLiteral("competition"), double(competition) } }))
                 .status,
        201);
    // Turns each standings line into "player matchPoints points/innings bestRun" so the whole
    // order can be compared as one list.
    const auto standings = [&] {
        const HttpReply r = testing::http(
            m_port, "GET", "/api/v1/standings?competition=" + QByteArray::number(competition));
        QStringList order;
        for (const QJsonValue& line :
            QJsonDocument::fromJson(r.body)[QLatin1String("standings")].toArray())
            order << line[QLatin1String("player")].toString() + QLatin1Char(' ')
                    + QString::number(line[QLatin1String("matchPoints")].toInt()) + QLatin1Char(' ')
                    + QString::number(line[QLatin1String("points")].toInt()) + QLatin1Char('/')
                    + QString::number(line[QLatin1String("innings")].toInt()) + QLatin1Char(' ')
                    + QString::number(line[QLatin1String("bestRun")].toInt());
        return order;
    };
    // Worked from the games: Yves has 20+30 = 50 in 20 innings (2.5), Xavière 25+30 = 55 in 30
    // (about 1.83) and Victor 10+30 = 40 in 25 (1.6), which orders the players with one win each.
    // Hugo and Gina both have 20 in 10 and are separated by best runs of 8 and 5.
    const QStringList expected
        = testing::strings({ "Anne 4 60/20 6", "Yves 2 50/20 6", "Xavière 2 55/30 6",
            "Victor 2 40/25 6", "Hugo 1 20/10 8", "Gina 1 20/10 5", "Émile 0 30/35 5" });
    QCOMPARE(standings(), expected);
    // The table kept by each push is the one the migration builds from the stored matches.
    m_db->exec(QStringLiteral("DELETE FROM standing_lines"));
    m_db->exec(league::Migrations().at(1).statements.at(1));
    QCOMPARE(standings(), expected);
    const HttpReply page
        = testing::http(m_port, "GET", "/standings?competition=" + QByteArray::number(competition));
    QCOMPARE(page.status, 200);
    // The HTML page must keep the same order. "Xavi" is searched instead of the full name so the
    // check does not depend on how the page writes the accented letter.
    QVERIFY(page.body.indexOf("Yves") < page.body.indexOf("Xavi"));
    QVERIFY(page.body.indexOf("Hugo") < page.body.indexOf("Gina"));
}

// Runs the built executable as separate processes against this test's data folder and database.
void LeagueSuite::commandLineServesAndKeepsDataOverKill()
{
    // The real program, as the secretary runs it, on this backend.
    const QString program = QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvaneLeague");
    QStringList common { QStringLiteral("--data"), dataFolder() };
    // --database is passed only when the suite has a database URL.
    if (!m_url.isEmpty())
        common << QStringLiteral("--database") << m_url;
    QByteArray err;
    // Returns the exit code, or -1 if the process has not finished within 60 s. Standard error is
    // left in err, shared by all calls, so the checks after a call read that call's error output.
    const auto runCommand = [&](const QStringList& args, QByteArray* out) {
        QProcess p;
        p.start(program, common + args);
        if (!p.waitForFinished(60000))
            return -1;
        *out = p.readAllStandardOutput();
        err = p.readAllStandardError();
        return p.exitCode();
    };
    QByteArray out;
    QCOMPARE(runCommand({ QStringLiteral("init") }, &out), 0);
    QCOMPARE(runCommand(
                 { QStringLiteral("club"), QStringLiteral("add"), QStringLiteral("Club Z") }, &out),
        0);
    // The new club's key is the last line of the command's output. KeyPrefix accepting it confirms
    // the line really is a key.
    const QString key = QString::fromUtf8(out).trimmed().split(QLatin1Char('\n')).last();
    QVERIFY2(league::KeyPrefix(key).has_value(), out.constData());
    // Adding a club with a name already taken must fail with a non-zero exit code, nothing on
    // standard output and exactly one non-empty line of error.
    QVERIFY(runCommand(
                { QStringLiteral("club"), QStringLiteral("add"), QStringLiteral("Club Z") }, &out)
        != 0);
    QVERIFY(out.isEmpty());
    QCOMPARE(err.trimmed().count('\n'), 0); // one line says why
    QVERIFY(!err.trimmed().isEmpty());

    // Two rounds against the same database: the first stores the match, then the process is killed
    // without a chance to shut down. The second, restarted process must still know the uuid and
    // answer 200.
    for (int round = 0; round < 2; ++round) {
        QProcess server;
        server.start(program,
            common
                + QStringList { QStringLiteral("serve"), QStringLiteral("--listen"),
                    QStringLiteral("127.0.0.1:0") });
        QVERIFY(server.waitForStarted());
        QByteArray line;
        // Reads standard output until the server's first full line, waiting up to 30 s for each
        // piece.
        while (!line.contains('\n') && server.waitForReadyRead(30000))
            line += server.readAllStandardOutput();
        // The port is taken as the digits between the last colon and the next slash, so a line
        // ending in "…:43210/" gives 43210. A line that does not parse gives port 0, and the check
        // below prints the line.
        const qsizetype colon = line.lastIndexOf(':');
        const quint16 port = line.mid(colon + 1, line.indexOf('/', colon) - colon - 1).toUShort();
        QVERIFY2(port != 0, line.constData());
        const HttpReply r = testing::http(port, "POST", "/api/v1/matches",
            PushBody(Uuid1, QStringLiteral("A"), QStringLiteral("B"), { QStringLiteral("1\t2") }),
            { { "Authorization", bearer(key) } });
        // Stored on the first run; after kill -9 and a restart it is still there, once.
        QCOMPARE(r.status, round == 0 ? 201 : 200);
        server.kill();
        QVERIFY(server.waitForFinished());
    }
    // Read through the test's own connection, the database holds exactly one match after both
    // rounds and the kill.
    QCOMPARE(count("matches"), 1);
}

void LeagueSuite::federationExportsMatchGoldenFiles()
{
    // Two clubs, their players and a tournament's fixtures from the secretary's CSV files, then
    // three matches pushed by the clubs that played them.
    const league::ClubKey koeln = addClub(QStringLiteral("BC Köln"));
    const league::ClubKey lyon = addClub(QStringLiteral("CB Lyon"));
    m_store->addSeason(QStringLiteral("2024-2025"));
    league::Competition c;
    c.name = QStringLiteral("Dreiband Oberliga");
    c.discipline = QStringLiteral("Dreiband");
    c.distance = 30;
    c.inningsLimit = 50;
    m_store->addCompetition(QStringLiteral("2024-2025"), c);
    // The CSV files must load exactly 4 players and 3 fixtures. Because the database is fresh,
    // those fixtures get the ids 1 to 3 used by the pushes below.
    QCOMPARE(league::ImportPlayers(*m_store,
                 testing::readAll(testing::dataPath(QStringLiteral("league/players.csv")))),
        4);
    QCOMPARE(league::ImportFixtures(*m_store,
                 testing::readAll(testing::dataPath(QStringLiteral("league/fixtures.csv")))),
        3);
    struct Played
    {
        const league::ClubKey* club;
        int fixture;
        const char *uuid, *name1, *name2, *licence1, *licence2, *date;
        QStringList runs;
    };
    // Each match is pushed by a club that plays in it, with licence numbers that link the players
    // to the imported ones. The empty cell in the first sheet is an inning not played. The names
    // include accents and a comma, and the exports below must carry them byte for byte.
    const Played played[] = {
        { &koeln, 1, "0b6f0c52-8a8e-4c35-9a35-000000000001", "Jürgen Krämer", "Léa Dupré", "0101",
            "0201", "14/12/2024 16:05",
            { QStringLiteral("2\t0"), QStringLiteral("0\t1"), QStringLiteral("5\t3"),
                QStringLiteral("1\t") } },
        { &lyon, 2, "0b6f0c52-8a8e-4c35-9a35-000000000002", "Hans Meyer", "Roux, Marc", "0102",
            "0202", "14/12/2024 16:10", { QStringLiteral("1\t1"), QStringLiteral("0\t4") } },
        { &lyon, 3, "0b6f0c52-8a8e-4c35-9a35-000000000003", "Léa Dupré", "Jürgen Krämer", "0201",
            "0101", "15/12/2024 14:02", { QStringLiteral("3\t3"), QStringLiteral("3\t2") } },
    };
    for (const Played& p : played)
        QCOMPARE(push(p.club->key,
                     PushBody(QString::fromLatin1(p.uuid), QString::fromUtf8(p.name1),
                         QString::fromUtf8(p.name2), p.runs,
                         { { QStringLiteral("fixture"), p.fixture },
                             { QStringLiteral("licence1"), QString::fromLatin1(p.licence1) },
                             { QStringLiteral("licence2"), QString::fromLatin1(p.licence2) } },
                         QString::fromLatin1(p.date)))
                     .status,
            201);

    // The competition is read back from the store so the exports see it exactly as it was saved.
    // Dereferencing assumes the lookup found it.
    const league::Competition stored = *m_store->competitionNamed(
        QStringLiteral("2024-2025"), QStringLiteral("Dreiband Oberliga"));
    const auto golden = [](const char* name) {
        return testing::readAll(testing::dataPath(QStringLiteral("league/") + QLatin1String(name)));
    };
    // Each export is compared byte for byte with a golden file in the test data, so any change in
    // format, order or number formatting fails here.
    QCOMPARE(league::GermanResultCsv(*m_store, stored), golden("german-results.csv"));
    QCOMPARE(league::FrenchTournamentJson(*m_store, stored), golden("french-tournament.json"));
    QCOMPARE(league::InningsCsv(*m_store), golden("innings.csv"));

    // The secretary's command writes the same file.
    QStringList args { QStringLiteral("--data"), dataFolder() };
    if (!m_url.isEmpty())
        args << QStringLiteral("--database") << m_url;
    // The command writes into the test's temporary folder, which is removed in cleanup.
    const QString out = dataFolder() + QStringLiteral("/export.csv");
    QProcess p;
    p.start(QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvaneLeague"),
        args
            + QStringList { QStringLiteral("export"), QStringLiteral("german-csv"),
                QStringLiteral("2024-2025"), QStringLiteral("Dreiband Oberliga"), out });
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(testing::readAll(out), golden("german-results.csv"));
}

// Most rows put a good line before the bad one, so a partial import would leave a row behind. The
// other rows fail on the header or on a quote that is never closed.
void LeagueSuite::importsAreAllOrNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("players: unknown club on the last line")
        << "players" << QByteArray("licence;name;club\n1;A;Club A\n2;B;Club X\n");
    QTest::newRow("players: empty licence")
        << "players" << QByteArray("licence;name;club\n1;A;Club A\n;B;Club A\n");
    QTest::newRow("players: no name column") << "players" << QByteArray("licence;club\n1;Club A\n");
    QTest::newRow("players: unclosed quote")
        << "players" << QByteArray("licence,name,club\n1,\"A,Club A\n");
    QTest::newRow("fixtures: unknown competition")
        << "fixtures"
        << QByteArray(
               "season;competition;home\n2024-2025;Libre R1;Club A\n2024-2025;Cadre;Club A\n");
    QTest::newRow("fixtures: unknown licence")
        << "fixtures"
        << QByteArray("season;competition;licence1\n2024-2025;Libre R1;\n2024-2025;Libre R1;77\n");
    QTest::newRow("fixtures: game not a number")
        << "fixtures"
        << QByteArray("season;competition;game\n2024-2025;Libre R1;1\n2024-2025;Libre R1;x\n");
}

void LeagueSuite::importsAreAllOrNothing()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, csv);
    addClub(QStringLiteral("Club A"));
    addCompetition();
    // The import must throw LeagueError with a message. Returning normally fails the test, and any
    // other exception type is not caught here.
    try {
        if (kind == QLatin1String("players"))
            league::ImportPlayers(*m_store, csv);
        else
            league::ImportFixtures(*m_store, csv);
        QFAIL("the import was accepted");
    } catch (const league::LeagueError& e) {
        QVERIFY(!e.message().isEmpty());
    }
    // Neither table keeps a row from the failed import, including the good lines that came before
    // the bad one.
    QCOMPARE(count("players"), 0);
    QCOMPARE(count("fixtures"), 0);
    // The connection is usable after the rollback.
    QCOMPARE(league::ImportPlayers(*m_store, "licence;name;club\n1;A;Club A\n"), 1);
}

void LeagueSuite::databaseRestartIsSurvived()
{
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    // Appends one digit to a 35-character prefix, so n from 1 to 3 gives three distinct valid
    // uuids.
    const auto body = [](int n) {
        return PushBody(QStringLiteral("123e4567-e89b-42d3-a456-42661417400%1").arg(n),
            QStringLiteral("A"), QStringLiteral("B"), { QStringLiteral("1\t2") });
    };
    QCOMPARE(push(a.key, body(1)).status, 201);
    QString why;
    // Restarting the database is not possible on every backend; when it is not, the test is
    // skipped rather than failed.
    if (!restartDatabase(&why))
        QSKIP(qPrintable(why));
    // The push that meets the lost connection may fail (503, nothing written, the club retries);
    // the server does not stay broken: the next ones are stored, each once.
    const int first = push(a.key, body(2)).status;
    QVERIFY2(first == 201 || first == 503, QByteArray::number(first).constData());
    if (first == 503)
        QCOMPARE(push(a.key, body(2)).status, 201);
    // A resend is a repeat delivery and gets 200. A new uuid is still stored, for three matches in
    // all.
    QCOMPARE(push(a.key, body(2)).status, 200);
    QCOMPARE(push(a.key, body(3)).status, 201);
    QCOMPARE(testing::http(m_port, "GET", "/api/v1/matches").status, 200);
    QCOMPARE(count("matches"), 3);
}

void LeagueSuite::adminRouteNeedsTheAdminKey()
{
    // The server is given only the hash of the 40-character admin key. From here on the clubs
    // route exists and checks bearer tokens against that hash.
    const QByteArray admin(40, 'k');
    m_server->setAdminKeyHash(league::KeyHash(QString::fromLatin1(admin)));
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    const QByteArray body = "{\"name\":\"Club N\"}";
    // A club's key is no admin key, nor is a near miss.
    for (const QByteArray& wrong : { a.key.toLatin1(), admin.chopped(1), admin + 'k' })
        QCOMPARE(testing::http(m_port, "POST", "/api/v1/clubs", body,
                     { { "Authorization", "Bearer " + wrong } })
                     .status,
            401);
    QCOMPARE(m_store->clubs().size(), 1);
    const HttpReply created = testing::http(
        m_port, "POST", "/api/v1/clubs", body, { { "Authorization", "Bearer " + admin } });
    QCOMPARE(created.status, 201);
    // The 201 reply returns the new club's key in JSON, and that key must work at once for a push.
    const QString key = QJsonDocument::fromJson(created.body)[QLatin1String("key")].toString();
    QCOMPARE(
        push(key,
            PushBody(Uuid1, QStringLiteral("A"), QStringLiteral("B"), { QStringLiteral("1\t2") }))
            .status,
        201);
    // Creating a club under a name already used gives 409.
    QCOMPARE(testing::http(
                 m_port, "POST", "/api/v1/clubs", body, { { "Authorization", "Bearer " + admin } })
                 .status,
        409);
}

// Rows cover the three sources of match rules, with the body first, then the sheet header, then
// the competition. The header column is appended after the date on the sheet's first line. With
// "regles=50/50/25/1/Bande" the stored rules are Bande, distance 50 and innings limit 25.
void LeagueSuite::matchRulesComeFromBodySheetOrCompetition_data()
{
    QTest::addColumn<QString>("header"); // the sheet header's end, after the date
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QString>("discipline");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("inningsLimit");
    QTest::newRow("competition only")
        << QString() << QJsonObject() << QStringLiteral("Libre") << 30 << 0;
    QTest::newRow("rules in the sheet header")
        << QStringLiteral("\tregles=50/50/25/1/Bande") << QJsonObject() << QStringLiteral("Bande")
        << 50 << 25;
    QTest::newRow("body wins over the header")
        << QStringLiteral("\tregles=50/50/25/1/Bande")
        << QJsonObject { { QStringLiteral("discipline"), QStringLiteral("Cadre 47/2") },
               { QStringLiteral("distance"), 120 }, { QStringLiteral("inningsLimit"), 20 } }
        << QStringLiteral("Cadre 47/2") << 120 << 20;
    // A handicap's two distances are no one league distance: the competition's stays.
    QTest::newRow("handicap header") << QStringLiteral("\tregles=40/25/0/1/") << QJsonObject()
                                     << QStringLiteral("Libre") << 30 << 0;
}

void LeagueSuite::matchRulesComeFromBodySheetOrCompetition()
{
    QFETCH(QString, header);
    QFETCH(QJsonObject, extra);
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    QJsonObject body = extra;
    // Every row sends the competition id, so its rules are always available as the last fallback.
    body.insert(QStringLiteral("competition"), addCompetition());
    QCOMPARE(push(a.key,
                 PushBody(Uuid1, QStringLiteral("Léo"), QStringLiteral("Marc"),
                     { QStringLiteral("3\t0") }, body, QStringLiteral("14/12/2024 16:58") + header))
                 .status,
        201);
    // The single stored match's rules are read straight from the table and compared with the row's
    // expected columns by QTEST.
    QSqlQuery& q
        = m_db->exec(QStringLiteral("SELECT discipline, distance, innings_limit FROM matches"));
    QVERIFY(q.next());
    QTEST(q.value(0).toString(), "discipline");
    QTEST(q.value(1).toInt(), "distance");
    QTEST(q.value(2).toInt(), "inningsLimit");
    q.finish();
}

// The feed has two players, the second with markup in the name; the table number sits outside the
// feed. Rows without a table number, with table 0, with one player, or with a body that is not
// JSON must give 400.
void LeagueSuite::liveRelayIsCheckedAndShown_data()
{
    QTest::addColumn<bool>("rightKey");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    const QByteArray feed
        = R"({"players":[{"name":"Anne","total":12},{"name":"<script>x</script>","total":7}],)"
          R"("atTable":1,"currentRun":4,"innings":9})";
    QTest::newRow("relayed") << true << QByteArray(R"({"table":3,"feed":)" + feed + "}") << 200;
    QTest::newRow("wrong key") << false << QByteArray(R"({"table":3,"feed":)" + feed + "}") << 401;
    QTest::newRow("no table number") << true << QByteArray(R"({"feed":)" + feed + "}") << 400;
    QTest::newRow("table zero") << true << QByteArray(R"({"table":0,"feed":)" + feed + "}") << 400;
    QTest::newRow("one player") << true
                                << QByteArray(R"({"table":3,"feed":{"players":[{"name":"A"}]}})")
                                << 400;
    QTest::newRow("not JSON") << true << QByteArray("table=3") << 400;
}

void LeagueSuite::liveRelayIsCheckedAndShown()
{
    QFETCH(bool, rightKey);
    QFETCH(QByteArray, body);
    const league::ClubKey a = addClub(QStringLiteral("Club A"));
    // The wrong key keeps the first 13 characters of the real one and replaces the rest with 64
    // zeros, so it is a near miss on the same club.
    const QString key = rightKey ? a.key : a.key.left(13) + QString(64, QLatin1Char('0'));
    const HttpReply r = testing::http(m_port, "POST", "/api/v1/live", body,
        { { "Authorization", bearer(key) }, { "Content-Type", "application/json" } });
    QTEST(r.status, "status");
    const QJsonArray tables
        = QJsonDocument::fromJson(testing::http(m_port, "GET", "/api/v1/live").body)
              .object()
              .value(QStringLiteral("tables"))
              .toArray();
    // The live page answers 200 and carries a refresh meta tag whether or not anything was
    // relayed.
    const HttpReply page = testing::http(m_port, "GET", "/live");
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("http-equiv=\"refresh\""));
    // A refused relay must leave the live table list empty and the page without the feed's names.
    if (r.status != 200) {
        QVERIFY(tables.isEmpty());
        QVERIFY(!page.body.contains("Anne"));
        return;
    }
    // One relay gives one table for the pushing club, with its number 3 and the first player's
    // total of 12 shown as total1. The second player's markup must appear escaped on the page and
    // never as a raw tag.
    QCOMPARE(tables.size(), 1);
    const QJsonObject t = tables[0].toObject();
    QCOMPARE(t.value(QStringLiteral("club")).toString(), QStringLiteral("Club A"));
    QCOMPARE(t.value(QStringLiteral("table")).toInt(), 3);
    QCOMPARE(t.value(QStringLiteral("total1")).toInt(), 12);
    QCOMPARE(t.value(QStringLiteral("atTable")).toInt(), 1);
    QVERIFY(page.body.contains("&lt;script&gt;x&lt;/script&gt;"));
    QVERIFY(!page.body.contains("<script>"));
}
