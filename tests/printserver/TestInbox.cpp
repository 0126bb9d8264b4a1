/*
 * Drives the print server's receive window and its inbox over loopback TCP. Numbered table sheets
 * are sent, either whole or in two halves so that several connections overlap. The tests then
 * check what the list, Memo1, the Accept and Reject buttons, the listening state and the data
 * folder show. Reception builds one window per test with its own data folder and port, sets
 * continuous mode and shows the window. DataFolder is declared first, so SCORVANE_DATA_DIR already
 * names the window's folder when the dialog is built. Later cases cover the entry and byte bounds,
 * a full disk, quitting with sheets waiting, the sender's address and the remembered setting.
 */
#include "common/FullDisk.h"
#include "common/LogCapture.h"
#include "common/Loopback.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "core/Transfer.h"
#include "printserver/Inbox.h"
#include "printserver/MainPrn.h"
#include "printserver/PrnSettings.h"
#include "printserver/ReceiveServer.h"
#include "printserver/SheetTreeModel.h"
#include "printserver/serveurVCL.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using printserver::ReceiveServer;
using printserver::TserveurFrm;
using testing::freePort;

namespace {

// The sheet of table n: its own names, n innings, an accent in the second name.
QStringList tableSheet(int n)
{
    // The header line has three TAB-separated fields ending in CR, and its minutes are n
    // zero-padded to two digits (03 for n = 3, 12 for n = 12). Then come n innings lines "i\tn\r",
    // so sheet 3 has four lines and its summary reads 3 innings.
    QStringList lines { QStringLiteral("Table %1\tRené %1\t16/12/2026 20:%2\r")
                            .arg(n)
                            .arg(n, 2, 10, QLatin1Char('0')) };
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("%1\t%2\r").arg(i).arg(n);
    return lines;
}

// The same sheet as Memo1 cuts it: each line's own CR shows as an empty line.
QStringList inMemo(const QStringList& sheet)
{
    // Memo1 holds each received line without its trailing CR, followed by an empty line, so a
    // 2-line sheet becomes 4 memo lines with the second and fourth empty. The expected memoLines()
    // and sheetAccepted values are built this way.
    QStringList lines;
    for (const QString& line : sheet)
        lines << line.chopped(1) << QString();
    return lines;
}

// A table that has connected and sent the first half of its frame.
std::unique_ptr<QTcpSocket> halfSent(quint16 port, const QByteArray& frame)
{
    // Returns nullptr if the connection is not made within 5 s, and the caller treats that as a
    // refusal. Writing only size/2 bytes and waiting for them keeps this frame incomplete while
    // the next tables connect. For an odd size the second half gets the extra byte.
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    socket->write(frame.left(frame.size() / 2));
    socket->waitForBytesWritten(5000);
    return socket;
}

// Sends the bytes that halfSent held back, frame.mid(size/2), so both calls must be given the same
// frame. The disconnect follows once those bytes are written.
void finish(QTcpSocket& socket, const QByteArray& frame)
{
    socket.write(frame.mid(frame.size() / 2));
    socket.waitForBytesWritten(5000);
    socket.disconnectFromHost();
}

// A data folder of its own for each window: the inbox keeps what it received there.
struct DataFolder
{
    QTemporaryDir dir;
    explicit DataFolder(const QString& path = QString())
    {
        // An empty path gives the window the fresh temporary folder. A given path lets several
        // windows share one folder, as the restart test needs, and leaves the temporary one
        // unused.
        qputenv("SCORVANE_DATA_DIR", (path.isEmpty() ? dir.path() : path).toUtf8());
    }
};

// Returns true if the whole sheet was sent and false if the transfer threw core::TransferError,
// which the full-inbox tests expect once listening has stopped. Any other exception still
// propagates.
bool sends(quint16 port, const QStringList& sheet)
{
    try {
        core::SendSheetLines(QStringLiteral("127.0.0.1"), port, sheet);
        return true;
    } catch (const core::TransferError&) {
        return false;
    }
}

// The receive window in continuous mode, shown on a port of its own.
struct Reception
{
    DataFolder data;
    TserveurFrm dlg;
    // Taken once per window from freePort(), in declaration order before the constructor body,
    // which hands it to the dialog as MainPort.
    quint16 port = freePort();
    // Looked up by object name, so each pointer is null if no child has that name; offByDefault
    // checks four of them before use.
    QCheckBox* continuous = dlg.findChild<QCheckBox*>(QStringLiteral("cbContinuous"));
    QListWidget* list = dlg.findChild<QListWidget*>(QStringLiteral("lbInbox"));
    QPushButton* accept = dlg.findChild<QPushButton*>(QStringLiteral("btnAccept"));
    QPushButton* reject = dlg.findChild<QPushButton*>(QStringLiteral("btnReject"));
    QPlainTextEdit* memo = dlg.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));

    // MainPort is set before show() because showing the window is what starts listening, as
    // entriesOutliveTheShowing checks. Passing on = false keeps the one-sheet mode.
    explicit Reception(bool on = true, const QString& folder = QString())
        : data(folder)
    {
        dlg.MainPort = port;
        dlg.setContinuous(on);
        dlg.show();
    }
    // Item texts from top to bottom, which is newest first.
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

} // namespace

