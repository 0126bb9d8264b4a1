/*
 * Runs a league server process, a scoring live feed and a print-server relay together, then reads
 * what headless Chromium shows of the league's public pages. The test sets up a league with one
 * club, one season and one competition. It posts a match sheet with the club's bearer key, and a
 * LiveRelay forwards the table feed to the league. Browser starts Chromium, reads its DevTools
 * port from stderr and finds the page target. It then evaluates JavaScript over the WebSocket to
 * read the body text. Names containing markup must come out as literal text, and a new feed total
 * must reach the already open live page without any navigation.
 */
#include "LeagueProcess.h"
#include "common/TestMain.h"
#include "printserver/LiveRelay.h"
#include "scoring/model/LiveFeed.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

namespace {

// Headless Chromium driven over its DevTools socket: the test reads the page's text as the
// browser shows it, while the page reloads itself, without stopping the browser.
class Browser
{
public:
    // Closing the socket, then killing and reaping Chromium, happens before the QTemporaryDir
    // holding its profile goes away, because the test declares the profile before the Browser.
    ~Browser()
    {
        m_socket.close();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Empty when the browser is up and showing `url`; else why not.
    QString open(const QString& chromium, const QString& profile, const QString& url)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME points into the temporary profile, so Chromium writes nothing under the real user's
        // home.
        env.insert(QStringLiteral("HOME"), profile);
        m_process.setProcessEnvironment(env);
        // Port 0 lets Chromium pick a free debugging port and print it. The allowed origin must
        // match the origin given to m_socket, or Chromium refuses the WebSocket handshake.
        m_process.start(chromium,
            { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                QStringLiteral("--disable-background-networking"),
                QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                QStringLiteral("--user-data-dir=") + profile + QStringLiteral("/profile"),
                QStringLiteral("--remote-debugging-address=127.0.0.1"),
                QStringLiteral("--remote-debugging-port=0"),
                QStringLiteral("--remote-allow-origins=http://127.0.0.1"), url });
        if (!m_process.waitForStarted(10000))
            return QStringLiteral("chromium did not start");
        QByteArray err;
        const QByteArray mark = "DevTools listening on ws://127.0.0.1:";
        // Stderr is accumulated across polls because the banner can arrive in pieces. The wait
        // lasts until the '/' after the port has arrived, so the port digits are complete.
        if (!QTest::qWaitFor(
                [&] {
                    err += m_process.readAllStandardError();
                    return err.contains(mark)
                        && err.indexOf('/', err.indexOf(mark) + mark.size()) > 0;
                },
                60000))
            return QStringLiteral("no DevTools address: ") + QString::fromUtf8(err);
        const qsizetype at = err.indexOf(mark) + mark.size();
        const quint16 port = err.mid(at, err.indexOf('/', at) - at).toUShort();
        QString page;
        (void)QTest::qWaitFor(
            [&] {
                // /json/list is polled until a target of type "page" exists. If several exist, the
                // last one listed wins.
                const testing::HttpReply r = testing::http(port, "GET", "/json/list");
                for (const QJsonValue& v : QJsonDocument::fromJson(r.body).array())
                    if (v.toObject().value(QStringLiteral("type")) == QLatin1String("page"))
                        page
                            = v.toObject().value(QStringLiteral("webSocketDebuggerUrl")).toString();
                return !page.isEmpty();
            },
            30000);
        if (page.isEmpty())
            return QStringLiteral("no page target");
        // Every incoming message is queued, including events with no id. evaluate() picks its own
        // reply out of the queue by id.
        QObject::connect(
            &m_socket, &QWebSocket::textMessageReceived, &m_socket, [this](const QString& m) {
                m_messages.append(QJsonDocument::fromJson(m.toUtf8()).object());
            });
        // The address is built from our request's Host, which names no port.
        QUrl socketUrl(page);
        socketUrl.setPort(port);
        m_socket.open(socketUrl);
        if (!QTest::qWaitFor(
                [&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 30000))
            return QStringLiteral("DevTools socket not connected to %1: %2")
                .arg(page, m_socket.errorString());
        return QString();
    }

    // Sends Runtime.evaluate with returnByValue, so the answer carries the value itself at
    // result.result.value. It waits up to 30 s for the reply with its id, or stops early if the
    // socket drops; in both failure cases it returns a null QJsonValue.
    QJsonValue evaluate(const QString& expression)
    {
        // Ids start at 1 and grow with each call, so a reply can never be confused with an earlier
        // request's.
        const int id = ++m_id;
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(
            QJsonObject { { QStringLiteral("id"), id },
                { QStringLiteral("method"), QStringLiteral("Runtime.evaluate") },
                { QStringLiteral("params"),
                    QJsonObject { { QStringLiteral("expression"), expression },
                        { QStringLiteral("returnByValue"),
                            true } } } }).toJson(QJsonDocument::Compact)));
        QJsonValue result;
        (void)QTest::qWaitFor(
            [&] {
                for (const QJsonObject& m : std::as_const(m_messages))
                    if (m.value(QStringLiteral("id")).toInt() == id) {
                        result = m.value(QStringLiteral("result"))
                                     .toObject()
                                     .value(QStringLiteral("result"))
                                     .toObject()
                                     .value(QStringLiteral("value"));
                        return true;
                    }
                return m_socket.state() != QAbstractSocket::ConnectedState;
            },
            30000);
        // Clearing the queue also drops events and late replies to timed-out requests. Without it
        // the list would grow across the many polls made by QTRY loops.
        m_messages.clear();
        return result;
    }

