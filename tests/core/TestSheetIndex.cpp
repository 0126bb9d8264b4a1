/*
 * Checks that SheetIndex, opened on a file, reports the same encoding, line count, matches,
 * headers, run numbers, run counts and run presence as LoadLinesFromFile followed by
 * ParseSheetLines on that file. differenceFromReader makes that comparison and names the first
 * mismatch. checkBytes writes the bytes into a temporary directory and fails with that mismatch
 * plus a hex dump. The inputs are fixed texts written in all four encodings, raw byte rows,
 * generated texts with random damage, and texts large enough to span several read blocks. A last
 * test requires a missing file to raise the reader's own error.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "core/SeasonStats.h"
#include "core/SheetIndex.h"
#include "core/TextCodec.h"

#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <string_view>

using core::SheetIndex;
using core::SheetMatch;
using core::TextEncoding;

// Makes TextEncoding known to Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(core::TextEncoding)

namespace {

using namespace std::string_view_literals;

// Copies every byte of the view, embedded NULs included, so rows such as "NUL ends the text" keep
// the bytes after the NUL; a QByteArray built from a plain char pointer would stop at the first
// NUL.
QByteArray raw(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

// Gives the bytes a file would hold: the encoding's byte-order mark followed by the encoded text;
// for Ansi the mark has size 0, so the result is the bare encoded text.
QByteArray encoded(const QString& text, TextEncoding encoding)
{
    return core::byteOrderMark(encoding).toByteArray() + core::encodeText(text, encoding);
}

// sameAsTheReaderOnGeneratedFiles indexes this array with n % 4, so its order decides which
// encoding each generated file gets.
const TextEncoding allEncodings[]
    = { TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE };

// Everything the index tells about the file must be what the line reader and the parser say.
// Returns a description of the first difference, or an empty text.
QString differenceFromReader(const QString& path)
{
    // Builds the reference result first: the reader decides encoding and lines, and the parser
    // turns those lines into matches; the index is then opened on the same path.
    const core::SheetLines lines = core::LoadLinesFromFile(path);
    const QList<SheetMatch> expected = core::ParseSheetLines(lines.lines);
    const SheetIndex index = SheetIndex::open(path);
    if (index.encoding() != lines.encoding)
        return QStringLiteral("encoding");
    if (index.lineCount() != lines.lines.size())
        return QStringLiteral("line count %1, reader %2")
            .arg(index.lineCount())
            .arg(lines.lines.size());
    // Returning here keeps the loop below from asking the index for a match number it does not
    // have.
    if (index.matchCount() != expected.size())
        return QStringLiteral("match count %1, parser %2")
            .arg(index.matchCount())
            .arg(expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const SheetMatch m = index.match(i);
        const SheetMatch& want = expected.at(i);
        // The whole match is compared through SheetMatch's equality; the message lists names, date
        // and comma-joined runs of both sides.
        if (m != want) {
            // Placeholders are filled in three calls, because each arg call replaces the
            // lowest-numbered ones left: %1 by the index, %2 to %9 by eight strings, then %10 and
            // %11.
            return QStringLiteral("match %1: [%2|%3|%4] %5 / %6, parser [%7|%8|%9] %10 / %11")
                .arg(i)
                .arg(m.Player1Name, m.Player2Name, m.MatchDate, m.Runs1.join(u','),
                    m.Runs2.join(u','), want.Player1Name, want.Player2Name, want.MatchDate)
                .arg(want.Runs1.join(u','), want.Runs2.join(u','));
        }
        // The header form must agree with the parsed match on date, names and rules, but its two
        // run lists must be empty.
        const SheetMatch h = index.header(i);
        if (h.MatchDate != want.MatchDate || h.Player1Name != want.Player1Name
            || h.Player2Name != want.Player2Name || h.Rules != want.Rules || !h.Runs1.isEmpty()
            || !h.Runs2.isEmpty())
            return QStringLiteral("header of match %1").arg(i);
        const SheetIndex::RunNumbers numbers = index.runNumbers(i);
        // Turns each run text into a number through RunValue, with -1 wherever RunValue gives no
        // value, so both sides are compared as plain integer vectors.
        const auto asNumbers = [](const QStringList& runs) {
            std::vector<qint32> v;
            for (const QString& run : runs)
                v.push_back(core::RunValue(run).value_or(-1));
            return v;
        };
        if (numbers.Runs1 != asNumbers(want.Runs1) || numbers.Runs2 != asNumbers(want.Runs2))
            return QStringLiteral("run numbers of match %1: %2 / %3")
                .arg(i)
                .arg(want.Runs1.join(u','), want.Runs2.join(u','));
        // std::pair deduces its types from the two list sizes, so runCounts is compared against a
        // pair of qsizetype lengths.
        if (index.runCounts(i) != std::pair(want.Runs1.size(), want.Runs2.size()))
            return QStringLiteral("run counts of match %1").arg(i);
        // Side 0 is the first run list and side 1 the second; hasRuns must be true exactly when
        // that list is non-empty.
        if (index.hasRuns(i, 0) != !want.Runs1.isEmpty()
            || index.hasRuns(i, 1) != !want.Runs2.isEmpty())
            return QStringLiteral("runs or none in match %1").arg(i);
    }
    // An empty text means no difference, which is the only result checkBytes accepts.
    return {};
}

// Sheet-like text: headers, innings lines in every form, names with characters that the 8-bit
// code page lacks or that take four bytes, every line end, stray tabs.
QString randomSheetText(std::mt19937& rng, int lines)
{
    // pick(n) draws uniformly from 0 to n - 1; n must be at least 1, because a distribution whose
    // upper bound is below its lower bound is not allowed.
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    // pick(10) below relies on this array holding exactly ten names; one is empty and one contains
    // a TAB, so some headers get a missing or an extra item.
    static const char* const names[] = { "Léo", "Joueur 1", "", "Œdipe", "Ana\xC3\xAFs",
        "\xF0\x9F\x8E\xB1 Zoé", "\xEF\xBB\xBFMarc", "a\tb", " ", "\xE2\x82\xAC" };
    // pick(8) relies on these eight ends; the empty end makes a line run straight into the next
    // one.
    static const char* const ends[]
        = { "\r\n", "\r\n\r\n", "\r\r\n", "\r", "\n", "\n\r", "\r\r", "" };
    static const char* const runs[]
        = { "3\t0", "12\t", "\t7", "\t", "5", "", "x\ty", "-4\t10", "1\t\t", " 2 \t 3", "\t\t",
              "+5\t007", "2147483647\t2147483648", "99999999999\t-0", "1\xC2\xA0\t\xC3\xA9" };
    // The last entry differs from the others only in the case of its key, and the third has a
    // letter among its numbers.
    static const char* const rules[] = { "regles=30/20/50/1/Libre", "regles=0/0/25/0/",
        "regles=3/x/1/1/", "regles=1/2/3/1/Trois\tbandes", "Regles=1/2/3/1/" };
    QString text;
    for (int l = 0; l < lines; ++l) {
        // About one line in six is a header: two names and a date whose day runs from 01 to 28,
        // padded to two digits. For example, pick(28) = 4 gives the day field "05".
        if (pick(6) == 0) {
            text += QString::fromUtf8(names[pick(10)]) + u'\t' + QString::fromUtf8(names[pick(10)])
                + u'\t'
                + QStringLiteral("%1/12/2024 16:58").arg(pick(28) + 1, 2, 10, QLatin1Char('0'));
            // The fourth item and the rules item are drawn independently, so a header can get
            // both, either or neither.
            if (pick(4) == 0)
                text += u'\t' + QString::fromUtf8(names[pick(10)]);
            if (pick(3) == 0)
                text += u'\t' + QString::fromUtf8(rules[pick(int(std::size(rules)))]);
        } else {
            // The other lines, about five in six, are innings lines taken from runs.
            text += QString::fromUtf8(runs[pick(int(std::size(runs)))]);
        }
        // Every line, header or not, gets an end drawn from ends.
        text += QString::fromUtf8(ends[pick(8)]);
    }
    return text;
}

// Applies one to four random edits to the bytes. Each edit is an overwrite, an insert, a removal
// of one to three bytes, or a cut that drops everything from the chosen position on.
void mutate(QByteArray& bytes, std::mt19937& rng)
{
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    static const char special[] = { '\0', '\t', '\r', '\n', '\xC3', '\xE2', '\xF0', '\x80', '\xBF',
        '\xFF', '\xFE', '\xEF', 'x', '7' };
    const int edits = 1 + pick(4);
    // Stops once the bytes are empty, since pick(0) would give an invalid distribution.
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = pick(int(bytes.size()));
        // One byte in three is any value; the rest come from the special list.
        const char c = pick(3) == 0 ? char(pick(256)) : special[pick(int(sizeof special))];
        switch (pick(4)) {
        case 0:
            bytes[at] = c;
            break;
        case 1:
            bytes.insert(at, c);
            break;
        case 2:
            bytes.remove(at, 1 + pick(3));
            break;
        default:
            // Keeps only the bytes before at; with at = 0 the array becomes empty and the loop
            // ends.
            bytes.truncate(at);
            break;
        }
    }
}

} // namespace

// Each test writes files into m_dir, a temporary directory removed when the test object is
// destroyed, and compares the index with the reader through checkBytes.
class TestSheetIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void checkBytes(const QString& name, const QByteArray& bytes)
    {
        const QString p = path(name);
        testing::writeBytes(p, bytes);
        // If writing already failed the test, the comparison is skipped instead of reading a file
        // that may not be complete.
        if (QTest::currentTestFailed())
            return;
        const QString difference = differenceFromReader(p);
        // The message gives the file name, the difference and the first 200 bytes in
        // space-separated hex, enough to rebuild a failing input.
        QVERIFY2(difference.isEmpty(),
            qPrintable(name + QStringLiteral(": ") + difference + QStringLiteral(" in ")
                + QString::fromLatin1(bytes.left(200).toHex(' '))));
    }

private Q_SLOTS:
    void sameAsTheReader_data()
    {
        // Rows are written in UTF-8 and held as QString, so each one can be re-encoded into every
        // encoding by the test.
        QTest::addColumn<QString>("text");
        // The same texts in every encoding; the 8-bit form loses what it cannot hold.
        const std::pair<const char*, std::string_view> rows[] = {
            { "worked sheet", "Joueur 1\tLéo\t14/12/2024 16:58\r\r\n3\t0\r\r\n12\t\r\r\n"sv },
            { "archive, both forms",
                "A\tB\t01/01/2024 10:00\r\n\r\n1\t2\r\n\r\n\t\r\n\r\nC\tD\t02/01/2024 "
                "11:00\r\r\n\t\r\r\n5\t\r\r\n"sv },
            { "lone CR ends", "A\tB\tdate\r1\t2\r\t3\r4\t\r"sv },
            { "lone LF ends", "A\tB\tdate\n1\t2\n\t3\n4\t\n"sv },
            { "mixed ends", "A\tB\tdate\r\n1\t2\r\t3\n\r4\t\r\r\n\n\n5"sv },
            { "no end at all", "A\tB\tdate"sv },
            { "innings before the first header", "1\t2\r\n3\r\nA\tB\tdate\r\n4\t5\r\n"sv },
            { "four items and more", "A\tB\tC\tD\tE\r\n1\r\n"sv },
            { "match rules", "A\tB\tdate\tregles=30/20/50/1/Libre\r\r\n25\t20\r\r\n"sv },
            { "match rules after a name cut by a tab",
                "A\tB\tC\tdate\tregles=3/2/0/0/\r\nD\tE\tdate\tregles=3/2/0/0/\t\r\n"sv },
            { "runs read as numbers",
                "A\tB\tdate\r\n+5\t007\r\n 3 \t-0\r\n2147483648\t2147483647\r\nx\t\xC3\xA9\r\n"sv },
            { "two tabs at the end are two items", "A\tB\t\r\n1\t\t\r\n\t\t\r\nA\t\tX\r\n"sv },
            { "empty names", "\t\tdate\r\n\t\r\n"sv },
            { "NUL ends the text", "A\tB\tdate\r\n1\t2\r\n3\t4\0005\t6\r\nC\tD\tE\r\n"sv },
            { "NUL at a line start", "A\tB\tdate\r\n\0001\t2\r\n"sv },
            { "NUL right after a CR", "A\tB\tdate\r\0001\t2\r\n"sv },
            { "NUL in a header", "A\tB\0\tdate\r\n1\r\n"sv },
            { "byte-order mark inside a line",
                "\xEF\xBB\xBF"
                "A\tB\tdate\r\n\xEF\xBB\xBF"
                "1\r\n"sv },
            { "characters beyond the code page", "Œ€\t🎱\tdate\r\n€\t𝄞\r\n"sv },
            { "only line ends", "\r\n\r\n\r\r\n\n\r"sv },
            { "empty", ""sv },
        };
        // raw keeps embedded NULs, and fromUtf8 on the full QByteArray keeps them as NUL
        // characters in the text.
        for (const auto& [name, text] : rows)
            QTest::newRow(name) << QString::fromUtf8(raw(text));
    }

    void sameAsTheReader()
    {
        QFETCH(QString, text);
        // Each encoding writes its own file, named by the encoding's number.
        for (const TextEncoding e : allEncodings) {
            checkBytes(QStringLiteral("fixture-%1.txt").arg(int(e)), encoded(text, e));
            // QVERIFY2 returns only from checkBytes, so the loop checks the failure flag itself to
            // stop after the first failing encoding.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Bytes no encoder makes: damaged sequences around the separators, odd UTF-16 lengths, marks
    // cut short.
    void sameAsTheReaderOnRawBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // These bytes are written as they are, with no mark added, so the index and the reader
        // must both detect the encoding from whatever bytes come first.
        const std::pair<const char*, std::string_view> rows[] = {
            { "UTF-8 lead byte before a TAB",
                "\xEF\xBB\xBF"
                "A\xC3\tB\xE2\x82\tdate\r\n\xF0\x9F\t1\r\n"sv },
            { "UTF-8 lead byte before a line end",
                "\xEF\xBB\xBF"
                "A\tB\tdate\xC3\r\n1\xE2\r\n\xF0\x9F\x8E\n"sv },
            { "UTF-8 stray continuation bytes",
                "\xEF\xBB\xBF"
                "\x80\t\xBF\t\x80\x80\r\n\x80\t\xBF\r\n"sv },
            { "UTF-8 overlong NUL",
                "\xEF\xBB\xBF"
                "A\tB\tC\xC0\x80\r\n1\xC0\x80\t2\r\n"sv },
            { "UTF-16LE odd last byte",
                "\xFF\xFE"
                "A\0\t\0B\0\t\0d\0\r\0\n\0"
                "1\0x"sv },
            { "UTF-16BE odd last byte",
                "\xFE\xFF"
                "\0A\0\t\0B\0\t\0d\0\n\0"
                "1\0"sv },
            { "UTF-16 NUL unit",
                "\xFF\xFE"
                "A\0\t\0B\0\t\0d\0\0\0x\0\n\0"sv },
            { "UTF-16 NUL byte inside a unit",
                "\xFF\xFE"
                "A\0\t\0B\0\t\0d\0\n\0"
                "1\0\t\0"
                "2\0\0\x01\t\0"sv },
            { "UTF-16 lone surrogates",
                "\xFF\xFE"
                "\x3C\xD8\t\0\0\xDC\t\0d\0\n\0"sv },
            { "mark cut short",
                "\xEF\xBB"
                "A\tB\tC\r\n1\r\n"sv },
            { "mark alone", "\xEF\xBB\xBF"sv },
            { "UTF-16 mark alone", "\xFE\xFF"sv },
            { "8-bit control bytes", "A\x01\tB\x0B\tC\x0C\r\n\x0E\t\x1F\r\n\x80\t\x9F\r\n"sv },
        };
        for (const auto& [name, bytes] : rows)
            QTest::newRow(name) << raw(bytes);
    }

    void sameAsTheReaderOnRawBytes()
    {
        QFETCH(QByteArray, bytes);
        // Every row reuses the same file name; writeBytes is called on it for each row.
        checkBytes(QStringLiteral("raw.txt"), bytes);
    }

    // Generated and randomly damaged files: a fixed seed, so that a failure can be replayed.
    void sameAsTheReaderOnGeneratedFiles()
    {
        std::mt19937 rng(20261216);
        for (int n = 0; n < 600; ++n) {
            // 1 + n % 40 gives files of 1 to 40 lines; for example, n = 45 gives Utf8, 6 lines
            // and, being odd, damage.
            const TextEncoding e = allEncodings[n % 4];
            QByteArray bytes = encoded(randomSheetText(rng, 1 + n % 40), e);
            // Damage comes after encoding, so the mark and the encoded units themselves can be cut
            // or broken.
            if (n % 2)
                mutate(bytes, rng);
            checkBytes(QStringLiteral("generated-%1.txt").arg(n), bytes);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The line reader works through 128 KiB blocks: lines, CR LF pairs and UTF-8 sequences cut by
    // a block's end must read the same in one buffer.
    void sameAsTheReaderAcrossReadBlocks()
    {
        std::mt19937 rng(77);
        for (const TextEncoding e : allEncodings) {
            // 60000 generated lines; the QVERIFY checks that the encoded file exceeds three 128
            // KiB blocks, so several block boundaries fall inside it.
            QByteArray bytes = encoded(randomSheetText(rng, 60000), e);
            QVERIFY(bytes.size() > 3 * 128 * 1024);
            checkBytes(QStringLiteral("big-%1.txt").arg(int(e)), bytes);
            if (QTest::currentTestFailed())
                return;
            // The same large bytes, damaged in one to four places, are checked again as a second
            // file.
            mutate(bytes, rng);
            checkBytes(QStringLiteral("big-damaged-%1.txt").arg(int(e)), bytes);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void unreadableFileGivesTheReadersError()
    {
        // The reader's exception message on the missing file becomes the reference; the index must
        // throw a FileError carrying the same message.
        const QString missing = path(QStringLiteral("absent.txt"));
        QString readerMessage;
        try {
            core::LoadLinesFromFile(missing);
        } catch (const core::FileError& e) {
            readerMessage = e.message();
        }
        QVERIFY(!readerMessage.isEmpty());
        bool called = false;
        try {
            // called is set only if open invokes the callback it is given.
            SheetIndex::open(missing, [&] { called = true; });
            // Reaching QFAIL means open returned instead of throwing.
            QFAIL("no error");
        } catch (const core::FileError& e) {
            QCOMPARE(e.message(), readerMessage);
        }
        QVERIFY(!called); // an older index is kept when the new file does not open
    }
};

SCORVANE_TEST(TestSheetIndex)
#include "TestSheetIndex.moc"
