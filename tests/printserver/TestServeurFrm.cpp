/*
 * Drives the network receiving dialog end to end through real loopback sockets. Each test builds a
 * Window, which sets the dialog's port, shows it and sends frames: a four-byte big-endian line
 * count, then the lines. Showing the dialog starts listening. The first complete sheet fills
 * Memo1, enables OK, changes the caption and stops the listener, which then hangs up on every
 * other client. Other tests cover closing, broken or concurrent senders, showing the dialog again,
 * a port already taken, and how a very large sheet is laid out in Memo1 as the user scrolls and
 * edits it.
 */
#include "common/Loopback.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "core/SheetFormat.h"
#include "core/TextCodec.h"
#include "core/Transfer.h"
#include "printserver/ReceiveServer.h"
#include "printserver/SearchAnimation.h"
#include "printserver/serveurVCL.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QtEndian>

#include <memory>
#include <string_view>
#include <vector>

using printserver::SearchAnimation;
using printserver::TserveurFrm;
using testing::freePort;

namespace {

// A sheet of one header and three innings, as the scoring application sends it.
const QStringList fourLines = { QStringLiteral("Joueur 1\tLéo\t14/12/2024 16:58\r"),
    QStringLiteral("3\t0\r"), QStringLiteral("5\t2\r"), QStringLiteral("12\t\r") };
// Each sent line already ends in CR, and the frame adds its own line break (see the payloads
// below). So each line reaches Memo1 followed by an empty line.
const QStringList fourLinesInMemo
    = { QStringLiteral("Joueur 1\tLéo\t14/12/2024 16:58"), QString(), QStringLiteral("3\t0"),
          QString(), QStringLiteral("5\t2"), QString(), QStringLiteral("12\t"), QString() };
const QStringList otherSheet
    = { QStringLiteral("Anne\tBruno\t15/12/2024 10:00\r"), QStringLiteral("7\t1\r") };
const QStringList otherSheetInMemo = { QStringLiteral("Anne\tBruno\t15/12/2024 10:00"), QString(),
    QStringLiteral("7\t1"), QString() };

// The two captions the dialog takes once it has been shown. Before its first showing the caption
// is the object name.
const QString active = QStringLiteral("écoute réseau active");
const QString inactive = QStringLiteral("écoute réseau inactive");

// Builds the frame's count prefix. For example, countBytes(3) gives the bytes 00 00 00 03.
QByteArray countBytes(qint32 n)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(n, bytes.data());
    return bytes;
}

void send(quint16 port, const QStringList& lines)
{
    core::SendSheetLines(QStringLiteral("127.0.0.1"), port, lines);
}

// True only when the transfer fails with the refused-connection message. A send that goes through,
// or any other error, gives false, so this proves the listener is closed.
bool refused(quint16 port)
{
    try {
        send(port, otherSheet);
    } catch (const core::TransferError& e) {
        return e.message().endsWith(QStringLiteral("Connexion refusée."));
    }
    return false;
}

// The window under test with its controls, shown on a port of its own.
struct Window
{
    // Members are initialised in declaration order, so the dialog exists before the findChild
    // lookups run. A lookup gives null if no child has that name, which showingStartsListening
    // checks first.
    TserveurFrm dlg;
    // Each window gets a port that is free at that moment, so one test's listener does not
    // interfere with the next test.
    quint16 port = freePort();
    QPlainTextEdit* memo = dlg.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QPushButton* ok = dlg.findChild<QPushButton*>(QStringLiteral("OKbtn"));
    QPushButton* cancel = dlg.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
    QLineEdit* portEdit = dlg.findChild<QLineEdit*>(QStringLiteral("PortEdit"));
    QLabel* host = dlg.findChild<QLabel*>(QStringLiteral("HostLbl"));
    SearchAnimation* animation = dlg.findChild<SearchAnimation*>(QStringLiteral("Animate1"));

