/*
 * Checks PrintServerPicker against a page holding only the host and port fields, with a fresh ini
 * file for each case. Found print servers are added and removed by hand through browser(), and
 * initTestCase points the system bus at a socket that never exists, so no real mDNS browsing takes
 * part. One case drives the server list from the keyboard; the other checks that the [WIFI] keys
 * switch the heartbeat on and name it, and that the heartbeat follows the host and port fields.
 */
#include "common/TestMain.h"
#include "discovery/Heartbeat.h"
#include "discovery/ServiceBrowser.h"
#include "scoring/PrintServerPicker.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using scoring::PrintServerPicker;

namespace {

// The name fills both the second and third fields; the key is what remove() takes.
discovery::FoundService server(const char* key, const char* name, const char* address, quint16 port)
{
    return { QLatin1String(key), QLatin1String(name), QLatin1String(name), QLatin1String(address),
        port };
}

// The tools page's sending section as far as the picker sees it.
struct Page
{
    QWidget page;
    // The preset host and port stand for values typed earlier; the test checks that finding a
    // server leaves them alone.
    QLineEdit* host = new QLineEdit(QStringLiteral("192.168.1.10"), &page);
    QLineEdit* port = new QLineEdit(QStringLiteral("50000"), &page);
};

} // namespace

class TestPrintServerPicker : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each call writes a new file, numbered by the static counter, holding a [WIFI] section with
    // the given lines, so no two cases share an ini.
    QString ini(const QByteArray& wifi)
    {
        static int n = 0;
        const QString path = m_dir.filePath(QStringLiteral("FeuilleMatch%1.ini").arg(++n));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("[WIFI]\r\n" + wifi);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The socket path lies in the temporary folder and is never created.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS",
            "unix:path=" + m_dir.filePath(QStringLiteral("no-bus")).toUtf8());
    }

    // The list stays out of the way until a print server is found; choosing one fills host and
    // port, and the fields take typed text as before.
    void choosingFillsHostAndPort()
    {
        Page p;
        auto* picker = new PrintServerPicker(p.host, p.port, ini(""), &p.page);
        auto* list = picker->findChild<QComboBox*>(QStringLiteral("cbServeurs"));
        QVERIFY(list);
        p.page.show();
        QVERIFY(!list->isVisible());

        picker->browser()->add(server("a", "Salle 1", "10.0.0.5", 50123));
        picker->browser()->add(server("b", "Salle 2", "10.0.0.6", 50000));
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("Salle 1 (10.0.0.5:50123)"));
        QCOMPARE(p.host->text(), QStringLiteral("192.168.1.10")); // found is not chosen

        // The first Down lands on row 0, and each change of the current row fills both fields.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(p.host->text(), QStringLiteral("10.0.0.5"));
        QCOMPARE(p.port->text(), QStringLiteral("50123"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(p.host->text(), QStringLiteral("10.0.0.6"));
        QCOMPARE(p.port->text(), QStringLiteral("50000"));

        // After a choice, typed text still stands and is not replaced.
        p.host->setText(QStringLiteral("prn.club.lan"));
        QCOMPARE(p.host->text(), QStringLiteral("prn.club.lan"));

        // Removing every server hides the list again, and hiding the page stops browsing.
        picker->browser()->remove(QStringLiteral("a"));
        picker->browser()->remove(QStringLiteral("b"));
        QVERIFY(!list->isVisible());
        p.page.hide();
        QVERIFY(!picker->browser()->isBrowsing());
    }

    void heartbeatFollowsTheSetting_data()
    {
        QTest::addColumn<QByteArray>("wifi");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("name");
        // Only Annonce=1 turns the heartbeat on; a missing key, 0 or a word leaves it off. With
        // Annonce=1 and no NomTable, the machine's host name is used.
        QTest::newRow("keys absent: off") << QByteArray() << false << QString();
        QTest::newRow("Annonce=0")
            << QByteArray("Annonce=0\r\nNomTable=T\r\n") << false << QString();
        QTest::newRow("Annonce not a number")
            << QByteArray("Annonce=oui\r\nNomTable=T\r\n") << false << QString();
        QTest::newRow("named table")
            << QByteArray("Annonce=1\r\nNomTable=Table 9\r\n") << true << QStringLiteral("Table 9");
        QTest::newRow("no name: the machine's")
            << QByteArray("Annonce=1\r\n") << true << QSysInfo::machineHostName();
    }
    void heartbeatFollowsTheSetting()
    {
        QFETCH(QByteArray, wifi);
        QFETCH(bool, present);
        QFETCH(QString, name);
        discovery::HeartbeatListener printServer;
        QVERIFY(printServer.listen(0));
        QSignalSpy heard(&printServer, &discovery::HeartbeatListener::heard);
        Page p;
        p.host->setText(QStringLiteral("127.0.0.1"));
        p.port->setText(QString::number(printServer.port()));
        // The fields already point at the listener, so beats arrive without choosing anything from
        // the list.
        PrintServerPicker picker(p.host, p.port, ini(wifi), &p.page);
        QCOMPARE(picker.isPresent(), present);
        if (!present)
            return;
        QCOMPARE(picker.tableName(), name);
        QTRY_VERIFY(heard.count() >= 1);
        QCOMPARE(heard.at(0).at(0).toString(), name);

        // Another print server typed in: the next beats go there.
        discovery::HeartbeatListener other;
        QVERIFY(other.listen(0));
        QSignalSpy heardThere(&other, &discovery::HeartbeatListener::heard);
        // Only the port field changes; the next beats must reach the second listener, with up to
        // 10 s allowed for the next one.
        p.port->setText(QString::number(other.port()));
        QTRY_VERIFY_WITH_TIMEOUT(heardThere.count() >= 1, 10000);
    }
};

SCORVANE_TEST(TestPrintServerPicker)
#include "TestPrintServerPicker.moc"
