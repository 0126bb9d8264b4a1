/*
 * Tests the inbox store and the summary reader without any window. SummarizeFrame reads the player
 * names, innings count and number of further matches straight from a frame's bytes, and must agree
 * with a full ParseSheetLines of the same text. Inbox stores each added sheet as a file in its
 * folder asynchronously: pending() counts sheets not yet stored, and entryAdded follows for each
 * stored one. Entries are listed newest first, restored at a new start and deleted from disk on
 * remove. keptThroughKill9 starts this same test executable running only storeThenWaitForKill, and
 * kills it after it reports the entry.
 */
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/SheetFormat.h"
#include "core/Transfer.h"
#include "printserver/Inbox.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using printserver::Inbox;

namespace {

// A frame's bytes as the receive server hands them over: each line and its LF.
core::FrameLines frameOf(const QByteArray& bytes)
{
    // The line count is the number of LFs: 1 for "A\tB\td\n", and a CR CR LF line also counts
    // once.
    return core::FrameLines(bytes, bytes.count('\n'));
}

const QDateTime Received(QDate(2026, 12, 16), QTime(20, 15, 3));

// Lines end in CR CR LF, the scorer's form also used in the first summary row.
const QByteArray killedSheet("Léo\tAnne\t16/12/2026 20:15\r\r\n3\t0\r\r\n12\t\r\r\n");

} // namespace