    // MainPort must be set before show(), because showing is what opens the listener.
    Window() { dlg.MainPort = port; }

    // The state just after a showing: listening, the active caption, an empty memo, OK disabled
    // and the animation running.
    bool listeningAndClean() const
    {
        return dlg.isVisible() && dlg.isListening() && dlg.windowTitle() == active
            && memo->toPlainText().isEmpty() && !ok->isEnabled() && animation->isPlaying();
    }
};

std::unique_ptr<QTcpSocket> connectedSender(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    // Gives null after five seconds without a connection, so callers QVERIFY the result before
    // writing.
    return socket->waitForConnected(5000) ? std::move(socket) : nullptr;
}

} // namespace

class TestServeurFrm : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private Q_SLOTS:
    void initTestCase()
    {
        // Points the data directory variable at the temporary directory. Anything the code under
        // test writes there is removed with m_data.
        QVERIFY(m_data.isValid());
        qputenv("SCORVANE_DATA_DIR", m_data.path().toUtf8());
    }

    void showingStartsListening()
    {
        Window w;
        QVERIFY(w.memo && w.ok && w.cancel && w.portEdit && w.host && w.animation);
        for (const char* name : { "Panel1", "Label1", "Label2" })
            QVERIFY2(w.dlg.findChild<QWidget*>(QLatin1String(name)), name);
        QCOMPARE(w.dlg.objectName(), QStringLiteral("serveurFrm"));
        QCOMPARE(w.dlg.windowTitle(), QStringLiteral("serveurFrm"));
        QCOMPARE(w.cancel->text(), QStringLiteral("Annuler"));
        // The animation starts with the showing, not with construction.
        QVERIFY(!w.animation->isPlaying());

        w.dlg.show();
        QVERIFY(w.listeningAndClean());
        QCOMPARE(w.portEdit->text(), QString::number(w.port));
        QCOMPARE(w.dlg.portText(), QString::number(w.port));
        QVERIFY(w.ok->isDefault());

        // The host label is expected to show the first non-loopback IPv4 address in the order
        // allAddresses lists them. If there is none, the label is expected to be empty.
        QString firstIPv4;
        for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
                firstIPv4 = a.toString();
                break;
            }
        }
        QCOMPARE(w.host->text(), firstIPv4);

        // Listening on IPv4 and, where the system has it, IPv6 too.
        QVERIFY(connectedSender(w.port));
        // This server only probes whether the system has an IPv6 loopback. Port 0 lets the system
        // choose, and when listen fails the IPv6 check is skipped.
        QTcpServer ipv6Probe;
        if (ipv6Probe.listen(QHostAddress::LocalHostIPv6, 0)) {
            QTcpSocket overIPv6;
            overIPv6.connectToHost(QHostAddress::LocalHostIPv6, w.port);
            QVERIFY(overIPv6.waitForConnected(5000));
        }
        // The frame is read once and then polled until it differs, which shows the animation
        // advances on its own.
        const int frame = w.animation->frame();
        QTRY_VERIFY(w.animation->frame() != frame); // it moves
    }

    void sheetReceivedThenListeningStops()
    {
        Window w;
        w.dlg.show();
        send(w.port, fourLines);

        QTRY_VERIFY(w.ok->isEnabled());
        QCOMPARE(w.dlg.memoLines(), fourLinesInMemo);
        QCOMPARE(w.dlg.windowTitle(), inactive);
        QVERIFY(!w.dlg.isListening());
        QVERIFY(!w.animation->isPlaying());
        QVERIFY(w.dlg.isVisible());
        // Once the sheet has arrived, a new connection is refused, so the listening socket is
        // closed and not just ignored.
        QVERIFY(refused(w.port));

        // The lines cut from Memo1 parse like the same sheet read from a file: no empty run.
        const auto matches = core::ParseSheetLines(w.dlg.memoLines());
        QCOMPARE(matches.size(), 1);
        QCOMPARE(matches[0].Player2Name, QStringLiteral("Léo")); // the accent arrives
        QCOMPARE(matches[0].Runs1,
            (QStringList { QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("12") }));
        QCOMPARE(matches[0].Runs2, (QStringList { QStringLiteral("0"), QStringLiteral("2") }));
    }

    // Each row pairs the text the user leaves in Memo1 with the lines memoLines must return. A
    // 2000-character line is not split, and a single break at the end of the text adds no empty
    // line.
    void memoLinesAsTheUserLeavesThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QString longLine(2000, QLatin1Char('7'));
        QTest::newRow("a long line stays one line") << longLine
                + QStringLiteral("\n1\t2") << QStringList { longLine, QStringLiteral("1\t2") };
        QTest::newRow("no break after the last line") << QStringLiteral(
            "a\n\nb") << QStringList { QStringLiteral("a"), QString(), QStringLiteral("b") };
        QTest::newRow("one break at the end adds no line")
            << QStringLiteral("a\n") << QStringList { QStringLiteral("a") };
        QTest::newRow("empty") << QString() << QStringList();
    }

    void memoLinesAsTheUserLeavesThem()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        Window w;
        w.dlg.show();
        send(w.port, fourLines);
        QTRY_VERIFY(w.ok->isEnabled());
        // The text replaces the received sheet, so memoLines reads what Memo1 holds now, not what
        // arrived.
        w.memo->setPlainText(text); // what the user typed over the received sheet
        QCOMPARE(w.dlg.memoLines(), lines);
    }

    // A received sheet is cut into lines as the same bytes read from a file: a NUL ends the text
    // there too, so what is handed on never holds a NUL nor anything after one.
    void nulEndsTheReceivedText_data()
    {
        QTest::addColumn<QByteArray>("payload"); // the frame's lines, each with its CR LF
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("linesBeforeNul");
        // Goes through string_view so that the embedded NUL bytes and everything after them stay
        // in the QByteArray.
        const auto row = [](const char* name, std::string_view payload, int count, int before) {
            QTest::newRow(name) << QByteArray(payload.data(), qsizetype(payload.size())) << count
                                << before;
        };
        using namespace std::string_view_literals;
        // The count is 4, but the text stops at the NUL. That leaves 5 lines: the header, an empty
        // line from the CR before CR LF, "3\t0", another empty line, and "5".
        row("in an innings line", "A\tB\t14/12/2024 16:58\r\r\n3\t0\r\r\n5\0\t2\r\r\n12\t1\r\r\n"sv,
            4, 5);
        row("in the header", "A\0\tB\t14/12/2024 16:58\r\r\n3\t0\r\r\n"sv, 2, 1);
        // A NUL as the first byte leaves no line at all.
        row("first byte", "\0A\tB\tdate\r\n"sv, 1, 0);
        // The CR ends "3\t0", and the NUL then ends the text, which leaves the header, an empty
        // line and "3\t0": 3 lines.
        row("after a CR", "A\tB\tdate\r\r\n3\t0\r\0\r\n"sv, 2, 3);
    }

    void nulEndsTheReceivedText()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, count);
        QFETCH(int, linesBeforeNul);
        Window w;
        w.dlg.show();
        auto sender = connectedSender(w.port);
        QVERIFY(sender);
        // The count and the payload go out in one write, as a single frame.
        sender->write(countBytes(count) + payload);
        QTRY_VERIFY(w.ok->isEnabled());

        const QString path = m_data.filePath(QStringLiteral("nul.txt"));
        // The file holds a UTF-8 byte order mark followed by the same bytes, so the file loader
        // and the dialog are given identical content.
        testing::writeBytes(path, "\xEF\xBB\xBF" + payload);
        const QStringList lines = w.dlg.memoLines();
        // Three ways of reading the same bytes must agree: the dialog, the file loader, and
        // splitLines on the decoded text.
        QCOMPARE(lines, core::LoadLinesFromFile(path).lines);
        QCOMPARE(lines, core::splitLines(QString::fromUtf8(payload)));
        QCOMPARE(lines.size(), linesBeforeNul);
    }

    void emptySheetIsHandedOver()
    {
        Window w;
        w.dlg.show();
        // An empty list still makes a complete frame, so OK is enabled and listening stops with
        // nothing in the memo.
        send(w.port, {});
        QTRY_VERIFY(w.ok->isEnabled());
        QCOMPARE(w.dlg.memoLines(), QStringList());
        QVERIFY(!w.dlg.isListening());
    }

    void closingStopsListening_data()
    {
        // 0 clicks Annuler, 1 calls close() as the close box does, and 2 presses Escape.
        QTest::addColumn<int>("how");
        QTest::newRow("Annuler") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Escape") << 2;
    }

    void closingStopsListening()
    {
        QFETCH(int, how);
        Window w;
        w.dlg.show();
        QVERIFY(w.dlg.isListening());
        if (how == 0)
            QTest::mouseClick(w.cancel, Qt::LeftButton);
        else if (how == 1)
            w.dlg.close();
        else
            QTest::keyClick(&w.dlg, Qt::Key_Escape);
        QVERIFY(!w.dlg.isVisible());
        // Every way of closing ends in Rejected, the inactive caption and a refused port.
        QCOMPARE(w.dlg.result(), int(QDialog::Rejected));
        QCOMPARE(w.dlg.windowTitle(), inactive);
        QVERIFY(refused(w.port));
    }

    void brokenSenderChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The rows are: a count promising one line more than arrives; only two of the four count
        // bytes; one line with no break, far longer than a sheet line; and a long run of the byte
        // E9.
        QTest::newRow("three lines announced, two sent") << countBytes(3) + "3\t0\r\r\n5\t2\r\r\n";
        QTest::newRow("part of the count") << QByteArray::fromHex("0000");
        QTest::newRow("over-long line") << countBytes(1) + QByteArray(20000, 'w');
        QTest::newRow("bytes above 7F in a long line")
            << countBytes(2) + QByteArray(17000, char(0xE9));
    }

    void brokenSenderChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        Window w;
        w.dlg.show();

        auto sender = connectedSender(w.port);
        QVERIFY(sender);
        sender->write(bytes);
        sender->disconnectFromHost();
        // The sender's end of the connection must close first. The wait that follows then shows
        // the dialog dropped the connection and kept nothing from it.
        QTRY_COMPARE(sender->state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(w.dlg.server()->connectionCount(), 0); // the window saw the end of it

        // A broken client leaves the dialog exactly as the showing left it, and a correct sheet
        // sent next is taken in full.
        QVERIFY(w.listeningAndClean());
        send(w.port, fourLines);
        QTRY_VERIFY(w.ok->isEnabled());
        QCOMPARE(w.dlg.memoLines(), fourLinesInMemo);
    }

    void portAbove65535UsesItsLow16Bits()
    {
        Window w;
        // Adding 65536 keeps the same low 16 bits. The dialog listens on w.port, yet the port edit
        // and portText still show the full number.
        w.dlg.MainPort = w.port + 65536;
        w.dlg.show();
        QCOMPARE(w.portEdit->text(), QString::number(w.port + 65536));
        QVERIFY(w.dlg.isListening());
        send(w.port, fourLines);
        QTRY_VERIFY(w.ok->isEnabled());
        QCOMPARE(w.dlg.portText(), QString::number(w.port + 65536));
    }

    void secondShowingStartsClean()
    {
        Window w;
        w.dlg.show();
        send(w.port, fourLines);
        QTRY_VERIFY(w.ok->isEnabled());
        // OK accepts the dialog and hides it. The port then refuses connections, so accepting also
        // stops listening.
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QVERIFY(!w.dlg.isVisible());
        QCOMPARE(w.dlg.result(), int(QDialog::Accepted));
        QVERIFY(refused(w.port));

        w.dlg.show();
        QVERIFY(w.listeningAndClean());
        // FormShow is called a second time while already listening. The state is still clean, and
        // a sheet sent next arrives normally, so no second listener takes it.
        w.dlg.FormShow(); // run again while listening: still one clean listener
        QVERIFY(w.listeningAndClean());
        send(w.port, otherSheet);
        QTRY_VERIFY(w.ok->isEnabled());
        QCOMPARE(w.dlg.memoLines(), otherSheetInMemo);
    }

    void modalShowingHandsTheLinesToTheCaller()
    {
        // As the main window uses it: exec(), then the lines and the port text after OK.
        Window w;
        // The callback runs when a modal widget becomes active and returns at once for any widget
        // other than this dialog.
        testing::whenModal([&w](QWidget* active) {
            if (active != &w.dlg)
                return;
            send(w.port, fourLines);
            // The timer is parented to the dialog, so it is deleted with the dialog. It checks OK
            // every 10 ms and clicks it once the sheet has enabled it, which ends exec().
            auto* poll = new QTimer(&w.dlg);
            QObject::connect(poll, &QTimer::timeout, &w.dlg, [&w] {
                if (w.ok->isEnabled())
                    w.ok->click();
            });
            poll->start(10);
        });
        QCOMPARE(w.dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(w.dlg.memoLines(), fourLinesInMemo);
        QCOMPARE(w.dlg.portText(), QString::number(w.port));
        // After exec() returns, the lines and the port text are still there for the caller to
        // read, and the listener is closed.
        QVERIFY(!w.dlg.isListening());
    }

    void firstCompleteSheetWins()
    {
        Window w;
        w.dlg.show();

        // A slow sender is still on its first line when a quick one delivers a whole sheet.
        auto slow = connectedSender(w.port);
        QVERIFY(slow);
        // The count announces two lines, but only part of the header is sent, so this frame cannot
        // finish.
        slow->write(countBytes(2) + "Anne\tBru");
        QVERIFY(slow->waitForBytesWritten(5000));
        // The test waits until the dialog holds the partial bytes, so the slow connection is
        // really under way before the quick sheet is sent.
        QTRY_VERIFY(w.dlg.server()->heldBytes() > 0); // the window holds the first bytes
        send(w.port, fourLines);

        QTRY_VERIFY(w.ok->isEnabled());
        QCOMPARE(w.dlg.memoLines(), fourLinesInMemo);
        // Stopping the listener closes the slow connection. The memo is checked again afterwards,
        // so the drop does not change what was shown.
        QTRY_COMPARE(slow->state(), QAbstractSocket::UnconnectedState); // dropped by the stop
        QCOMPARE(w.dlg.memoLines(), fourLinesInMemo);
    }

    void twoSendersAtOnce()
    {
        Window w;
        w.dlg.show();
        send(w.port, fourLines);
        // Both sends are already written before the event loop runs, so either sheet may win. Only
        // the outcome is checked: exactly one sheet, and no connection left open.
        send(w.port, otherSheet); // both are in before the window reads either
        QTRY_VERIFY(w.ok->isEnabled());
        // Neither connection is left to deliver a second sheet over the first.
        QTRY_COMPARE(w.dlg.server()->connectionCount(), 0);
        const QStringList shown = w.dlg.memoLines();
        QVERIFY2(shown == fourLinesInMemo || shown == otherSheetInMemo,
            qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY(!w.dlg.isListening());
    }

    void idleConnectionsDoNotBlockASender()
    {
        Window w;
        w.dlg.show();
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        const auto allIn = [&] {
            for (const auto& s : idle) {
                if (s->state() != QAbstractSocket::ConnectedState)
                    return false;
            }
            return true;
        };
        // In batches, so that the system's queue of connections not yet taken never overflows.
        for (int batch = 0; batch < 8; ++batch) {
            for (int i = 0; i < 25; ++i) {
                idle.push_back(std::make_unique<QTcpSocket>());
                idle.back()->connectToHost(QHostAddress::LocalHost, w.port);
            }
            QTRY_VERIFY(allIn());
        }
        // Every idle client has been accepted by the dialog, and a real sender still gets through
        // after them.
        QTRY_COMPARE(w.dlg.server()->connectionCount(), int(idle.size())); // all taken in

        send(w.port, fourLines);
        QTRY_VERIFY(w.ok->isEnabled());
        QCOMPARE(w.dlg.memoLines(), fourLinesInMemo);
        // The stop hangs up on every idle client.
        const auto allOut = [&] {
            for (const auto& s : idle) {
                if (s->state() != QAbstractSocket::UnconnectedState)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(allOut());
    }

    void largeSheetLaidOutAsTheUserMoves_data()
    {
        // Each row is a line pattern in the frame body, repeated 5000 times.
        QTest::addColumn<QByteArray>("line"); // repeated 5,000 times: more than Memo1 takes at once
        QTest::newRow("innings lines with their own CR") << QByteArray("3\t0\r\r\n");
        QTest::newRow("no CR before the LF") << QByteArray("12\t4\n");
        QTest::newRow("NUL, a CR inside, bytes above 7F") << QByteArray("a\0b\rc\xE9\r\n", 9);
        QTest::newRow("empty lines") << QByteArray("\r\n\n");
    }

    void largeSheetLaidOutAsTheUserMoves()
    {
        QFETCH(QByteArray, line);
        const int repeat = 5000;
        const QByteArray body = line.repeated(repeat);
        // The count is the number of LFs in the body. For "\r\n\n" that is 2 per repeat, 10000 in
        // all.
        const qint32 count = qint32(body.count('\n'));

        // What the window showed when it put the whole text into Memo1 at once.
        core::FrameReader reader;
        QCOMPARE(reader.feed(countBytes(count) + body), core::FrameReader::Status::Done);
        QString whole;
        for (const QString& l : reader.takeLines())
            whole += l + QStringLiteral("\r\n");
        QPlainTextEdit reference;
        reference.setPlainText(whole);
        QStringList expected;
        for (QTextBlock b = reference.document()->begin(); b.isValid(); b = b.next())
            expected << b.text();
        // A final CR LF leaves an empty last block, which is not a line.
        expected.removeLast(); // the break after the last line starts no line
        // Handed on, the lines follow the rule of every sheet reader: Memo1's lines (each with its
        // break), up to a NUL.
        const auto handedOn = [](const QStringList& blocks) {
            return core::splitLines(blocks.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        };
        // Without a NUL, handing the lines on loses nothing. With one, the lines after the NUL are
        // dropped, so only the second comparison applies.
        if (!line.contains('\0'))
            QCOMPARE(handedOn(expected), expected);

        Window w;
        w.dlg.show();
        auto sender = connectedSender(w.port);
        QVERIFY(sender);
        sender->write(countBytes(count) + body);
        QTRY_VERIFY(w.ok->isEnabled());

        QCOMPARE(w.dlg.memoLines(), handedOn(expected));
        const int laidOut = w.memo->document()->blockCount();
        // Memo1 starts with fewer than half the lines laid out, yet memoLines already returns the
        // whole sheet.
        QVERIFY2(laidOut < expected.size() / 2, qPrintable(QString::number(laidOut)));
        QCOMPARE(w.memo->document()->firstBlock().text(), expected.first());

        // Paging down brings the next lines before the view runs out of them.
        w.memo->setFocus();
        // Presses PageDown up to 400 times, stopping as soon as the block count grows.
        for (int i = 0; i < 400 && w.memo->document()->blockCount() == laidOut; ++i) {
            QTest::keyClick(w.memo, Qt::Key_PageDown);
            QCoreApplication::processEvents();
        }
        QVERIFY(w.memo->document()->blockCount() > laidOut);

        // A change by the user applies to the whole sheet: Memo1 first takes every line.
        QTest::keyClick(w.memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(w.memo, Qt::Key_X);
        expected.first().prepend(QLatin1Char('x'));
        QCOMPARE(w.memo->document()->blockCount(), reference.document()->blockCount());
        QCOMPARE(w.dlg.memoLines(), handedOn(expected));
        // The undo removes only the typed x. The lines loaded by the edit stay, so the expected
        // list goes back to the sheet as received.
        QTest::keyClick(w.memo, Qt::Key_Z, Qt::ControlModifier); // undoes the typing only
        expected.first().remove(0, 1);
        QCOMPARE(w.dlg.memoLines(), handedOn(expected));
    }

    void endOfALargeSheetIsItsLastLine()
    {
        Window w;
        w.dlg.show();
        QStringList lines;
        for (int i = 0; i < 6000; ++i)
            lines << QString::number(i);
        send(w.port, lines);
        QTRY_VERIFY(w.ok->isEnabled());
        // The memo holds fewer than 6000 blocks here, so Ctrl+End has to reach beyond the lines
        // laid out so far.
        QVERIFY(w.memo->document()->blockCount() < 6000); // not all laid out yet
        // Ctrl+End, then typing: the text goes after the last received line.
        w.memo->setFocus();
        QTest::keyClick(w.memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.memo, QStringLiteral("fin"));
        const QStringList shown = w.dlg.memoLines();
        // 6000 received lines plus the typed "fin": the text goes after the break that ends
        // "5999", on a line of its own.
        QCOMPARE(shown.size(), 6001);
        QCOMPARE(shown.at(5999), QStringLiteral("5999"));
        QCOMPARE(shown.last(), QStringLiteral("fin"));
    }

    void portInUse_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QString>("caption");
        // If the bind fails on the first showing, the caption stays the object name. After an
        // earlier showing it stays the inactive caption.
        QTest::newRow("first showing") << false << QStringLiteral("serveurFrm");
        QTest::newRow("after a showing") << true << inactive;
    }

    void portInUse()
    {
        QFETCH(bool, shownBefore);
        QFETCH(QString, caption);

        Window w;
        if (shownBefore) {
            w.dlg.show();
            w.dlg.reject();
        }
        QTcpServer other;
        // The other server takes a system-chosen port on every address, and the dialog is then
        // pointed at that port.
        QVERIFY(other.listen(QHostAddress::Any, 0));
        w.dlg.MainPort = other.serverPort();

        QString boxTitle, boxText;
        // Records the error box's title and text, then closes it, so show() is not left blocked on
        // it.
        testing::whenModal([&](QWidget* active) {
            if (auto* box = qobject_cast<QMessageBox*>(active)) {
                boxTitle = box->windowTitle();
                boxText = box->text();
                box->accept();
            }
        });
        w.dlg.show();
        QTRY_VERIFY(!boxText.isEmpty());
        QCOMPARE(boxTitle, QStringLiteral("Erreur"));
        QCOMPARE(boxText,
            QStringLiteral("Impossible de lier le socket. L'adresse et le port sont déjà en cours "
                           "d'utilisation."));
        // After the error the dialog stays open, is not listening, and has OK disabled and the
        // animation stopped. Annuler still closes it.
        QVERIFY(w.dlg.isVisible());
        QVERIFY(!w.dlg.isListening());
        QCOMPARE(w.dlg.windowTitle(), caption);
        QVERIFY(!w.ok->isEnabled());
        QVERIFY(w.memo->toPlainText().isEmpty());
        QVERIFY(!w.animation->isPlaying());
        QCOMPARE(w.portEdit->text(), QString::number(other.serverPort()));
        QTest::mouseClick(w.cancel, Qt::LeftButton);
        QVERIFY(!w.dlg.isVisible());
    }
};

SCORVANE_TEST(TestServeurFrm)
#include "TestServeurFrm.moc"
