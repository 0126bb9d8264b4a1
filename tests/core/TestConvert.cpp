/*
 * Tests the integer parsers of core and the user texts of its conversion and file errors. grammars
 * runs each text of the data table through all three parsers. Each result that can be tested for a
 * value is turned into a QVariant and compared with the expected column. messages pins the exact
 * French wording built by each error factory.
 */
#include "common/TestMain.h"
#include "core/Convert.h"
#include "core/Error.h"

#include <QTest>

#include <limits>

// Every integer grammar side by side: a row is one text and what each grammar makes of it
// (an invalid QVariant where the text does not convert).
class TestConvert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grammars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("decimal"); // ParseDecimalInt
        QTest::addColumn<QVariant>("iniFile"); // ParseIntLikeIniFile
        QTest::addColumn<QVariant>("trailing"); // ParseIntLikeIniFileTrailingBlanks

        // An invalid QVariant marks a text the grammar rejects.
        const QVariant no;
        const auto i32 = [](qint32 v) { return QVariant::fromValue(v); };
        const auto i64 = [](qint64 v) { return QVariant::fromValue(v); };
        const auto row = [](const char* name, const QString& text, const QVariant& decimal,
                             const QVariant& ini, const QVariant& trailing) {
            QTest::newRow(name) << text << decimal << ini << trailing;
        };
        // With no argument, S gives an empty text for the "empty" row.
        const auto S = [](QStringView text = {}) { return text.toString(); };
        row("decimal", S(u"50001"), i32(50001), i64(50001), i32(50001));
        row("leading zeros", S(u"00012"), i32(12), i64(12), i32(12));
        row("plus", S(u"+12"), i32(12), i64(12), i32(12));
        row("minus", S(u"-12"), i32(-12), i64(-12), i32(-12));
        row("minus zero", S(u"-0"), i32(0), i64(0), i32(0));
        row("empty", S(), no, no, no);
        row("blank", S(u" "), no, no, no);
        row("sign alone", S(u"-"), no, no, no);
        row("two signs", S(u"--5"), no, no, no);
        row("sign then blank", S(u"- 5"), no, no, no);
        // Leading blanks pass the decimal grammar only. Trailing blanks pass the decimal grammar
        // and the one named for trailing blanks, but not the plain ini one.
        row("blanks before", S(u" \t12"), i32(12), no, no);
        row("blanks after", S(u"12 \r\n"), i32(12), no, i32(12));
        // U+00A0 and U+3000 count as blanks for the decimal grammar alone.
        row("no-break space around", S(u"\u00a012\u3000"), i32(12), no, no);
        row("blank inside", S(u"1 2"), no, no, no);
        // The 0x and $ prefixes are read only by the two ini grammars; the decimal one rejects
        // them.
        row("0x10", S(u"0x10"), no, i64(16), i32(16));
        row("0X upper", S(u"0XfF"), no, i64(255), i32(255));
        // 0xFF008000 is 4278222848, above 2147483647, so the 32-bit trailing-blanks grammar
        // rejects it while the 64-bit ini grammar takes it.
        row("dollar", S(u"$FF008000"), no, i64(0xFF008000), no);
        // A sign may come before the prefix but never after it.
        row("minus hex", S(u"-0x10"), no, i64(-16), i32(-16));
        row("plus dollar", S(u"+$ff"), no, i64(255), i32(255));
        row("prefix alone", S(u"0x"), no, no, no);
        row("dollar alone", S(u"$"), no, no, no);
        row("prefix twice", S(u"0x0x10"), no, no, no);
        row("dollar then 0x", S(u"$0x10"), no, no, no);
        row("sign after prefix", S(u"0x-5"), no, no, no);
        row("hex digits without prefix", S(u"ff"), no, no, no);
        row("not a hex digit", S(u"0xg"), no, no, no);
        row("letters", S(u"abc"), no, no, no);
        row("trailing letters", S(u"12abc"), no, no, no);
        row("decimal point", S(u"1.0"), no, no, no);
        row("other digits", S(u"\u0661\u0662"), no, no, no);
        row("32-bit max", S(u"2147483647"), i32(2147483647), i64(2147483647), i32(2147483647));
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int before it
        // is negated.
        row("32-bit min", S(u"-2147483648"), i32(-2147483647 - 1), i64(-2147483648LL),
            i32(-2147483647 - 1));
        // One past either 32-bit bound is rejected rather than wrapped by the two 32-bit grammars,
        // while the 64-bit ini grammar still holds it.
        row("past 32 bits", S(u"2147483648"), no, i64(2147483648LL), no);
        row("below 32 bits", S(u"-2147483649"), no, i64(-2147483649LL), no);
        // 0xFFFFFFFF is 4294967295, which does not fit a signed 32-bit value.
        row("hex past 32 bits", S(u"0xFFFFFFFF"), no, i64(0xFFFFFFFFLL), no);
        row("64-bit max", S(u"9223372036854775807"), no, i64(std::numeric_limits<qint64>::max()),
            no);
        row("64-bit min", S(u"-9223372036854775808"), no, i64(std::numeric_limits<qint64>::min()),
            no);
        // One past the 64-bit bound, in decimal or hex, is rejected by every grammar.
        row("past 64 bits", S(u"9223372036854775808"), no, no, no);
        row("hex past 64 bits", S(u"0x10000000000000000"), no, no, no);
        row("many digits", S(u"99999999999999999999999"), no, no, no);
    }

    void grammars()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, decimal);
        QFETCH(QVariant, iniFile);
        QFETCH(QVariant, trailing);
        // Turns a parser's result into the table's form: an invalid QVariant when it holds
        // nothing, otherwise its value.
        const auto got = [](auto v) { return v ? QVariant::fromValue(*v) : QVariant(); };
        QCOMPARE(got(core::ParseDecimalInt(text)), decimal);
        QCOMPARE(got(core::ParseIntLikeIniFile(text)), iniFile);
        QCOMPARE(got(core::ParseIntLikeIniFileTrailingBlanks(text)), trailing);
    }

    // The texts the user reads, each built in one place.
    void messages()
    {
        QCOMPARE(core::ConvertError::notAnInteger(QStringLiteral("1 2")).message(),
            QStringLiteral("'1 2' n'est pas une valeur entière correcte"));
        QCOMPARE(
            core::FileError::cannotCreate(QStringLiteral("/a/b"), QStringLiteral("Why.")).message(),
            QStringLiteral("Impossible de créer le fichier \"/a/b\". Why."));
        // The "%1" in the path stays as it is in the message, so the path is not used as an
        // argument placeholder.
        QCOMPARE(
            core::FileError::cannotOpen(QStringLiteral("/a/%1"), QStringLiteral("Why.")).message(),
            QStringLiteral("Impossible d'ouvrir le fichier \"/a/%1\". Why."));
        // Without a reason, the write message ends at the path, with no period. A reason is added
        // after ". ".
        QCOMPARE(core::FileError::cannotWrite(QStringLiteral("/a/b")).message(),
            QStringLiteral("Impossible d'écrire dans /a/b"));
        QCOMPARE(
            core::FileError::cannotWrite(QStringLiteral("/a/b"), QStringLiteral("Why.")).message(),
            QStringLiteral("Impossible d'écrire dans /a/b. Why."));
    }
};

// Registers the class with this area's runner under the name TestConvert.
SCORVANE_TEST(TestConvert)
#include "TestConvert.moc"