// The inbox's policy without a window: what an entry says, what reaches the disk, the bounds.
class TestInboxStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summaryReadFromTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("summary");
        // A header followed by two innings lines; "12\t" has no second run but still counts as an
        // inning.
        QTest::newRow("scorer's form, CR CR LF")
            << QByteArray("Léo\tAnne\t14/12/2024 16:58\r\r\n3\t0\r\r\n12\t\r\r\n")
            << QStringLiteral("Léo – Anne, 2 reprises");
        QTest::newRow("one inning")
            << QByteArray("A\tB\td\r\n5\t1\r\n") << QStringLiteral("A – B, 1 reprise");
        // Zero innings keeps the singular form.
        QTest::newRow("no inning") << QByteArray("A\tB\td\n") << QStringLiteral("A – B, 0 reprise");
        QTest::newRow("innings before the header belong to no match")
            << QByteArray("1\t2\n3\t4\nA\tB\td\n5\t6\n") << QStringLiteral("A – B, 1 reprise");
        // Three headers: the first match is named with its own 2 innings, the blank line adds
        // none, and the other two matches show as +2.
        QTest::newRow("three matches: the first one named")
            << QByteArray("A\tB\td\n1\t2\n3\n\nC\tD\te\n1\t1\nE\tF\tg\n")
            << QStringLiteral("A – B, 2 reprises (+2 matchs)");
        QTest::newRow("two TABs and something after them is a header")
            << QByteArray("A\tB\t\tx\n1\n") << QStringLiteral("A – B, 1 reprise");
        QTest::newRow("two TABs ending the line are no header")
            << QByteArray("A\tB\t\n") << QStringLiteral("(aucun match)");
        QTest::newRow("a lone CR ends a line")
            << QByteArray("A\tB\td\r1\t2\r3\t4\n") << QStringLiteral("A – B, 2 reprises");
        // The explicit length 8 keeps the NUL and what follows it in the array; a plain literal
        // would stop at the NUL.
        QTest::newRow("a NUL ends a line's items")
            << QByteArray("A\tB\0\td\n", 8) << QStringLiteral("(aucun match)");
        QTest::newRow("not UTF-8: the line's bytes above 7F become U+FFFD") << QByteArray(
            "L\xe9o\tAnn\xc3\xa9\td\n1\n") << QStringLiteral("L�o – Ann��, 1 reprise");
        QTest::newRow("last line without its LF")
            << QByteArray("A\tB\td\n1\t2") << QStringLiteral("A – B, 1 reprise");
        // An empty frame gives the same text as a frame without a header.
        QTest::newRow("nothing") << QByteArray() << QStringLiteral("(aucun match)");
    }

    void summaryReadFromTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, summary);
        QCOMPARE(printserver::SummarizeFrame(bytes).text(), summary);
        // What the parse of the same lines, cut at every CR and LF, finds.
        const QString text = core::FrameLines::decodeText(bytes);
        const QList<core::SheetMatch> parsed
            = core::ParseSheetLines(text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
        // Each summary field must match the full parse. hasMatch is set exactly when a match was
        // parsed, the names come from the first match, innings is the longer of its two run lists,
        // and moreMatches counts the further matches.
        const printserver::InboxSummary fast = printserver::SummarizeFrame(bytes);
        QCOMPARE(fast.hasMatch, !parsed.isEmpty());
        if (!parsed.isEmpty()) {
            QCOMPARE(fast.player1, parsed.first().Player1Name);
            QCOMPARE(fast.player2, parsed.first().Player2Name);
            QCOMPARE(
                fast.innings, std::max(parsed.first().Runs1.size(), parsed.first().Runs2.size()));
            QCOMPARE(fast.moreMatches, parsed.size() - 1);
        }
    }

    void storedRestoredAndRemoved()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("FeuillesRecues"));
        const QByteArray sheets[]
            = { "A\tB\td\r\r\n1\t2\r\r\n", "C\tD\te\r\r\n3\t\r\r\n4\t5\r\r\n" };
        {
            // Inside a block so this inbox is destroyed before the second one opens the same
            // folder.
            Inbox inbox(folder);
            QSignalSpy added(&inbox, &Inbox::entryAdded);
            inbox.add(frameOf(sheets[0]), QStringLiteral("192.168.1.20"), Received);
            inbox.add(frameOf(sheets[1]), QStringLiteral("::1"), Received.addSecs(1));
            // add() returns before the sheet is stored, so both sheets stay pending until
            // entryAdded has fired twice.
            QCOMPARE(inbox.pending(), 2);
            QTRY_COMPARE(added.size(), 2);
            QCOMPARE(inbox.pending(), 0);
            // Newest first: row 0 is the later sheet, and lines(1) gives back sheets[0] byte for
            // byte.
            QCOMPARE(inbox.at(0).summary.text(), QStringLiteral("C – D, 2 reprises"));
            QCOMPARE(inbox.lines(1).bytes(), sheets[0]);
            QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
        }
        // A new Inbox lists nothing until restore(), which returns the number of entries read
        // back.
        Inbox again(folder);
        QCOMPARE(again.restore(), 2);
        // bytes() is the sum of the stored frames' sizes, and it drops by one frame's size on
        // remove.
        QCOMPARE(again.bytes(), qint64(sheets[0].size() + sheets[1].size()));
        for (int row : { 0, 1 }) {
            const Inbox::Entry& e = again.at(row);
            // The received time and the sender come back from the files; row 0 is the sheet
            // received one second later, from ::1.
            QCOMPARE(e.received, Received.addSecs(1 - row));
            QCOMPARE(e.sender, row == 0 ? QStringLiteral("::1") : QStringLiteral("192.168.1.20"));
            QCOMPARE(again.lines(row).bytes(), sheets[1 - row]);
            // Line counts follow the LFs: 3 for the C–D sheet and 2 for the A–B sheet.
            QCOMPARE(again.lines(row).count(), qsizetype(row == 0 ? 3 : 2));
        }
        QCOMPARE(again.at(1).summary.text(), QStringLiteral("A – B, 1 reprise"));
        // Removing an entry deletes its file, leaving one.
        again.remove(0);
        QCOMPARE(again.bytes(), qint64(sheets[0].size()));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    }

    // Run as its child by keptThroughKill9: stores one sheet, says so, and waits to be killed.
    void storeThenWaitForKill()
    {
        // Empty unless keptThroughKill9 started this process, so a normal run skips the case.
        const QString folder = qEnvironmentVariable("SCORVANE_INBOX_KILL_FOLDER");
        if (folder.isEmpty())
            QSKIP("the child of keptThroughKill9");
        auto* inbox = new Inbox(folder); // never destroyed: SIGKILL comes first
        QSignalSpy added(inbox, &Inbox::entryAdded);
        inbox->add(frameOf(killedSheet), QStringLiteral("192.168.1.7"), Received);
        // Waits for the entry to be stored before announcing it. The flush pushes "listed" through
        // the pipe at once, because stdout to a pipe is buffered.
        QVERIFY(added.wait(30000));
        std::fputs("listed\n", stdout);
        std::fflush(stdout);
        // Stays alive so that the kill, and not an exit, ends the process.
        QTest::qWait(120000);
    }

    // A sheet the list shows is on disk: a program killed right after still has it at the next
    // start, whole.
    void keptThroughKill9()
    {
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SCORVANE_INBOX_KILL_FOLDER"), dir.path());
        child.setProcessEnvironment(env);
        // Runs this executable again with only storeThenWaitForKill selected, passing the folder
        // through the environment.
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("TestInboxStore"), QStringLiteral("storeThenWaitForKill") });
        QVERIFY(child.waitForStarted());
        QByteArray out;
        // Reads until "listed" appears, the child ends, or 30 s pass with no output.
        while (!out.contains("listed\n") && child.state() == QProcess::Running
            && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        QVERIFY2(out.contains("listed\n"), out.constData());
        child.kill(); // SIGKILL: no destructor, no quit, nothing flushed
        QVERIFY(child.waitForFinished());
        // CrashExit confirms the child was killed rather than ending on its own.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The sheet from the killed process restores whole, with the same bytes, sender and
        // summary.
        Inbox again(dir.path());
        QCOMPARE(again.restore(), 1);
        QCOMPARE(again.lines(0).bytes(), killedSheet);
        QCOMPARE(again.at(0).sender, QStringLiteral("192.168.1.7"));
        QCOMPARE(again.at(0).summary.text(), QStringLiteral("Léo – Anne, 2 reprises"));
    }

    void damagedFileLeftAlone()
    {
        QTemporaryDir dir;
        // A .sheet file whose content the inbox did not write.
        testing::writeBytes(dir.filePath(QStringLiteral("x.sheet")), "not what the inbox writes\n");
        testing::LogCapture log;
        Inbox inbox(dir.path());
        // Restoring skips that file, leaves it in place and logs a warning under scorvane.files.
        QCOMPARE(inbox.restore(), 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("x.sheet"))));
        QVERIFY(log.has(QtWarningMsg, "scorvane.files", QStringLiteral("left where it is")));
    }

    void fullCountsSheetsBeingStored()
    {
        QTemporaryDir dir;
        Inbox inbox(dir.path());
        // Two entries at most, with a byte budget too large to matter.
        inbox.setLimits({ 2, qint64(1) << 30 });
        QSignalSpy full(&inbox, &Inbox::fullChanged);
        inbox.add(frameOf("A\tB\td\n"), QStringLiteral("a"), Received);
        QVERIFY(!inbox.isFull());
        // Full from the moment the second sheet is handed over, not once it is on disk.
        inbox.add(frameOf("C\tD\te\n"), QStringLiteral("b"), Received);
        QVERIFY(inbox.isFull());
        // fullChanged fired once, when the second sheet was handed over.
        QCOMPARE(full.size(), 1);
        // Lets both stores finish before the entries are counted.
        inbox.waitForStores();
        QTRY_COMPARE(inbox.size(), 2);
        inbox.remove(1);
        QVERIFY(!inbox.isFull());
        QCOMPARE(full.size(), 2);
        // The second emission carries false, since the inbox is no longer full after the remove.
        QCOMPARE(full.at(1).at(0).toBool(), false);
    }
};

SCORVANE_TEST(TestInboxStore)
#include "TestInboxStore.moc"
