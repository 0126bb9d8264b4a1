/*
 * Runs the print server against a small file system from FullDisk, and skips the test when that
 * cannot be mounted. Each test puts its files in place, fills the disk, then starts a write and
 * checks both the message and what is left in the folder. The first test works with the window
 * in-process: a close that fails while the disk is full, then a close that succeeds after the
 * filler is removed. The other two run the built ScorvanePrn in batch mode and read its exit code
 * and standard error.
 */
#include "common/FullDisk.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "printserver/MainPrn.h"

#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using testing::folderContents;
using testing::FullDisk;

// The print server on a full file system: nothing it replaces is lost, and it says so.
class TestPrnFullDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closingKeepsTheWindowAndTheSettings()
    {
        FullDisk disk;
        if (!disk.isMounted())
            QSKIP(disk.skipReason());
        // The settings file is written while there is still room, so the close has an existing
        // file to replace.
        const QString ini = disk.filePath(QStringLiteral("FeuilleMatchPrn.ini"));
        testing::writeBytes(ini, "[TITRES]\r\ntitre1=Coupe\r\n[WIFI]\r\nport=50001\r\n");
        qputenv("SCORVANE_DATA_DIR", disk.path().toUtf8());
        printserver::TMainFrm win;
        win.show();
        win.findChild<QLineEdit*>(QStringLiteral("TitreEdit1"))
            ->setText(QStringLiteral("Nouveau titre"));
        const QMap<QString, QByteArray> before = folderContents(disk.path());
        QVERIFY(disk.fill());

        QString text;
        // Records the text of any message box and closes every modal window, so close() does not
        // block on it.
        testing::whenModal([&text](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                text = box->text();
            w->close();
        });
        // A close that cannot save the settings is refused, and the window stays open.
        QVERIFY(!win.close());
        QCOMPARE(text, QStringLiteral("Impossible d'écrire dans %1").arg(ini));
        QVERIFY(win.isVisible());
        QCOMPARE(folderContents(disk.path()), before);

        // With room again, the same close goes through and writes the new title.
        QVERIFY(QFile::remove(disk.filePath(QStringLiteral("filler"))));
        QVERIFY(win.close());
        QVERIFY(testing::readAll(ini).contains("titre1=Nouveau titre"));
    }

    void batchPdfFailsWithExitCodeOne()
    {
        // Skipped rather than failed when the batch program is absent from the build directory.
        const QString program = QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn");
        if (!QFile::exists(program))
            QSKIP("ScorvanePrn is not built");
        // A 1 MiB disk, which is 1048576 bytes, is large enough to hold the previous report before
        // it is filled.
        FullDisk disk(1024 * 1024);
        if (!disk.isMounted())
            QSKIP(disk.skipReason());
        const QString out = disk.filePath(QStringLiteral("out.pdf"));
        const QByteArray old = "%PDF-1.4 the previous report\n";
        testing::writeBytes(out, old);
        QVERIFY(disk.fill());

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SCORVANE_DATA_DIR"), disk.path());
        // The child process does not inherit the test's platform plugin setting.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(program,
            { QStringLiteral("--pdf"), out,
                testing::dataPath(QStringLiteral("report_match.txt")) });
        QVERIFY(p.waitForFinished(60000));
        const QString stderrText = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == 1, qPrintable(stderrText));
        QVERIFY2(
            stderrText.contains(QStringLiteral("Impossible de créer le fichier \"%1\". ").arg(out)),
            qPrintable(stderrText));
        QCOMPARE(testing::readAll(out), old);
        // Only the old report remains, so no partial or temporary file was left next to it.
        QCOMPARE(folderContents(disk.path()).keys(), QStringList { QStringLiteral("out.pdf") });
    }

    // The CSV export on a full disk says the system's reason, not "Unknown error", and leaves
    // nothing behind.
    void batchCsvGivesTheReason()
    {
        const QString program = QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn");
        if (!QFile::exists(program))
            QSKIP("ScorvanePrn is not built");
        FullDisk disk(256 * 1024);
        if (!disk.isMounted())
            QSKIP(disk.skipReason());
        // An archive whose per-inning export is several times what is left on the disk.
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("archive.txt"));
        // One sheet is 23 header bytes plus 10 × 6 score bytes, 83 in all, and 3000 copies make an
        // archive of 249000 bytes.
        QByteArray sheet = "A\tB\t01/01/2026 10:00\r\r\n" + QByteArray("3\t4\r\r\n").repeated(10);
        testing::writeBytes(archive, sheet.repeated(3000));
        QVERIFY(disk.fill());
        const QString out = disk.filePath(QStringLiteral("out.csv"));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The data folder and the archive sit off the full disk, so only writing out.csv meets the
        // lack of space.
        env.insert(QStringLiteral("SCORVANE_DATA_DIR"), dir.path());
        p.setProcessEnvironment(env);
        p.start(program, { QStringLiteral("--csv"), out, QStringLiteral("--innings"), archive });
        QVERIFY(p.waitForFinished(60000));
        const QString stderrText = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        // qt_error_string(ENOSPC) is the system's text for a full disk, and it must follow the
        // file name.
        QVERIFY2(stderrText.contains(QStringLiteral("Impossible de créer le fichier \"%1\". %2")
                                         .arg(out, qt_error_string(ENOSPC))),
            qPrintable(stderrText));
        // No partial out.csv may stay on the disk.
        QCOMPARE(folderContents(disk.path()).keys(), QStringList());
    }
};

SCORVANE_TEST(TestPrnFullDisk)
#include "TestPrnFullDisk.moc"
