// The picker in the real scoring window: on the tools page, beside the host field.
#include "common/TestMain.h"
#include "discovery/Heartbeat.h"
#include "discovery/ServiceBrowser.h"
#include "scoring/MainFrmFixture.h"
#include "scoring/PrintServerPicker.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTabWidget>

class TestToolsPagePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Points the system bus at a socket path that does not exist, before any window is built,
        // so no D-Bus system bus is reachable and the picker's list can only hold what the test
        // adds to the browser itself.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/scorvane-no-bus");
    }

    void choosingFillsTheWindowsFields()
    {
        testing::MainFrmFixture f;
        auto* picker = f.frm->findChild<scoring::PrintServerPicker*>();
        QVERIFY(picker);
        auto* list = picker->findChild<QComboBox*>(QStringLiteral("cbServeurs"));
        QVERIFY(!picker->isPresent()); // settings untouched: the table keeps quiet
        // Even with the tools page showing, the list stays hidden while the browser knows no
        // service.
        f.frm->TabControl1->setCurrentWidget(f.frm->TabUtils);
        QVERIFY(!list->isVisible());
        // Adding one print server service is what makes the list appear.
        picker->browser()->add({ QStringLiteral("k"), QStringLiteral("prn"),
            QStringLiteral("Salle 1"), QStringLiteral("10.0.0.5"), 50123 });
        QVERIFY(list->isVisible());
        list->setFocus();
        // With the focused list starting on no entry, Down selects the one service; choosing it
        // copies its address and port into the window's host and port fields.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(f.frm->findChild<QLineEdit*>(QStringLiteral("EditHost"))->text(),
            QStringLiteral("10.0.0.5"));
        QCOMPARE(f.frm->findChild<QLineEdit*>(QStringLiteral("EditPort"))->text(),
            QStringLiteral("50123"));
    }

    // With the setting on, the window's host and port are where the heartbeat goes.
    void settingOnBeatsToTheHostField()
    {
        discovery::HeartbeatListener printServer;
        // Port 0 lets the system pick a free port, which port() then reports for the settings
        // below.
        QVERIFY(printServer.listen(0));
        QSignalSpy heard(&printServer, &discovery::HeartbeatListener::heard);
        // Settings text with a [WIFI] section and CRLF line ends: host and port aim at the
        // listener above, and Annonce=1 is the setting that starts the heartbeat.
        testing::MainFrmFixture f("[WIFI]\r\nhost=127.0.0.1\r\nport="
            + QByteArray::number(printServer.port()) + "\r\nAnnonce=1\r\nNomTable=Table 2\r\n");
        // QTRY_VERIFY keeps the event loop running until at least one heartbeat arrives; its first
        // argument is the table name from NomTable.
        QTRY_VERIFY(heard.count() >= 1);
        QCOMPARE(heard.at(0).at(0).toString(), QStringLiteral("Table 2"));
    }
};

SCORVANE_TEST(TestToolsPagePicker)
#include "TestToolsPagePicker.moc"
