/*
 * Checks AppendLinesToFile, which adds a sheet's lines to the end of an archive file without
 * rewriting what is already there. Each row writes old bytes to a temporary file, or no file at
 * all, and appends one header line. It then compares the bytes, the returned line count, and the
 * count LoadLinesFromFile reads back. The added text follows the encoding shown by the file's
 * mark; a missing or empty file gets ANSI and no mark.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "core/SheetFormat.h"
#include "core/TextCodec.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The expected text is encoded with the same codec the sheet code uses, so rows compare bytes
// rather than hand-written pairs.
QByteArray utf16(const QString& text, bool bigEndian)
{
    return core::encodeText(
        text, bigEndian ? core::TextEncoding::Utf16BE : core::TextEncoding::Utf16LE);
}

} // namespace

class TestSheetAppend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The archive grows by the new sheet's bytes only: what it held before is never decoded and
    // encoded again, so nothing in it can change.
    void oldBytesStayAndNewOnesFollowInTheFileEncoding_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<qsizetype>("lineCount");

        const QString added = QStringLiteral("Léo\tB\td\r");
        // The added line ends in a CR, and each line is followed by CR LF, which gives CR CR LF.
        const QByteArray ansi = "L\xE9o\tB\td\r\r\n";
        const QByteArray utf8 = "L\xC3\xA9o\tB\td\r\r\n";

        QTest::newRow("no file: Windows-1252, no mark")
            << false << QByteArray() << ansi << qsizetype(1);
        QTest::newRow("empty file: Windows-1252") << true << QByteArray() << ansi << qsizetype(1);
        // The old lines are the header and the empty line its CR makes, which is 2, and the new
        // sheet adds 1. The invalid byte is left as it was.
        QTest::newRow("a byte that is not UTF-8 stays")
            << true << QByteArray("\xEF\xBB\xBFZo\xFF\tA\td\r\r\n")
            << QByteArray("\xEF\xBB\xBFZo\xFF\tA\td\r\r\n") + utf8 << qsizetype(2 + 1);
        QTest::newRow("a mark alone gets no second mark")
            << true << QByteArray("\xEF\xBB\xBF") << QByteArray("\xEF\xBB\xBF") + utf8
            << qsizetype(1);
        QTest::newRow("older sheets keep their own line ends")
            << true << QByteArray("A\tB\td\r\r\n1\t2\r\n\r\n3\t\r")
            << QByteArray("A\tB\td\r\r\n1\t2\r\n\r\n3\t\r") + ansi << qsizetype(5 + 1);
        // The last line had no break, so CR LF is written before the new bytes; otherwise they
        // would join that line.
        QTest::newRow("a last line without its break is closed first")
            << true << QByteArray("A\tB\td\r\n5\t6") << QByteArray("A\tB\td\r\n5\t6\r\n") + ansi
            << qsizetype(2 + 1);
        // A NUL would hide the new sheet from every reader: it becomes a blank, nothing else moves.
        QTest::newRow("a NUL becomes a blank")
            << true << QByteArray("A\tB\td\r\n\0x\r\n", 11)
            << QByteArray("A\tB\td\r\n x\r\n") + ansi << qsizetype(2 + 1);
        QTest::newRow("a NUL in UTF-16 becomes a blank")
            << true
            << QByteArray("\xFF\xFE") + utf16(QStringLiteral("Z\tA\td\r\n"), false)
                + QByteArray(2, '\0') + utf16(QStringLiteral("x\r\n"), false)
            << QByteArray("\xFF\xFE")
                + utf16(QStringLiteral("Z\tA\td\r\n x\r\n") + added + QStringLiteral("\r\n"), false)
            << qsizetype(2 + 1);
        QTest::newRow("UTF-16 little-endian")
            << true << QByteArray("\xFF\xFE") + utf16(QStringLiteral("Z\tA\td\r\n"), false)
            << QByteArray("\xFF\xFE")
                + utf16(QStringLiteral("Z\tA\td\r\n") + added + QStringLiteral("\r\n"), false)
            << qsizetype(1 + 1);
        // The stray odd byte cannot be a whole character, so it is dropped before the new text is
        // added.
        QTest::newRow("UTF-16 big-endian, odd last byte dropped")
            << true << QByteArray("\xFE\xFF") + utf16(QStringLiteral("Z\tA\td\r\n"), true) + 'x'
            << QByteArray("\xFE\xFF")
                + utf16(QStringLiteral("Z\tA\td\r\n") + added + QStringLiteral("\r\n"), true)
            << qsizetype(1 + 1);
    }

    void oldBytesStayAndNewOnesFollowInTheFileEncoding()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, expected);
        QFETCH(qsizetype, lineCount);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.txt"));
        if (exists)
            testing::writeBytes(path, old);
        QCOMPARE(core::AppendLinesToFile({ QStringLiteral("Léo\tB\td\r") }, path), lineCount);
        QCOMPARE(testing::readAll(path), expected);
        // The count is what reading the file gives.
        QCOMPARE(core::LoadLinesFromFile(path).lines.size() - 1, lineCount); // the CR's empty line
    }

    void unreadableArchiveIsNotReplaced()
    {
        QTemporaryDir dir;
        try {
            // A directory given as the path cannot be opened. The FileError message must begin
            // with the fixed text and the quoted path.
            core::AppendLinesToFile({ QStringLiteral("x") }, dir.path());
            QFAIL("no error");
        } catch (const core::FileError& e) {
            QVERIFY2(e.message().startsWith(
                         QStringLiteral("Impossible d'ouvrir le fichier \"%1\". ").arg(dir.path())),
                qPrintable(e.message()));
        }
    }
};

SCORVANE_TEST(TestSheetAppend)
#include "TestSheetAppend.moc"