    // The page's text as shown (empty while it loads).
    QString text()
    {
        // Falls back to '' while the document has no body during navigation, so callers get an
        // empty string rather than null.
        return evaluate(QStringLiteral("document.body ? document.body.innerText : ''")).toString();
    }

private:
    QProcess m_process;
    // The origin sent in the handshake; it must stay equal to the --remote-allow-origins value.
    QWebSocket m_socket { QStringLiteral("http://127.0.0.1") };
    QList<QJsonObject> m_messages;
    int m_id = 0;
};

// Builds a compact two-player feed document. Only the names and totals vary; atTable, currentRun
// and innings are fixed values.
QByteArray feedJson(const QString& name1, const QString& name2, int total1, int total2)
{
    return QJsonDocument(
        QJsonObject { { QStringLiteral("players"),
                          QJsonArray { QJsonObject { { QStringLiteral("name"), name1 },
                                           { QStringLiteral("total"), total1 } },
                              QJsonObject { { QStringLiteral("name"), name2 },
                                  { QStringLiteral("total"), total2 } } } },
            { QStringLiteral("atTable"), 0 }, { QStringLiteral("currentRun"), 3 },
            { QStringLiteral("innings"), 9 } })
        .toJson(QJsonDocument::Compact);
}

} // namespace

// The league's public pages in a real browser: the standings as the clubs' pushes make them,
// and the live page following a table's feed relayed by the print server.
class TestLeagueLivePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void standingsAndLivePageInTheBrowser()
    {
        // The test is skipped, not failed, when no chromium executable is on PATH.
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("chromium is not installed (./test.sh installs it)");
        QTemporaryDir dir;
        testing::LeagueProcess league(dir.filePath(QStringLiteral("league")));
        QVERIFY(!league.command({ QStringLiteral("init") }).isEmpty());
        // The club key returned here serves both as the bearer for the match push and as the
        // relay's key.
        const QString key = league.addClub(QStringLiteral("CB Lyon"));
        QVERIFY(!league
                     .command({ QStringLiteral("season"), QStringLiteral("add"),
                         QStringLiteral("2024") })
                     .isEmpty());
        QVERIFY(!league
                     .command({ QStringLiteral("competition"), QStringLiteral("add"),
                         QStringLiteral("2024"), QStringLiteral("Libre R1") })
                     .isEmpty());
        QVERIFY(league.start());
        const QByteArray bearer = "Bearer " + key.toUtf8();
        // The second player's name carries markup, so the page must show it as text; the standings
        // check below expects Yves listed ahead of Xavi.
        const QByteArray match = QJsonDocument(
            QJsonObject {
                { QStringLiteral("uuid"), QStringLiteral("123e4567-e89b-42d3-a456-426614174000") },
                { QStringLiteral("competition"), 1 },
                { QStringLiteral("sheet"),
                    QStringLiteral("Yves\tXavi <i>\t14/12/2024 16:58\r\n30\t2\r\n") } })
                                     .toJson(QJsonDocument::Compact);
        // 201 means the league stored the sheet under competition 1, the one just added.
        QCOMPARE(testing::http(league.port(), "POST", "/api/v1/matches", match,
                     { { "Authorization", bearer } })
                     .status,
            201);

        // A table's feed, as the scoring program serves it, relayed by the club.
        scoring::LiveFeed feed;
        // Port 0 picks a free port; serverPort() then gives it to the relay's table URL.
        QVERIFY(feed.listen(QHostAddress::LocalHost, 0));
        feed.publish(feedJson(QStringLiteral("Anne"), QStringLiteral("<b>Bruno</b>"), 12, 7));
        printserver::LeagueSettings settings;
        settings.server = QUrl(league.address());
        settings.key = key;
        // Table 4 is mapped to the feed's loopback URL.
        settings.tables
            = { { 4, QUrl(QStringLiteral("http://127.0.0.1:%1").arg(feed.serverPort())) } };
        printserver::LiveRelay relay(settings);
        // A 100 ms interval keeps the test quick. Waiting for at least one relay ensures the live
        // page has data before it is opened.
        relay.setIntervalMs(100);
        relay.start();
        QTRY_VERIFY_WITH_TIMEOUT(relay.relayed() >= 1, 30000);

        QTemporaryDir profile;
        Browser browser;
        const QString why = browser.open(chromium, profile.path(),
            QStringLiteral("http://127.0.0.1:%1/standings?competition=1").arg(league.port()));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // The standings render: the winner first, the hostile name as text.
        QTRY_VERIFY_WITH_TIMEOUT(browser.text().contains(QStringLiteral("Xavi <i>")), 60000);
        // The text is read again once it is known to be present, so both name positions come from
        // the same snapshot.
        const QString standings = browser.text();
        QVERIFY2(
            standings.indexOf(QStringLiteral("Yves")) < standings.indexOf(QStringLiteral("Xavi")),
            qPrintable(standings));

        // Navigating by script keeps the same tab, so the same DevTools target and socket stay
        // usable.
        browser.evaluate(QStringLiteral("location.href = '/live'"));
        QTRY_VERIFY_WITH_TIMEOUT(browser.text().contains(QStringLiteral("<b>Bruno</b>")), 60000);
        QVERIFY(browser.text().contains(QStringLiteral("CB Lyon")));
        // Neither 12 nor 7 nor the names contain "15", so the later wait for "15" proves the
        // update arrived.
        QVERIFY(!browser.text().contains(QStringLiteral("15")));

        // A change at the table reaches the open page by itself.
        QElapsedTimer shown;
        // The timer measures the delay from publish to display. It is only logged, never asserted.
        shown.start();
        feed.publish(feedJson(QStringLiteral("Anne"), QStringLiteral("<b>Bruno</b>"), 15, 7));
        QTRY_VERIFY_WITH_TIMEOUT(browser.text().contains(QStringLiteral("15")), 60000);
        qInfo(
            "live page showed the change after %lld ms (relay every 100 ms, page reload every 1 s)",
            static_cast<long long>(shown.elapsed()));
    }
};

SCORVANE_TEST(TestLeagueLivePage)
#include "TestLeagueLivePage.moc"
