#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "scoring/LiveFeed.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace testing;

// The overlay page in a real browser (headless Chromium) against the running window's feed.
class TestLiveBrowser : public QObject
{
    Q_OBJECT

    // One run of the scenario: the window scores once the page's WebSocket is open; `dom` gets
    // the page as the browser saw it. False when the test has already failed.
    bool loadOverlay(const QString& chromium, const QString& hostile, const QTemporaryDir& profile,
        const QString& shot, QString& dom)
    {
        bool ok = false;
        [&] {
            MainFrmFixture t;
            t.frm->Nom1Lbl->setText(hostile);
            t.frm->Nom2Lbl->setText(QStringLiteral("Bruno"));
            t.run(QStringLiteral("5"));
            QVERIFY(t.frm->StartLiveFeed(QStringLiteral("127.0.0.1"), 0));
            const quint16 port = t.frm->Feed->serverPort();

            // Once the page listens on its WebSocket, the second player scores: the page must
            // show what was pushed, not only what it first loaded.
            bool scored = false;
            connect(t.frm->Feed, &scoring::LiveFeed::liveClientsChanged, this, [&] {
                if (!scored && t.frm->Feed->liveClientCount() == 1) {
                    scored = true;
                    t.run(QStringLiteral("3"));
                    t.key(Qt::Key_Left); // a run of 1 under way
                }
            });

            QProcess browser;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("HOME"), profile.path());
            browser.setProcessEnvironment(env);
            browser.start(chromium,
                { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                    QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                    QStringLiteral("--no-first-run"),
                    QStringLiteral("--disable-background-networking"),
                    QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                    QStringLiteral("--user-data-dir=")
                        + profile.filePath(QStringLiteral("profile%1").arg(++m_attempts)),
                    QStringLiteral("--window-size=1280,720"),
                    QStringLiteral("--virtual-time-budget=4000"), QStringLiteral("--dump-dom"),
                    QStringLiteral("--screenshot=") + shot,
                    QStringLiteral("http://127.0.0.1:%1/overlay").arg(port) });
            QVERIFY(browser.waitForStarted(10000));
            // The server lives in this thread: keep the event loop running while the browser works.
            QVERIFY(
                QTest::qWaitFor([&] { return browser.state() == QProcess::NotRunning; }, 120000));
            dom = QString::fromUtf8(browser.readAllStandardOutput());
            QVERIFY2(scored, "the page never opened its WebSocket");

            ok = true;
        }();
        return ok;
    }

    int m_attempts = 0;

private Q_SLOTS:
    void overlayShowsTheScoreAsText()
    {
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("chromium is not installed (scripts/setup.sh installs it)");

        // Headless Chromium takes its DOM snapshot when the page has gone idle, which on a loaded
        // machine can come before the pushed message is painted: a fresh attempt (new window, new
        // feed, new browser) then runs the whole scenario again. The checks below are unchanged.
        const QString hostile = QStringLiteral("Anne <script>alert(1)</script>");
        QString dom;
        QTemporaryDir profile;
        const QString shot = profile.filePath(QStringLiteral("overlay.png"));
        const auto shows = [&dom](const char* id, const QString& text) {
            return dom.contains(
                QRegularExpression(QStringLiteral("id=\"%1\"[^>]*>%2<")
                                       .arg(QLatin1String(id), QRegularExpression::escape(text))));
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!loadOverlay(chromium, hostile, profile, shot, dom))
                return;
            if (shows("total1", QStringLiteral("3")) && shows("run", QStringLiteral("1")))
                break;
        }
        QVERIFY2(shows("name0", hostile.toHtmlEscaped()), qPrintable(dom));
        QVERIFY(shows("name1", QStringLiteral("Bruno")));
        QVERIFY(shows("total0", QStringLiteral("5")));
        QVERIFY(shows("total1", QStringLiteral("3")));
        QVERIFY(shows("run", QStringLiteral("1")));
        QVERIFY(shows("innings", QStringLiteral("1")));
        // The name stayed text: the page holds its own script and no other.
        QCOMPARE(dom.count(QStringLiteral("<script")), 1);
        QVERIFY(!dom.contains(QStringLiteral("<script>alert")));

        // Kept beside the build for a look by eye.
        QVERIFY(QFileInfo(shot).size() > 0);
        const QString kept = QStringLiteral(SCORVANE_BUILD_DIR "/live-overlay.png");
        QFile::remove(kept);
        QFile::copy(shot, kept);
    }
};

SCORVANE_TEST(TestLiveBrowser)
#include "TestLiveBrowser.moc"
