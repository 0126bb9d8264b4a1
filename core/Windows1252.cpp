/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte for each UTF-16 code unit.
 * Decoding looks bytes 80 to 9F up in the 32-entry table and passes every other byte through as
 * the code point of the same value. Encoding does the reverse, searching that table linearly and
 * writing "?" for anything outside the code page.
 */
#include "Windows1252.h"

#include <array>

namespace core {

namespace {

// 0x80..0x9F: the only block where Windows-1252 differs from Latin-1.
constexpr std::array<char16_t, 32> highBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < highBlock.size(); ++i) {
        if (highBlock[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char b : bytes) {
        // The mask keeps the top three bits, so only 80 to 9F match: 9F & E0 gives 80 and goes to
        // the table, while A0 & E0 gives A0 and passes through.
        const auto u = static_cast<unsigned char>(b);
        *out++ = (u & 0xE0) == 0x80 ? highBlock[u - 0x80] : char16_t(u);
    }
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A valid surrogate pair is skipped as one character, so it yields a single "?", not two.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page: one "?"
        // A lone surrogate of either kind becomes "?" too, since it has no code page byte.
        bytes.append(c.isSurrogate() ? '?' : encodeOne(c.unicode()));
    }
    return bytes;
}

} // namespace core
