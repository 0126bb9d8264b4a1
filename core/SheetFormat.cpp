#include "SheetFormat.h"

#include "Error.h"
#include "Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QtEndian>
#include <cstring>

namespace core {

namespace {

constexpr char16_t TAB = u'\t';
constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

const QByteArray utf8Mark("\xEF\xBB\xBF");
const QByteArray utf16LEMark("\xFF\xFE");
const QByteArray utf16BEMark("\xFE\xFF");

// The one splitting rule for files and for the items of a line: a piece runs up to the next
// break character or the end; then one CR (or `alsoBreak`) is skipped, then one LF. So CR LF, CR
// and LF each end a piece, CR CR LF adds an empty one, and a break at the very end adds none.
// The caller has already cut the text at its first NUL.
template<typename Take>
void splitPieces(QStringView text, char16_t alsoBreak, Take&& take)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t* const start = p;
        while (p < end && (*p > CR || (*p != CR && *p != LF && *p != alsoBreak)))
            ++p;
        if (!take(QStringView(start, p)))
            return;
        if (p < end && (*p == CR || *p == alsoBreak))
            ++p;
        if (p < end && *p == LF)
            ++p;
    }
}

QStringView beforeNul(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.first(nul);
}

QByteArrayView beforeNul(QByteArrayView bytes)
{
    const void* nul = std::memchr(bytes.data(), 0, std::size_t(bytes.size()));
    return nul ? bytes.first(static_cast<const char*>(nul) - bytes.data()) : bytes;
}

QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    const qsizetype units = bytes.size() / 2; // an odd last byte is no character
    QString text(units, Qt::Uninitialized);
    if (bigEndian)
        qFromBigEndian<quint16>(bytes.data(), units, text.data());
    else
        qFromLittleEndian<quint16>(bytes.data(), units, text.data());
    text.truncate(beforeNul(text).size());
    return text;
}

// Every byte after the mark is text: a second mark is kept as U+FEFF, not swallowed.
QString decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(beforeNul(bytes));
}

QString decodeFile(QByteArrayView bytes, TextEncoding& encoding)
{
    if (bytes.startsWith(utf8Mark)) {
        encoding = TextEncoding::Utf8;
        return decodeUtf8(bytes.sliced(utf8Mark.size()));
    }
    if (bytes.startsWith(utf16LEMark)) {
        encoding = TextEncoding::Utf16LE;
        return decodeUtf16(bytes.sliced(2), false);
    }
    if (bytes.startsWith(utf16BEMark)) {
        encoding = TextEncoding::Utf16BE;
        return decodeUtf16(bytes.sliced(2), true);
    }
    encoding = TextEncoding::Ansi;
    return decodeWindows1252(beforeNul(bytes));
}

QByteArray encodeFile(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return utf8Mark + text.toUtf8();
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool big = encoding == TextEncoding::Utf16BE;
        QByteArray bytes = big ? utf16BEMark : utf16LEMark;
        const qsizetype markSize = bytes.size();
        bytes.resize(markSize + text.size() * 2);
        if (big)
            qToBigEndian<quint16>(text.utf16(), text.size(), bytes.data() + markSize);
        else
            qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data() + markSize);
        return bytes;
    }
    case TextEncoding::Unset:
    case TextEncoding::Ansi:
        break;
    }
    return encodeWindows1252(text);
}

QString valueText(const std::optional<qint32>& v)
{
    return v ? QString::number(*v) : QString();
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

[[noreturn]] void throwCannotCreate(const QString& path, const QString& reason)
{
    throw FileError(QStringLiteral("Impossible de créer le fichier \"%1\". %2").arg(path, reason));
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
    // The CR stays in each line: written to a file it becomes an empty line after every sheet
    // line, and sent as is it lets the reader tell an empty run of player 2 from none.
    lines.lines.append(name1 + QChar(TAB) + name2 + QChar(TAB) + dateTimeText + QChar(CR));
    for (const InningsRow& row : table.rows())
        lines.lines.append(valueText(row.Pts1) + QChar(TAB) + valueText(row.Pts2) + QChar(CR));
    table.last();
}

void SaveLinesToFile(const SheetLines& lines, const QString& path)
{
    qsizetype size = 0;
    for (const QString& line : lines.lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines.lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    const QByteArray bytes = encodeFile(text, lines.encoding);

    // The archive is rewritten whole for every new match: replacing it in one step means a
    // crash or a full disk can never cost the sheets it already held.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throwCannotCreate(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throwCannotCreate(path, file.errorString());
}

SheetLines LoadLinesFromFile(const QString& path)
{
    QFile file(path);
    const auto cannotOpen = [&] {
        return FileError(
            QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw cannotOpen();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen();

    SheetLines result;
    const QString text = decodeFile(bytes, result.encoding);
    splitPieces(text, CR, [&](QStringView line) {
        result.lines.append(line.toString());
        return true;
    });
    return result;
}

QList<SheetMatch> ParseSheetLines(const QStringList& lines)
{
    QList<SheetMatch> matches;
    SheetMatch* current = nullptr;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        // A TAB counts as a CR here, so tabs, embedded CRs and LFs all separate items.
        QStringView items[3];
        int count = 0;
        splitPieces(beforeNul(line), TAB, [&](QStringView item) {
            items[count++] = item;
            return count < 3; // items after the third are never used
        });
        const auto text = [&](int i) {
            // A line that is one whole item shares its text instead of copying it.
            return items[i].size() == line.size() ? line : items[i].toString();
        };
        if (count >= 3) {
            matches.append(SheetMatch{text(2), text(0), text(1), {}, {}});
            current = &matches.last();
        } else if (count > 0 && current) {
            current->Runs1.append(text(0));
            if (count == 2)
                current->Runs2.append(text(1));
        }
    }
    return matches;
}

} // namespace core
