/*
 * Runs a RemoteServer on a local port, with PhoneClient connections in this process acting as
 * phones, and checks pairing, tokens, the guards and what reaches a TableMatch. Each test builds
 * its own server. Most also build a ManualClock, so code expiry, the wrong-code window and the
 * half-second validate guard move only when advance() is called. The scripts test drives phones
 * step by step and reads each phone's first non-state reply after every step, keeping state
 * messages aside. It then compares what the match applied and saved with what paired phones were
 * last shown. The other tests cover the HTTP side, hostile input, connection caps and sharing the
 * live feed's port.
 */
#include "PhoneClient.h"
#include "TableBinding.h"
#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "scoring/LiveClient.h"
#include "scoring/model/LiveFeed.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <map>
#include <memory>

using namespace testing;
using scoring::RemoteAction;
using scoring::RemoteMessage;
using scoring::RemoteServer;

// The remote's server with phones speaking its protocol from this process: pairing, tokens, the
// guards, and what reaches the match.
class TestRemoteServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each script is a list of steps, "<phone>:<op>" or ":<op>" for the table's side:
    //   pair, wrong, saved (the code saved by :save), hello (this phone's token, or a made-up one),
    //   + - v c u x (the actions), garbage, drop, open (a new connection, the token kept);
    //   :save, :wait500, :wait60s, :wait10m, :forget, :box, :nobox.
    // Checked: the actions that reached the match, every refusal the phones got ("A:code",
    // "A:refused: <message>"), the innings and the run the phones were last shown, the saves.
    void scripts_data()
    {
        // One row per scenario: the steps run in order, and every other column is compared only
        // once the whole script has run.
        QTest::addColumn<QString>("script");
        // Action names, separated by spaces, in the order the match took them, as actionName
        // spells them.
        QTest::addColumn<QString>("applied");
        // Only refusals and non-ok results, each as "<phone>:<word>"; welcomes, ok results and
        // pairings add nothing here.
        QTest::addColumn<QString>("refusals");
        // What match.rows() gives after the script, and also what the saved sheet file must hold.
        QTest::addColumn<QString>("rows");
        // The run still being entered and not yet validated.
        QTest::addColumn<int>("run");
        // Counted from after the match is built, so any save made at construction is left out.
        QTest::addColumn<int>("saves"); // FeuilleMatch.bin written

        // + + v validates a run of 2, which gives the entry "2|"; + + - then leaves a run of 1,
        // and only the validate saves.
        QTest::newRow("pair and score") << "A:pair A:+ A:+ A:v A:+ A:+ A:-"
                                        << "plus plus validate plus plus minus"
                                        << ""
                                        << "2|" << 1 << 1;
        QTest::newRow("wrong code") << "A:wrong A:+"
                                    << ""
                                    << "A:code A:unpaired"
                                    << "" << 0 << 0;
        // After ten minutes the saved code no longer pairs, A's press is refused as unpaired, and
        // the current code still pairs.
        QTest::newRow("expired code") << ":save :wait10m A:saved A:+ A:pair A:+"
                                      << "plus"
                                      << "A:code A:unpaired"
                                      << "" << 1 << 0;
        // Pairing A replaces the code, so B's copy of the same saved code is refused.
        QTest::newRow("a code pairs one phone") << ":save A:saved B:saved B:+"
                                                << ""
                                                << "B:code B:unpaired"
                                                << "" << 0 << 0;
        // After :forget A is told it was forgotten; its old token is then refused on hello, on the
        // same connection and on a fresh one.
        QTest::newRow("forgotten phone") << "A:pair A:+ :forget A:+ A:hello A:drop A:open A:hello"
                                         << "plus"
                                         << "A:forgotten A:unpaired A:token A:token"
                                         << "" << 1 << 0;
        // Four phones pair; the fifth is refused as full and can't press, while D, already paired,
        // still scores.
        QTest::newRow("fifth phone") << "A:pair B:pair C:pair D:pair E:pair E:+ D:+"
                                     << "plus"
                                     << "E:full E:unpaired"
                                     << "" << 1 << 0;
        // Every press without a token is refused as unpaired, and the made-up token on hello is
        // refused as token.
        QTest::newRow("actions without a token")
            << "A:+ A:v A:u A:hello A:c"
            << ""
            << "A:unpaired A:unpaired A:unpaired A:token A:unpaired"
            << "" << 0 << 0;
        // The new connection is unpaired until hello with the kept token; the run goes from 1 to 2
        // across the reconnect and is validated.
        QTest::newRow("dropped connection, back with the token")
            << "A:pair A:+ A:drop A:open A:+ A:hello A:+ A:v"
            << "plus plus validate"
            << "A:unpaired"
            << "2|" << 0 << 1;
        // B's first validate comes right after A's and is neither applied nor refused; after the
        // wait, B's validate of a new run of 1 is applied, giving two entries and two saves.
        QTest::newRow("two phones at once") << "A:pair B:pair A:+ B:+ A:v B:v B:+ :wait500 B:v"
                                            << "plus plus validate plus validate"
                                            << ""
                                            << "2|1" << 0 << 2;
        // A validate with an empty run still adds an entry, so the entries are 1 then 0; the
        // validate repeated without a wait is dropped.
        QTest::newRow("a second validate within half a second counts once")
            << "A:pair A:+ A:v A:v :wait500 A:v"
            << "plus validate validate"
            << ""
            << "1|0" << 0 << 2;
        // The fifth wrong code within the minute pauses pairing, so even the right code is refused
        // as paused until the minute has passed.
        QTest::newRow("five wrong codes in a minute pause pairing")
            << "A:wrong A:wrong A:wrong A:wrong A:wrong A:pair :wait60s A:pair A:+"
            << "plus"
            << "A:code A:code A:code A:code A:code A:paused"
            << "" << 1 << 0;
        // Four wrong codes, a minute, then a fifth: the earlier four no longer count, so no pause
        // and the right code pairs.
        QTest::newRow("wrong codes spread over more than a minute")
            << "A:wrong A:wrong A:wrong A:wrong :wait60s A:wrong A:pair A:+"
            << "plus"
            << "A:code A:code A:code A:code A:code"
            << "" << 1 << 0;
        // While a box is open each press is refused with the box's own text and nothing is
        // applied; once it closes, the validate of the run of 1 goes through.
        QTest::newRow("a box on the table refuses with its message")
            << "A:pair A:+ :box A:+ A:v :nobox A:v"
            << "plus validate"
            << "A:refused: Boîte ouverte A:refused: Boîte ouverte"
            << "1|" << 0 << 1;
        // Entries of 2 and then 1 are validated; undo with an empty run removes the 1, and that
        // undo saves as well, making three saves.
        QTest::newRow("undo on an empty run takes the last entry back")
            << "A:pair A:+ A:+ A:v A:+ :wait500 A:v A:u"
            << "plus plus validate plus validate undo"
            << ""
            << "2|" << 0 << 3;
        // After + + the run is 2; undo leaves 1 and adds no save beyond the validate's.
        QTest::newRow("undo on a run takes its last digit off, as Backspace does")
            << "A:pair A:+ A:v :wait500 A:+ A:+ A:u"
            << "plus validate plus plus undo"
            << ""
            << "1|" << 0 << 1;
        // Truncated JSON is answered invalid, and the same connection still carries the next
        // press.
        QTest::newRow("garbage between presses") << "A:pair A:garbage A:+"
                                                 << "plus"
                                                 << "A:invalid"
                                                 << "" << 1 << 0;
    }

    void scripts()
    {
        QFETCH(QString, script);
        QFETCH(QString, applied);
        QFETCH(QString, refusals);
        QFETCH(QString, rows);
        QFETCH(int, run);
        QFETCH(int, saves);

        // The :wait steps advance this clock; nothing in the script waits on real time for expiry
        // or the guards.
        ManualClock clock;
        RemoteServer server;
        TableMatch match(server);
        const int savesBefore = match.saves();
        QStringList seen;
        // Records each action the server emits, except while a box is open, so seen holds only
        // what the match took.
        connect(&server, &RemoteServer::actionRequested, this, [&](RemoteAction a) {
            if (match.boxOpen.isEmpty())
                seen << QString::fromLatin1(scoring::actionName(a));
        });
        // Port 0 lets the system pick a free port, which is read back through serverPort().
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));

        // Phones are keyed by the script's letter; tokens keeps each phone's token from its
        // pairing, through drop and open.
        std::map<QChar, std::unique_ptr<PhoneClient>> phones;
        std::map<QChar, QByteArray> tokens;
        QStringList got;
        QString saved;
        // Creates and connects a phone's client on first use; a failed open shows up later as a
        // missing answer.
        const auto phone = [&](QChar who) -> PhoneClient& {
            auto& p = phones[who];
            if (!p) {
                p = std::make_unique<PhoneClient>();
                (void)p->open(server.serverPort());
            }
            return *p;
        };
        // The phone's answer to what it just sent (the states in between are kept).
        const auto answer = [&](QChar who) {
            PhoneClient& p = phone(who);
            // Waits up to five seconds for the first message that isn't a state and removes only
            // that one, leaving states in received for the final check; on timeout o stays empty.
            QJsonObject o;
            (void)QTest::qWaitFor(
                [&] {
                    for (qsizetype i = 0; i < p.received.size(); ++i)
                        if (p.received[i].value(QLatin1String("type")).toString()
                            != QLatin1String("state")) {
                            o = p.received.takeAt(i);
                            return true;
                        }
                    return false;
                },
                5000);
            // A refusal's reason and a non-ok result both go into got as "<phone>:<word>"; a
            // paired reply stores the token for later hello steps.
            const QString type = o.value(QLatin1String("type")).toString();
            if (type == QLatin1String("refused"))
                got << QString(who) + QLatin1Char(':')
                        + o.value(QLatin1String("reason")).toString();
            else if (type == QLatin1String("result")
                && o.value(QLatin1String("result")).toString() != QLatin1String("ok"))
                got << QString(who) + QLatin1Char(':')
                        + o.value(QLatin1String("result")).toString();
            else if (type == QLatin1String("paired"))
                tokens[who] = o.value(QLatin1String("token")).toString().toLatin1();
            return o;
        };
        // Maps each script symbol to the action a press sends.
        const std::map<QString, RemoteAction> actions { { QStringLiteral("+"), RemoteAction::Plus },
            { QStringLiteral("-"), RemoteAction::Minus },
            { QStringLiteral("v"), RemoteAction::Validate },
            { QStringLiteral("c"), RemoteAction::Clock },
            { QStringLiteral("u"), RemoteAction::Undo },
            { QStringLiteral("x"), RemoteAction::Extension } };

        // "A:+" gives who 'A' and op "+"; ":save" gives who ':' and op "save".
        for (const QString& step : script.split(QLatin1Char(' '))) {
            const QChar who = step.at(0);
            const QString op = step.mid(step.indexOf(QLatin1Char(':')) + 1);
            if (who == QLatin1Char(':')) {
                // :save keeps the current code for a later "saved" step.
                if (op == QLatin1String("save"))
                    saved = server.pairingCode();
                else if (op == QLatin1String("wait500"))
                    clock.advance(500);
                else if (op == QLatin1String("wait60s"))
                    clock.advance(60000);
                else if (op == QLatin1String("wait10m"))
                    clock.advance(10 * 60 * 1000);
                else if (op == QLatin1String("forget")) {
                    // Each phone holding a token is then waited on for its forgotten message, so
                    // that message isn't taken as the answer to its next step.
                    server.forgetPhones();
                    for (auto& [w, p] : phones)
                        if (tokens.count(w))
                            (void)answer(w); // each paired phone is told
                } else if (op == QLatin1String("box"))
                    match.boxOpen = QStringLiteral("Boîte ouverte");
                else if (op == QLatin1String("nobox"))
                    match.boxOpen.clear();
                else
                    QFAIL(qPrintable(step));
                // Table-side steps send nothing, so no answer is awaited.
                continue;
            }
            PhoneClient& p = phone(who);
            if (op == QLatin1String("pair") || op == QLatin1String("wrong")
                || op == QLatin1String("saved")) {
                // "wrong" is the current code plus one, modulo a million and padded to six digits:
                // "012345" gives "012346", and "999999" gives "000000"; it never equals the real
                // code.
                QString code = op == QLatin1String("saved") ? saved : server.pairingCode();
                if (op == QLatin1String("wrong"))
                    code = QStringLiteral("%1").arg(
                        (code.toInt() + 1) % 1000000, 6, 10, QLatin1Char('0'));
                p.send(RemoteMessage::Kind::Pair, code);
            } else if (op == QLatin1String("hello")) {
                // An unpaired phone sends 64 'a' bytes, a token the server never issued.
                p.send(RemoteMessage::Kind::Hello, {},
                    tokens.count(who) ? tokens[who] : QByteArray(64, 'a'));
            } else if (op == QLatin1String("garbage")) {
                // Valid JSON up to the closing brace, which is missing.
                p.sendRaw("{\"type\":\"action\",\"action\":\"plus\"");
            } else if (op == QLatin1String("drop")) {
                // Waits until the socket is closed before the next step; a drop gets no answer.
                p.ws.close();
                QVERIFY(QTest::qWaitFor(
                    [&] { return p.ws.state() == QAbstractSocket::UnconnectedState; }, 5000));
                continue;
            } else if (op == QLatin1String("open")) {
                // Messages from the old connection are cleared so they can't pass as answers; the
                // token stays in tokens.
                p.received.clear();
                QVERIFY(p.open(server.serverPort()));
                continue;
            } else if (actions.count(op)) {
                p.press(actions.at(op));
            } else {
                QFAIL(qPrintable(step));
            }
            // Every phone step except drop and open must get a non-state reply within five
            // seconds.
            QVERIFY2(!answer(who).isEmpty(), qPrintable(step + QStringLiteral(": no answer")));
        }

        QCOMPARE(seen.join(QLatin1Char(' ')), applied);
        QCOMPARE(got.join(QLatin1Char(' ')), refusals);
        QCOMPARE(match.rows(), rows);
        QCOMPARE(match.run(), run);
        // Each press applied is one change of the session; only what changes the sheet (a
        // validation, an undo that takes an entry back) saves, once, and the file holds what the
        // table shows.
        QCOMPARE(match.changes(), int(seen.size()));
        QCOMPARE(match.saves() - savesBefore, saves);
        QCOMPARE(match.savedRows(), rows);
        // A paired phone shows the table's state, not a guess of its own.
        for (auto& [who, p] : phones) {
            // Skips phones that are unpaired or closed, and skips every phone once the server
            // holds none, as after :forget.
            if (!tokens.count(who) || p->ws.state() != QAbstractSocket::ConnectedState
                || !server.phoneCount())
                continue;
            QJsonObject last;
            // Only the last state received counts; answer() left all of them in received.
            for (const QJsonObject& o : std::as_const(p->received))
                if (o.value(QLatin1String("type")).toString() == QLatin1String("state"))
                    last = o;
            // The score the phone was shown must equal the state the server holds now.
            if (!last.isEmpty())
                QCOMPARE(last.value(QLatin1String("score")).toObject(),
                    QJsonDocument::fromJson(server.state()).object());
        }
    }

    // The code a phone pairs with: six digits, a new one after each pairing and once ten minutes
    // have passed, announced for the tools page; each phone gets its own 256-bit token.
    void codesAndTokens()
    {
        ManualClock clock;
        RemoteServer server;
        QStringList announced;
        connect(&server, &RemoteServer::pairingCodeChanged, this,
            [&](const QString& code) { announced << code; });
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        // The code right after listening is six digits, and listening itself announces nothing.
        const QString first = server.pairingCode();
        QVERIFY(scoring::isPairingCode(first));
        // One millisecond short of ten minutes the code holds; the next millisecond replaces it
        // and announces it once.
        clock.advance(10 * 60 * 1000 - 1);
        QCOMPARE(server.pairingCode(), first);
        clock.advance(1);
        const QString second = server.pairingCode();
        QVERIFY(second != first);
        QCOMPARE(announced, QStringList { second });

        PhoneClient a, b;
        QVERIFY(a.open(server.serverPort()));
        QVERIFY(b.open(server.serverPort()));
        // Pairing a returns a token and replaces the code, which is the second announcement, so b
        // must pair with the new code.
        const QByteArray ta = a.pair(second);
        QVERIFY(scoring::isToken(ta));
        const QString third = server.pairingCode();
        QVERIFY(third != second);
        QCOMPARE(announced.size(), 2);
        const QByteArray tb = b.pair(third);
        QVERIFY(scoring::isToken(tb));
        QVERIFY(ta != tb);
        QCOMPARE(server.phoneCount(), 2);
        // An unpaired connection is never sent the state.
        PhoneClient c;
        // c connects but never pairs.
        QVERIFY(c.open(server.serverPort()));
        // a's state from pairing is taken first, so the next state read is the published one.
        QVERIFY(!a.next(QStringLiteral("state")).isEmpty()); // the state at pairing
        server.publishState(R"({"currentRun":7})");
        QCOMPARE(a.next(QStringLiteral("state"))
                     .value(QLatin1String("score"))
                     .toObject()
                     .value(QLatin1String("currentRun"))
                     .toInt(),
            7);
        // Gives c time to receive anything broadcast before checking that no state reached it.
        QTest::qWait(50);
        for (const QJsonObject& o : std::as_const(c.received))
            QVERIFY(o.value(QLatin1String("type")).toString() != QLatin1String("state"));
    }

    // The page and its parts are served; nothing else is, and no other site's page may open the
    // WebSocket.
    void http_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contains");
        // Every request carries a Host header; the rows differ in request line and other headers.
        const QByteArray host = "Host: 127.0.0.1\r\n";
        QTest::newRow("the page") << "GET /remote HTTP/1.1\r\n" + host + "\r\n"
                                  << 200 << QByteArray("data-action=\"validate\"");
        QTest::newRow("its script") << "GET /remote.js HTTP/1.1\r\n" + host + "\r\n"
                                    << 200 << QByteArray("/remote/ws");
        QTest::newRow("its style") << "GET /remote.css HTTP/1.1\r\n" + host + "\r\n"
                                   << 200 << QByteArray("touch-action: manipulation");
        QTest::newRow("elsewhere") << "GET /score.json HTTP/1.1\r\n" + host + "\r\n"
                                   << 404 << QByteArray();
        // POST on the page's own path gives 405, not 404.
        QTest::newRow("post") << "POST /remote HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n"
                              << 405 << QByteArray();
        // Bytes that aren't a request line give 400.
        QTest::newRow("not http") << QByteArray("hello\r\n\r\n") << 400 << QByteArray();
        // A WebSocket upgrade on the right path, but from another site's Origin, is answered 403.
        QTest::newRow("another site's page") << "GET /remote/ws HTTP/1.1\r\n" + host
                + "Upgrade: websocket\r\nConnection: Upgrade\r\nOrigin: http://evil.example\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"
                                             << 403 << QByteArray();
        // A single 9000-byte header makes the request head too large, which gives 431.
        QTest::newRow("head too long") << "GET /remote HTTP/1.1\r\nX: " + QByteArray(9000, 'a')
                + "\r\n\r\n" << 431 << QByteArray();
    }

    void http()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, contains);
        RemoteServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const HttpReply r = exchange(server.serverPort(), request);
        QCOMPARE(r.status, status);
        // An empty contains matches any body; on failure the body is printed.
        QVERIFY2(r.body.contains(contains), r.body.constData());
        // Every 200 reply must carry a Content-Security-Policy that includes default-src 'none'.
        if (status == 200)
            QVERIFY(r.header("Content-Security-Policy").contains("default-src 'none'"));
    }

    // Hostile phones: each is shut out on its own, and a paired phone plays on.
    void hostile_data()
    {
        QTest::addColumn<QString>("attack");
        QTest::newRow("oversized frame") << QStringLiteral("oversized");
        QTest::newRow("binary frame") << QStringLiteral("binary");
        QTest::newRow("message flood") << QStringLiteral("flood");
        QTest::newRow("garbage json") << QStringLiteral("garbage");
    }

    void hostile()
    {
        QFETCH(QString, attack);
        ManualClock clock;
        RemoteServer server;
        TableMatch match(server);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        // scorer must keep playing; the other phone is paired too, so the guards must hold even
        // for a valid token.
        PhoneClient scorer, attacker;
        QVERIFY(scorer.open(server.serverPort()));
        QVERIFY(!scorer.pair(server.pairingCode()).isEmpty());
        QVERIFY(attacker.open(server.serverPort()));
        QVERIFY(!attacker.pair(server.pairingCode()).isEmpty()); // even a paired one
        const int before = match.changes();
        if (attack == QLatin1String("oversized")) {
            // One text frame of over a megabyte.
            attacker.sendRaw("{\"type\":\"action\",\"action\":\"plus\",\"x\":\""
                + QByteArray(1 << 20, 'a') + "\"}");
        } else if (attack == QLatin1String("binary")) {
            // Valid action JSON, but sent in a binary frame.
            attacker.ws.sendBinaryMessage(
                QByteArrayLiteral("{\"type\":\"action\",\"action\":\"plus\"}"));
        } else if (attack == QLatin1String("flood")) {
            // 200 presses sent at once, without waiting for replies.
            for (int i = 0; i < 200; ++i)
                attacker.press(RemoteAction::Minus);
        } else {
            // Empty text, JSON that isn't an object, a type that isn't a string, invalid UTF-8 and
            // unbalanced braces.
            for (const char* g : { "", "null", "[1,2]", "{\"type\":7}", "\xff\xfe{", "{{{{{{{{" })
                attacker.sendRaw(g);
        }
        // The first three cases close the other phone's connection; garbage is refused and the
        // connection stays open.
        if (attack != QLatin1String("garbage"))
            QVERIFY(QTest::qWaitFor(
                [&] { return attacker.ws.state() == QAbstractSocket::UnconnectedState; }, 5000));
        else
            QVERIFY(!attacker.next(QStringLiteral("refused")).isEmpty());
        // A flood is cut after at most a second's worth of presses.
        QVERIFY(match.changes() - before <= RemoteServer::Limits().maxMessagesPerSecond);
        const int sofar = match.changes();
        // The scorer's press is applied as exactly one change.
        scorer.press(RemoteAction::Plus);
        QCOMPARE(scorer.next(QStringLiteral("result")).value(QLatin1String("result")).toString(),
            QStringLiteral("ok"));
        QCOMPARE(match.changes(), sofar + 1);
    }

    // A paired phone's token opens a few connections (tabs, reconnects), not an unbounded number
    // outside the connection limit.
    void tokenConnectionsCapped()
    {
        RemoteServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        PhoneClient first;
        QVERIFY(first.open(server.serverPort()));
        const QByteArray token = first.pair(server.pairingCode());
        QVERIFY(!token.isEmpty());
        // After pairing, most further connections say hello with the same token.
        const int most = 4 * RemoteServer::Limits().maxPhones;
        std::vector<std::unique_ptr<PhoneClient>> tabs;
        QStringList answers;
        for (int i = 1; i <= most; ++i) {
            tabs.push_back(std::make_unique<PhoneClient>());
            PhoneClient& tab = *tabs.back();
            QVERIFY(tab.open(server.serverPort()));
            tab.send(RemoteMessage::Kind::Hello, {}, token);
            QVERIFY(QTest::qWaitFor([&] { return !tab.received.isEmpty(); }, 5000));
            // Type and reason joined: "welcome" for an accepted hello, "refusedfull" for the one
            // turned away.
            const QJsonObject o = tab.received.takeFirst();
            answers << o.value(QLatin1String("type")).toString()
                    + o.value(QLatin1String("reason")).toString();
        }
        // The pairing connection plus most - 1 welcomed tabs make most connections on one token;
        // the last tab is refused and isn't counted.
        QCOMPARE(answers.count(QStringLiteral("welcome")), most - 1);
        QCOMPARE(answers.last(), QStringLiteral("refusedfull"));
        QCOMPARE(server.connectedPhones(), most);
    }

    // With the live feed on, the remote can share its port: the feed hands /remote over and
    // keeps its own routes; without the hand-over /remote is unknown to the feed.
    void sharesTheLiveFeedsPort()
    {
        scoring::LiveFeed feed;
        QVERIFY(feed.listen(QHostAddress::LocalHost, 0));
        feed.publish(R"({"currentRun":0})");
        // Before a handler is set, the feed answers /remote with 404.
        QCOMPARE(get(feed.serverPort(), "/remote").status, 404);

        RemoteServer server;
        TableMatch match(server);
        // Every socket the feed hands over is passed to the remote's server.
        feed.setRemoteHandler([&server](QTcpSocket* s) { server.takeConnection(s); });
        const HttpReply page = get(feed.serverPort(), "/remote");
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("data-action=\"plus\""));
        // The feed still serves its own route with what it published.
        QCOMPARE(get(feed.serverPort(), "/score.json").body, QByteArray(R"({"currentRun":0})"));
        PhoneClient phone;
        // The phone connects through the feed's port, not the server's.
        QVERIFY(phone.open(feed.serverPort()));
        QVERIFY(!phone.pair(server.pairingCode()).isEmpty());
        phone.press(RemoteAction::Plus);
        QCOMPARE(phone.next(QStringLiteral("result")).value(QLatin1String("result")).toString(),
            QStringLiteral("ok"));
        QCOMPARE(match.run(), 1);
        QCOMPARE(feed.liveClientCount(), 0); // the phone is the remote's, not a spectator
    }

    // A thousand connections that never finish their request: the ones over the limit are
    // turned away at once, and a paired phone still plays.
    void thousandConnections()
    {
        RemoteServer server;
        TableMatch match(server);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        PhoneClient scorer;
        QVERIFY(scorer.open(server.serverPort()));
        QVERIFY(!scorer.pair(server.pairingCode()).isEmpty());

        std::vector<std::unique_ptr<QTcpSocket>> crowd;
        for (int i = 0; i < 1000; ++i) {
            auto s = std::make_unique<QTcpSocket>();
            s->connectToHost(QHostAddress::LocalHost, server.serverPort());
            s->write("GET /remote HTTP/1.1\r\n"); // and never the rest
            crowd.push_back(std::move(s));
        }
        // Waits up to 30 s until the server has closed all but at most maxConnections of the
        // crowd.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::count_if(crowd.begin(), crowd.end(), [](const auto& s) {
                    return s->state() == QAbstractSocket::UnconnectedState;
                }) >= 1000 - RemoteServer::Limits().maxConnections;
            },
            30000));
        // The bound allows one connection above the limit.
        QVERIFY(server.connectionCount() <= RemoteServer::Limits().maxConnections + 1);
        // The paired phone still scores through all of this.
        scorer.press(RemoteAction::Plus);
        QCOMPARE(scorer.next(QStringLiteral("result")).value(QLatin1String("result")).toString(),
            QStringLiteral("ok"));
        QCOMPARE(match.run(), 1);
    }
};

SCORVANE_TEST(TestRemoteServer)
#include "TestRemoteServer.moc"
