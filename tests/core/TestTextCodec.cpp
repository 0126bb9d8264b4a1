/*
 * Tests the text codec: detectEncoding and byteOrderMark sizes, encodeText and decodeText in both
 * directions and on invalid input, and the "?" written for characters the 8-bit code page lacks.
 * The line rule is checked through splitLines, countLines over bytes and over UTF-16 units,
 * forEachLine with its NUL stop, and LineSplitter fed in pieces; all of them must give each row's
 * expected lines. splitInPieces drives LineSplitter over a list of cut positions and reports
 * whether a NUL ended the text.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/TextCodec.h"

#include <QTest>

using core::TextEncoding;

// Needed because detection, roundTrip and oneWay use TextEncoding as a data column.
Q_DECLARE_METATYPE(core::TextEncoding)

namespace {

// Takes an explicit size, so rows that contain NUL bytes, such as UTF-16 text, keep all their
// bytes.
QByteArray raw(const char* bytes, qsizetype size) { return QByteArray(bytes, size); }

// Builds a QString unit by unit, so lone surrogates and NUL can be given directly.
QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (const char16_t u : list)
        text.append(QChar(u));
    return text;
}

// Cuts a text's units into lines by the line rule, fed to a LineSplitter in pieces cut at `cuts`.
template <typename Char>
QStringList splitInPieces(
    const std::vector<Char>& text, const std::vector<qsizetype>& cuts, bool& ended)
{
    QStringList lines;
    // take converts each Char to its unsigned type before widening, so a char holding -23 becomes
    // 233, the same code fromLatin1 gives, and not a sign-extended value.
    const auto take = [&lines](const Char* b, const Char* e) {
        QString line;
        for (const Char* p = b; p < e; ++p)
            line.append(QChar(char16_t(std::make_unsigned_t<Char>(*p))));
        lines.append(line);
    };
    // The splitter calls take with the start and end of each line it finds.
    core::LineSplitter<Char, decltype(take)> splitter(take);
    qsizetype from = 0;
    ended = false;
    for (const qsizetype cut : cuts) {
        // feed is evaluated before the ||, so it still runs for every piece, while ended stays
        // true once any feed has returned false.
        ended = !splitter.feed(text.data() + from, text.data() + cut) || ended;
        from = cut;
    }
    // The last piece runs from the last cut to the end; finish is called after it so a last line
    // with no break can be emitted.
    ended = !splitter.feed(text.data() + from, text.data() + text.size()) || ended;
    splitter.finish();
    return lines;
}

} // namespace

class TestTextCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<qsizetype>("markSize");
        QTest::newRow("empty") << QByteArray() << TextEncoding::Ansi << qsizetype(0);
        QTest::newRow("no mark") << QByteArray("Zo\xE9") << TextEncoding::Ansi << qsizetype(0);
        QTest::newRow("UTF-8 mark alone")
            << QByteArray("\xEF\xBB\xBF") << TextEncoding::Utf8 << qsizetype(3);
        QTest::newRow("UTF-8 mark and text")
            << QByteArray("\xEF\xBB\xBFZo\xC3\xA9") << TextEncoding::Utf8 << qsizetype(3);
        // Only the full three-byte mark counts; two of its bytes leave the input as Ansi with an
        // empty mark.
        QTest::newRow("two bytes of the UTF-8 mark")
            << QByteArray("\xEF\xBBx") << TextEncoding::Ansi << qsizetype(0);
        QTest::newRow("UTF-16LE mark alone")
            << QByteArray("\xFF\xFE") << TextEncoding::Utf16LE << qsizetype(2);
        QTest::newRow("UTF-16BE mark alone")
            << QByteArray("\xFE\xFF") << TextEncoding::Utf16BE << qsizetype(2);
        // A UTF-16 mark is recognised even when a single odd byte follows it.
        QTest::newRow("UTF-16LE mark and an odd byte")
            << QByteArray("\xFF\xFEx") << TextEncoding::Utf16LE << qsizetype(2);
        QTest::newRow("half a UTF-16 mark")
            << QByteArray("\xFF") << TextEncoding::Ansi << qsizetype(0);
        // A mark counts only at the very start of the bytes.
        QTest::newRow("UTF-16 mark after the first byte")
            << QByteArray("x\xFF\xFE") << TextEncoding::Ansi << qsizetype(0);
    }

    void detection()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(qsizetype, markSize);
        QCOMPARE(core::detectEncoding(bytes), encoding);
        // For Ansi the expected mark is empty, so the prefix check below holds for any input.
        QCOMPARE(core::byteOrderMark(encoding).size(), markSize);
        QVERIFY(bytes.startsWith(core::byteOrderMark(encoding)));
    }

    // Both ways: the text encodes to exactly these bytes and the bytes decode to the text, and
    // behind their mark a file of them reads as the same encoding again.
    void roundTrip_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // One text shared by the UTF-8 row and both UTF-16 rows, so the three encodings are
        // compared on the same characters.
        const QString mixed = QString::fromUtf8("Zo\xC3\xA9 \xE2\x82\xAC\t\xF0\x9D\x84\x9E\r\n");
        QTest::newRow("Ansi: Latin-1 and the high block")
            << TextEncoding::Ansi << QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xC5\xB8\xC3\xBF")
            << QByteArray("\xE9\x80\x9F\xFF");
        QTest::newRow("Ansi: undefined bytes are C1 controls")
            << TextEncoding::Ansi << units({ 0x81, 0x8D, 0x8F, 0x90, 0x9D })
            << QByteArray("\x81\x8D\x8F\x90\x9D");
        QTest::newRow("UTF-8") << TextEncoding::Utf8 << mixed
                               << QByteArray("Zo\xC3\xA9 \xE2\x82\xAC\t\xF0\x9D\x84\x9E\r\n");
        QTest::newRow("UTF-8: a U+FEFF in the text stays")
            << TextEncoding::Utf8 << units({ 0xFEFF, u'x' }) << QByteArray("\xEF\xBB\xBFx");
        // The size is given explicitly because the bytes contain NULs; 20 bytes are ten UTF-16
        // units, low byte first.
        QTest::newRow("UTF-16LE") << TextEncoding::Utf16LE << mixed
                                  << raw("Z\0o\0\xE9\0 \0\xAC\x20\t\0\x34\xD8\x1E\xDD\r\0\n\0", 20);
        QTest::newRow("UTF-16BE") << TextEncoding::Utf16BE << mixed
                                  << raw("\0Z\0o\0\xE9\0 \x20\xAC\0\t\xD8\x34\xDD\x1E\0\r\0\n", 20);
        QTest::newRow("UTF-16LE: a lone surrogate is kept")
            << TextEncoding::Utf16LE << units({ 0xD800, u'x' }) << raw("\x00\xD8x\0", 4);
        QTest::newRow("UTF-16BE: NUL is a unit")
            << TextEncoding::Utf16BE << units({ 0, u'x' }) << raw("\0\0\0x", 4);
        QTest::newRow("empty UTF-8") << TextEncoding::Utf8 << QString() << QByteArray();
        QTest::newRow("empty UTF-16LE") << TextEncoding::Utf16LE << QString() << QByteArray();
    }

    void roundTrip()
    {
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(core::encodeText(text, encoding), bytes);
        QCOMPARE(core::decodeText(bytes, encoding), text);
        // For Ansi, the detection check below holds only because these bytes do not begin with a
        // mark.
        const QByteArray file = core::byteOrderMark(encoding).toByteArray() + bytes;
        QCOMPARE(core::detectEncoding(file), encoding);
    }

    // What bytes that are no valid text read as, and how that text is written.
    void oneWay_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("written"); // encodeText(text)
        // Invalid UTF-8 decodes to U+FFFD, which then encodes as its own three-byte form, so such
        // bytes do not come back unchanged.
        QTest::newRow("UTF-8: a byte that starts nothing") << TextEncoding::Utf8
                                                           << QByteArray("a\xFF"
                                                                         "b")
                                                           << units({ u'a', 0xFFFD, u'b' })
                                                           << QByteArray("a\xEF\xBF\xBD"
                                                                         "b");
        QTest::newRow("UTF-8: a sequence cut by a line break")
            << TextEncoding::Utf8 << QByteArray("\xC3\nx") << units({ 0xFFFD, u'\n', u'x' })
            << QByteArray("\xEF\xBF\xBD\nx");
        // An incomplete last UTF-16 unit is dropped when decoding.
        QTest::newRow("UTF-16LE: an odd last byte is no character")
            << TextEncoding::Utf16LE << raw("x\0y", 3) << QStringLiteral("x") << raw("x\0", 2);
        QTest::newRow("UTF-16BE: a single byte is nothing")
            << TextEncoding::Utf16BE << QByteArray("x") << QString() << QByteArray();
        // In this row, Unset decodes and encodes exactly as Ansi does.
        QTest::newRow("Unset writes as Ansi")
            << TextEncoding::Unset << QByteArray("\x80") << QString::fromUtf8("\xE2\x82\xAC")
            << QByteArray("\x80");
    }

    void oneWay()
    {
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QByteArray, written);
        QCOMPARE(core::decodeText(bytes, encoding), text);
        QCOMPARE(core::encodeText(text, encoding), written);
    }

    void encodeOutsideTheCodePage()
    {
        // A surrogate pair is one character: one "?", never two.
        QCOMPARE(core::encodeText(QString::fromUtf8("a\xF0\x9F\x8E\xB1"
                                                    "b\xCE\xA9"),
                     TextEncoding::Ansi),
            QByteArray("a?b?"));
        // A lone surrogate, high or low, is one "?" too.
        QCOMPARE(core::encodeText(units({ 0xD800, u'x', 0xDC00 }), TextEncoding::Ansi),
            QByteArray("?x?"));
    }

    // The line rule, in one text and in every cut of it into two pieces and into single units:
    // the streaming splitter must find what the one-pass rule finds.
    void lines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("endedByNul");
        // testing::strings turns the expected C strings into the QStringList column.
        const auto row
            = [](const char* name, QByteArray text, std::initializer_list<const char*> lines,
                  bool nul) { QTest::newRow(name) << text << testing::strings(lines) << nul; };
        // e stands for an expected empty line.
        const char* const e = "";
        row("empty", "", {}, false);
        row("one line, no break", "a", { "a" }, false);
        row("CR LF", "a\r\nb\r\n", { "a", "b" }, false);
        row("LF", "a\nb\n", { "a", "b" }, false);
        row("CR", "a\rb\r", { "a", "b" }, false);
        row("CR, LF and CR LF mixed", "a\rb\nc\r\nd", { "a", "b", "c", "d" }, false);
        row("CR CR LF adds an empty line", "a\r\r\nb", { "a", e, "b" }, false);
        row("LF CR is two breaks", "a\n\rb", { "a", e, "b" }, false);
        row("LF LF", "a\n\nb", { "a", e, "b" }, false);
        row("breaks alone", "\r\n\r\n\n", { e, e, e }, false);
        row("a break at the end adds none", "a\r", { "a" }, false);
        // Explicit sizes keep the NUL bytes; lines stop at the first NUL, and the text before it
        // still forms a line.
        row("NUL ends the text", QByteArray("a\r\nb\0c\r\nd", 10), { "a", "b" }, true);
        row("NUL after a CR", QByteArray("a\r\0\nb", 5), { "a" }, true);
        row("NUL first", QByteArray("\0a", 2), {}, true);
        QTest::newRow("high bytes are text")
            << QByteArray("\xE9\r\n\xFF")
            << QStringList { QString::fromLatin1("\xE9"), QString::fromLatin1("\xFF") } << false;
    }

    void lines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QFETCH(bool, endedByNul);

        // Latin-1 widening maps each byte to the unit with the same code, so the byte and unit
        // forms of the rule see the same characters.
        const QString wide = QString::fromLatin1(text);
        QCOMPARE(core::splitLines(wide), lines);
        QCOMPARE(core::countLines(text.cbegin(), text.cend()), lines.size());
        QCOMPARE(core::countLines(wide.utf16(), wide.utf16() + wide.size()), lines.size());
        QStringList found;
        // forEachLine passes the start and end offsets of each line and returns false when a NUL
        // stopped it.
        const bool whole
            = core::forEachLine(text.constData(), 0, text.size(), [&](qsizetype b, qsizetype e) {
                  found.append(QString::fromLatin1(text.sliced(b, e - b)));
              });
        QCOMPARE(found, lines);
        QCOMPARE(!whole, endedByNul);

        const std::vector<char> bytes(text.cbegin(), text.cend());
        const std::vector<char16_t> units(wide.utf16(), wide.utf16() + wide.size());
        bool ended = false;
        std::vector<qsizetype> each;
        // Tries every single cut from 0 to size, for bytes and for units. For example, in
        // "a\r\nb\r\n" a cut at 2 splits the first CR LF pair, which must still count as one
        // break.
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            QCOMPARE(splitInPieces(bytes, { cut }, ended), lines);
            QCOMPARE(ended, endedByNul);
            QCOMPARE(splitInPieces(units, { cut }, ended), lines);
            QCOMPARE(ended, endedByNul);
            // each collects all cuts, so the final call feeds the bytes one per piece, with empty
            // pieces at both ends.
            each.push_back(cut);
        }
        QCOMPARE(splitInPieces(bytes, each, ended), lines);
        QCOMPARE(ended, endedByNul);
    }

    // Items follow the same rule with TAB as one more break.
    void items()
    {
        // TAB is passed as the extra break. Two TABs in a row give an empty item, and the trailing
        // TAB adds none, just as a break at the end of a text adds no line.
        const QString line = QStringLiteral("a\tb\t\tc\t");
        QStringList items;
        core::forEachLine(
            line.utf16(), 0, line.size(),
            [&](qsizetype b, qsizetype e) { items.append(line.sliced(b, e - b)); }, u'\t');
        QCOMPARE(items, testing::strings({ "a", "b", "", "c" }));
    }
};

SCORVANE_TEST(TestTextCodec)
#include "TestTextCodec.moc"
