// What a kill at any moment leaves behind must bring the same sheet back: the names, the times,
// the turn, and a match archived exactly once. A kill is the files as they were at that moment:
// the tests copy them away before the window closes (a clean exit writes more).
#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "core/SheetFormat.h"
#include "scoring/SingleInstance.h"
#include "scoring/model/SheetBin.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLockFile>
#include <QProcess>
#include <QToolButton>

using namespace testing;
using core::InningsRow;

namespace {

// The data folder's files as a kill would leave them, in a new folder.
void copyFolder(const QString& from, const QString& to)
{
    const QDir src(from);
    for (const QString& name : src.entryList(QDir::Files))
        QVERIFY(QFile::copy(src.filePath(name), QDir(to).filePath(name)));
}

// Sets a file's modification time that many seconds back.
void age(const QString& path, qint64 seconds)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(
        QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

void rename(MainFrmFixture& t, scoring::BoardLabel* label, const QString& name)
{
    whenModal([name](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        QVERIFY(dlg);
        dlg->setTextValue(name);
        dlg->accept();
    });
    t.frm->Nom1LblClick(label);
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Killed after a rename, a swap or a validation: the names shown before the kill come back,
    // and each time is at least what it was at the last validation.
    void namesAndTimesSurviveAKill_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("name2");
        QTest::newRow("renamed, nothing validated since") << "rename"
                                                          << "Léa"
                                                          << "Joueur 2";
        QTest::newRow("renamed then a run validated") << "rename+run"
                                                      << "Léa"
                                                      << "Joueur 2";
        QTest::newRow("names swapped with F3") << "swap"
                                               << "Joueur 2"
                                               << "Joueur 1";
    }

    void namesAndTimesSurviveAKill()
    {
        QFETCH(QString, how);
        QFETCH(QString, name1);
        QFETCH(QString, name2);
        MainFrmFixture t;
        t.frm->btnClockSum->click();
        t.frm->imgPauseChronoClick(t.frm->ImgPlayChrono); // the clock runs
        t.key(Qt::Key_1, QStringLiteral("1"));
        t.clock.advance(65000);
        t.key(Qt::Key_Return, QStringLiteral("\r")); // player 1: 65 s at the table
        if (how.startsWith(QLatin1String("rename")))
            rename(t, t.frm->Nom1Lbl, QStringLiteral("Léa"));
        if (how == QLatin1String("swap"))
            t.key(Qt::Key_F3);
        if (how.endsWith(QLatin1String("+run"))) {
            t.clock.advance(30000);
            t.key(Qt::Key_Return, QStringLiteral("\r")); // player 2: 30 s
        }
        QTemporaryDir killed;
        copyFolder(t.dir.path(), killed.path());
        qputenv("SCORVANE_DATA_DIR", killed.path().toUtf8());
        scoring::TMainFrm again;
        QCOMPARE(again.Nom1Lbl->text(), name1);
        QCOMPARE(again.Nom2Lbl->text(), name2);
        QCOMPARE(again.Chrono1(), 65000);
        QCOMPARE(again.Chrono2(), how.endsWith(QLatin1String("+run")) ? 30000 : 0);
    }

    // After a clean exit the settings file holds the names: edited by hand before the next
    // start, it wins over the copy in the sheet file.
    void settingsFileWinsAfterACleanExit()
    {
        QTemporaryDir dir;
        qputenv("SCORVANE_DATA_DIR", dir.path().toUtf8());
        {
            scoring::TMainFrm frm;
            frm.session().rename(1, QStringLiteral("Léa"));
        }
        const QString ini = dir.filePath(QStringLiteral("FeuilleMatch.ini"));
        QByteArray text = readAll(ini);
        const qsizetype at = text.indexOf("joueur1=L");
        QVERIFY(at >= 0);
        text.replace(at, text.indexOf('\n', at) - at, "joueur1=Paul\r");
        writeBytes(ini, text);
        scoring::TMainFrm frm;
        QCOMPARE(frm.Nom1Lbl->text(), QStringLiteral("Paul"));
    }

    // A new match writes the archive between two saves of the sheet file. Killed anywhere in
    // between, the next start keeps the match when the archive does not hold it and starts a
    // fresh sheet when it does: never archived twice, never lost.
    void newMatchInterruptedByAKill_data()
    {
        QTest::addColumn<bool>("archiveWritten");
        QTest::addColumn<bool>("archiveExistedBefore");
        QTest::newRow("killed before the archive was written") << false << true;
        QTest::newRow("killed before the first archive was written") << false << false;
        QTest::newRow("killed after the archive was written") << true << true;
        QTest::newRow("killed after the first archive was written") << true << false;
    }

    void newMatchInterruptedByAKill()
    {
        QFETCH(bool, archiveWritten);
        QFETCH(bool, archiveExistedBefore);
        QTemporaryDir dir;
        const QString bin = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
        const QString archive = dir.filePath(QStringLiteral("FeuilleMatch.txt"));
        const QByteArray older("A\tB\t01/01/2025 10:00\r\r\n1\t2\r\r\n");
        if (archiveExistedBefore)
            writeBytes(archive, older);
        scoring::SheetState s;
        s.rows = { { 3, 5 }, { 7, std::nullopt } };
        s.hasPlayers = true;
        s.name1 = QStringLiteral("Léa");
        s.name2 = QStringLiteral("Paul");
        s.chrono1 = 60000;
        s.chrono2 = 50000;
        s.archiving = true;
        s.archiveSizeBefore = archiveExistedBefore ? older.size() : -1;
        scoring::SheetBin::save(s, bin);
        if (archiveWritten)
            writeBytes(archive,
                (archiveExistedBefore ? older : QByteArray())
                    + "L\xE9"
                      "a\tPaul\t02/01/2025 11:00\r\r\n3\t5\r\r\n7\t\r\r\n");
        const QByteArray archived = readAll(archive);

        qputenv("SCORVANE_DATA_DIR", dir.path().toUtf8());
        auto frm = std::make_unique<scoring::TMainFrm>();
        const std::vector<InningsRow> expected = archiveWritten
            ? std::vector<InningsRow> { {} }
            : std::vector<InningsRow> { { 3, 5 }, { 7, std::nullopt } };
        QCOMPARE(frm->Feuille.rows(), expected);
        QCOMPARE(frm->Chrono1(), archiveWritten ? 0 : 60000);
        QCOMPARE(frm->Joueur1(), archiveWritten);
        QCOMPARE(frm->Nom1Lbl->text(), QStringLiteral("Léa")); // names stay for the next match
        QCOMPARE(readAll(archive), archived); // a start never writes the archive

        // The next new match archives what is on screen, once.
        BoxSeen box;
        answerBox(box, QMessageBox::Yes);
        frm->btnStartClick();
        const QList<core::SheetMatch> matches
            = core::ParseSheetLines(core::LoadLinesFromFile(archive).lines);
        int withRuns = 0;
        for (const core::SheetMatch& m : matches)
            withRuns += m.Runs1.value(0) == QLatin1String("3") ? 1 : 0;
        QCOMPARE(withRuns, 1);
        QCOMPARE(frm->Feuille.rows(), (std::vector<InningsRow> { {} }));
        QVERIFY(!scoring::SheetBin::loadState(bin).archiving);
    }

    // An undo is one save too: failing, it changes nothing, not even the turn.
    void failedUndoChangesNothing()
    {
        MainFrmFixture t;
        t.run(QStringLiteral("3"));
        t.run(QStringLiteral("4"));
        const QString bin = inDir(t, "FeuilleMatch.bin");
        QVERIFY(QFile::remove(bin));
        QVERIFY(QDir(t.dir.path()).mkdir(QStringLiteral("FeuilleMatch.bin")));
        BoxSeen box;
        answerBox(box, QMessageBox::Ok);
        t.key(Qt::Key_Backspace);
        QVERIFY(box.shown);
        QCOMPARE(t.rows(), QStringLiteral("3|4;|"));
        QVERIFY(t.frm->Joueur1());
    }

    // One data folder, one running Scorvane: a second start says so and writes nothing.
    void secondInstanceIsRefused()
    {
        QTemporaryDir dir;
        QLockFile first(scoring::InstanceLockPath(dir.path()));
        QVERIFY(scoring::ClaimDataFolder(first, dir.path()));
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

        BoxSeen box;
        answerBox(box, QMessageBox::Ok);
        QLockFile second(scoring::InstanceLockPath(dir.path()));
        QVERIFY(!scoring::ClaimDataFolder(second, dir.path()));
        QVERIFY(box.shown);
        QCOMPARE(box.caption, QStringLiteral("Avertissement"));
        QVERIFY2(
            box.text.startsWith(QStringLiteral("Scorvane est déjà ouvert")), qPrintable(box.text));
        QVERIFY(box.text.contains(QDir::toNativeSeparators(dir.path())));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);

        // Closed, the first lets the next one in.
        first.unlock();
        QVERIFY(scoring::ClaimDataFolder(second, dir.path()));
    }