// m_data is the data folder for every test that does not make its own; initTestCase points
// SCORVANE_DATA_DIR at it before any window exists.
class TestInbox : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        qputenv("SCORVANE_DATA_DIR", m_data.path().toUtf8());
    }

    // With continuous mode off, the list stays hidden and the first sheet stops listening. That
    // sheet goes straight into Memo1 and never into the list.
    void offByDefault()
    {
        Reception w(false);
        QVERIFY(w.continuous && w.list && w.accept && w.reject);
        QCOMPARE(w.continuous->text(), QStringLiteral("Réception continue"));
        QVERIFY(!w.continuous->isChecked());
        QVERIFY(!w.dlg.isContinuous());
        QVERIFY(!w.list->isVisible());
        // The box sits in the top panel, clear of its controls; Memo1 still fills the rest.
        const auto* panel = w.dlg.findChild<QWidget*>(QStringLiteral("Panel1"));
        QCOMPARE(w.continuous->parentWidget(), panel);
        QVERIFY(panel->rect().contains(w.continuous->geometry()));
        // None of the panel's other controls may overlap the check box; each name doubles as the
        // failure message.
        for (const char* name : { "OKbtn", "BitBtn2", "PortEdit", "HostLbl", "Animate1" }) {
            const auto* other = panel->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(!other->geometry().intersects(w.continuous->geometry()), name);
        }
        // Memo1 starts right under the panel and takes the full width and whatever height is left.
        QCOMPARE(w.memo->geometry(),
            QRect(0, panel->height(), w.dlg.width(), w.dlg.height() - panel->height()));
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(1));
        QTRY_VERIFY(!w.dlg.isListening()); // the first sheet ends the listening, as ever
        QCOMPARE(w.list->count(), 0);
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(1)));
    }

    void everyTableSendingAtOnceIsListed_data()
    {
        QTest::addColumn<int>("tables");
        QTest::newRow("two tables") << 2;
        QTest::newRow("twelve tables") << 12;
    }

    void everyTableSendingAtOnceIsListed()
    {
        QFETCH(int, tables);
        Reception w;
        QVERIFY(w.list->isVisible());
        // Every table is connected and half-way through its sheet before any one finishes.
        std::vector<std::unique_ptr<QTcpSocket>> senders;
        // Every frame is half-sent before any is finished, so all tables hold an open connection
        // at once. A refused connection fails the test here.
        for (int n = 1; n <= tables; ++n) {
            senders.push_back(halfSent(w.port, core::EncodeFrame(tableSheet(n))));
            QVERIFY2(senders.back(), "a table was refused");
        }
        // Finishing the frames one at a time, and waiting for each row, fixes the arrival order to
        // tables 1, 2 and so on.
        for (int n = 1; n <= tables; ++n) {
            finish(*senders[std::size_t(n - 1)], core::EncodeFrame(tableSheet(n)));
            QTRY_COMPARE(w.list->count(), n); // one at a time, to know the order
        }
        QVERIFY(w.dlg.isListening());
        QCOMPARE(w.dlg.inbox().size(), tables);
        // Newest first: the time, the sender, the two names whole and the innings count.
        const QStringList rows = w.rows();
        // Row i holds table (tables - i), so with 2 tables row 0 is table 2 and row 1 is table 1.
        // The pattern is time, two spaces, sender, two spaces, then the summary. "reprises?" lets
        // table 1's single inning read "reprise".
        for (int i = 0; i < tables; ++i) {
            const int n = tables - i;
            const QRegularExpression row(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  127\\.0\\.0\\.1  "
                                                        "Table %1 – René %1, %1 reprises?$")
                                             .arg(n));
            QVERIFY2(row.match(rows[i]).hasMatch(), qPrintable(rows[i]));
        }
        // Still listening: one more table gets through.
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(3));
        QTRY_COMPARE(w.list->count(), tables + 1);
    }

    void reviewAcceptAndReject()
    {
        // The three sheets are listed newest first, so rows 0, 1 and 2 hold tables 3, 2 and 1.
        Reception w;
        QSignalSpy accepted(&w.dlg, &TserveurFrm::sheetAccepted);
        for (int n : { 1, 2, 3 })
            core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(n));
        QTRY_COMPARE(w.list->count(), 3);
        QVERIFY(w.memo->toPlainText().isEmpty()); // nothing shown before it is chosen
        QVERIFY(!w.accept->isEnabled() && !w.reject->isEnabled());

        w.list->setCurrentRow(1); // table 2
        // Choosing a row is what fills Memo1 and enables both buttons.
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(2)));
        QVERIFY(w.memo->toPlainText().startsWith(QStringLiteral("Table 2\tRené 2")));
        QVERIFY(w.accept->isEnabled() && w.reject->isEnabled());
        // Accepting emits sheetAccepted with the Memo1 lines and drops the row. Nothing is left
        // chosen, so Memo1 empties and the buttons disable again; the rows are now tables 3 and 1.
        QTest::mouseClick(w.accept, Qt::LeftButton);
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(accepted.at(0).at(0).toStringList(), inMemo(tableSheet(2)));
        QCOMPARE(w.list->count(), 2);
        QVERIFY(w.memo->toPlainText().isEmpty());
        QVERIFY(!w.accept->isEnabled());

        w.list->setCurrentRow(0); // table 3
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(3)));
        // Rejecting drops the row without emitting sheetAccepted, leaving only table 1.
        QTest::mouseClick(w.reject, Qt::LeftButton);
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(w.list->count(), 1);
        QVERIFY(w.rows().at(0).contains(QStringLiteral("Table 1 – René 1")));

        // A sheet arriving while another is reviewed does not change what is shown.
        w.list->setCurrentRow(0);
        // Table 4 is inserted at row 0, so the chosen table 1 moves to row 1 and stays current.
        // Memo1 keeps showing it, and Accept still takes table 1.
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(4));
        QTRY_COMPARE(w.list->count(), 2);
        QCOMPARE(w.list->currentRow(), 1);
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(1)));
        QTest::mouseClick(w.accept, Qt::LeftButton);
        QCOMPARE(accepted.at(1).at(0).toStringList(), inMemo(tableSheet(1)));
        QVERIFY(w.rows().at(0).contains(QStringLiteral("Table 4")));
    }

    void entriesOutliveTheShowing()
    {
        Reception w;
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(2));
        QTRY_COMPARE(w.list->count(), 1);
        // Hiding stops listening and showing starts it again; the list and each entry's sheet are
        // kept across both.
        w.dlg.hide();
        QVERIFY(!w.dlg.isListening());
        w.dlg.show();
        QVERIFY(w.dlg.isListening());
        QCOMPARE(w.list->count(), 1);
        w.list->setCurrentRow(0);
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(2)));
    }

    void switchingOnAfterASheetListensAgain()
    {
        // In single-sheet mode the first sheet stops listening. Ticking the box resumes listening
        // at once, and the next sheet goes into the list.
        Reception w(false);
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(1));
        QTRY_VERIFY(!w.dlg.isListening());
        w.continuous->click();
        QVERIFY(w.dlg.isListening());
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(2));
        QTRY_COMPARE(w.list->count(), 1);
    }

    void fullInboxRefusesSendersAndDropsNothing_data()
    {
        QTest::addColumn<int>("maxEntries");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("taken"); // sheets taken before the senders are refused
        const qint64 roomy = qint64(1) << 30;
        // Three entries are allowed with a byte budget too large to matter, so the third sheet
        // makes the inbox full.
        QTest::newRow("entries") << 3 << roomy << 3;
        // Sheet n weighs 35 + 6n bytes: 41, 88 and 141 are below 170, 200 is not.
        QTest::newRow("bytes") << 100 << qint64(170) << 4;
        // A 10-byte budget is already exceeded by table 1's 41 bytes, yet that sheet is kept and
        // only the next table is refused.
        QTest::newRow("a sheet larger than the budget is still taken") << 100 << qint64(10) << 1;
    }

    void fullInboxRefusesSendersAndDropsNothing()
    {
        QFETCH(int, maxEntries);
        QFETCH(qint64, maxBytes);
        QFETCH(int, taken);
        // Captures log output so the end of the test can check that no entry was dropped to make
        // room.
        testing::LogCapture log;
        Reception w;
        // The limits are set on a shown, listening window before any sheet arrives.
        w.dlg.inbox().setLimits({ maxEntries, maxBytes });
        auto* state = w.dlg.findChild<QLabel*>(QStringLiteral("lblInboxState"));
        QVERIFY(state && !state->isVisible());
        for (int n = 1; n <= taken; ++n) {
            QVERIFY2(sends(w.port, tableSheet(n)), qPrintable(QString::number(n)));
            QTRY_COMPARE(w.list->count(), n);
        }
        // The bound is reached: the next table's send fails, and no sheet gives way to it.
        QTRY_VERIFY(!w.dlg.isListening());
        // lblInboxState is shown only while the inbox is full.
        QVERIFY(state->isVisible());
        QVERIFY(!sends(w.port, tableSheet(taken + 1)));
        // Gives any frame that did get through time to reach the list before the rows are counted.
        QTest::qWait(50);
        QCOMPARE(w.list->count(), taken);
        // Row i is table (taken - i); for the bytes row, rows 0 to 3 hold tables 4 to 1. The
        // trailing space in the pattern keeps "Table 1" from matching "Table 12".
        for (int i = 0; i < taken; ++i)
            QVERIFY2(w.rows().at(i).contains(QStringLiteral("Table %1 ").arg(taken - i)),
                qPrintable(w.rows().at(i)));
        // One reviewed, room again: the table that was refused sends again and gets through.
        w.list->setCurrentRow(taken - 1);
        // Rejecting the last row, the oldest sheet, frees room. Listening resumes and the label
        // hides without any wait for events.
        QTest::mouseClick(w.reject, Qt::LeftButton);
        QVERIFY(w.dlg.isListening());
        QVERIFY(!state->isVisible());
        QVERIFY(sends(w.port, tableSheet(taken + 1)));
        QTRY_VERIFY(w.rows().value(0).contains(QStringLiteral("Table %1 ").arg(taken + 1)));
        QVERIFY2(
            !log.has(QtWarningMsg, "default", QStringLiteral("retirée")), qPrintable(log.all()));
    }

    void receivedSheetsAreOnDiskAtOnceAndComeBack()
    {
        QTemporaryDir data;
        // Both windows below use the same folder; the first lives on the heap so it can be
        // destroyed partway through.
        auto first = std::make_unique<Reception>(true, data.path());
        for (int n : { 2, 3 }) {
            QVERIFY(sends(first->port, tableSheet(n)));
            // Tables 2 and 3 give one row and then two.
            QTRY_COMPARE(first->list->count(), n - 1);
        }
        const QStringList listed = first->rows();
        // A second program start on the same folder while the first has neither quit nor saved
        // anything (as after kill -9): every sheet is there, newest first, whole.
        Reception second(true, data.path());
        // The second window is built while the first still runs, yet lists the same rows. So each
        // sheet was already in the folder when its row appeared.
        QCOMPARE(second.rows(), listed);
        // Row 1 is table 2, the older sheet.
        second.list->setCurrentRow(1);
        QCOMPARE(second.dlg.memoLines(), inMemo(tableSheet(2)));
        QSignalSpy accepted(&second.dlg, &TserveurFrm::sheetAccepted);
        QTest::mouseClick(second.accept, Qt::LeftButton);
        QCOMPARE(accepted.at(0).at(0).toStringList(), inMemo(tableSheet(2)));
        // Accepted means gone from the disk too: a third start lists only the other sheet.
        first.reset();
        // Started after the first window is gone, the third window must not list the accepted
        // table 2.
        Reception third(true, data.path());
        QCOMPARE(third.list->count(), 1);
        QVERIFY(third.rows().at(0).contains(QStringLiteral("Table 3 – René 3, 3 reprises")));
    }

    void fullDiskKeepsTheSheetAndRefusesTheNext()
    {
        // A 512 KiB volume that the test can fill; the test is skipped where it cannot be mounted.
        testing::FullDisk disk(512 * 1024);
        if (!disk.isMounted())
            QSKIP(disk.skipReason());
        testing::LogCapture log;
        Reception w(true, disk.path());
        QVERIFY(sends(w.port, tableSheet(1)));
        QTRY_COMPARE(w.list->count(), 1);
        // With the disk full, the next sheet is still taken and listed, only not written to a
        // file.
        QVERIFY(disk.fill());
        QVERIFY(sends(w.port, tableSheet(2)));
        QTRY_COMPARE(w.list->count(), 2);
        // Not on disk, said so, kept in memory; and no more sheets while the disk is full.
        QVERIFY2(w.rows().at(0).contains(QStringLiteral("(non enregistrée")),
            qPrintable(w.rows().at(0)));
        QVERIFY(log.has(QtWarningMsg, "scorvane.files", QStringLiteral("could not be stored")));
        QTRY_VERIFY(!w.dlg.isListening());
        QVERIFY(!sends(w.port, tableSheet(3)));
        QSignalSpy accepted(&w.dlg, &TserveurFrm::sheetAccepted);
        // Row 0 is table 2, the sheet held only in memory.
        w.list->setCurrentRow(0);
        QTest::mouseClick(w.accept, Qt::LeftButton);
        QCOMPARE(accepted.at(0).at(0).toStringList(), inMemo(tableSheet(2)));
        // The disk has room again: the refused table gets through, to the disk.
        QVERIFY(QFile::remove(disk.filePath(QStringLiteral("filler"))));
        QVERIFY(w.dlg.isListening());
        QVERIFY(sends(w.port, tableSheet(3)));
        QTRY_COMPARE(w.list->count(), 2);
        QVERIFY(!w.dlg.inbox().at(0).file.isEmpty());
    }

    void quittingWithSheetsWaitingAsksFirst()
    {
        // Points the main window and its inbox at a fresh folder.
        DataFolder data;
        printserver::TMainFrm win;
        win.setArguments({});
        // The receive window is a child of the main window, found by name. It is set up as
        // Reception does, then hidden, and only the main window is shown for closing.
        auto* frm = win.findChild<TserveurFrm*>(QStringLiteral("serveurFrm"));
        frm->setContinuous(true);
        frm->MainPort = freePort();
        frm->show();
        QVERIFY(sends(frm->MainPort, tableSheet(2)));
        QTRY_COMPARE(frm->inbox().size(), 1);
        frm->hide();
        win.show();
        // The question is answered No first, so close() must return false and keep the window,
        // then Yes lets it close. Both times the text names one waiting sheet. Any other modal
        // window is closed unanswered.
        for (const auto answer : { QMessageBox::No, QMessageBox::Yes }) {
            QString text;
            testing::whenModal([&text, answer](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box) {
                    w->close();
                    return;
                }
                text = box->text();
                box->button(answer)->click();
            });
            QCOMPARE(win.close(), answer == QMessageBox::Yes);
            QVERIFY2(text.contains(QStringLiteral("1 feuille reçue attend")), qPrintable(text));
        }
        // Still waiting for the next start.
        QCOMPARE(QDir(printserver::Inbox::DefaultFolder()).entryList(QDir::Files).size(), 1);
    }

    void serverNamesTheSender()
    {
        // Runs on its own, with no window, on any free port the system picks.
        ReceiveServer server;
        QVERIFY(server.listen(0));
        QSignalSpy from(&server, &ReceiveServer::frameReceivedFrom);
        // Both signals fire for each frame; frameReceivedFrom carries the sender's address as its
        // second argument.
        QSignalSpy plain(&server, &ReceiveServer::frameReceived);
        core::SendSheetLines(QStringLiteral("127.0.0.1"), server.serverPort(), tableSheet(1));
        QTRY_COMPARE(from.size(), 1);
        QCOMPARE(from.at(0).at(1).toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(plain.size(), 1);
        // The IPv6 part runs only where the host can listen on ::1, and the sender must then read
        // "::1".
        QTcpServer ipv6Probe;
        if (ipv6Probe.listen(QHostAddress::LocalHostIPv6, 0)) {
            QTcpSocket overIPv6;
            overIPv6.connectToHost(QHostAddress::LocalHostIPv6, server.serverPort());
            QVERIFY(overIPv6.waitForConnected(5000));
            overIPv6.write(core::EncodeFrame(tableSheet(1)));
            QVERIFY(overIPv6.waitForBytesWritten(5000));
            QTRY_COMPARE(from.size(), 2);
            QCOMPARE(from.at(1).at(1).toString(), QStringLiteral("::1"));
        }
    }

    void settingRememberedAndAcceptedSheetJoinsTheTree()
    {
        QTemporaryDir data;
        qputenv("SCORVANE_DATA_DIR", data.path().toUtf8());
        const QString ini = data.filePath(QStringLiteral("FeuilleMatchPrn.ini"));
        // A settings file with continuous mode on, in the CR LF form the program reads.
        testing::writeBytes(ini, "[RECEPTION]\r\nContinue=1\r\n");
        {
            printserver::TMainFrm win;
            win.setArguments({});
            auto* frm = win.findChild<TserveurFrm*>(QStringLiteral("serveurFrm"));
            QVERIFY(frm);
            QVERIFY(frm->isContinuous());

            frm->MainPort = freePort();
            frm->show();
            core::SendSheetLines(QStringLiteral("127.0.0.1"), frm->MainPort, tableSheet(2));
            auto* list = frm->findChild<QListWidget*>(QStringLiteral("lbInbox"));
            QTRY_COMPARE(list->count(), 1);
            list->setCurrentRow(0);
            frm->findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
            // The accepted sheet joins the main window's tree as one match row labelled by the
            // header's date and time. Its second child is the second player's name.
            const QAbstractItemModel* tree = win.treeModel();
            QCOMPARE(tree->rowCount(), 1);
            QCOMPARE(tree->index(0, 0).data().toString(), QStringLiteral("16/12/2026 20:02"));
            const QModelIndex match = tree->index(0, 0);
            QCOMPARE(tree->index(1, 0, match).data().toString(), QStringLiteral("René 2"));

            // Turning continuous mode off before closing must be written back as Continue=0.
            frm->setContinuous(false);
            frm->hide();
            win.show();
            QVERIFY(win.close());
        }
        QVERIFY2(testing::readAll(ini).contains("Continue=0"), testing::readAll(ini).constData());
        // Puts back the folder set in initTestCase, since this test pointed the variable
        // elsewhere.
        qputenv("SCORVANE_DATA_DIR", m_data.path().toUtf8());
    }
};

SCORVANE_TEST(TestInbox)
#include "TestInbox.moc"
