/*
 * Checks what the scoring window keeps on disk in the fixture's folder: the binary sheet backup,
 * the settings file written when the window is destroyed, and the text archive appended when a new
 * match is started. restart() destroys the window and builds a new one so that a test can see what
 * survives. Failing writes are forced by putting a directory where a file is expected or by making
 * a file read-only. The boxes these failures open are answered by handlers armed before the call.
 */
#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/SheetFormat.h"
#include "scoring/model/SheetBin.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using core::InningsRow;
using testing::BoxSeen;
using testing::MainFrmFixture;

namespace {

using testing::inDir;

using testing::writeBytes;

// Closes the window (its settings are written) and opens a new one on the same folder.
void restart(MainFrmFixture& t)
{
    // The old window is destroyed first so that its settings are on disk before the new window
    // reads them.
    t.frm.reset();
    t.frm = std::make_unique<scoring::TMainFrm>();
    // The window is shown because later checks use isVisible(), which is false for widgets of a
    // hidden window.
    t.frm->resize(1000, 748);
    t.frm->show();
}

// Answers a first box, then the one that follows it.
void answerTwoBoxes(
    BoxSeen& first, QMessageBox::StandardButton a, BoxSeen& second, QMessageBox::StandardButton b)
{
    // The second handler is armed before the click, because clicking ends the first box and the
    // window may open the next one straight away. Only shown, caption and text are recorded for
    // the first box; both BoxSeen objects must outlive the call that opens the boxes.
    testing::whenModal([&first, a, &second, b](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        first.shown = true;
        first.caption = box->windowTitle();
        first.text = box->text();
        testing::answerBox(second, b);
        box->button(a)->click();
    });
}

} // namespace

class TestMainFrmFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStart()
    {
        MainFrmFixture t;
        const QString bin = inDir(t, "FeuilleMatch.bin");
        QCOMPARE(t.frm->BackupBin, bin);
        QCOMPARE(t.frm->Label1->text(), QStringLiteral("Backup : ") + bin);
        QCOMPARE(t.frm->Label1->textFormat(), Qt::PlainText);
        // On a first start the backup already holds one empty inning.
        QCOMPARE(scoring::SheetBin::load(bin), (std::vector<InningsRow> { {} }));
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Joueur 1"));
        QCOMPARE(t.frm->Nom2Lbl->text(), QStringLiteral("Joueur 2"));
        QCOMPARE(t.frm->EditPort->text(), QStringLiteral("50000"));
        QCOMPARE(t.frm->RadioPlus->text(), QStringLiteral("Plus 1 (37)"));
        QVERIFY(!t.frm->btnClock->isChecked() && !t.frm->btnClockSum->isChecked());

        // Scoring and renaming do not write the settings; closing the window does.
        t.run(QStringLiteral("3"));
        t.frm->session().rename(1, QStringLiteral("Léo"));
        // The settings file appears only when the window is destroyed.
        QVERIFY(!QFile::exists(inDir(t, "FeuilleMatch.ini")));
        t.frm.reset();
        QVERIFY(testing::readAll(inDir(t, "FeuilleMatch.ini")).contains("joueur1=L\xC3\xA9o\r\n"));
    }

    void restartSurvival()
    {
        MainFrmFixture t;
        t.run(QStringLiteral("3"));
        t.run(QStringLiteral("5"));
        t.run(QStringLiteral("12"));
        // Player 1's name is set to empty, which must come back empty, not the default name.
        t.frm->session().rename(1, QString()); // an empty name stays empty
        t.frm->session().rename(2, QStringLiteral("Émile"));
        t.frm->setChrono1(125400);
        t.frm->setChrono2(3000);
        // The accumulating clock mode is switched on so that its checked state can be read back
        // after the restart.
        t.frm->btnClockSum->click();
        t.frm->setKeyOK(33);
        t.frm->EditHost->setText(QStringLiteral("prn.local"));
        t.frm->EditPort->setText(QStringLiteral("6000"));
        QVERIFY(!t.frm->Joueur1());

        restart(t);
        QCOMPARE(t.rows(), QStringLiteral("3|5;12|"));
        QVERIFY(!t.frm->Joueur1()); // derived from the table again
        QCOMPARE(t.frm->Chrono1(), 125400);
        QCOMPARE(t.frm->Chrono2(), 3000);
        // 125400 ms is shown as 02:05, without the milliseconds.
        QCOMPARE(t.frm->Chrono1Lbl->text(), QStringLiteral("02:05"));
        QCOMPARE(t.frm->Nom1Lbl->text(), QString());
        QCOMPARE(t.frm->Nom2Lbl->text(), QStringLiteral("Émile"));
        QVERIFY(t.frm->btnClockSum->isChecked());
        QVERIFY(!t.frm->btnClock->isChecked());
        QVERIFY(t.frm->lblChronoPoint->isVisible());
        QCOMPARE(t.frm->KeyOK(), 33);
        QCOMPARE(t.frm->EditHost->text(), QStringLiteral("prn.local"));
        QCOMPARE(t.frm->EditPort->text(), QStringLiteral("6000"));
        // Player 1's total is rebuilt from the reloaded table: 3 + 12 = 15.
        QCOMPARE(t.frm->Total1Lbl->text(), QStringLiteral("15"));
    }

    void nameWithALineBreak()
    {
        // What a name with line breaks becomes: blanks in the file, never a key of its own.
        MainFrmFixture t;
        // The name tries to add a section and a Chrono1 key of its own to the settings file.
        t.frm->session().rename(1, QStringLiteral("Léo\n[TEMPS]\nChrono1=999"));
        t.frm->setChrono1(4000);
        restart(t);
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Léo [TEMPS] Chrono1=999"));
        // Chrono1 keeps the 4000 set here, not the 999 from the name.
        QCOMPARE(t.frm->Chrono1(), 4000);
    }

    void damagedSheetIsKeptAside()
    {
        MainFrmFixture t;
        t.frm.reset();
        const QString bin = inDir(t, "FeuilleMatch.bin");
        // The encoded sheet loses its last 3 bytes, so the load at start-up fails as truncated.
        QByteArray damaged = scoring::SheetBin::encode({ { 3, 5 }, { 4, null() } });
        damaged.chop(3);
        writeBytes(bin, damaged);
        // The fixture clock's local time gives the date and time stamp in the name of the copy
        // kept aside.
        t.clock.setLocalNow(QDateTime(QDate(2024, 12, 14), QTime(16, 58, 3)));

        BoxSeen box;
        testing::answerBox(box, QMessageBox::Ok);
        restart(t);
        const QString aside = inDir(t, "FeuilleMatch-illisible-20241214-165803.bin");
        QVERIFY(box.shown);
        QCOMPARE(box.caption, QStringLiteral("Avertissement"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.contains(QStringLiteral("tronqué")), qPrintable(box.text));
        QVERIFY2(box.text.contains(aside), qPrintable(box.text));
        // The copy kept aside holds exactly the damaged bytes.
        QCOMPARE(testing::readAll(aside), damaged);
        // A fresh sheet, saved at once under the usual name.
        QCOMPARE(t.rows(), QStringLiteral("|"));
        QCOMPARE(scoring::SheetBin::load(bin), (std::vector<InningsRow> { {} }));
    }

    // A validation is saved whole or not at all: when the sheet cannot be written, the table, the
    // turn and the times stay as they were and the run waits in the counter, so that validating
    // again records it once, in the right inning, for the right player.
    void failedSheetSaveStopsTheValidation_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("rowsBefore");
        QTest::addColumn<bool>("joueur1");
        QTest::addColumn<QString>("rowsAfterRetry");
        QTest::newRow("player 2's run")
            << QStringList { QStringLiteral("3") } << "3|" << false << "3|5;|";
        QTest::newRow("player 1's run") << QStringList { QStringLiteral("3"), QStringLiteral("4") }
                                        << "3|4;|" << true << "3|4;5|";
    }

    void failedSheetSaveStopsTheValidation()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, rowsBefore);
        QFETCH(bool, joueur1);
        QFETCH(QString, rowsAfterRetry);
        MainFrmFixture t;
        for (const QString& r : before)
            t.run(r);
        const QString bin = inDir(t, "FeuilleMatch.bin");
        const QByteArray saved = testing::readAll(bin);
        // A directory with the backup's name makes the next save fail.
        QVERIFY(QFile::remove(bin));
        QVERIFY(QDir(t.dir.path()).mkdir(QStringLiteral("FeuilleMatch.bin")));
        BoxSeen box;
        testing::answerBox(box, QMessageBox::Ok);
        t.run(QStringLiteral("5"));
        QVERIFY(box.shown);
        QCOMPARE(box.caption, QStringLiteral("Erreur"));
        QVERIFY2(box.text.contains(bin), qPrintable(box.text));
        QCOMPARE(t.rows(), rowsBefore);
        QCOMPARE(t.frm->Joueur1(), joueur1);
        // The refused run waits in the counter, so validating again needs only Enter.
        QCOMPARE(t.frm->Serie->Points(), 5);
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("5"));

        // The disk is back: Enter alone records the waiting run, once.
        QVERIFY(QDir(t.dir.path()).rmdir(QStringLiteral("FeuilleMatch.bin")));
        testing::writeBytes(bin, saved);
        t.key(Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(t.rows(), rowsAfterRetry);
        QCOMPARE(t.frm->Joueur1(), !joueur1);
        // After the retry the file on disk holds the same rows as the table.
        QCOMPARE(scoring::SheetBin::load(bin), t.frm->Feuille.rows());
    }

    void failedSettingsWrite()
    {
        MainFrmFixture t;
        // A directory with the settings file's name makes the write on close fail.
        QVERIFY(QDir(t.dir.path()).mkdir(QStringLiteral("FeuilleMatch.ini")));
        BoxSeen box;
        testing::answerBox(box, QMessageBox::Ok);
        t.frm.reset();
        QVERIFY(box.shown);
        QCOMPARE(box.caption, QStringLiteral("Erreur"));
        QCOMPARE(box.text,
            QStringLiteral("Impossible d'écrire dans %1").arg(inDir(t, "FeuilleMatch.ini")));
    }

    void newMatchesArchiveTheSheet()
    {
        MainFrmFixture t;
        t.clock.setLocalNow(QDateTime(QDate(2024, 12, 14), QTime(16, 58)));
        t.frm->session().rename(2, QStringLiteral("Léo"));
        t.run(QStringLiteral("3"));
        t.run(QStringLiteral("0"));
        t.run(QStringLiteral("12"));
        // The cursor is moved to the first inning before the new match is started.
        t.frm->Feuille.first();

        BoxSeen box;
        testing::answerBox(box, QMessageBox::Yes);
        t.frm->btnStartClick();
        const QString archive = inDir(t, "FeuilleMatch.txt");
        // The archive holds the names and the time, then one line per inning with both runs
        // separated by a tab, each line ending in CR CR LF.
        QCOMPARE(testing::readAll(archive),
            QByteArray("Joueur 1\tL\xE9o\t14/12/2024 16:58\r\r\n3\t0\r\r\n12\t\r\r\n"));
        QCOMPARE(t.rows(), QStringLiteral("|"));
        QCOMPARE(scoring::SheetBin::load(inDir(t, "FeuilleMatch.bin")),
            (std::vector<InningsRow> { {} }));

        // A second match on the untouched sheet still archives its header and empty inning.
        testing::answerBox(box, QMessageBox::Yes);
        t.frm->btnStartClick();
        // Read back, every sheet line is followed by an empty one.
        QCOMPARE(core::LoadLinesFromFile(archive).lines.size(), 2 * (3 + 2));
        QVERIFY(testing::readAll(archive).endsWith("\t\r\r\n"));
    }

    void longArchiveWarning_data()
    {
        QTest::addColumn<int>("inningsCount");
        QTest::addColumn<bool>("warns");
        // The 10 innings and the header add 11 lines to the 1990 already there, giving the 2001
        // lines in the warning; 9 innings give 2000 and no warning.
        QTest::newRow("1990 + 11 lines") << 10 << true;
        QTest::newRow("1990 + 10 lines") << 9 << false;
    }

    void longArchiveWarning()
    {
        QFETCH(int, inningsCount);
        QFETCH(bool, warns);
        MainFrmFixture t;
        const QString archive = inDir(t, "FeuilleMatch.txt");
        writeBytes(archive, QByteArray("x\r\n").repeated(1990));
        // Each loaded inning is full (1 and 1), so each one becomes one archive line.
        t.frm->Feuille.load(
            std::vector<InningsRow>(std::size_t(inningsCount), InningsRow { 1, 1 }));

        BoxSeen question, warning;
        if (warns)
            answerTwoBoxes(question, QMessageBox::Yes, warning, QMessageBox::Ok);
        else
            testing::answerBox(question, QMessageBox::Yes);
        t.frm->btnStartClick();
        QVERIFY(question.shown);
        QCOMPARE(warning.shown, warns);
        if (warns) {
            QCOMPARE(warning.caption, QStringLiteral("Avertissement"));
            QCOMPARE(warning.icon, QMessageBox::Warning);
            QCOMPARE(warning.text,
                QStringLiteral("Le fichier historique :\r\n%1\r\ncontient 2001 lignes\r\naprès "
                               "la compétition en cours faites en une copie et supprimez le de "
                               "l'emplacement actuel")
                    .arg(archive));
        }
        // After the warning the match starts anyway on an empty sheet.
        QCOMPARE(t.rows(), QStringLiteral("|")); // the new match went on after the warning
    }

    void unwritableArchiveKeepsTheMatch_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("archive cannot be read") << false;
        QTest::newRow("archive read-only") << true;
    }

    void unwritableArchiveKeepsTheMatch()
    {
        QFETCH(bool, readOnly);
        MainFrmFixture t;
        const QString archive = inDir(t, "FeuilleMatch.txt");
        if (readOnly) {
            writeBytes(archive, "old\r\n");
            QFile::setPermissions(archive, QFile::ReadOwner);
            // Some accounts can still write to a file marked read-only; the test is skipped then,
            // as the failure cannot happen.
            if (QFileInfo(archive).isWritable())
                QSKIP("running with rights that ignore a read-only file");
        } else {
            QVERIFY(QDir(t.dir.path()).mkdir(QStringLiteral("FeuilleMatch.txt")));
        }
        t.run(QStringLiteral("3"));
        t.frm->setChrono1(60000);

        BoxSeen question, error;
        answerTwoBoxes(question, QMessageBox::Yes, error, QMessageBox::Ok);
        // The archive cannot be written, so the match must be kept as it was: table, player 1's
        // time, the turn and the current row.
        t.frm->btnStartClick();
        QVERIFY(error.shown);
        QCOMPARE(error.caption, QStringLiteral("Erreur"));
        QVERIFY2(error.text.contains(archive), qPrintable(error.text));
        QCOMPARE(t.rows(), QStringLiteral("3|"));
        QCOMPARE(t.frm->Chrono1(), 60000);
        QVERIFY(!t.frm->Joueur1());
        QCOMPARE(t.frm->Feuille.currentRow(), 0);
        // Write permission is given back so that the temporary folder can be removed.
        if (readOnly)
            QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner);
    }

private:
    // An empty cell for a row passed to SheetBin::encode.
    static std::optional<qint32> null() { return std::nullopt; }
};

SCORVANE_TEST(TestMainFrmFiles)
#include "TestMainFrmFiles.moc"
