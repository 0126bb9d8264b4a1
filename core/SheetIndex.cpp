#include "SheetIndex.h"

#include "Error.h"
#include "SeasonStats.h"
#include "TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {

namespace {

constexpr char16_t TAB = u'\t';
constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

// The text after the mark, seen as units: bytes for the 8-bit encodings, 16-bit units for
// UTF-16. Line breaks, tabs and NUL are single units in every encoding, so the index finds them
// without decoding anything.
struct ByteUnits
{
    const uchar* d;
    qsizetype n;
    bool utf8;

    char16_t operator[](qsizetype i) const { return d[i]; }
    // Only called on ranges of ASCII when utf8: any other byte means the whole line is decoded.
    QString text(qsizetype b, qsizetype e) const
    {
        const QByteArrayView bytes(d + b, e - b);
        return utf8 ? QString::fromLatin1(bytes) : decodeText(bytes, TextEncoding::Ansi);
    }
};

template <bool Big> struct Utf16Units
{
    const uchar* d;
    qsizetype n;
    static constexpr bool utf8 = false;

    char16_t operator[](qsizetype i) const
    {
        const uchar* u = d + 2 * i;
        return Big ? char16_t(u[0] << 8 | u[1]) : char16_t(u[1] << 8 | u[0]);
    }
    QString text(qsizetype b, qsizetype e) const
    {
        return decodeText(QByteArrayView(d + 2 * b, d + 2 * e),
            Big ? TextEncoding::Utf16BE : TextEncoding::Utf16LE);
    }
};

// The items of one line as ParseSheetLines cuts them: a TAB ends an item, and one at the very end
// of the line adds no empty item. Calls take(begin, end) for at most `most` items; returns the
// number of items the line holds, capped at `most`.
template <typename Units, typename Take>
int splitItems(const Units& u, qsizetype b, qsizetype e, int most, Take&& take)
{
    int count = 0;
    qsizetype p = b;
    while (p < e && count < most) {
        const qsizetype start = p;
        while (p < e && u[p] != TAB)
            ++p;
        take(start, p);
        ++count;
        if (p < e)
            ++p;
    }
    return count;
}

// Short ASCII runs ("0", "1", "12") repeat all through an archive: one shared copy of each.
class ShortRunCache
{
public:
    template <typename Units> QString get(const Units& u, qsizetype b, qsizetype e)
    {
        if (b == e)
            return QString();
        if (e - b > 4)
            return u.text(b, e);
        quint64 key = quint64(e - b);
        for (qsizetype p = b; p < e; ++p) {
            const char16_t c = u[p];
            if (c >= 0x80)
                return u.text(b, e);
            key = key << 7 | c;
        }
        Slot& slot = m_slots[std::size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - slotBits))];
        if (slot.key != key) {
            slot.key = key;
            slot.text = u.text(b, e);
        }
        return slot.text;
    }

private:
    static constexpr int slotBits = 8;
    struct Slot
    {
        quint64 key = 0; // never a real key: those hold a length of at least 1
        QString text;
    };
    std::vector<Slot> m_slots = std::vector<Slot>(std::size_t(1) << slotBits);
};

QStringList itemsOf(const QString& line, int most)
{
    QStringList items;
    const QStringView v(line);
    qsizetype p = 0;
    while (p < v.size() && items.size() < most) {
        const qsizetype start = p;
        while (p < v.size() && v[p] != TAB)
            ++p;
        items.append(v.sliced(start, p - start).toString());
        if (p < v.size())
            ++p;
    }
    return items;
}

// Where the TABs, CRs, LFs and NULs are among 64 bytes, one bit each.
struct Masks64
{
    quint64 tab = 0, cr = 0, lf = 0, nul = 0;
};

Masks64 masksOf(const uchar* p)
{
    Masks64 m;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'),
                  zero = _mm_setzero_si128();
    for (int j = 0; j < 4; ++j) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * j));
        const auto bits = [&](__m128i c) {
            return quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c)))) << (16 * j);
        };
        m.tab |= bits(tab);
        m.cr |= bits(cr);
        m.lf |= bits(lf);
        m.nul |= bits(zero);
    }
#else
    for (int j = 0; j < 64; ++j) {
        const quint64 bit = quint64(1) << j;
        m.tab |= p[j] == '\t' ? bit : 0;
        m.cr |= p[j] == '\r' ? bit : 0;
        m.lf |= p[j] == '\n' ? bit : 0;
        m.nul |= p[j] == 0 ? bit : 0;
    }
#endif
    return m;
}

} // namespace

