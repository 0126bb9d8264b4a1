/*
 * Checks how a finished match sheet is appended to the archive text file through
 * Archive::appendSheet. Each case builds an InningsTable of rows, appends it with two names and a
 * date, and compares the file's exact bytes, the reported line count, any long-archive warning,
 * and the row the table is left on. Cases also cover failures that throw core::FileError. init
 * sets a fresh archive path in the shared folder and cleanup deletes it, so no case sees another's
 * file. Two path and date helpers are checked at the end.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "core/SheetFormat.h"
#include "scoring/model/Archive.h"
#include "scoring/model/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using core::InningsRow;
using core::InningsTable;
using scoring::Archive;

namespace {

// A short name for an empty cell, so rows read as { 12, null } for a run not yet played.
constexpr std::nullopt_t null = std::nullopt;
const QString Date = QStringLiteral("14/12/2024 16:58");

InningsTable tableOf(std::vector<InningsRow> rows)
{
    InningsTable t;
    t.load(std::move(rows));
    return t; // current row: the first
}

// Gives n identical rows; each adds one line under the sheet's header line, so n innings make n +
// 1 lines.
InningsTable innings(int n)
{
    return tableOf(std::vector<InningsRow>(std::size_t(n), InningsRow { 1, 2 }));
}

using testing::writeBytes;

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_path = m_dir.filePath(QStringLiteral("FeuilleMatch.txt")); }
    void cleanup() { QFile::remove(m_path); }

    // The first append makes a new file: one header line plus two rows gives lineCount 3.
    void twoNewMatches()
    {
        InningsTable a = tableOf({ { 3, 0 }, { 12, null } });
        Archive::Result r = Archive::appendSheet(
            m_path, QStringLiteral("Joueur 1"), QStringLiteral("Léo"), Date, a);
        QVERIFY(r.written);
        QCOMPARE(r.lineCount, 3);
        QVERIFY(r.warning.isEmpty());
        // After a successful append the table stands on its last row, 1 of rows 0 and 1.
        QCOMPARE(a.currentRow(), 1);
        // A new file: Windows-1252, no mark, each sheet line ending with its own CR.
        const QByteArray first = "Joueur 1\tL\xE9o\t14/12/2024 16:58\r\r\n3\t0\r\r\n12\t\r\r\n";
        QCOMPARE(testing::readAll(m_path), first);

        InningsTable b = tableOf({ { null, null } });
        r = Archive::appendSheet(m_path, QStringLiteral("A"), QStringLiteral("B"), Date, b);
        // The older sheet read back counts each line twice; its bytes stay exactly as written,
        // the new sheet's follow them.
        QCOMPARE(r.lineCount, 6 + 2);
        QCOMPARE(testing::readAll(m_path), first + "A\tB\t14/12/2024 16:58\r\r\n\t\r\r\n");
    }

    // A name holding a separator or an end of text (a damaged settings file) must not split or
    // cut its header line, nor hide the sheets archived after it.
    void namesNeverBreakTheirLine_data()
    {
        QTest::addColumn<QChar>("bad");
        QTest::newRow("NUL") << QChar(u'\0');
        QTest::newRow("TAB") << QChar(u'\t');
        QTest::newRow("CR") << QChar(u'\r');
        QTest::newRow("LF") << QChar(u'\n');
    }

    // The bad character is shown as a space in the name read back ("Jo e"), and the two names stay
    // on one header line.
    void namesNeverBreakTheirLine()
    {
        QFETCH(QChar, bad);
        const QString name = QStringLiteral("Jo") + bad + QStringLiteral("e");
        InningsTable a = tableOf({ { 1, 2 } });
        Archive::appendSheet(m_path, QStringLiteral("A1"), QStringLiteral("A2"), Date, a);
        InningsTable b = tableOf({ { 3, 4 } });
        Archive::appendSheet(m_path, name, name, Date, b);
        InningsTable c = tableOf({ { 5, 6 } });
        const Archive::Result r
            = Archive::appendSheet(m_path, QStringLiteral("C1"), QStringLiteral("C2"), Date, c);
        // A1's sheet and the bad-named sheet are two lines each; 4 doubled is 8, plus C's two new
        // lines gives 10.
        QCOMPARE(r.lineCount, 2 * 4 + 2); // the two older sheets count twice

        // Reading the file back with the core sheet reader proves the three sheets still parse as
        // three separate matches.
        const QList<core::SheetMatch> matches
            = core::ParseSheetLines(core::LoadLinesFromFile(m_path).lines);
        const auto runs = [](const char* a, const char* b) {
            return std::pair { QStringList { QString::fromLatin1(a) },
                QStringList { QString::fromLatin1(b) } };
        };
        QCOMPARE(matches.size(), 3);
        const QString shown = QStringLiteral("Jo e");
        QCOMPARE(matches[0].Player1Name, QStringLiteral("A1"));
        QCOMPARE(matches[1].Player1Name, shown);
        QCOMPARE(matches[1].Player2Name, shown);
        QCOMPARE(matches[1].MatchDate, Date);
        QCOMPARE(std::pair(matches[1].Runs1, matches[1].Runs2), runs("3", "4"));
        QCOMPARE(matches[2].Player2Name, QStringLiteral("C2"));
        QCOMPARE(std::pair(matches[2].Runs1, matches[2].Runs2), runs("5", "6"));
    }

    // What the archive already holds is never decoded and encoded again: a byte that is not
    // UTF-8 in a UTF-8 archive, or an older sheet's own line ends, survive every new match.
    void olderSheetsKeepTheirBytes()
    {
        // The file starts with a UTF-8 mark and holds the byte FF, which is not valid UTF-8; the
        // appended "Léo" becomes C3 A9 rather than the single E9 byte a new file gets.
        const QByteArray old = "\xEF\xBB\xBFZo\xFF\tA\t01/01/2024 10:00\r\r\n7\t\r\r\n";
        testing::writeBytes(m_path, old);
        InningsTable a = tableOf({ { 5, null } });
        Archive::appendSheet(m_path, QStringLiteral("Léo"), QStringLiteral("B"), Date, a);
        InningsTable b = tableOf({ { 6, 1 } });
        Archive::appendSheet(m_path, QStringLiteral("C"), QStringLiteral("D"), Date, b);
        QCOMPARE(testing::readAll(m_path),
            old
                + "L\xC3\xA9o\tB\t14/12/2024 16:58\r\r\n5\t\r\r\n"
                  "C\tD\t14/12/2024 16:58\r\r\n6\t1\r\r\n");
    }

    // With no rows there is nothing to archive: written stays false and the file is never created.
    void emptyTableTouchesNothing()
    {
        InningsTable t;
        const Archive::Result r
            = Archive::appendSheet(m_path, QStringLiteral("a"), QStringLiteral("b"), Date, t);
        QVERIFY(!r.written);
        QVERIFY(!QFile::exists(m_path));
    }

    // The archive starts with 1990 lines; 10 innings add 11 lines (2001) and 9 add 10 (2000). Only
    // a count above Archive::WarnAbove warns.
    void longArchiveWarning_data()
    {
        QTest::addColumn<int>("inningsCount");
        QTest::addColumn<int>("lines");
        QTest::newRow("1990 + 11 warns") << 10 << 2001;
        QTest::newRow("1990 + 10 does not") << 9 << 2000;
    }

    void longArchiveWarning()
    {
        QFETCH(int, inningsCount);
        QFETCH(int, lines);
        // These plain "x\r\n" lines count once each, unlike the "\r\r\n" lines of sheets that
        // appendSheet wrote.
        writeBytes(m_path, QByteArray("x\r\n").repeated(1990));
        InningsTable t = innings(inningsCount);
        const Archive::Result r
            = Archive::appendSheet(m_path, QStringLiteral("a"), QStringLiteral("b"), Date, t);
        QCOMPARE(r.lineCount, lines);
        if (lines <= Archive::WarnAbove) {
            QVERIFY(r.warning.isEmpty());
            return;
        }
        // Only the 2001 row reaches this point, which is why the count in the expected text is
        // fixed at 2001.
        QCOMPARE(r.warning,
            QStringLiteral(
                "Le fichier historique :\r\n%1\r\ncontient 2001 lignes\r\naprès la compétition "
                "en cours faites en une copie et supprimez le de l'emplacement actuel")
                .arg(m_path));
    }

    // The older line keeps its single "\r\n" ending and its UTF-8 bytes. The new sheet follows in
    // UTF-8, with its own "\r\r\n" endings.
    void encodingOfTheArchiveIsKept()
    {
        writeBytes(m_path, "\xEF\xBB\xBFZo\xC3\xA9\tA\t01/01/2024 10:00\r\n");
        InningsTable t = tableOf({ { 5, null } });
        Archive::appendSheet(m_path, QStringLiteral("Léo"), QStringLiteral("B"), Date, t);
        QCOMPARE(testing::readAll(m_path),
            QByteArray("\xEF\xBB\xBFZo\xC3\xA9\tA\t01/01/2024 10:00\r\n"
                       "L\xC3\xA9o\tB\t14/12/2024 16:58\r\r\n5\t\r\r\n"));
    }

    void failureLeavesTheTableOnItsLastRow_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("archive unreadable") << QStringLiteral("FeuilleMatch.txt");
        QTest::newRow("folder missing") << QStringLiteral("missing/FeuilleMatch.txt");
    }

    // The archive path is either a folder or a file under a folder that does not exist. Both make
    // appendSheet throw, yet the table moves to its last row with both rows kept.
    void failureLeavesTheTableOnItsLastRow()
    {
        QFETCH(QString, obstacle);
        QTemporaryDir dir;
        const QString path = dir.filePath(obstacle);
        // Only the row without a slash needs this; the other row's parent folder is simply never
        // made.
        if (!obstacle.contains(QLatin1Char('/')))
            QVERIFY(QDir(dir.path()).mkdir(obstacle)); // a folder cannot be read as an archive
        InningsTable t = tableOf({ { 3, 5 }, { 4, null } });
        QVERIFY_THROWS_EXCEPTION(core::FileError,
            Archive::appendSheet(path, QStringLiteral("a"), QStringLiteral("b"), Date, t));
        QCOMPARE(t.currentRow(), 1);
        QCOMPARE(t.rowCount(), 2);
    }

    void readOnlyArchive()
    {
        writeBytes(m_path, "old\r\n");
        // Owner read only; a run whose rights still allow writing skips the check rather than pass
        // for the wrong reason.
        QFile::setPermissions(m_path, QFile::ReadOwner);
        if (QFileInfo(m_path).isWritable())
            QSKIP("running with rights that ignore a read-only file");
        InningsTable t = tableOf({ { 3, 5 } });
        QVERIFY_THROWS_EXCEPTION(core::FileError,
            Archive::appendSheet(m_path, QStringLiteral("a"), QStringLiteral("b"), Date, t));
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        // The failed append left the older content byte for byte.
        QCOMPARE(testing::readAll(m_path), QByteArray("old\r\n"));
    }

    void pathsAndDates()
    {
        // Only the file name's extension is replaced. A dot in a folder name ("/a.d") is left
        // alone, and an extension is added when there is none.
        QCOMPARE(
            scoring::ChangeFileExt(QStringLiteral("/a b/FeuilleMatch.bin"), QStringLiteral(".txt")),
            QStringLiteral("/a b/FeuilleMatch.txt"));
        QCOMPARE(
            scoring::ChangeFileExt(QStringLiteral("/a.d/FeuilleMatch"), QStringLiteral(".ini")),
            QStringLiteral("/a.d/FeuilleMatch.ini"));
        // The tests run under the C locale, which has no separators of its own.
        QCOMPARE(scoring::SheetDateTimeText(QDateTime(QDate(2024, 12, 4), QTime(6, 8))),
            QStringLiteral("04/12/2024 06:08"));
    }

private:
    // Lives as long as the test object, so every case writes in the same folder; cleanup removes
    // only the archive file.
    QTemporaryDir m_dir;
    QString m_path;
};

SCORVANE_TEST(TestArchive)
#include "TestArchive.moc"
