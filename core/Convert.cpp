/*
 * Text-to-integer parsers, each returning no value for text that does not convert, never throwing.
 * `ParseDecimalInt` trims, takes a sign and decimal digits within 32 bits. `ParseIntLikeIniFile`
 * takes a sign, an optional "0x" or "$" prefix and decimal or hexadecimal digits within 64 bits,
 * without trimming. The trailing-blanks variant chops ASCII blanks from the end, uses the INI
 * grammar, then narrows through `to32Bits`.
 */
#include "Convert.h"

#include <QString>

#include <limits>

namespace core {

namespace {

// No value passes through. 2147483648 gives no value; -2147483648 is kept.
std::optional<qint32> to32Bits(std::optional<qint64> v)
{
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*v);
}

bool isAsciiBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

} // namespace

std::optional<qint32> ParseDecimalInt(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Stops as soon as the value leaves 32 bits: the sum never overflows, however many digits.
    qint64 magnitude = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        // The bound is max + 1 so that "-2147483648" fits. "+2147483648" gets past this test and
        // is refused by `to32Bits`.
        if (magnitude > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    return to32Bits(negative ? -magnitude : magnitude);
}

// No trimming: " 5" is refused. "-$1F" gives -31, and a bare "0x" leaves nothing and gives no
// value.
std::optional<qint64> ParseIntLikeIniFile(QStringView text)
{
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty())
        return std::nullopt;

    // The magnitude may reach 2^63 for the most negative value; anything larger is refused.
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max()) + 1;
    quint64 magnitude = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int value = -1;
        if (u >= u'0' && u <= u'9')
            value = u - u'0';
        else if (base == 16 && (u | 0x20) >= u'a' && (u | 0x20) <= u'f')
            value = (u | 0x20) - u'a' + 10;
        if (value < 0)
            return std::nullopt;
        // Checks magnitude × base + value ≤ 2^63 before multiplying, so the unsigned sum never
        // wraps.
        if (magnitude > (limit - quint64(value)) / quint64(base))
            return std::nullopt;
        magnitude = magnitude * quint64(base) + quint64(value);
    }
    if (!negative && magnitude == limit)
        return std::nullopt;
    // Negation is done in unsigned arithmetic, so a magnitude of 2^63 yields the most negative
    // `qint64` without a signed overflow.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// "8080 \r" gives 8080, while " 8080" is refused by the INI grammar.
std::optional<qint32> ParseIntLikeIniFileTrailingBlanks(QStringView text)
{
    while (!text.isEmpty() && isAsciiBlank(text.back()))
        text.chop(1);
    return to32Bits(ParseIntLikeIniFile(text));
}

} // namespace core
