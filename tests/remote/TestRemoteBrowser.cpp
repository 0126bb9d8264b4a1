#include "DevToolsBrowser.h"
#include "PhoneClient.h"
#include "TableBinding.h"
#include "common/ManualClock.h"
#include "common/TestMain.h"

#include <memory>

using namespace testing;
using scoring::RemoteServer;

// The page /remote in a real browser engine: headless Chromium emulating a phone (360 px wide,
// portrait, touch), against the remote's server bound to a match session on a data folder of its
// own. One browser for the class; each row gets fresh phones (browser contexts with their own
// storage).
class TestRemoteBrowser : public QObject
{
    Q_OBJECT

    std::unique_ptr<DevToolsBrowser> m_browser;

    QString url(const RemoteServer& server, const QString& code) const
    {
        return QStringLiteral("http://127.0.0.1:%1/remote%2")
            .arg(server.serverPort())
            .arg(code.isEmpty() ? QString() : QLatin1Char('#') + code);
    }
    static QString shown(const char* id)
    {
        return QStringLiteral("!document.getElementById('%1').hidden").arg(QLatin1String(id));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (DevToolsBrowser::executable().isEmpty())
            QSKIP("chromium is not installed (scripts/setup.sh installs it)");
        m_browser = std::make_unique<DevToolsBrowser>();
        QVERIFY(m_browser->start());
    }
    void cleanupTestCase() { m_browser.reset(); }

    // A scorer pairs from the code in the address and scores with his thumb: the table takes the
    // presses, and the phone shows what the table sends back. The page fits a phone held
    // upright: nothing to scroll sideways, no zoom, targets of at least 48 px.
    void pairsAndScores()
    {
        ManualClock clock;
        RemoteServer server;
        TableMatch match(server);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        DevToolsBrowser::Phone phone(*m_browser, url(server, server.pairingCode()));
        QVERIFY(phone.waitFor(shown("board")));
        QCOMPARE(server.phoneCount(), 1);
        QCOMPARE(phone.text(QStringLiteral("name0")), QStringLiteral("Anne"));
        QVERIFY(phone.eval(QStringLiteral("location.hash")).toString().isEmpty()); // code spent

        const int savesBefore = match.saves();
        for (const char* a : { "plus", "plus", "plus", "minus", "validate", "plus" }) {
            const int changes = match.changes();
            QVERIFY(phone.tap(QStringLiteral("[data-action=\"%1\"]").arg(QLatin1String(a))));
            QTRY_COMPARE(match.changes(), changes + 1);
            clock.advance(600); // a human's pace: no press falls under the double-validate guard
        }
        QCOMPARE(match.rows(), QStringLiteral("2|"));
        QCOMPARE(match.run(), 1);
        QCOMPARE(match.saves() - savesBefore, 1); // the validation, the one press that saves
        QCOMPARE(match.savedRows(), QStringLiteral("2|"));
        QVERIFY(phone.waitFor(QStringLiteral("document.getElementById('run').textContent==='1'"
                                             "&&document.getElementById('total0').textContent==='2'"
                                             "&&document.getElementById('player1').classList"
                                             ".contains('at-table')")));

        // A box open on the table: the press is refused and the phone says why.
        match.boxOpen = QStringLiteral("Boîte ouverte");
        QVERIFY(phone.tap(QStringLiteral("[data-action=\"plus\"]")));
        QVERIFY(phone.waitFor(QStringLiteral(
            "document.getElementById('result').textContent==='refusé : Boîte ouverte'")));
        QCOMPARE(match.run(), 1);
        match.boxOpen.clear();

        QCOMPARE(phone.eval(QStringLiteral("document.documentElement.scrollWidth")).toInt(), 360);
        QVERIFY(phone.eval(QStringLiteral("document.querySelector('meta[name=viewport]').content"))
                    .toString()
                    .contains(QStringLiteral("user-scalable=no")));
        const QJsonArray sizes
            = phone
                  .eval(QStringLiteral(
                      "Array.from(document.querySelectorAll('button')).filter("
                      "b=>b.offsetParent!==null).map(b=>{var r=b.getBoundingClientRect();"
                      "return [b.getAttribute('data-action'),r.width,r.height,"
                      "getComputedStyle(b).touchAction];})"))
                  .toArray();
        QCOMPARE(sizes.size(), 5); // the extension only with a countdown
        for (const QJsonValue& v : sizes) {
            const QJsonArray b = v.toArray();
            QVERIFY2(b[1].toDouble() >= 48 && b[2].toDouble() >= 48, qPrintable(b[0].toString()));
            QCOMPARE(b[3].toString(), QStringLiteral("manipulation"));
        }
        // Each data-action the page carries.
        QCOMPARE(phone
                     .eval(QStringLiteral("Array.from(document.querySelectorAll('[data-action]'))"
                                          ".map(b=>b.getAttribute('data-action')).join(' ')"))
                     .toString(),
            QStringLiteral("minus plus validate clock undo extension"));
    }

