#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

namespace core {

// The encodings of the text files the programs read and write. Ansi is Windows-1252 on every
// platform; characters it lacks are written as "?". Unset: no file yet (written as Ansi).
enum class TextEncoding { Unset, Ansi, Utf8, Utf16LE, Utf16BE };

// The byte-order mark a file of this encoding starts with: none for Ansi and Unset.
QByteArrayView byteOrderMark(TextEncoding encoding);
// The encoding a file's first bytes announce by their mark; Ansi when they carry none.
TextEncoding detectEncoding(QByteArrayView bytes);
constexpr bool isUtf16(TextEncoding e)
{
    return e == TextEncoding::Utf16LE || e == TextEncoding::Utf16BE;
}

// The text of bytes that follow the mark. UTF-8 bytes that are not valid become U+FFFD and a
// U+FEFF among them is text; in UTF-16 a last odd byte is no character and every unit is kept as
// it is, a lone surrogate included.
QString decodeText(QByteArrayView bytes, TextEncoding encoding);
// The bytes of the text, without the mark: the inverse of decodeText for any text the encoding
// can hold (Ansi writes "?" for the others; UTF-16 writes every unit as it is).
QByteArray encodeText(QStringView text, TextEncoding encoding);

// Windows-1252 done by hand, so that 8-bit text files read and write the same on every platform
// whether or not Qt was built with ICU. The five bytes that the code page leaves undefined map
// to the C1 controls of the same value, both ways, so no byte is ever lost on a round trip.
QString decodeWindows1252(QByteArrayView bytes);
// Characters the code page lacks become "?"; a surrogate pair is one character, so one "?".
QByteArray encodeWindows1252(QStringView text);

// The line rule of every reader of sheet text: a line runs up to the next CR or LF; then one CR
// and one LF are skipped. So CR LF, CR and LF each end a line, CR CR LF adds an empty one, and a
// break at the very end adds none. A NUL ends the text: what follows it is never read.
// `u` is anything indexed by position giving units (a pointer to bytes or to UTF-16 units, or a
// view of them); calls line(begin, end) for each line of [b, e). `alsoBreak` is a unit that ends
// a line as a CR does (a sheet line's items use TAB). Returns false when a NUL ended the text.
template <typename Units, typename Line>
bool forEachLine(const Units& u, qsizetype b, qsizetype e, Line&& line, char16_t alsoBreak = u'\r')
{
    qsizetype p = b;
    while (p < e && u[p] != 0) {
        const qsizetype start = p;
        // Every unit above CR is text: one comparison for nearly all of them.
        while (p < e
            && (u[p] > '\r' || (u[p] != '\r' && u[p] != '\n' && u[p] != alsoBreak && u[p] != 0)))
            ++p;
        line(start, p);
        if (p < e && (u[p] == '\r' || u[p] == alsoBreak))
            ++p;
        if (p < e && u[p] == '\n')
            ++p;
    }
    return p == e;
}

// The lines of a text by the line rule.
QStringList splitLines(QStringView text);
// How many lines the line rule finds in a text's units.
template <typename Unit> qsizetype countLines(const Unit* begin, const Unit* end)
{
    qsizetype count = 0;
    forEachLine(begin, 0, end - begin, [&count](qsizetype, qsizetype) { ++count; });
    return count;
}

// The line rule over a text that comes in pieces (blocks of a file, lines of a frame): the lines
// are those of all the pieces put end to end, and no piece is ever joined to another in memory
// but the part of a line that spans two. `Char` is char (bytes) or char16_t; take(begin, end)
// receives each line's units.
template <typename Char, typename Take> class LineSplitter
{
public:
    explicit LineSplitter(Take take)
        : m_take(std::move(take))
    {
    }

    // Returns false once a NUL has ended the text: later pieces are not read.
    bool feed(const Char* begin, const Char* end)
    {
        if (m_ended)
            return false;
        const Char* p = begin;
        if (m_skipLF && p < end) {
            if (*p == '\n')
                ++p;
            m_skipLF = false;
        }
        while (p < end && *p != 0) {
            const Char* const start = p;
            while (p < end && (*p > '\r' || (*p != '\r' && *p != '\n' && *p != 0)))
                ++p;
            if (p == end || *p == 0) { // the line goes on in the next piece, or the text ends
                m_carry.insert(m_carry.end(), start, p);
                break;
            }
            if (m_carry.empty()) {
                m_take(start, p);
            } else {
                m_carry.insert(m_carry.end(), start, p);
                m_take(m_carry.data(), m_carry.data() + m_carry.size());
                m_carry.clear();
            }
            if (*p == '\r' && ++p == end) {
                m_skipLF = true; // the LF that may follow is in the next piece
                break;
            }
            if (*p == '\n')
                ++p;
        }
        m_ended = p < end && *p == 0;
        return !m_ended;
    }
    // Hands over the last line when it has no break after it.
    void finish()
    {
        if (!m_carry.empty())
            m_take(m_carry.data(), m_carry.data() + m_carry.size());
        m_carry.clear();
    }

private:
    Take m_take;
    std::vector<Char> m_carry;
    bool m_skipLF = false;
    bool m_ended = false;
};

} // namespace core
