#include "SheetFormat.h"

#include "AtomicFile.h"
#include "Error.h"
#include "TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <iterator>
#include <type_traits>
#include <vector>

namespace core {

namespace {

constexpr char16_t TAB = u'\t';
constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

constexpr qint64 readBlockSize = qint64(128) * 1024;

// The items of a line follow the line rule with TAB as one more break: tabs, embedded CRs and
// LFs all separate items, and a NUL ends the line.
template <typename Take> void splitItems(QStringView text, Take&& take)
{
    const char16_t* const units = text.utf16();
    forEachLine(
        units, 0, text.size(),
        [&](qsizetype b, qsizetype e) { take(QStringView(units + b, units + e)); }, TAB);
}

// A big archive repeats the same few short texts ("0", "1", "3<TAB>0", ...) hundreds of thousands
// of times; handing out one shared copy of each saves most allocations and most of the memory.
// Direct-mapped: a collision simply replaces the slot, so the cache never grows. Keys are built
// from ASCII only, which every supported encoding spells the same way.
class ShortTextCache
{
public:
    template <typename Char, typename Decode>
    QString get(const Char* begin, const Char* end, Decode&& decode)
    {
        if (begin == end)
            return QString();
        if (end - begin > 4)
            return decode(begin, end);
        quint64 key = quint64(end - begin);
        for (const Char* p = begin; p < end; ++p) {
            const auto unit = std::make_unsigned_t<Char>(*p);
            if (unit >= 0x80)
                return decode(begin, end);
            key = key << 7 | unit;
        }
        Slot& slot = m_slots[std::size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - slotBits))];
        if (slot.key != key) {
            slot.key = key;
            slot.text = decode(begin, end);
        }
        return slot.text;
    }

private:
    static constexpr int slotBits = 10;
    struct Slot
    {
        quint64 key = 0; // never a real key: those hold a length of at least 1
        QString text;
    };
    std::vector<Slot> m_slots = std::vector<Slot>(std::size_t(1) << slotBits);
};

QStringList splitSheetLines(QStringView text)
{
    QStringList lines;
    ShortTextCache cache;
    const char16_t* const units = text.utf16();
    const auto copy
        = [](const char16_t* b, const char16_t* e) { return QStringView(b, e).toString(); };
    forEachLine(units, 0, text.size(),
        [&](qsizetype b, qsizetype e) { lines.append(cache.get(units + b, units + e, copy)); });
    return lines;
}

// 8-bit files are read block by block and split on their bytes, each line decoded once straight
// into its string: neither the whole file nor a decoded copy of it is ever held in memory.
template <typename Decode> QStringList readLines(QFile& file, QByteArray block, Decode decode)
{
    QStringList lines;
    ShortTextCache cache;
    const auto take = [&](const char* b, const char* e) { lines.append(cache.get(b, e, decode)); };
    LineSplitter<char, decltype(take)> splitter(take);
    QByteArray buffer(readBlockSize, Qt::Uninitialized);
    while (!block.isEmpty() && splitter.feed(block.cbegin(), block.cend())) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0)
            return {};
        block = QByteArray::fromRawData(buffer.constData(), qsizetype(n));
    }
    splitter.finish();
    return lines;
}

// Reads the file after its first block, whose mark tells the encoding.
QStringList readLines(QFile& file, const QByteArray& first, TextEncoding& encoding)
{
    encoding = detectEncoding(first);
    const QByteArray text = first.sliced(byteOrderMark(encoding).size());
    if (isUtf16(encoding))
        return splitSheetLines(decodeText(QByteArrayView(text + file.readAll()), encoding));
    return readLines(file, text, [encoding](const char* b, const char* e) {
        return decodeText(QByteArrayView(b, e), encoding);
    });
}

QString joinLines(const QStringList& lines)
{
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

QString valueText(const std::optional<qint32>& v) { return v ? QString::number(*v) : QString(); }

// A name never brings a line break, an item separator or an end of text into a sheet line: any
// of them would split or cut the line for every later reader of the archive.
QString cleanName(QString name)
{
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        if (u == 0 || u == TAB || u == CR || u == LF)
            c = QLatin1Char(' ');
    }
    return name;
}

QString twoDigits(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

[[noreturn]] void throwCannotCreate(const QString& path, const QString& reason)
{
    throw FileError::cannotCreate(path, reason);
}

[[noreturn]] void throwCannotOpen(const QString& path, const QString& reason)
{
    throw FileError::cannotOpen(path, reason);
}

} // namespace

QString FormatSheetDateTime(const QDateTime& t, QChar dateSep, QChar timeSep)
{
    const QDate d = t.date();
    const QTime time = t.time();
    return twoDigits(d.day()) + dateSep + twoDigits(d.month()) + dateSep
        + QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char(' ')
        + twoDigits(time.hour()) + timeSep + twoDigits(time.minute());
}

void SheetToLines(SheetLines& lines, const QString& name1, const QString& name2,
    const QString& dateTimeText, InningsTable& table)
{
    SheetToLines(lines, name1, name2, dateTimeText, table, std::nullopt);
}

void SheetToLines(SheetLines& lines, const QString& name1, const QString& name2,
    const QString& dateTimeText, InningsTable& table, const std::optional<MatchRulesItem>& rules)
{
    QString header = cleanName(name1) + QChar(TAB) + cleanName(name2) + QChar(TAB) + dateTimeText;
    if (rules && (rules->decides() || !rules->Discipline.isEmpty()))
        header += QChar(TAB) + FormatMatchRulesItem(*rules);
    // The CR stays in each line: written to a file it becomes an empty line after every sheet
    // line, and sent as is it lets the reader tell an empty run of player 2 from none.
    lines.lines.append(header + QChar(CR));
    for (const InningsRow& row : table.rows())
        lines.lines.append(valueText(row.Pts1) + QChar(TAB) + valueText(row.Pts2) + QChar(CR));
    table.last();
}

