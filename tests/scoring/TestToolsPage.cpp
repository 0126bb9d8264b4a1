/*
 * Tests the scoring window's tools page: the innings grid tied to the table, cell edits and their
 * undo, deleting innings, refusals on an empty sheet, and sending or printing the sheet. Each test
 * builds a ToolsFixture, which plays five runs at a fixed clock time and opens the page. The test
 * then acts through the grid's model, the page's buttons or simulated keys. It checks the grid
 * columns, the total labels, and the files in the data folder: FeuilleMatch.bin, FeuilleMatch.ini
 * and tmp.txt. Sends go to a local Listener, whose received frame is compared line by line.
 */
#include "MainFrmFixture.h"
#include "common/Loopback.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/SheetFormat.h"
#include "core/Transfer.h"
#include "scoring/Feuille2_serie.h"
#include "scoring/PrintHandOff.h"
#include "scoring/model/InningsModel.h"
#include "scoring/model/SheetBin.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QWindow>

using core::InningsRow;
using scoring::InningsModel;
using testing::BoxSeen;
using testing::Listener;
using testing::MainFrmFixture;

namespace {

using testing::inDir;

// A fixture on the tools page with the innings 3|5, 4|2, 1|.
struct ToolsFixture : MainFrmFixture
{
    ToolsFixture()
    {
        // The fixed local time is the one the header line of sent and printed sheets carries, as
        // "14/12/2024 16:58".
        clock.setLocalNow(QDateTime(QDate(2024, 12, 14), QTime(16, 58)));
        // The runs alternate between players: 3 and 5 fill inning 1, 4 and 2 fill inning 2, and 1
        // opens inning 3, leaving player 2's cell there empty.
        for (const char* r : { "3", "5", "4", "2", "1" })
            run(QString::fromUtf8(r));
        frm->btnAffichTabTools->click();
        grid = frm->StringGrid1;
    }

    // Column 0 is read through InningNumberRole rather than its display text; other columns give
    // display strings, with an empty string for a null cell.
    QStringList column(int c) const
    {
        QStringList out;
        QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const int role = c == 0 ? InningsModel::InningNumberRole : Qt::DisplayRole;
            out << m->data(m->index(r, c), role).toString();
        }
        return out;
    }
    // The row of the grid's current index, compared in the tests against the table's current row.
    int gridRow() const { return grid->selectionModel()->currentIndex().row(); }
    // The raw bytes of the saved sheet, taken before and after an action to show that a refused or
    // cancelled action wrote nothing.
    QByteArray bin() const { return testing::readAll(inDir(*this, "FeuilleMatch.bin")); }

    QTableView* grid = nullptr;
};

} // namespace

class TestToolsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the print program set by printHandOff, so that later tests don't run the argument
    // recorder.
    void cleanup() { scoring::PrintHandOff::setProgramForTests(QString()); }

    void gridShowsTheTable()
    {
        ToolsFixture t;
        // The tester checks the model's consistency for as long as it lives and reports any
        // failure through QtTest.
        QAbstractItemModelTester tester(
            t.grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(t.grid->objectName(), QStringLiteral("StringGrid1"));
        // Column 0 holds inning numbers, column 1 player 1's runs (3, 4, 1) and column 2 player
        // 2's runs (5, 2, and an empty cell for the inning not yet played).
        QCOMPARE(t.column(0), testing::strings({ "1", "2", "3" }));
        QCOMPARE(t.column(1), testing::strings({ "3", "4", "1" }));
        QCOMPARE(t.column(2), testing::strings({ "5", "2", "" }));
        QCOMPARE(
            t.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Reprise"));
        QVERIFY(t.grid->alternatingRowColors());
        QVERIFY(t.grid->horizontalHeader()->isVisible());
        QCOMPARE(t.grid->verticalHeader()->defaultSectionSize(), 32);
        // Showing the tools page puts the table, and the grid, on the first inning.
        QCOMPARE(t.frm->Feuille.currentRow(), 0);
        QCOMPARE(t.gridRow(), 0);

        // Selecting a row in the grid moves the table.
        t.grid->setCurrentIndex(t.grid->model()->index(2, 1));
        QCOMPARE(t.frm->Feuille.currentRow(), 2);
    }

    void editingACell()
    {
        ToolsFixture t;
        // Row 1, column 1 is player 1's second run, currently 4.
        const QModelIndex cell = t.grid->model()->index(1, 1);
        t.grid->setCurrentIndex(cell);
        t.grid->edit(cell);
        auto* editor = t.grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Selecting the editor's text first makes the typed 7 replace the 4 instead of being
        // appended to it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Return); // the delegate commits from the event loop
        QTRY_COMPARE(t.column(1), testing::strings({ "3", "7", "1" }));
        // Player 1's total is 3 + 7 + 1 = 11.
        QCOMPARE(t.frm->Total1Lbl->text(), QStringLiteral("11"));
        // The edit is saved at once: the sheet file already holds the new value.
        QCOMPARE(scoring::SheetBin::load(inDir(t, "FeuilleMatch.bin")),
            (std::vector<InningsRow> { { 3, 5 }, { 7, 2 }, { 1, std::nullopt } }));
    }

    // Showing the page gives the grid the focus on inning 1: keys typed there as if on the board
    // (a run, Enter, F2, Backspace) change no cell.
    void typingOnTheGridChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a run and Enter") << QStringLiteral("9\r");
        QTest::newRow("plus, minus, Backspace") << QStringLiteral("+-\b");
    }

    void typingOnTheGridChangesNothing()
    {
        QFETCH(QString, typed);
        ToolsFixture t;
        t.grid->setFocus();
        const QByteArray before = t.bin();
        QWindow* window = t.frm->windowHandle();
        for (QChar c : typed) {
            // Each character becomes a key: '\r' is Return, '\b' Backspace, '+' and '-' their
            // keys, and a digit is Key_0 plus its value, so '9' gives Key_9.
            const Qt::Key key = c == u'\r' ? Qt::Key_Return
                : c == u'\b'               ? Qt::Key_Backspace
                : c == u'+'                ? Qt::Key_Plus
                : c == u'-'                ? Qt::Key_Minus
                                           : Qt::Key(Qt::Key_0 + c.digitValue());
            // Keys go to the window rather than the grid, so they reach whatever widget has the
            // focus, as real keypresses do.
            QTest::keyClick(window, key, Qt::NoModifier);
        }
        QApplication::processEvents();
        // Either no editor was ever made or it is hidden, so neither Enter nor a digit opened an
        // edit.
        QVERIFY(!t.grid->findChild<QLineEdit*>() || !t.grid->findChild<QLineEdit*>()->isVisible());
        QCOMPARE(t.column(1), testing::strings({ "3", "4", "1" }));
        QCOMPARE(t.column(2), testing::strings({ "5", "2", "" }));
        QCOMPARE(t.bin(), before);
        // The counter is still at 0, so the typed digit was not taken as points.
        QCOMPARE(t.frm->Serie->Points(), 0);
    }

    // A deliberate edit of a recorded run can be taken back, by the button or Ctrl+Z.
    void editOfARunCanBeUndone_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("button") << false;
        QTest::newRow("Ctrl+Z on the grid") << true;
    }

    void editOfARunCanBeUndone()
    {
        QFETCH(bool, byShortcut);
        ToolsFixture t;
        // No edit has been made yet, so there is nothing to undo.
        QVERIFY(!t.frm->btnAnnulerEdition->isEnabled());
        const QByteArray before = t.bin();
        const QModelIndex cell = t.grid->model()->index(0, 1);
        t.grid->setCurrentIndex(cell);
        t.grid->edit(cell);
        auto* editor = t.grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("9"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(t.column(1), testing::strings({ "9", "4", "1" }));
        QVERIFY(t.frm->btnAnnulerEdition->isEnabled());
        // The tooltip names the value the undo would restore, the 3 that was overwritten.
        QVERIFY2(t.frm->btnAnnulerEdition->toolTip().contains(QStringLiteral("3")),
            qPrintable(t.frm->btnAnnulerEdition->toolTip()));

        if (byShortcut) {
            t.grid->setFocus();
            QTest::keyClick(t.grid, Qt::Key_Z, Qt::ControlModifier);
        } else {
            t.frm->btnAnnulerEdition->click();
        }
        QCOMPARE(t.column(1), testing::strings({ "3", "4", "1" }));
        // Player 1's total is back to 3 + 4 + 1 = 8.
        QCOMPARE(t.frm->Total1Lbl->text(), QStringLiteral("8"));
        QCOMPARE(t.bin(), before); // saved as it was
        QVERIFY(!t.frm->btnAnnulerEdition->isEnabled());
    }

    // Once the rows have moved the edit cannot be taken back: nothing changes.
    void undoForgottenWhenRowsMove()
    {
        ToolsFixture t;
        // These setData calls bypass the delegate; the second fills player 2's empty cell in
        // inning 3, so the last edit recorded is in ColPts2.
        QVERIFY(t.grid->model()->setData(t.grid->model()->index(2, 1), QStringLiteral("6")));
        QVERIFY(t.grid->model()->setData(t.grid->model()->index(2, 2), QStringLiteral("2")));
        auto* model = static_cast<InningsModel*>(t.grid->model());
        QVERIFY(model->lastEdit());
        QCOMPARE(model->lastEdit()->column, int(InningsModel::ColPts2));
        t.frm->Feuille.setCurrentRow(2);
        // Deleting inning 3 makes the model drop the recorded edit.
        t.frm->Feuille.deleteCurrent(); // the rows move: the edit is forgotten
        // The grid is refreshed from the table before the model is checked.
        t.frm->SyncGrid();
        QVERIFY(!model->lastEdit());
        QVERIFY(!t.frm->btnAnnulerEdition->isEnabled());
        QVERIFY(!model->undoLastEdit());
        // Only innings 1 and 2 remain, with player 1's runs 3 and 4.
        QCOMPARE(t.column(1), testing::strings({ "3", "4" }));
    }

    void badValueIsRefused()
    {
        ToolsFixture t;
        const QByteArray before = t.bin();
        BoxSeen box;
        // The next message box is answered Ok, and its caption and text are recorded in box.
        testing::answerBox(box, QMessageBox::Ok);
        // "5a" is not an integer, so setData refuses it and the cell keeps 5.
        QVERIFY(!t.grid->model()->setData(t.grid->model()->index(0, 2), QStringLiteral("5a")));
        QTRY_VERIFY(box.shown);
        QCOMPARE(box.caption, QStringLiteral("Erreur"));
        QCOMPARE(box.text, QStringLiteral("'5a' n'est pas une valeur entière correcte"));
        QCOMPARE(t.column(2), testing::strings({ "5", "2", "" }));
        QCOMPARE(t.bin(), before);

        // An emptied cell becomes null.
        QVERIFY(t.grid->model()->setData(t.grid->model()->index(0, 2), QString()));
        // Emptying player 2's first cell drops his total from 5 + 2 to 2.
        QCOMPARE(t.frm->Total2Lbl->text(), QStringLiteral("2"));
    }

    void deletingAnInning()
    {
        ToolsFixture t;
        t.grid->setCurrentIndex(t.grid->model()->index(1, 1));
        const QByteArray before = t.bin();

        BoxSeen box;
        // The first question is answered No, so inning 2 stays and nothing is saved.
        testing::answerBox(box, QMessageBox::No);
        t.frm->btnDel->click();
        QCOMPARE(box.caption, QStringLiteral("Informations"));
        QCOMPARE(box.text, QStringLiteral("Supprimer la reprise 2 ?"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
        QCOMPARE(t.column(1), testing::strings({ "3", "4", "1" }));
        QCOMPARE(t.bin(), before);

        testing::answerBox(box, QMessageBox::Yes);
        t.frm->btnDel->click();
        QCOMPARE(t.column(0), testing::strings({ "1", "2" }));
        QCOMPARE(t.column(1), testing::strings({ "3", "1" }));
        // With inning 2 gone, player 1's total is 3 + 1 = 4.
        QCOMPARE(t.frm->Total1Lbl->text(), QStringLiteral("4"));
        QCOMPARE(scoring::SheetBin::load(inDir(t, "FeuilleMatch.bin")),
            (std::vector<InningsRow> { { 3, 5 }, { 1, std::nullopt } }));
        // After the deletion, the grid's selection and the table's current row agree.
        QCOMPARE(t.gridRow(), t.frm->Feuille.currentRow());
    }

    void emptySheetRefusals()
    {
        ToolsFixture t;
        // Three questions, one per inning, each answered Yes, leave the table empty.
        BoxSeen questions[3];
        for (BoxSeen& q : questions) {
            testing::answerBox(q, QMessageBox::Yes);
            t.frm->btnDel->click();
        }
        QCOMPARE(t.frm->Feuille.rowCount(), 0);

        t.frm->btnDel->click(); // nothing to delete: no question
        // No modal widget is open after this click, so no question was shown.
        QVERIFY(!QApplication::activeModalWidget());

        BoxSeen send, print;
        testing::answerBox(send, QMessageBox::Ok);
        t.frm->btnprintFeuille->click();
        QCOMPARE(send.caption, QStringLiteral("Erreur"));
        QCOMPARE(send.text, QStringLiteral("Feuille en cours vide"));
        testing::answerBox(print, QMessageBox::Ok);
        t.frm->btnPrint->click();
        QCOMPARE(print.text, QStringLiteral("La feuille en cours est vide"));
        // Neither refused action wrote the print file or the settings file.
        QVERIFY(!QFile::exists(inDir(t, "tmp.txt")));
        QVERIFY(!QFile::exists(inDir(t, "FeuilleMatch.ini")));
    }

    void sendingTheCurrentSheet()
    {
        ToolsFixture t;
        Listener prn;
        // Renaming player 2 shows in the header line of the sent frame.
        t.frm->session().rename(2, QStringLiteral("Léo"));
        t.frm->EditHost->setText(QStringLiteral("127.0.0.1"));
        t.frm->EditPort->setText(QString::number(prn.server.serverPort()));
        QCOMPARE(t.gridRow(), 0);

        t.frm->btnprintFeuille->click();
        QVERIFY(!QApplication::overrideCursor());
        // The frame is a header line (the names and the clock's time) and then one line per
        // inning, each ending in \r, with a null cell left empty.
        QCOMPARE(prn.frame(),
            testing::strings({ "Joueur 1\tLéo\t14/12/2024 16:58\r", "3\t5\r", "4\t2\r", "1\t\r" }));
        QCOMPARE(t.gridRow(), 2); // the grid went to the last inning
        // Four lines: the header and the three innings.
        QCOMPARE(t.frm->EnvoiLbl->text(),
            QStringLiteral("Feuille envoyée à 127.0.0.1, port %1 (4 lignes)")
                .arg(prn.server.serverPort()));
        // After a successful send, the host and port are in the settings file, each line ending in
        // \r\n.
        const QByteArray ini = testing::readAll(inDir(t, "FeuilleMatch.ini"));
        QVERIFY(ini.contains("host=127.0.0.1\r\n"));
        QVERIFY(ini.contains("port=" + QByteArray::number(prn.server.serverPort()) + "\r\n"));
    }

    void sendingTheArchive()
    {
        ToolsFixture t;
        Listener prn;
        t.frm->EditHost->setText(QStringLiteral("127.0.0.1"));
        t.frm->EditPort->setText(QString::number(prn.server.serverPort()));
        // With the archive chosen and no archive written yet, the send is refused.
        t.frm->RadioFeuillesArchive->click();

        BoxSeen none;
        testing::answerBox(none, QMessageBox::Ok);
        t.frm->btnprintFeuille->click();
        QCOMPARE(none.text, QStringLiteral("Aucune archive disponible"));
        // A wait of zero finds no pending connection, so nothing was sent.
        QVERIFY(!prn.server.waitForNewConnection(0));

        BoxSeen question;
        testing::answerBox(question, QMessageBox::Yes);
        // Starting a new match with the question answered Yes archives the current sheet into
        // FeuilleMatch.txt, which the next send reads.
        t.frm->btnStartClick();
        t.frm->btnprintFeuille->click();
        const QStringList expected = core::LoadLinesFromFile(inDir(t, "FeuilleMatch.txt"))
                                         .lines; // the empty lines included
        // The archive's lines, the empty ones included, are what the listener must receive, eight
        // in all.
        QCOMPARE(expected.size(), 8);
        QCOMPARE(prn.frame(), expected);
        QVERIFY(QFile::exists(inDir(t, "FeuilleMatch.ini")));
    }

    void failedSendsSaveNothing_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        QTest::newRow("port not a number")
            << QStringLiteral("5a") << QStringLiteral("'5a' n'est pas une valeur entière correcte");
        // The socket's reason first, then where to look: the print server's receive window.
        QTest::newRow("connection refused")
            << QString()
            << core::SocketErrorText(QAbstractSocket::ConnectionRefusedError)
                + QStringLiteral("\r\nVérifiez que la fenêtre de réception du serveur "
                                 "d'impression est ouverte sur ce port.");
    }

    void failedSendsSaveNothing()
    {
        QFETCH(QString, port);
        QFETCH(QString, message);
        ToolsFixture t;
        // An empty port in the data marks the connection-refused row.
        if (port.isEmpty()) {
            // A port that was free a moment ago: nobody listens there now.
            QTcpServer probe;
            // Port 0 lets the system choose a free port; the probe stops listening when it goes
            // out of scope at the end of this block.
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = QString::number(probe.serverPort());
        }
        t.frm->EditHost->setText(QStringLiteral("127.0.0.1"));
        t.frm->EditPort->setText(port);
        BoxSeen box;
        QTimer watch;
        testing::answerBoxWhenShown(watch, box, QMessageBox::Ok);
        t.frm->btnprintFeuille->click();
        // The error box was shown during the click, so the refusal is reported before the click
        // returns.
        QVERIFY(box.shown);
        QCOMPARE(box.caption, QStringLiteral("Erreur"));
        QCOMPARE(box.text, message);
        QVERIFY(t.frm->EnvoiLbl->text().isEmpty()); // nothing confirmed
        // No override cursor is left set after the failure.
        QVERIFY(!QApplication::overrideCursor());
        // A failed send doesn't write the host and port to the settings file.
        QVERIFY(!QFile::exists(inDir(t, "FeuilleMatch.ini")));
    }

    void keysOnTheSendChoicesGoToTheKeyTest()
    {
        ToolsFixture t;
        t.keyDown(Qt::Key_F5, QString(), Qt::NoModifier, false, t.frm->RadioFeuillesArchive);
        t.keyUp(Qt::Key_F5, QString(), Qt::NoModifier, false, t.frm->RadioFeuillesArchive);
        // The key test label shows "116" for the F5 pair, and the send choice stays on the current
        // sheet, so the keys did not move the radio buttons.
        QCOMPARE(t.frm->lblKeyTest->text(), QStringLiteral("116"));
        QVERIFY(t.frm->RadioFeuilleEnCours->isChecked());
    }

    void printHandOff()
    {
#ifdef Q_OS_WIN
        QSKIP("the stand-in print server is a shell script");
#endif
        ToolsFixture t;
        // The data folder of a machine whose documents path holds blanks.
        const QString folder = inDir(t, "Documents publics");
        QVERIFY(QDir().mkpath(folder));
        // The data folder comes from this environment variable, so the window is rebuilt to read
        // it, and one run of 3 is played in the new window.
        qputenv("SCORVANE_DATA_DIR", folder.toUtf8());
        t.frm.reset();
        t.frm = std::make_unique<scoring::TMainFrm>();
        t.run(QStringLiteral("3"));

        const QString standIn = inDir(t, "ScorvanePrn");
        const QString record = inDir(t, "args.txt");
        testing::writeArgumentRecorder(standIn);
        // The recorder script replaces the print program, so the hand-off writes the arguments it
        // received to args.txt.
        scoring::PrintHandOff::setProgramForTests(standIn);

        t.frm->btnPrint->click();
        const QString tmp = QDir(folder).filePath(QStringLiteral("tmp.txt"));
        // Each line of tmp.txt ends in \r followed by \r\n; with one run, player 2's cell in
        // inning 1 is empty.
        QCOMPARE(testing::readAll(tmp),
            QByteArray("Joueur 1\tJoueur 2\t14/12/2024 16:58\r\r\n3\t\r\r\n"));
        // The hand-off may start the program asynchronously, so the record file is polled until it
        // appears.
        QTRY_VERIFY(QFile::exists(record));
        // The recorder gets "1" and the full path of tmp.txt, which arrives as one argument even
        // though the folder name holds a blank.
        QCOMPARE(QString::fromUtf8(testing::readAll(record)),
            QStringLiteral("1\n") + tmp + QLatin1Char('\n'));
    }
};

SCORVANE_TEST(TestToolsPage)
#include "TestToolsPage.moc"