    // A lock left by a killed program does not block the next start, however old it is.
    void lockOfAKilledProgramDoesNotBlock()
    {
        QTemporaryDir dir;
        const QString lockPath = scoring::InstanceLockPath(dir.path());
        QProcess holder;
        holder.start(QStringLiteral("sleep"), { QStringLiteral("30") });
        QVERIFY(holder.waitForStarted());
        const qint64 pid = holder.processId();
        holder.kill();
        QVERIFY(holder.waitForFinished());
        // The lock file as a program that died holding it leaves it: its pid, its name, the host.
        writeBytes(lockPath,
            QByteArray::number(pid) + "\nScorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        age(lockPath, 24 * 3600);
        QLockFile lock(lockPath);
        BoxSeen box;
        answerBox(box, QMessageBox::Ok);
        QVERIFY(scoring::ClaimDataFolder(lock, dir.path()));
        QVERIFY(lock.isLocked());
        // The answerer was armed in case a box came; let it run out before `box` goes away.
        QTest::qWait(100);
        QVERIFY(!box.shown);
    }

    // A lock of a running Scorvane stays valid however long the match lasts.
    void oldLockOfARunningProgramStillBlocks()
    {
        QTemporaryDir dir;
        QLockFile first(scoring::InstanceLockPath(dir.path()));
        QVERIFY(scoring::ClaimDataFolder(first, dir.path()));
        age(scoring::InstanceLockPath(dir.path()), 6 * 3600);
        BoxSeen box;
        answerBox(box, QMessageBox::Ok);
        QLockFile second(scoring::InstanceLockPath(dir.path()));
        QVERIFY(!scoring::ClaimDataFolder(second, dir.path()));
        QVERIFY(box.shown);
    }
};

SCORVANE_TEST(TestCrashSafety)
#include "TestCrashSafety.moc"
