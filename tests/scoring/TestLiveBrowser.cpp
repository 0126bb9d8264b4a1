#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "core/Language.h"
#include "scoring/model/LiveFeed.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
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
            t.frm->session().rename(1, hostile);
            t.frm->session().rename(2, QStringLiteral("Bruno"));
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

    // The page at `path` as headless Chromium renders it from the running feed on `port`.
    QString dumpPage(const QString& chromium, const QTemporaryDir& profile, quint16 port,
        const QString& path, QSize size = QSize(1280, 720), const QString& shot = QString())
    {
        QProcess browser;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), profile.path());
        browser.setProcessEnvironment(env);
        QStringList arguments { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
            QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
            QStringLiteral("--user-data-dir=")
                + profile.filePath(QStringLiteral("profile%1").arg(++m_attempts)),
            QStringLiteral("--window-size=%1,%2").arg(size.width()).arg(size.height()),
            QStringLiteral("--hide-scrollbars"), QStringLiteral("--virtual-time-budget=4000"),
            QStringLiteral("--dump-dom") };
        if (!shot.isEmpty())
            arguments << QStringLiteral("--screenshot=") + shot;
        arguments << QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
        browser.start(chromium, arguments);
        if (!browser.waitForStarted(10000))
            return QString();
        // The server lives in this thread: keep the event loop running while the browser works.
        if (!QTest::qWaitFor([&] { return browser.state() == QProcess::NotRunning; }, 120000)) {
            browser.kill();
            browser.waitForFinished();
        }
        return QString::fromUtf8(browser.readAllStandardOutput());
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

    // Both pages show a competition countdown's seconds, in the warning colour from the warning,
    // and the extensions left.
    void pagesShowTheCountdown_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("overlay") << QStringLiteral("/overlay");
        QTest::newRow("tableau") << QStringLiteral("/tableau");
    }

    void pagesShowTheCountdown()
    {
        QFETCH(QString, path);
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("chromium is not installed (scripts/setup.sh installs it)");
        MainFrmFixture t("[TEMPS]\r\nInChrono=1\r\nDecompte=40\r\nAlerte=10\r\nExtensions=2\r\n");
        t.key(Qt::Key_Asterisk, QStringLiteral("*"));
        t.clock.advance(31000); // 9 s left: the warning
        t.frm->Serie->Tick();
        QVERIFY(t.frm->StartLiveFeed(QStringLiteral("127.0.0.1"), 0));
        QTemporaryDir profile;
        const QRegularExpression clock(QStringLiteral("id=\"clock\"([^>]*)>([^<]*)<"));
        QRegularExpressionMatch m;
        QString dom;
        // As above, a snapshot taken before the page has painted the data gets a fresh attempt.
        for (int attempt = 0; attempt < 3 && !m.hasMatch(); ++attempt) {
            dom = dumpPage(chromium, profile, t.frm->Feed->serverPort(), path);
            m = clock.match(dom);
            if (m.hasMatch() && m.captured(2).isEmpty())
                m = {};
        }
        QVERIFY(m.hasMatch());
        QCOMPARE(m.captured(2), QStringLiteral("00:09"));
        QVERIFY2(
            m.captured(1).contains(QStringLiteral("rgb(255, 90, 54)")), qPrintable(m.captured(1)));
        // The extensions each player has left, beside the clock.
        QVERIFY2(dom.contains(QStringLiteral("id=\"extensions\">Ext. 2 | 2<")), qPrintable(dom));
    }

    // Both pages show the match as the board does (distance, points still to make, the innings
    // limit, the winner at the end), label their figures, mark the player at the table, speak
    // the scorer's language, and the room display fills its screen, at both screen sizes.
    void pagesShowTheMatch_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("over");
        const QSize full(1920, 1080), small(1280, 720);
        QTest::newRow("overlay 1920x1080, French, under way")
            << QStringLiteral("/overlay") << full << QStringLiteral("fr") << false;
        QTest::newRow("overlay 1280x720, English, over")
            << QStringLiteral("/overlay") << small << QStringLiteral("en") << true;
        QTest::newRow("tableau 1920x1080, English, under way")
            << QStringLiteral("/tableau") << full << QStringLiteral("en") << false;
        QTest::newRow("tableau 1280x720, French, over")
            << QStringLiteral("/tableau") << small << QStringLiteral("fr") << true;
    }

    void pagesShowTheMatch()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(bool, over);
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("chromium is not installed (./test.sh installs it)");
        core::InstallLanguage(language, QString());
        const auto french = qScopeGuard([] { core::InstallLanguage(QStringLiteral("fr"), {}); });
        const bool english = language == QLatin1String("en");

        MainFrmFixture t;
        t.frm->session().rename(1, QStringLiteral("Anne"));
        t.frm->session().rename(2, QStringLiteral("Bruno $& ."));
        if (over) {
            t.frm->Regles.Distance2 = 3;
            t.frm->Regles.MaxReprises = 5;
            t.run(QStringLiteral("7"));
            BoxSeen end;
            answerBox(end, QMessageBox::Ok);
            t.run(QStringLiteral("4"));
            QVERIFY(end.shown);
        } else {
            t.frm->Regles.Distance1 = 30;
            t.frm->Regles.Distance2 = 20;
            t.frm->Regles.MaxReprises = 25;
            t.run(QStringLiteral("5")); // player 2 at the table
        }
        t.frm->BoardChanged();
        QVERIFY(t.frm->StartLiveFeed(QStringLiteral("127.0.0.1"), 0));

        QTemporaryDir profile;
        const QString shot = profile.filePath(QStringLiteral("page.png"));
        QString dom;
        const auto shows = [&dom](const QString& id, const QString& text) {
            return dom.contains(QRegularExpression(
                QStringLiteral("id=\"%1\"[^>]*>%2<")
                    .arg(QRegularExpression::escape(id), QRegularExpression::escape(text))));
        };
        // As above, a snapshot taken before the page has painted the data gets a fresh attempt.
        for (int attempt = 0; attempt < 3; ++attempt) {
            dom = dumpPage(chromium, profile, t.frm->Feed->serverPort(), path, size, shot);
            if (shows(QStringLiteral("total0"), over ? QStringLiteral("7") : QStringLiteral("5")))
                break;
        }
        QVERIFY2(dom.contains(QStringLiteral("<html lang=\"%1\"").arg(language)), qPrintable(dom));
        // Labelled figures, in the chosen language.
        const bool overlay = path == QLatin1String("/overlay");
        const QString average = overlay ? QStringLiteral("Moy.") : QStringLiteral("Moyenne");
        const QString shown = !english ? average
            : overlay                  ? QStringLiteral("Avg.")
                                       : QStringLiteral("Average");
        QVERIFY2(dom.contains(QStringLiteral("data-word=\"%1\">%2<").arg(average, shown)),
            qPrintable(dom));
        QVERIFY(dom.contains(
            QStringLiteral("data-word=\"Série max\">%1<")
                .arg(english ? QStringLiteral("High run") : QStringLiteral("Série max"))));
        QVERIFY(shows(QStringLiteral("best0"), over ? QStringLiteral("7") : QStringLiteral("5")));
        if (over) {
            // The winner, by name; nobody is marked at the table any more.
            QVERIFY2(shows(QStringLiteral("result"),
                         english ? QStringLiteral("Bruno $&amp; . wins")
                                 : QStringLiteral("Bruno $&amp; . gagne")),
                qPrintable(dom));
            QVERIFY(!dom.contains(QStringLiteral("class=\"player at-table\"")));
            QVERIFY(shows(QStringLiteral("make1"), QStringLiteral("0")));
            QVERIFY(shows(QStringLiteral("distance1"), QStringLiteral(" / 3")));
            QVERIFY(dom.contains(QStringLiteral("id=\"fig-make0\" hidden")));
        } else {
            QVERIFY(shows(QStringLiteral("result"), QString()));
            QVERIFY(shows(QStringLiteral("make0"), QStringLiteral("25")));
            QVERIFY(shows(QStringLiteral("distance0"), QStringLiteral(" / 30")));
            QVERIFY(shows(QStringLiteral("make1"), QStringLiteral("20")));
            QVERIFY(dom.contains(QStringLiteral("class=\"player at-table\" id=\"player1\"")));
            QVERIFY(dom.contains(QStringLiteral("class=\"player\" id=\"player0\"")));
        }
        QVERIFY2(dom.contains(QRegularExpression(
                     QStringLiteral("id=\"limit\">[^<]*%1<").arg(over ? 5 : 25))),
            qPrintable(dom));

        // The picture is the size asked for; the room display uses its lower part too.
        const QImage image(shot);
        QCOMPARE(image.size(), size);
        if (path == QLatin1String("/tableau")) {
            const QColor background(0x23, 0x22, 0x1d);
            int used = 0;
            const int from = image.height() * 6 / 10;
            for (int y = from; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); x += 2) {
                    const QColor c = image.pixelColor(x, y);
                    if (qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                            + qAbs(c.blue() - background.blue())
                        > 60) {
                        ++used;
                        break;
                    }
                }
            }
            const int rows = image.height() - from;
            QVERIFY2(used * 100 >= rows * 70,
                qPrintable(QStringLiteral("%1 of the lower %2 rows used").arg(used).arg(rows)));
        }
        const QString kept = QStringLiteral(SCORVANE_BUILD_DIR "/live%1-%2x%3.png")
                                 .arg(path.mid(1).prepend(QLatin1Char('-')))
                                 .arg(size.width())
                                 .arg(size.height());
        QFile::remove(kept);
        QFile::copy(shot, kept);
    }
};

SCORVANE_TEST(TestLiveBrowser)
#include "TestLiveBrowser.moc"
