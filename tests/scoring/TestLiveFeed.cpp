/*
 * Drives the scoring window through MainFrmFixture and checks its live score feed over loopback,
 * by raw HTTP requests and by WebSocket. Each test function and data row gets a fresh fixture from
 * init, which cleanup destroys, so no feed or score carries over. Tests that need the feed call
 * startFeed first, which starts it on a system-chosen port and records that port. Scores are
 * entered through the fixture's run and key calls. The answers are then compared with fixed
 * expectations and with what the window's own labels show.
 */
#include "LiveClient.h"
#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "scoring/model/LiveFeed.h"

#include <QJsonArray>
#include <QLabel>
#include <QToolButton>
#include <QWebSocket>

using namespace testing;

// The live feed served by the real window on loopback, on a port the system chose.
class TestLiveFeed : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainFrmFixture> t;
    // Stays 0 until startFeed reads back the port the server actually bound.
    quint16 port = 0;

    void startFeed()
    {
        // Asking for port 0 lets the system pick any free port, so the real one has to be read
        // back from the server afterwards.
        QVERIFY(t->frm->StartLiveFeed(QStringLiteral("127.0.0.1"), 0));
        port = t->frm->Feed->serverPort();
        QVERIFY(port != 0);
    }

private Q_SLOTS:
    void init() { t = std::make_unique<MainFrmFixture>(); }
    void cleanup() { t.reset(); }

    // The feed and its spectator object stay null until explicitly started, even after a score is
    // entered. The window is destroyed before the settings file is read, so the check sees the
    // file as the window left it.
    void offUntilAsked()
    {
        QVERIFY(!t->frm->Feed);
        QVERIFY(!t->frm->Spectateur);
        QCOMPARE(t->frm->lblDiffusionEtat->text(), QStringLiteral("Diffusion arrêtée"));
        t->run(QStringLiteral("4"));
        t->frm.reset();
        // Nothing was switched on: the settings file carries no trace of the feature.
        QVERIFY(!readAll(inDir(*t, "FeuilleMatch.ini")).contains("DIFFUSION"));
    }

    void scoreAfterValidations()
    {
        startFeed();
        t->frm->session().rename(1, QStringLiteral("Anne"));
        t->frm->session().rename(2, QStringLiteral("Bruno"));
        // The renames go to the session directly; BoardChanged is called after them so the new
        // names reach the board and the feed.
        t->frm->BoardChanged();
        // Validated runs alternate players: Anne 5, Bruno 3, Anne 2, Bruno 0, Anne 4. That gives
        // Anne 11 in 3 innings (best 5, last 4) and Bruno 3 in 2 (last 0).
        t->run(QStringLiteral("5"));
        t->run(QStringLiteral("3"));
        t->run(QStringLiteral("2"));
        t->run(QStringLiteral("0"));
        t->run(QStringLiteral("4"));
        // A digit typed without Enter is only the run under way. It shows as currentRun and is not
        // added to any total.
        t->key(Qt::Key_7, QStringLiteral("7")); // a run under way, not validated
        // Polled, because the feed may publish only after the event loop has run.
        QTRY_COMPARE(
            get(port, "/score.json").json().value(QStringLiteral("currentRun")).toInt(), 7);

        const HttpReply r = get(port, "/score.json");
        QCOMPARE(r.status, 200);
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        const QJsonObject s = r.json();
        const QJsonArray players = s.value(QStringLiteral("players")).toArray();
        QCOMPARE(players.size(), 2);
        const QJsonObject a = players[0].toObject(), b = players[1].toObject();
        QCOMPARE(a.value(QStringLiteral("name")).toString(), QStringLiteral("Anne"));
        QCOMPARE(b.value(QStringLiteral("name")).toString(), QStringLiteral("Bruno"));
        QCOMPARE(a.value(QStringLiteral("total")).toInt(), 11);
        QCOMPARE(b.value(QStringLiteral("total")).toInt(), 3);
        QCOMPARE(a.value(QStringLiteral("innings")).toInt(), 3);
        QCOMPARE(b.value(QStringLiteral("innings")).toInt(), 2);
        // Averages come back as text with three decimals: 11/3 gives "3.667", 3/2 gives "1.500".
        QCOMPARE(a.value(QStringLiteral("average")).toString(), QStringLiteral("3.667"));
        QCOMPARE(b.value(QStringLiteral("average")).toString(), QStringLiteral("1.500"));
        QCOMPARE(a.value(QStringLiteral("bestRun")).toInt(), 5);
        QCOMPARE(a.value(QStringLiteral("lastRun")).toInt(), 4);
        QCOMPARE(b.value(QStringLiteral("lastRun")).toInt(), 0);
        // Bruno is at the table for his third inning. The match's innings count, 3, follows
        // Anne's.
        QCOMPARE(s.value(QStringLiteral("atTable")).toInt(), 2);
        QCOMPARE(s.value(QStringLiteral("innings")).toInt(), 3);
        const QJsonObject clock = s.value(QStringLiteral("clock")).toObject();
        QCOMPARE(clock.value(QStringLiteral("mode")).toString(), QStringLiteral("off"));
        // What the feed says is what the scorer's board shows.
        QCOMPARE(
            QString::number(a.value(QStringLiteral("total")).toInt()), t->frm->Total1Lbl->text());
        QCOMPARE(t->frm->lblSerie->text(), QStringLiteral("7"));
    }

    // Each row is a raw request with its expected status and Content-Type. Only the exact paths
    // /score.json, /overlay and /tableau answer 200; a query string is ignored, but a trailing
    // slash, the root, a resource path or a dotted segment all give 404.
    void routes_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        const QByteArray json = "application/json; charset=utf-8";
        const QByteArray html = "text/html; charset=utf-8";
        const QByteArray text = "text/plain; charset=utf-8";
        auto get = [](const char* path) {
            return QByteArray("GET ") + path + " HTTP/1.1\r\nHost: x\r\n\r\n";
        };
        QTest::newRow("score") << get("/score.json") << 200 << json;
        QTest::newRow("score with a query") << get("/score.json?t=12") << 200 << json;
        QTest::newRow("overlay") << get("/overlay") << 200 << html;
        QTest::newRow("tableau") << get("/tableau") << 200 << html;
        QTest::newRow("root") << get("/") << 404 << text;
        QTest::newRow("unknown") << get("/admin") << 404 << text;
        QTest::newRow("trailing slash") << get("/score.json/") << 404 << text;
        QTest::newRow("resource path") << get("/live/overlay.html") << 404 << text;
        // The path is matched as sent, not resolved, so a ".." segment never reaches /score.json.
        QTest::newRow("traversal") << get("/../score.json") << 404 << text;
        // /live is reserved for WebSocket upgrades; a plain GET there gets 426.
        QTest::newRow("live without upgrade") << get("/live") << 426 << text;
        // Upgrade headers on any path other than /live are ignored, and the request is served like
        // a plain GET.
        QTest::newRow("upgrade elsewhere")
            << QByteArray("GET /score.json HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
                          "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                          "Sec-WebSocket-Version: 13\r\n\r\n")
            << 200 << json;
        // Methods other than GET and HEAD get 405, even when they carry a body.
        QTest::newRow("post") << QByteArray("POST /score.json HTTP/1.1\r\nHost: x\r\n"
                                            "Content-Length: 2\r\n\r\n{}")
                              << 405 << text;
        QTest::newRow("head of a page")
            << QByteArray("HEAD /overlay HTTP/1.1\r\nHost: x\r\n\r\n") << 200 << html;
        QTest::newRow("put") << QByteArray("PUT /score.json HTTP/1.1\r\n\r\n") << 405 << text;
        // A request line without an HTTP version, or bytes that are not an HTTP request at all,
        // get 400.
        QTest::newRow("no version") << QByteArray("GET /score.json\r\n\r\n") << 400 << text;
        QTest::newRow("not http") << QByteArray("\x16\x03\x01\x02\x01\r\n\r\n") << 400 << text;
    }
    void routes()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        startFeed();
        const HttpReply r = exchange(port, request);
        QCOMPARE(r.status, status);
        QCOMPARE(r.header("Content-Type"), type);
        const bool head = request.startsWith("HEAD ");
        // Every reply announces a positive length. A HEAD reply announces the length the GET body
        // would have, but sends no body.
        QCOMPARE(r.header("Content-Length").toLongLong() > 0, status == 200 || !head);
        QCOMPARE(r.body.size(), head ? 0 : r.header("Content-Length").toLongLong());
        // Served pages must be self-contained. There are no absolute links, and a
        // Content-Security-Policy of default-src 'none' blocks any load the page does not carry
        // itself.
        if (status == 200 && type.startsWith("text/html") && !head) {
            // Self-contained: nothing is fetched from anywhere else.
            QVERIFY(r.body.contains("<html"));
            QVERIFY(!r.body.contains("http://"));
            QVERIFY(!r.body.contains("https://"));
            QVERIFY(r.header("Content-Security-Policy").contains("default-src 'none'"));
        }
    }

    // The head limit lies between 8000 and 8200 bytes; above it the answer is 431.
    void requestSize_data()
    {
        QTest::addColumn<int>("headerBytes");
        QTest::addColumn<int>("status");
        QTest::newRow("small") << 100 << 200;
        QTest::newRow("just under 8 KB") << 8000 << 200;
        QTest::newRow("just over 8 KB") << 8200 << 431;
        QTest::newRow("far over, never ending") << 100000 << 431;
    }
    void requestSize()
    {
        QFETCH(int, headerBytes);
        QFETCH(int, status);
        startFeed();
        QByteArray request = "GET /score.json HTTP/1.1\r\nX-Filler: ";
        // The filler makes the whole request exactly headerBytes long. For 100: the 36-byte prefix
        // and the final 4-byte blank line leave 60 'a'.
        request += QByteArray(headerBytes - request.size() - 4, 'a');
        request += "\r\n\r\n";
        QCOMPARE(request.size(), headerBytes);
        // Only the 100000 row loses its terminating blank line. The feed must still answer 431
        // once its limit is passed, instead of waiting for the head to end.
        if (headerBytes > 10000)
            request.chop(4); // a head that never ends must not be buffered for ever
        QCOMPARE(exchange(port, request).status, status);
    }

    // One WebSocket plus MaxClients-1 idle TCP connections fill every place. After that, a GET
    // gets 503 and a new WebSocket handshake ends unconnected.
    void clientCap()
    {
        startFeed();
        // Idle connections hold their places, and so does a WebSocket.
        QWebSocket ws;
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
        QTRY_COMPARE(ws.state(), QAbstractSocket::ConnectedState);
        std::vector<std::unique_ptr<QTcpSocket>> held;
        // Starts at 1 because the WebSocket already holds one place.
        for (int i = 1; i < scoring::LiveFeed::MaxClients; ++i)
            held.push_back(connectTo(port));
        QTRY_COMPARE(t->frm->Feed->clientCount(), scoring::LiveFeed::MaxClients);

        QCOMPARE(get(port, "/score.json").status, 503);
        QWebSocket refused;
        refused.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
        QTRY_COMPARE(refused.state(), QAbstractSocket::UnconnectedState);

        // A place given back, by a plain connection or by the WebSocket, serves the next one.
        held.pop_back();
        QTRY_COMPARE(t->frm->Feed->clientCount(), scoring::LiveFeed::MaxClients - 1);
        QCOMPARE(get(port, "/score.json").status, 200);
        ws.close();
        QTRY_COMPARE(t->frm->Feed->clientCount(), scoring::LiveFeed::MaxClients - 2);
        QCOMPARE(get(port, "/overlay").status, 200);
        // The connection used by the served request is released again, so the count returns to
        // MaxClients-2.
        QTRY_COMPARE(t->frm->Feed->clientCount(), scoring::LiveFeed::MaxClients - 2);
    }

    // A new viewer is sent the current state at once. After that it gets one message per board
    // change, and the status label counts connected screens.
    void pushOnEachChange()
    {
        startFeed();
        QWebSocket ws;
        QList<QJsonObject> got;
        connect(&ws, &QWebSocket::textMessageReceived, this,
            [&](const QString& m) { got << QJsonDocument::fromJson(m.toUtf8()).object(); });
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
        QTRY_COMPARE(got.size(), 1); // the state at once, then each change
        QCOMPARE(got[0].value(QStringLiteral("currentRun")).toInt(), 0);
        QTRY_COMPARE(t->frm->lblDiffusionEtat->text(),
            QStringLiteral("Diffusion en service, 1 écran(s) connecté(s)"));

        t->key(Qt::Key_Left); // the "plus 1" key
        QTRY_COMPARE(got.size(), 2);
        QCOMPARE(got[1].value(QStringLiteral("currentRun")).toInt(), 1);

        t->key(Qt::Key_Return, QStringLiteral("\r"));
        // Validation moves the run of 1 into Anne's total, clears the run and passes the table to
        // player 2, all in a single push.
        QTRY_COMPARE(got.size(), 3); // one message for the whole validation
        const QJsonObject after = got[2];
        QCOMPARE(after.value(QStringLiteral("currentRun")).toInt(), 0);
        QCOMPARE(after.value(QStringLiteral("atTable")).toInt(), 2);
        QCOMPARE(after.value(QStringLiteral("players"))
                     .toArray()[0]
                     .toObject()
                     .value(QStringLiteral("total"))
                     .toInt(),
            1);

        // What a spectator sends changes nothing.
        const QString rowsBefore = t->rows();
        // A JSON text that names a score field and a binary carriage return must both be ignored:
        // no row changes and no push follows.
        ws.sendTextMessage(QStringLiteral("{\"currentRun\":99}"));
        ws.sendBinaryMessage("\r");
        // The answer to a ping comes once the feed has read everything sent before it.
        bool answered = false;
        connect(&ws, &QWebSocket::pong, this, [&answered] { answered = true; });
        // Waiting for the pong makes the later checks meaningful. Without it, unchanged rows could
        // only mean the spectator's messages were still unread.
        ws.ping();
        QTRY_VERIFY(answered);
        QCOMPARE(t->rows(), rowsBefore);
        QCOMPARE(got.size(), 3);
    }

    void bigMessageFromASpectatorIsRefused()
    {
        startFeed();
        QWebSocket ws;
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
        QTRY_COMPARE(t->frm->Feed->liveClientCount(), 1);
        // A 200 KB binary message from a spectator gets the connection closed. Both counts then
        // fall back to 0, so the closed socket keeps no place.
        ws.sendBinaryMessage(QByteArray(200 * 1024, 'x'));
        QTRY_COMPARE(ws.state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(t->frm->Feed->liveClientCount(), 0);
        QTRY_COMPARE(t->frm->Feed->clientCount(), 0);
    }

    void clockPushesEachSecond()
    {
        startFeed();
        QWebSocket ws;
        QList<QJsonObject> got;
        connect(&ws, &QWebSocket::textMessageReceived, this,
            [&](const QString& m) { got << QJsonDocument::fromJson(m.toUtf8()).object(); });
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
        QTRY_COMPARE(got.size(), 1);
        // After btnClock and a start, the pushed clock reports mode "shot" and running.
        t->frm->btnClock->click();
        t->frm->imgPauseChronoClick(t->frm->ImgPlayChrono); // start the clock
        QTRY_VERIFY(!got.isEmpty()
            && got.last()
                   .value(QStringLiteral("clock"))
                   .toObject()
                   .value(QStringLiteral("running"))
                   .toBool());
        QCOMPARE(got.last()
                     .value(QStringLiteral("clock"))
                     .toObject()
                     .value(QStringLiteral("mode"))
                     .toString(),
            QStringLiteral("shot"));
        const qsizetype before = got.size();
        // Advances the fixture's clock rather than waiting for real time. The next push must then
        // report 1 second.
        t->clock.advance(1000); // the window's next tick shows one second more
        QTRY_VERIFY(got.size() > before);
        QCOMPARE(got.last()
                     .value(QStringLiteral("clock"))
                     .toObject()
                     .value(QStringLiteral("seconds"))
                     .toInt(),
            1);
    }

    // Markup, quotes, the U+2028 and U+2029 separators and accented letters must all come back
    // unchanged as JSON string values.
    void namesComeBackAsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("script") << QStringLiteral("<script>alert(1)</script>");
        QTest::newRow("markup and quotes") << QStringLiteral("<b>A</b> \"B\" 'C' & </script>");
        QTest::newRow("line separators") << QStringLiteral("x\u2028y\u2029z");
        QTest::newRow("accents") << QStringLiteral("Léa Çà");
    }
    void namesComeBackAsText()
    {
        QFETCH(QString, name);
        startFeed();
        t->frm->session().rename(1, name);
        t->frm->BoardChanged();
        QTRY_COMPARE(get(port, "/score.json")
                         .json()
                         .value(QStringLiteral("players"))
                         .toArray()[0]
                         .toObject()
                         .value(QStringLiteral("name"))
                         .toString(),
            name);
        // Served as data, never as a page.
        const HttpReply r = get(port, "/score.json");
        // nosniff stops a browser from treating the JSON as a page, whatever the names contain.
        QCOMPARE(r.header("X-Content-Type-Options"), QByteArray("nosniff"));
    }

    void badAddressLeavesItOff()
    {
        // An address that cannot be parsed makes StartLiveFeed return false, leaves Feed null, and
        // puts the address in the status label.
        QVERIFY(!t->frm->StartLiveFeed(QStringLiteral("999.1.2.3"), 0));
        QVERIFY(!t->frm->Feed);
        QVERIFY(t->frm->lblDiffusionEtat->text().contains(QStringLiteral("999.1.2.3")));
        // A port already taken: reported, not fatal.
        startFeed();
        const quint16 taken = port;
        scoring::LiveFeed other;
        // A second feed cannot bind the taken port and reports why. The first feed keeps serving
        // on it.
        QVERIFY(!other.listen(QHostAddress::LocalHost, taken));
        QVERIFY(!other.errorString().isEmpty());
        QCOMPARE(get(taken, "/score.json").status, 200);
    }

    void toolsPageShowsTheUrl()
    {
        startFeed();
        const QString url = t->frm->lblDiffusionUrl->text();
        // The tools page shows the overlay address with the port actually bound, not the one that
        // was asked for.
        QVERIFY2(
            url.contains(QStringLiteral("http://127.0.0.1:%1/overlay").arg(port)), qPrintable(url));
        t->frm->EditDiffusionPort->setText(QStringLiteral("0"));
        // With the feed running, this click stops it: Feed becomes null, the status label reads
        // stopped and the URL label is cleared.
        t->frm->btnDiffusion->click();
        QVERIFY(!t->frm->Feed);
        QCOMPARE(t->frm->lblDiffusionEtat->text(), QStringLiteral("Diffusion arrêtée"));
        QVERIFY(t->frm->lblDiffusionUrl->text().isEmpty());
    }
};

SCORVANE_TEST(TestLiveFeed)
#include "TestLiveFeed.moc"
