/*
 * Converts between file bytes and text in the four encodings: the mark names the encoding, and
 * decodeText and encodeText pick a conversion by encoding, with Unset and Ansi both falling
 * through to the Windows-1252 pair. That pair uses highBlock alone. Decoding takes each byte from
 * 0x80 to 0x9F through the table and every other byte as its own code point. encodeOne does the
 * reverse with a linear search. splitLines cuts decoded text with the same forEachLine rule the
 * readers use.
 */
#include "TextCodec.h"

#include <QStringDecoder>
#include <QtEndian>

#include <array>

namespace core {

namespace {

const QByteArrayView utf8Mark("\xEF\xBB\xBF");
const QByteArrayView utf16LEMark("\xFF\xFE");
const QByteArrayView utf16BEMark("\xFE\xFF");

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
    // Only the 32 table entries are searched, so both directions round-trip. U+20AC is found at
    // index 0 and gives byte 0x80. U+0081 sits at index 1 and gives 0x81 back.
    for (std::size_t i = 0; i < highBlock.size(); ++i) {
        if (highBlock[i] == c)
            return char(0x80 + i);
    }
    // Anything else is outside the code page, for example U+0100 or a surrogate half, and becomes
    // one "?".
    return '?';
}

} // namespace

QByteArrayView byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return utf8Mark;
    case TextEncoding::Utf16LE:
        return utf16LEMark;
    case TextEncoding::Utf16BE:
        return utf16BEMark;
    case TextEncoding::Unset:
    case TextEncoding::Ansi:
        break;
    }
    return {};
}

TextEncoding detectEncoding(QByteArrayView bytes)
{
    // The three marks share no leading bytes, so the order of these tests cannot change the
    // result.
    if (bytes.startsWith(utf8Mark))
        return TextEncoding::Utf8;
    if (bytes.startsWith(utf16LEMark))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith(utf16BEMark))
        return TextEncoding::Utf16BE;
    return TextEncoding::Ansi;
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: {
        // Stateless: each piece is whole. ConvertInitialBom: a U+FEFF that starts a line is text.
        QStringDecoder utf8(QStringConverter::Utf8,
            QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return utf8(bytes);
    }
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const qsizetype units = bytes.size() / 2; // an odd last byte is no character
        QString text(units, Qt::Uninitialized);
        if (units == 0)
            return text; // nothing to swap: an empty view may have no data pointer at all
        if (encoding == TextEncoding::Utf16BE)
            qFromBigEndian<quint16>(bytes.data(), units, text.data());
        else
            qFromLittleEndian<quint16>(bytes.data(), units, text.data());
        return text;
    }
    case TextEncoding::Unset:
    case TextEncoding::Ansi:
        break;
    }
    return decodeWindows1252(bytes);
}

QByteArray encodeText(QStringView text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        // Each unit is written as two bytes, so "AB" in Utf16LE becomes 41 00 42 00.
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        if (text.isEmpty())
            return bytes; // an empty view may have no data pointer at all
        if (encoding == TextEncoding::Utf16BE)
            qToBigEndian<quint16>(text.utf16(), text.size(), bytes.data());
        else
            qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
        return bytes;
    }
    case TextEncoding::Unset:
    case TextEncoding::Ansi:
        break;
    }
    return encodeWindows1252(text);
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char b : bytes) {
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
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page: one "?"
        // After a pair, c is still the high half, so the pair gives the single "?".
        bytes.append(c.isSurrogate() ? '?' : encodeOne(c.unicode()));
    }
    return bytes;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    const char16_t* const units = text.utf16();
    // With the default alsoBreak of CR, only CR and LF end a line here. A NUL unit drops every
    // line after it.
    forEachLine(units, 0, text.size(),
        [&](qsizetype b, qsizetype e) { lines.append(text.sliced(b, e - b).toString()); });
    return lines;
}

} // namespace core