template <typename F> decltype(auto) SheetIndex::withUnits(F&& f) const
{
    const auto* d = reinterpret_cast<const uchar*>(m_bytes.constData()) + m_offset;
    switch (m_encoding) {
    case TextEncoding::Utf16LE:
        return f(Utf16Units<false> { d, m_units });
    case TextEncoding::Utf16BE:
        return f(Utf16Units<true> { d, m_units });
    case TextEncoding::Utf8:
        return f(ByteUnits { d, m_units, true });
    case TextEncoding::Unset:
    case TextEncoding::Ansi:
        break;
    }
    return f(ByteUnits { d, m_units, false });
}

namespace {

// Where the TABs, CRs, LFs and NULs are among 64 UTF-16 units, one bit each; `Big` for big-endian
// units.
template <bool Big> Masks64 masksOf16(const uchar* p)
{
    Masks64 m;
#if defined(__SSE2__)
    // A unit loaded as it lies in memory: big-endian ones compare against swapped values.
    const auto lane = [](quint16 unit) {
        return _mm_set1_epi16(short(Big ? quint16(unit << 8 | unit >> 8) : unit));
    };
    const __m128i tab = lane('\t'), cr = lane('\r'), lf = lane('\n'), zero = _mm_setzero_si128();
    for (int j = 0; j < 4; ++j) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32 * j));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32 * j + 16));
        const auto bits = [&](__m128i c) {
            const __m128i both = _mm_packs_epi16(_mm_cmpeq_epi16(v0, c), _mm_cmpeq_epi16(v1, c));
            return quint64(quint16(_mm_movemask_epi8(both))) << (16 * j);
        };
        m.tab |= bits(tab);
        m.cr |= bits(cr);
        m.lf |= bits(lf);
        m.nul |= bits(zero);
    }
#else
    for (int j = 0; j < 64; ++j) {
        const quint16 c
            = Big ? quint16(p[2 * j] << 8 | p[2 * j + 1]) : quint16(p[2 * j + 1] << 8 | p[2 * j]);
        const quint64 bit = quint64(1) << j;
        m.tab |= c == '\t' ? bit : 0;
        m.cr |= c == '\r' ? bit : 0;
        m.lf |= c == '\n' ? bit : 0;
        m.nul |= c == 0 ? bit : 0;
    }
#endif
    return m;
}

} // namespace

// The one pass, 64 units at a time: every unit of an archive is near a separator, so a
// unit-by-unit loop would stall on every one of them. A line of three items or more is one whose
// second TAB is followed, in the same line, by anything but a line break. `masksAt(p)` gives the
// masks of the 64 units at p, `UnitBytes` bytes each.
template <int UnitBytes, typename Units, typename MasksAt>
void SheetIndex::scanBlocks(const Units& u, const uchar* d, MasksAt&& masksAt)
{
    qsizetype n = m_units;
    qsizetype lines = 0;
    quint64 fromTab = 0; // 1: a TAB before this block is still looking for the next separator
    bool secondTabAtEnd = false; // the last unit of the previous block was a second TAB
    bool crAtEnd = false; // the last unit of the previous block was a CR
    qsizetype headerEnd = -1; // the end of the last header recorded
    uchar tail[64 * UnitBytes];

    const auto recordHeader = [&](qsizetype q) {
        if (q < headerEnd)
            return; // a later TAB of a header already recorded
        qsizetype b = q, e = q;
        while (b > 0 && u[b - 1] != CR && u[b - 1] != LF)
            --b;
        while (e < n && u[e] != CR && u[e] != LF && u[e] != 0)
            ++e;
        m_matches.push_back({ b, e });
        headerEnd = e;
    };

    for (qsizetype base = 0; base < n; base += 64) {
        const uchar* p = d + base * UnitBytes;
        if (n - base < 64) { // the end of the text reads as NULs
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, p, std::size_t(n - base) * UnitBytes);
            p = tail;
        }
        Masks64 m = masksAt(p);
        quint64 valid = ~quint64(0);
        if (m.nul) {
            const int at = std::countr_zero(m.nul);
            n = base + at;
            valid = at == 0 ? 0 : ~quint64(0) >> (64 - at);
            m.tab &= valid;
            m.cr &= valid;
            m.lf &= valid;
        }
        const quint64 breaks = m.cr | m.lf;
        const quint64 separators = breaks | m.tab;
        const quint64 plain = ~separators & valid;
        const quint64 notBreak = ~breaks & valid;

        if (secondTabAtEnd && (notBreak & 1))
            recordHeader(base - 1);
        if (crAtEnd && !(m.lf & 1))
            ++lines; // a lone CR at the end of the previous block

        // From each TAB, carry a bit through the plain units after it: it lands on the next
        // separator. Landing on a TAB makes that TAB a second (or later) TAB of its line.
        const quint64 starts = m.tab << 1 | fromTab;
        quint64 sum;
        const bool overflow = __builtin_add_overflow(plain, starts & plain, &sum);
        const quint64 landed = (sum & separators) | (starts & separators);
        const quint64 laterTabs = landed & m.tab;
        quint64 headers = laterTabs & (notBreak >> 1);
        while (headers) {
            recordHeader(base + std::countr_zero(headers));
            headers &= headers - 1;
        }
        secondTabAtEnd = (laterTabs >> 63) & 1;
        fromTab = (m.tab >> 63) | quint64(overflow);

        lines += std::popcount(m.lf) + std::popcount(m.cr & ~(m.lf >> 1) & ~(quint64(1) << 63));
        crAtEnd = (m.cr >> 63) & 1;
        if (valid != ~quint64(0))
            break;
    }
    if (crAtEnd && n % 64 == 0)
        ++lines; // the text ends right after a CR that closed the last block
    if (n > 0 && u[n - 1] != CR && u[n - 1] != LF)
        ++lines;
    m_units = n;
    m_lineCount = lines;
}