void SaveLinesToFile(const SheetLines& lines, const QString& path)
{
    const QByteArray bytes = byteOrderMark(lines.encoding).toByteArray()
        + encodeText(joinLines(lines.lines), lines.encoding);
    // Replaced in one step: a crash or a full disk can never cost what the file held before.
    AtomicFile file(path);
    if (!file.open() || !file.write(bytes) || !file.commit())
        throwCannotCreate(path, file.errorString());
}

qsizetype AppendLinesToFile(const QStringList& lines, const QString& path)
{
    QByteArray old;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throwCannotOpen(path, existing.errorString());
        old = existing.readAll();
        if (existing.error() != QFileDevice::NoError)
            throwCannotOpen(path, existing.errorString());
        existing.close();
    }
    const TextEncoding encoding = old.isEmpty() ? TextEncoding::Unset : detectEncoding(old);
    const qsizetype markSize = byteOrderMark(encoding).size();
    QByteArrayView kept(old);
    qsizetype oldLines = 0;
    bool endsWithBreak = true;
    // A NUL ends the text for every reader, so a sheet appended after one would never be seen
    // again: an older file that holds one (a name written before names were cleaned) gets a
    // blank in its place, the one byte or unit changed.
    QByteArray repaired;
    if (isUtf16(encoding)) {
        // A last odd byte is no character to any reader; kept, it would shift every new one.
        kept = kept.first(markSize + (kept.size() - markSize) / 2 * 2);
        for (qsizetype i = markSize; i < kept.size(); i += 2) {
            if (kept[i] != 0 || kept[i + 1] != 0)
                continue;
            if (repaired.isEmpty())
                repaired = kept.toByteArray();
            repaired[encoding == TextEncoding::Utf16LE ? i : i + 1] = ' ';
        }
        if (!repaired.isEmpty())
            kept = repaired;
        const QString text = decodeText(kept.sliced(markSize), encoding);
        oldLines = countLines(text.utf16(), text.utf16() + text.size());
        endsWithBreak = text.isEmpty() || text.back() == QChar(CR) || text.back() == QChar(LF);
    } else {
        if (kept.contains('\0')) {
            repaired = kept.toByteArray().replace('\0', ' ');
            kept = repaired;
        }
        const QByteArrayView text = kept.sliced(markSize);
        oldLines = countLines(text.data(), text.data() + text.size());
        endsWithBreak = text.isEmpty() || text.back() == '\r' || text.back() == '\n';
    }

    // A file edited by hand may lack its last line break: the new header must not join that line.
    QString added = endsWithBreak ? QString() : QStringLiteral("\r\n");
    added += joinLines(lines);
    const QByteArray bytes = (kept.isEmpty() ? byteOrderMark(encoding).toByteArray() : QByteArray())
        + encodeText(added, encoding);

    // The old bytes go back as they were, never decoded and encoded again: a byte that is not
    // valid in the file's encoding stays what it was.
    AtomicFile file(path);
    if (!file.open() || !file.write(kept) || !file.write(bytes) || !file.commit())
        throwCannotCreate(path, file.errorString());
    return oldLines + lines.size();
}

SheetLines LoadLinesFromFile(const QString& path)
{
    QFile file(path);
    const auto cannotOpen = [&] { return FileError::cannotOpen(path, file.errorString()); };
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw cannotOpen();
    const QByteArray first = file.read(readBlockSize);
    SheetLines result;
    if (file.error() == QFileDevice::NoError)
        result.lines = readLines(file, first, result.encoding);
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen();
    return result;
}

QList<SheetMatch> ParseSheetLines(const QStringList& lines)
{
    QList<SheetMatch> matches;
    ShortTextCache shortItems;
    // The runs of the current match gather here and go into its lists once, at their final size.
    std::vector<QString> runs1, runs2;
    const auto closeMatch = [&] {
        if (matches.isEmpty())
            return;
        SheetMatch& m = matches.last();
        m.Runs1 = QStringList(
            std::make_move_iterator(runs1.begin()), std::make_move_iterator(runs1.end()));
        m.Runs2 = QStringList(
            std::make_move_iterator(runs2.begin()), std::make_move_iterator(runs2.end()));
        runs1.clear();
        runs2.clear();
    };

    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        // A TAB counts as a CR here, so tabs, embedded CRs and LFs all separate items.
        QStringView items[3];
        QStringView lastItem; // where match rules travel, on a header of more than three
        int count = 0;
        splitItems(line, [&](QStringView piece) {
            if (count < 3)
                items[count] = piece;
            lastItem = piece;
            ++count;
        });
        const auto item = [&](int i) {
            // A line that is one whole item shares its text instead of copying it.
            if (items[i].size() == line.size())
                return line;
            return shortItems.get(items[i].utf16(), items[i].utf16() + items[i].size(),
                [](const char16_t* b, const char16_t* e) { return QStringView(b, e).toString(); });
        };
        if (count >= 3) {
            closeMatch();
            matches.append(SheetMatch { item(2), item(0), item(1), {}, {},
                count > 3 ? ParseMatchRulesItem(lastItem) : std::nullopt });
        } else if (count > 0 && !matches.isEmpty()) {
            runs1.push_back(item(0));
            if (count == 2)
                runs2.push_back(item(1));
        }
    }
    closeMatch();
    return matches;
}

} // namespace core