    // What a phone may not do, each row a fresh set of phones: nothing reaches the match.
    void refused_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("message"); // what the page then says
        QTest::newRow("wrong code") << QStringLiteral("wrong") << QStringLiteral("Code refusé");
        QTest::newRow("expired code") << QStringLiteral("expired") << QStringLiteral("Code refusé");
        QTest::newRow("forgotten phone") << QStringLiteral(
            "forgotten") << QStringLiteral("Téléphone oublié : entrez le nouveau code");
        QTest::newRow("fifth phone")
            << QStringLiteral("fifth") << QStringLiteral("Déjà 4 téléphones associés");
        QTest::newRow("actions without a token") << QStringLiteral("notoken") << QString();
    }

    void refused()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, message);
        ManualClock clock;
        RemoteServer server;
        TableMatch match(server);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        std::vector<std::unique_ptr<PhoneClient>> others;

        QString code = server.pairingCode();
        if (scenario == QLatin1String("wrong"))
            code = code == QLatin1String("000000") ? QStringLiteral("000001")
                                                   : QStringLiteral("000000");
        if (scenario == QLatin1String("expired"))
            clock.advance(10 * 60 * 1000);
        if (scenario == QLatin1String("fifth"))
            for (int i = 0; i < 4; ++i) {
                others.push_back(std::make_unique<PhoneClient>());
                QVERIFY(others.back()->open(server.serverPort()));
                QVERIFY(!others.back()->pair(server.pairingCode()).isEmpty());
            }
        if (scenario == QLatin1String("fifth") || scenario == QLatin1String("notoken"))
            code = scenario == QLatin1String("fifth") ? server.pairingCode() : QString();

        DevToolsBrowser::Phone phone(*m_browser, url(server, code));
        if (scenario == QLatin1String("forgotten")) {
            QVERIFY(phone.waitFor(shown("board")));
            QVERIFY(phone.tap(QStringLiteral("[data-action=\"plus\"]")));
            QTRY_COMPARE(match.run(), 1);
            server.forgetPhones();
        }
        QVERIFY(phone.waitFor(shown("pairing")));
        QVERIFY(!phone.eval(shown("board")).toBool());
        QCOMPARE(phone.text(QStringLiteral("result")), message);
        QVERIFY(
            phone.eval(QStringLiteral("localStorage.getItem('scorvane-remote-token')")).isNull());
        const int changes = match.changes();
        const int saves = match.saves();
        // The page's own socket, used by hand as a hostile page would: an action, then an old
        // token.
        phone.eval(
            QStringLiteral("window.probe=new WebSocket('ws://'+location.host+'/remote/ws');"
                           "window.probe.onopen=function(){"
                           "window.probe.send(JSON.stringify({type:'action',action:'plus'}));"
                           "window.probe.send(JSON.stringify({type:'hello',token:'%1'}));"
                           "window.probe.send(JSON.stringify({type:'action',action:'plus'}));};"
                           "window.answers=[];window.probe.onmessage=function(e){"
                           "window.answers.push(JSON.parse(e.data).reason);};1")
                .arg(QString(64, QLatin1Char('a'))));
        QVERIFY(phone.waitFor(QStringLiteral("window.answers.length===3")));
        QCOMPARE(phone.eval(QStringLiteral("window.answers.join(' ')")).toString(),
            QStringLiteral("unpaired token unpaired"));
        QCOMPARE(match.changes(), changes);
        QCOMPARE(match.saves(), saves);
        QCOMPARE(server.phoneCount(), scenario == QLatin1String("fifth") ? 4 : 0);
    }

    // The table goes away (the program closed, the Wi-Fi lost): the page says so plainly, keeps
    // trying, and once the table is back it says so and plays on with its token.
    void droppedConnection()
    {
        ManualClock clock;
        RemoteServer server;
        TableMatch match(server);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        const quint16 port = server.serverPort();
        DevToolsBrowser::Phone phone(*m_browser, url(server, server.pairingCode()));
        QVERIFY(phone.waitFor(shown("board")));
        server.close();
        QVERIFY(phone.waitFor(QStringLiteral(
            "document.getElementById('status').getAttribute('data-state')==='lost'")));
        QCOMPARE(phone.text(QStringLiteral("status")),
            QStringLiteral("Connexion perdue, nouvel essai..."));
        QVERIFY(server.listen(QHostAddress::LocalHost, port));
        QVERIFY(phone.waitFor(QStringLiteral(
            "document.getElementById('status').getAttribute('data-state')==='connected'")));
        QCOMPARE(phone.text(QStringLiteral("status")), QStringLiteral("Connexion rétablie"));
        QVERIFY(phone.tap(QStringLiteral("[data-action=\"plus\"]")));
        QTRY_COMPARE(match.run(), 1);
        QVERIFY(phone.waitFor(QStringLiteral("document.getElementById('run').textContent==='1'")));
    }

    // Two scorers' phones pressing together: each plus counts, the two validations count once,
    // and both phones show the same table.
    void twoPhonesAtOnce()
    {
        ManualClock clock;
        RemoteServer server;
        TableMatch match(server);
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        DevToolsBrowser::Phone a(*m_browser, url(server, server.pairingCode()));
        QVERIFY(a.waitFor(shown("board")));
        DevToolsBrowser::Phone b(*m_browser, url(server, server.pairingCode()));
        QVERIFY(b.waitFor(shown("board")));
        QCOMPARE(server.phoneCount(), 2);
        QVERIFY(a.tap(QStringLiteral("[data-action=\"plus\"]")));
        QVERIFY(b.tap(QStringLiteral("[data-action=\"plus\"]")));
        QTRY_COMPARE(match.run(), 2);
        QVERIFY(a.tap(QStringLiteral("[data-action=\"validate\"]")));
        QVERIFY(b.tap(QStringLiteral("[data-action=\"validate\"]")));
        QTRY_COMPARE(match.rows(), QStringLiteral("2|"));
        // b's next press arrives after its validation: by then that one has been answered.
        QVERIFY(b.tap(QStringLiteral("[data-action=\"plus\"]")));
        QTRY_COMPARE(match.run(), 1);
        QCOMPARE(match.rows(), QStringLiteral("2|"));
        QCOMPARE(match.atTable(), 2);
        for (DevToolsBrowser::Phone* p : { &a, &b })
            QVERIFY(
                p->waitFor(QStringLiteral("document.getElementById('total0').textContent==='2'"
                                          "&&document.getElementById('run').textContent==='1'")));
    }
};

SCORVANE_TEST(TestRemoteBrowser)
#include "TestRemoteBrowser.moc"
