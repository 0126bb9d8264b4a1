/*
 * Checks the sheet text format end to end. An innings table is rendered to lines, the lines are
 * saved and loaded with their encoding, file bytes are split into lines, and lines are parsed into
 * matches. Several tests chain SheetToLines, SaveLinesToFile, LoadLinesFromFile and
 * ParseSheetLines, so one step's output becomes the next step's input. Data files supply the bytes
 * of known sheets. The test object owns one temporary folder, and the slots reuse file names
 * inside it.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "core/SheetFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using core::SheetLines;
using core::SheetMatch;
using core::TextEncoding;

Q_DECLARE_METATYPE(core::TextEncoding)
Q_DECLARE_METATYPE(QList<core::SheetMatch>)

namespace {

// A null cell in an innings table is a run not entered, and it is written as an empty field.
constexpr std::nullopt_t null = std::nullopt;

QString str(const char* utf8) { return QString::fromUtf8(utf8); }

SheetMatch match(const char* p1, const char* p2, const char* date,
    std::initializer_list<const char*> runs1, std::initializer_list<const char*> runs2)
{
    return { str(date), str(p1), str(p2), testing::strings(runs1), testing::strings(runs2) };
}

using testing::writeBytes;

} // namespace

class TestSheetFormat : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every slot writes into the single folder the object holds, so a reused name overwrites the
    // file left by the previous row.
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

private Q_SLOTS:
    void renderedSheetIsTheFortyFourByteFile()
    {
        core::InningsTable table;
        // The second row has no run for player 2, so it renders as an empty field followed by the
        // line's CR.
        table.load({ { 3, 0 }, { 12, null } });
        SheetLines lines;
        const QString when
            = core::FormatSheetDateTime(QDateTime(QDate(2024, 12, 14), QTime(16, 58)));
        core::SheetToLines(lines, str("Joueur 1"), str("Léo"), when, table);
        QCOMPARE(table.currentRow(), 1);

        const QString p = path("sheet.txt");
        core::SaveLinesToFile(lines, p);
        QCOMPARE(testing::readAll(p),
            testing::readAll(testing::dataPath(QStringLiteral("sheet-44.txt"))));
        QCOMPARE(testing::readAll(p).size(), 44);

        const SheetLines back = core::LoadLinesFromFile(p);
        QCOMPARE(back.encoding, TextEncoding::Ansi);
        // Each written line ends in a CR before its CR LF, which reads back as an extra empty
        // line. The CR after 12's empty field is lost the same way, so the file gives player 2
        // only the run 0.
        QCOMPARE(back.lines,
            testing::strings({ "Joueur 1\tLéo\t14/12/2024 16:58", "", "3\t0", "", "12\t", "" }));
        QCOMPARE(core::ParseSheetLines(back.lines),
            QList<SheetMatch> {
                match("Joueur 1", "Léo", "14/12/2024 16:58", { "3", "12" }, { "0" }) });
        // Sent without a file in between, the CR is still there: the empty run of player 2 counts.
        QCOMPARE(core::ParseSheetLines(lines.lines),
            QList<SheetMatch> {
                match("Joueur 1", "Léo", "14/12/2024 16:58", { "3", "12" }, { "0", "" }) });
    }

    void renderingAppendsAndWritesNullsAsEmpty()
    {
        // The year 987 is padded to four digits, and the date and time separators are the ones
        // passed in.
        const QDateTime t(QDate(987, 3, 4), QTime(5, 6));
        QCOMPARE(core::FormatSheetDateTime(t, QLatin1Char('-'), QLatin1Char('.')),
            str("04-03-0987 05.06"));

        SheetLines lines;
        lines.lines = testing::strings({ "older" });
        core::InningsTable empty;
        // An empty table gives only the header, here with an empty player 1 name, appended after
        // the lines already present.
        core::SheetToLines(lines, str(""), str("B"), str("d"), empty);
        core::InningsTable table;
        // The null pair renders as a bare tab and parses as an empty run for each player, and -5
        // is written as given.
        table.load({ { null, null }, { -5, 17 } });
        core::SheetToLines(lines, str("A"), str("B"), str("d"), table);
        QCOMPARE(lines.lines,
            testing::strings({ "older", "\tB\td\r", "A\tB\td\r", "\t\r", "-5\t17\r" }));
        QCOMPARE(table.currentRow(), 1);
        QCOMPARE(core::ParseSheetLines(lines.lines),
            (QList<SheetMatch> {
                match("", "B", "d", {}, {}), match("A", "B", "d", { "", "-5" }, { "", "17" }) }));
    }

    void archiveInBothFormsReadsRewritesAndGrows()
    {
        const SheetLines first
            = core::LoadLinesFromFile(testing::dataPath(QStringLiteral("archive-two-forms.txt")));
        const QList<SheetMatch> both { match("Alice", "Bob", "01/02/2024 10:00", { "1", "3" },
                                           { "2" }),
            match("Zoé", "Léo", "14/12/2024 16:58", { "5", "" }, { "0", "7" }) };
        QCOMPARE(core::ParseSheetLines(first.lines), both);

        // After one rewrite every sheet line is followed by CR LF CR LF, and nothing moves again.
        const QString p = path("archive.txt");
        core::SaveLinesToFile(first, p);
        const SheetLines second = core::LoadLinesFromFile(p);
        QCOMPARE(second.lines, first.lines);
        QByteArray oldForm
            = testing::readAll(testing::dataPath(QStringLiteral("archive-two-forms.txt")));
        // The data file holds sheets in both line-end forms. Saving writes the CR CR LF form as CR
        // LF CR LF, and reloading gives the same lines as before.
        oldForm.replace("\r\r\n", "\r\n\r\n");
        QCOMPARE(testing::readAll(p), oldForm);

        SheetLines grown = second;
        core::InningsTable table;
        table.load({ { 4, null } });
        core::SheetToLines(grown, str("C"), str("D"), str("e"), table);
        core::SaveLinesToFile(grown, p);
        QCOMPARE(core::ParseSheetLines(core::LoadLinesFromFile(p).lines),
            both + QList<SheetMatch> { match("C", "D", "e", { "4" }, {}) });
    }

    void encodingMarkIsKept_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readBack");
        const QString text = str("Zoé €\t𝄞ω");
        // Unset saves like ANSI: there is no mark, and each character the code page lacks becomes
        // one question mark, so the reloaded text differs from what was saved.
        QTest::newRow("unset is ANSI, no mark, ? for what it lacks")
            << TextEncoding::Unset << QByteArray("Zo\xE9 \x80\t??\r\n") << str("Zoé €\t??");
        QTest::newRow("ANSI") << TextEncoding::Ansi << QByteArray("Zo\xE9 \x80\t??\r\n")
                              << str("Zoé €\t??");
        QTest::newRow("UTF-8")
            << TextEncoding::Utf8
            << QByteArray("\xEF\xBB\xBFZo\xC3\xA9 \xE2\x82\xAC\t\xF0\x9D\x84\x9E\xCF\x89\r\n")
            << text;
        QTest::newRow("UTF-16 LE")
            << TextEncoding::Utf16LE
            << QByteArray("\xFF\xFEZ\0o\0\xE9\0 \0\xAC\x20\t\0\x34\xD8\x1E\xDD\xC9\x03\r\0\n\0", 24)
            << text;
        QTest::newRow("UTF-16 BE")
            << TextEncoding::Utf16BE
            << QByteArray("\xFE\xFF\0Z\0o\0\xE9\0 \x20\xAC\0\t\xD8\x34\xDD\x1E\x03\xC9\0\r\0\n", 24)
            << text;
    }

    void encodingMarkIsKept()
    {
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);
        const QString p = path("encoded.txt");
        core::SaveLinesToFile({ { str("Zoé €\t𝄞ω") }, encoding }, p);
        QCOMPARE(testing::readAll(p), bytes);

        const SheetLines back = core::LoadLinesFromFile(p);
        QCOMPARE(back.lines, QStringList { readBack });
        // Loading never reports Unset, because a file with no mark is read as ANSI.
        QCOMPARE(back.encoding, encoding == TextEncoding::Unset ? TextEncoding::Ansi : encoding);
        core::SaveLinesToFile(back, p);
        QCOMPARE(core::LoadLinesFromFile(p).lines, QStringList { readBack });
        // Saving the loaded lines again keeps the same mark, which the first three bytes show.
        QCOMPARE(testing::readAll(p).left(3), bytes.left(3));
    }

    void fileBytesSplitIntoLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<TextEncoding>("encoding");
        const auto A = TextEncoding::Ansi;
        QTest::newRow("empty file") << QByteArray() << QStringList() << A;
        QTest::newRow("mark alone")
            << QByteArray("\xEF\xBB\xBF") << QStringList() << TextEncoding::Utf8;
        QTest::newRow("CR LF, CR, LF each end a line")
            << QByteArray("a\r\nb\rc\nd") << testing::strings({ "a", "b", "c", "d" }) << A;
        // The CR ends one line and the CR LF after it ends an empty one.
        QTest::newRow("CR CR LF adds one empty line")
            << QByteArray("a\r\r\nb\r\r\n") << testing::strings({ "a", "", "b", "" }) << A;
        QTest::newRow("LF CR is two breaks")
            << QByteArray("a\n\rb") << testing::strings({ "a", "", "b" }) << A;
        QTest::newRow("blank lines and blanks kept")
            << QByteArray("\r\n \r\n\r\n") << testing::strings({ "", " ", "" }) << A;
        // Everything from the NUL onward is ignored, later lines included.
        QTest::newRow("NUL ends the text") << QByteArray("a\tb\tc\r\n1\t2\0\r\n3\t4\r\n", 17)
                                           << testing::strings({ "a\tb\tc", "1\t2" }) << A;
        QTest::newRow("NUL in UTF-16") << QByteArray("\xFF\xFEx\0\r\0y\0\0\0z\0", 12)
                                       << testing::strings({ "x", "y" }) << TextEncoding::Utf16LE;
        QTest::newRow("odd last byte of UTF-16")
            << QByteArray("\xFE\xFF\0x\0", 5) << testing::strings({ "x" }) << TextEncoding::Utf16BE;
        QTest::newRow("Windows-1252 high block")
            << QByteArray("\x80\x81\x8A\x9C\x9F\xA0\xFF")
            << testing::strings({ "€\xC2\x81Šœ\xC5\xB8\xC2\xA0ÿ" }) << A;
        // Only the first mark sets the encoding; a second one is read as a character of the text.
        QTest::newRow("a second mark is text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringList { QChar(0xFEFF) + str("x") }
            << TextEncoding::Utf8;
        QTest::newRow("UTF-8 without mark is read as ANSI")
            << QByteArray("L\xC3\xA9o") << testing::strings({ "LÃ©o" }) << A;
    }

    void fileBytesSplitIntoLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(TextEncoding, encoding);
        const QString p = path("split.txt");
        writeBytes(p, bytes);
        const SheetLines read = core::LoadLinesFromFile(p);
        QCOMPARE(read.lines, lines);
        QCOMPARE(read.encoding, encoding);
    }

    // Big files are read in blocks: whatever the block size, a CR LF, a line or a character cut
    // by a block boundary must read as if the file were read whole.
    void blockBoundariesChangeNothing_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<int>("shift");
        // A prefix line of shift letters moves every unit along by one more byte. That line is
        // itself the first expected line.
        for (int shift = 0; shift < 7; ++shift) {
            QTest::addRow("ANSI, shift %d", shift) << TextEncoding::Ansi << shift;
            QTest::addRow("UTF-8, shift %d", shift) << TextEncoding::Utf8 << shift;
        }
    }

    void blockBoundariesChangeNothing()
    {
        QFETCH(TextEncoding, encoding);
        QFETCH(int, shift);
        const bool utf8 = encoding == TextEncoding::Utf8;
        // Seven bytes in both encodings, so every power of two cuts each place of it for some
        // shift.
        const QByteArray unit
            = utf8 ? QByteArray("\xC3\xA9\r\r\nx\n") : QByteArray("\xE9\r\r\nxy\n");
        const QStringList unitLines
            = utf8 ? testing::strings({ "é", "", "x" }) : testing::strings({ "é", "", "xy" });
        QByteArray bytes = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        bytes += QByteArray(shift, 'a') + '\n';
        QStringList expected { QString(shift, QLatin1Char('a')) };
        for (int i = 0; i < 25'000; ++i) {
            bytes += unit;
            expected += unitLines;
            // This single line of 140000 bytes is longer than any block, so the reader must join
            // one line across several blocks.
            if (i == 10'000) { // one line longer than any block
                bytes += QByteArray(140'000, 'b') + "\r\n";
                expected += QString(140'000, QLatin1Char('b'));
            }
        }
        const QString p = path("blocks.txt");
        writeBytes(p, bytes);
        const SheetLines read = core::LoadLinesFromFile(p);
        QCOMPARE(read.encoding, encoding);
        QCOMPARE(read.lines.size(), expected.size());
        QCOMPARE(read.lines, expected);
    }

    void workedLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<SheetMatch>>("matches");
        const char* header = "Joueur 1\tLéo\t14/12/2024 16:58";
        const auto runs = [&](const char* line, std::initializer_list<const char*> r1,
                              std::initializer_list<const char*> r2) {
            // Tab, CR and LF are spelled out in the row name so each row gets a readable, distinct
            // name.
            QString name = str(line).isEmpty() ? str("(empty line)") : str(line);
            name.replace(QLatin1Char('\t'), str("<TAB>")).replace(QLatin1Char('\r'), str("<CR>"));
            name.replace(QLatin1Char('\n'), str("<LF>"));
            QTest::addRow("%s", qPrintable(name))
                << testing::strings({ header, line })
                << QList<SheetMatch> { match("Joueur 1", "Léo", "14/12/2024 16:58", r1, r2) };
        };
        QTest::newRow("header") << testing::strings({ header })
                                << QList<SheetMatch> { match(
                                       "Joueur 1", "Léo", "14/12/2024 16:58", {}, {}) };
        QTest::newRow("header with CR")
            << testing::strings({ "Joueur 1\tLéo\t14/12/2024 16:58\r" })
            << QList<SheetMatch> { match("Joueur 1", "Léo", "14/12/2024 16:58", {}, {}) };
        runs("3\t0", { "3" }, { "0" });
        runs("12\t", { "12" }, {});
        // A CR after the tab makes an empty run for player 2; without the CR the line has no
        // second run.
        runs("12\t\r", { "12" }, { "" });
        runs("\t7", { "" }, { "7" });
        runs("\t", { "" }, {});
        runs("\t\r", { "" }, { "" });
        runs("5", { "5" }, {});
        runs("", {}, {});
        // Blanks inside runs are kept, because the parser takes each item's text as it is.
        runs(" 5 \t x", { " 5 " }, { " x" });
        runs("1\t2\t", { "1" }, { "2" });
        // CR and LF inside a stored line also separate items, so this line gives an empty run for
        // each player.
        runs("\r\n\r", { "" }, { "" });
        QTest::newRow("runs before the first header are ignored")
            << testing::strings({ "3\t0", "5", header, "1\t2" })
            << QList<SheetMatch> { match("Joueur 1", "Léo", "14/12/2024 16:58", { "1" }, { "2" }) };
        // A line with three items is a header even when it looks like runs, so the second line
        // starts a match with an empty date.
        QTest::newRow("three items start a match, the fourth is dropped")
            << testing::strings({ "A\tB\tC\tD", "1\t2\t\r", "3" })
            << QList<SheetMatch> { match("A", "B", "C", {}, {}), match("1", "2", "", { "3" }, {}) };
        QTest::newRow("TAB inside a name shifts the items")
            << testing::strings({ "Jean\tPaul\tLéo\t14/12/2024 16:58" })
            << QList<SheetMatch> { match("Jean", "Paul", "Léo", {}, {}) };
        // An LF inside a stored line acts like a tab between items.
        QTest::newRow("LF inside a line separates items")
            << testing::strings({ header, "8\n9" })
            << QList<SheetMatch> { match("Joueur 1", "Léo", "14/12/2024 16:58", { "8" }, { "9" }) };
        QTest::newRow("NUL ends a line")
            << QStringList { str(header), str("4\t").append(QChar(0)).append(u"\t6") }
            << QList<SheetMatch> { match("Joueur 1", "Léo", "14/12/2024 16:58", { "4" }, {}) };
        QTest::newRow("no header, no match")
            << testing::strings({ "1\t2", "3" }) << QList<SheetMatch> {};
    }

    void workedLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<SheetMatch>, matches);
        QCOMPARE(core::ParseSheetLines(lines), matches);
    }

    void unreadableAndUnwritablePathsNameThePath_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("inside a missing folder") << path("no/such/folder/FeuilleMatch.txt");
        QTest::newRow("a directory") << m_dir.path();
    }

    void unreadableAndUnwritablePathsNameThePath()
    {
        QFETCH(QString, target);
        // Both calls must throw a FileError whose message starts with the prefix and the quoted
        // path and has more text after it.
        const auto expectError = [&](const QString& prefix, const std::function<void()>& action) {
            try {
                action();
                QFAIL("no error");
            } catch (const core::FileError& e) {
                const QString start
                    = prefix + QStringLiteral(" \"") + target + QStringLiteral("\". ");
                QVERIFY2(e.message().startsWith(start), qPrintable(e.message()));
                QVERIFY2(e.message().size() > start.size(), "the system's reason is missing");
            }
        };
        expectError(
            str("Impossible d'ouvrir le fichier"), [&] { core::LoadLinesFromFile(target); });
        expectError(str("Impossible de créer le fichier"), [&] {
            core::SaveLinesToFile({ testing::strings({ "x" }), TextEncoding::Unset }, target);
        });
    }
};

SCORVANE_TEST(TestSheetFormat)
#include "TestSheetFormat.moc"
