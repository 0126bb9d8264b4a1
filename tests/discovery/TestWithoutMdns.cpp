// The print server's receive window with discovery in it, on a machine without an mDNS service
// (no D-Bus system bus here): it receives as ever, says so in one log line, and lists the tables
// whose heartbeats reach it.
#include "common/LogCapture.h"
#include "common/Loopback.h"
#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "core/Transfer.h"
#include "discovery/Heartbeat.h"
#include "discovery/ServiceBrowser.h"
#include "discovery/TableList.h"
#include "printserver/TablesPanel.h"
#include "printserver/serveurVCL.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using printserver::TablesPanel;
using printserver::TserveurFrm;

namespace {

int discoveryLines(const testing::LogCapture& log)
{
    int n = 0;
    for (const testing::LogCapture::Entry& e : log.entries)
        n += e.category == QLatin1String("scorvane.discovery");
    return n;
}

} // namespace

class TestWithoutMdns : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        qputenv("SCORVANE_DATA_DIR", m_data.path().toUtf8());
        qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + m_data.filePath(QStringLiteral("no-bus")).toUtf8());
    }

    void receivingWorksAndOneLineIsLogged()
    {
        testing::LogCapture log;
        TserveurFrm dlg;
        dlg.MainPort = testing::freePort();
        auto* panel = dlg.findChild<TablesPanel*>(QStringLiteral("TablesPanel"));
        QVERIFY(panel);
        for (int showing = 0; showing < 2; ++showing) {
            dlg.show();
            QVERIFY(dlg.isListening());
            QVERIFY(!panel->isAnnounced());
            QVERIFY(!panel->isVisible()); // no table heard: nothing new to see
            core::SendSheetLines(QStringLiteral("127.0.0.1"), dlg.MainPort,
                { QStringLiteral("Joueur 1\tJoueur 2\t14/12/2024 16:58\r"),
                    QStringLiteral("3\t0\r") });
            QTRY_VERIFY(dlg.findChild<QPushButton*>(QStringLiteral("OKbtn"))->isEnabled());
            dlg.hide();
        }
        discovery::ServiceBrowser browser(discovery::PrintServerServiceType);
        browser.start();
        QVERIFY(!browser.isBrowsing());
        QCOMPARE(browser.rowCount(), 0);

        // Once per process (another class in this process may have said it already).
        QVERIFY(discoveryLines(log) <= 1);
        for (const testing::LogCapture::Entry& e : log.entries) {
            if (e.category == QLatin1String("scorvane.discovery"))
                QVERIFY2(e.text.contains(QStringLiteral("no mDNS service")), qPrintable(e.text));
        }
    }

    // Both ends as processes of their own: each starts, works, and says one line about it.
    void programsSayOneLine_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("print server side") << QStringLiteral("prn");
        QTest::newRow("table with its setting on") << QStringLiteral("table");
    }
    void programsSayOneLine()
    {
        QFETCH(QString, mode);
        QProcess peer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));
        peer.setProcessEnvironment(env);
        peer.start(QStringLiteral(DISCOVERY_PEER), { mode, QStringLiteral("Salle 1") });
        QVERIFY(peer.waitForStarted());
        if (mode == QLatin1String("prn")) {
            QTRY_VERIFY(peer.canReadLine());
            const QByteArray listen = peer.readLine().trimmed();
            QVERIFY2(listen.startsWith("LISTEN "), listen.constData());
            core::SendSheetLines(QStringLiteral("127.0.0.1"), listen.mid(7).toInt(),
                { QStringLiteral("Joueur 1\tJoueur 2\t14/12/2024 16:58\r") });
            QTRY_VERIFY(peer.canReadLine());
            QCOMPARE(peer.readLine().trimmed(), QByteArray("SHEET 127.0.0.1 1"));
        }
        QByteArray log;
        QTRY_VERIFY((log += peer.readAllStandardError()).contains("scorvane.discovery:")
            || peer.state() != QProcess::Running);
        QCOMPARE(peer.state(), QProcess::Running);
        peer.terminate();
        QVERIFY(peer.waitForFinished());
        log += peer.readAllStandardError();
        QCOMPARE(log.count("scorvane.discovery:"), 1);
        QVERIFY2(log.contains("scorvane.discovery: no mDNS service"), log.constData());
    }

    // The heartbeats a table sends to the receive port show it in the window, present, then
    // absent once they stop.
    void windowListsTheTablesHeard()
    {
        testing::ManualClock clock;
        TserveurFrm dlg;
        dlg.MainPort = testing::freePort();
        dlg.show();
        auto* panel = dlg.findChild<TablesPanel*>(QStringLiteral("TablesPanel"));
        auto* view = dlg.findChild<QTreeView*>(QStringLiteral("tvTables"));
        QVERIFY(panel && view);

        discovery::HeartbeatSender table;
        table.setName(QStringLiteral("Table 4"));
        table.setTarget(QStringLiteral("127.0.0.1"), quint16(dlg.MainPort));
        table.beat();
        QTRY_VERIFY(panel->isVisible());
        const QAbstractItemModel* m = view->model();
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->index(0, discovery::TableList::ColName).data().toString(),
            QStringLiteral("Table 4"));
        QCOMPARE(m->index(0, discovery::TableList::ColAddress).data().toString(),
            QStringLiteral("127.0.0.1"));
        QCOMPARE(m->index(0, discovery::TableList::ColState).data().toString(),
            QStringLiteral("présente"));

        clock.advance(discovery::TableList::DefaultGoneAfterMs + 1);
        QTRY_COMPARE(m->index(0, discovery::TableList::ColState).data().toString(),
            QStringLiteral("absente"));
        table.beat();
        QTRY_COMPARE(m->index(0, discovery::TableList::ColState).data().toString(),
            QStringLiteral("présente"));

        // Not listening any more: heartbeats are not heard.
        dlg.hide();
        clock.advance(discovery::TableList::DefaultGoneAfterMs + 1);
        panel->tables()->refresh();
        table.beat();
        QTest::qWait(200); // the datagram would have arrived by now; nothing must take it
        QCOMPARE(m->index(0, discovery::TableList::ColState).data().toString(),
            QStringLiteral("absente"));
    }
};

SCORVANE_TEST(TestWithoutMdns)
#include "TestWithoutMdns.moc"
