/*
 * Checks the logging categories for files, network and keys, and that each file problem in
 * AtomicFile and IniFile gives exactly one warning in the files category. LogCapture collects the
 * messages emitted while it exists, and the tests inspect what it gathered. cleanup removes any
 * filter rules a slot set, so debug output is off again for the next slot.
 */
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/AtomicFile.h"
#include "core/IniFile.h"
#include "core/Log.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

using testing::LogCapture;

// What the programs log about files; the network and the keys are checked where their code is
// driven (TestReceiveServer, TestMainFrm).
class TestLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty rule string drops the rules set by defaultsShowWarningsOnly.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void defaultsShowWarningsOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("files") << QStringLiteral("scorvane.files");
        QTest::newRow("net") << QStringLiteral("scorvane.net");
        QTest::newRow("keys") << QStringLiteral("scorvane.keys");
    }

    void defaultsShowWarningsOnly()
    {
        QFETCH(QString, name);
        // Picks the category object by the suffix of the row's name.
        const QLoggingCategory& category = name.endsWith(QLatin1String("files")) ? core::lcFiles()
            : name.endsWith(QLatin1String("net"))                                ? core::lcNet()
                                                                                 : core::lcKeys();
        QCOMPARE(QString::fromLatin1(category.categoryName()), name);
        QVERIFY(category.isWarningEnabled());
        QVERIFY(category.isCriticalEnabled());
        QVERIFY(!category.isInfoEnabled());
        QVERIFY(!category.isDebugEnabled());
        // The rules of QT_LOGGING_RULES switch the rest on.
        QLoggingCategory::setFilterRules(name + QStringLiteral(".debug=true"));
        QVERIFY(category.isDebugEnabled());
    }

    void fileTroubleIsLogged_data()
    {
        // Selects the case of the switch below.
        QTest::addColumn<int>("trouble");
        QTest::addColumn<QString>("logged");
        QTest::newRow("failed write") << 0 << QStringLiteral("write failed, file kept as it was: ");
        QTest::newRow("unreadable settings file")
            << 1 << QStringLiteral("unreadable, defaults used");
        QTest::newRow("value that is not a number")
            << 2 << QStringLiteral("[wifi] port is not a number, default used");
    }

    void fileTroubleIsLogged()
    {
        QFETCH(int, trouble);
        QFETCH(QString, logged);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Scorvane.ini"));
        LogCapture log;
        switch (trouble) {
        case 0: {
            // The folder does not exist, so open fails and logs.
            core::AtomicFile file(dir.filePath(QStringLiteral("no/such/folder/sheet.txt")));
            QVERIFY(!file.open());
            QVERIFY(!file.commit()); // a second failure of the same file is not logged again
            break;
        }
        case 1: // a folder in the file's place cannot be read: the defaults are used
            // mkpath makes a directory where the settings file should be, which IniFile cannot
            // read.
            QVERIFY(QDir().mkpath(ini));
            QCOMPARE(
                core::IniFile(ini).readInteger(QStringLiteral("S"), QStringLiteral("K"), 7), 7);
            break;
        case 2:
            // The port value is not a number; the logged text names section and key as passed to
            // readInteger, in lower case, not as spelled in the file.
            testing::writeBytes(ini, "[WIFI]\r\nport=5OOOO\r\n");
            QCOMPARE(core::IniFile(ini).readInteger(
                         QStringLiteral("wifi"), QStringLiteral("port"), 50000),
                50000);
            break;
        }
        QVERIFY2(log.has(QtWarningMsg, "scorvane.files", logged), qPrintable(log.all()));
        // Exactly one entry overall: no second warning and nothing in another category.
        QVERIFY2(log.entries.size() == 1, qPrintable(log.all()));
    }

    void noDebugOutputByDefault()
    {
        LogCapture log;
        qCDebug(core::lcFiles) << "hidden";
        qCDebug(core::lcNet) << "hidden";
        qCDebug(core::lcKeys) << "hidden";
        // Nothing is captured, because debug messages of all three categories are off by default.
        QVERIFY2(log.entries.isEmpty(), qPrintable(log.all()));
    }
};

SCORVANE_TEST(TestLog)
#include "TestLog.moc"