SheetIndex SheetIndex::open(const QString& path, const std::function<void()>& opened)
{
    QFile file(path);
    const auto cannotOpen = [&] { return FileError::cannotOpen(path, file.errorString()); };
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw cannotOpen();
    if (opened)
        opened();

    // One buffer of the file's size, grown only for a file that grows while it is read (or has no
    // size, as some special files).
    SheetIndex index;
    QByteArray& bytes = index.m_bytes;
    bytes.resize(qMax<qint64>(file.size(), 0) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const qint64 n = file.read(bytes.data() + used, bytes.size() - used);
        if (n < 0)
            throw cannotOpen();
        if (n == 0)
            break;
        used += qsizetype(n);
    }
    bytes.truncate(used);

    index.m_encoding = detectEncoding(bytes);
    index.m_offset = byteOrderMark(index.m_encoding).size();
    const qsizetype textBytes = used - index.m_offset;
    // An odd last byte is no character.
    index.m_units = isUtf16(index.m_encoding) ? textBytes / 2 : textBytes;
    const auto* text = reinterpret_cast<const uchar*>(bytes.constData()) + index.m_offset;
    switch (index.m_encoding) {
    case TextEncoding::Utf16LE:
        index.scanBlocks<2>(Utf16Units<false> { text, index.m_units }, text, masksOf16<false>);
        break;
    case TextEncoding::Utf16BE:
        index.scanBlocks<2>(Utf16Units<true> { text, index.m_units }, text, masksOf16<true>);
        break;
    default:
        index.scanBlocks<1>(ByteUnits { text, index.m_units, false }, text, masksOf);
        break;
    }
    return index;
}

qsizetype SheetIndex::runsEnd(qsizetype i) const
{
    return i + 1 < matchCount() ? m_matches[std::size_t(i + 1)].header : m_units;
}

QString SheetIndex::decodeLine(qsizetype begin, qsizetype end) const
{
    return withUnits([&](const auto& u) -> QString {
        if constexpr (std::is_same_v<std::decay_t<decltype(u)>, ByteUnits>) {
            if (u.utf8)
                return decodeText(QByteArrayView(u.d + begin, end - begin), TextEncoding::Utf8);
        }
        return u.text(begin, end);
    });
}

SheetMatch SheetIndex::header(qsizetype i) const
{
    const Entry& e = m_matches.at(std::size_t(i));
    const QString line = decodeLine(e.header, e.runs);
    const QStringList items = itemsOf(line, 3);
    // The rules are the last item of a line of four or more; a TAB at the very end adds no item.
    std::optional<MatchRulesItem> rules;
    const QStringView items4
        = QStringView(line).endsWith(TAB) ? QStringView(line).chopped(1) : line;
    if (items4.count(TAB) >= 3)
        rules = ParseMatchRulesItem(items4.sliced(items4.lastIndexOf(TAB) + 1));
    return SheetMatch { items.at(2), items.at(0), items.at(1), {}, {}, std::move(rules) };
}

SheetMatch SheetIndex::match(qsizetype i) const
{
    SheetMatch m = header(i);
    // Kept from one call to the next: reading every match of an archive meets the same few run
    // texts throughout. One per thread, as the index may be read from several.
    thread_local ShortRunCache cache;
    withUnits([&](const auto& u) {
        const qsizetype begin = m_matches[std::size_t(i)].runs, end = runsEnd(i);
        // An innings line and the empty line after it take at least four units: enough room
        // for every run without a reallocation, and little waste.
        m.Runs1.reserve((end - begin) / 4 + 1);
        m.Runs2.reserve((end - begin) / 4 + 1);
        forEachLine(u, begin, end, [&](qsizetype b, qsizetype e) {
            if (b == e)
                return;
            bool ascii = true;
            if (u.utf8) {
                for (qsizetype p = b; p < e && ascii; ++p)
                    ascii = u[p] < 0x80;
            }
            if (!ascii) {
                // Decoded whole, as the file reader decodes it, then cut into items.
                const QStringList items = itemsOf(decodeLine(b, e), 2);
                m.Runs1.append(items.at(0));
                if (items.size() == 2)
                    m.Runs2.append(items.at(1));
                return;
            }
            int item = 0;
            splitItems(u, b, e, 2, [&](qsizetype ib, qsizetype ie) {
                (item++ == 0 ? m.Runs1 : m.Runs2).append(cache.get(u, ib, ie));
            });
        });
    });
    return m;
}

SheetIndex::RunNumbers SheetIndex::runNumbers(qsizetype i) const
{
    RunNumbers numbers;
    runNumbers(i, numbers);
    return numbers;
}

void SheetIndex::runNumbers(qsizetype i, RunNumbers& out) const
{
    out.Runs1.clear();
    out.Runs2.clear();
    withUnits([&](const auto& u) {
        const qsizetype begin = m_matches.at(std::size_t(i)).runs, end = runsEnd(i);
        // Plain digits are the runs of every sheet the programs write; anything else (a sign,
        // blanks, letters) is read from its text by the one rule, so the two never disagree.
        const auto number = [&](qsizetype b, qsizetype e) -> qint32 {
            if (b == e)
                return -1;
            qint64 v = 0;
            for (qsizetype p = b; p < e; ++p) {
                const char16_t c = u[p];
                if (c < u'0' || c > u'9')
                    return RunValue(u.text(b, e)).value_or(-1);
                v = qMin<qint64>(v * 10 + (c - u'0'), qint64(1) << 32);
            }
            return v <= std::numeric_limits<qint32>::max() ? qint32(v) : -1;
        };
        forEachLine(u, begin, end, [&](qsizetype b, qsizetype e) {
            if (b == e)
                return;
            bool ascii = true;
            if (u.utf8) {
                for (qsizetype p = b; p < e && ascii; ++p)
                    ascii = u[p] < 0x80;
            }
            if (!ascii) {
                const QStringList items = itemsOf(decodeLine(b, e), 2);
                out.Runs1.push_back(RunValue(items.at(0)).value_or(-1));
                if (items.size() == 2)
                    out.Runs2.push_back(RunValue(items.at(1)).value_or(-1));
                return;
            }
            int item = 0;
            splitItems(u, b, e, 2, [&](qsizetype ib, qsizetype ie) {
                (item++ == 0 ? out.Runs1 : out.Runs2).push_back(number(ib, ie));
            });
        });
    });
}

std::pair<qsizetype, qsizetype> SheetIndex::runCounts(qsizetype i) const
{
    qsizetype runs1 = 0, runs2 = 0;
    withUnits([&](const auto& u) {
        forEachLine(
            u, m_matches.at(std::size_t(i)).runs, runsEnd(i), [&](qsizetype b, qsizetype e) {
                if (b == e)
                    return;
                ++runs1;
                int tabs = 0;
                for (qsizetype p = b; p < e; ++p)
                    tabs += u[p] == TAB;
                // Headers are never in the range, so a line holds one item or two.
                if (tabs == 2 || (tabs == 1 && u[e - 1] != TAB))
                    ++runs2;
            });
    });
    return { runs1, runs2 };
}

bool SheetIndex::hasRuns(qsizetype i, int player) const
{
    return withUnits([&](const auto& u) {
        qsizetype p = m_matches.at(std::size_t(i)).runs;
        const qsizetype end = runsEnd(i);
        while (p < end) {
            // Every line that is not empty gives player 0 a run; one of two items, player 1.
            const qsizetype b = p;
            int tabs = 0;
            while (p < end && (u[p] > CR || (u[p] != CR && u[p] != LF)))
                tabs += u[p++] == TAB;
            if (p > b && (player == 0 || tabs == 2 || (tabs == 1 && u[p - 1] != TAB)))
                return true;
            if (p < end && u[p] == CR)
                ++p;
            if (p < end && u[p] == LF)
                ++p;
        }
        return false;
    });
}

} // namespace core
