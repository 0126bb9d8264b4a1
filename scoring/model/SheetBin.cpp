/*
 * Turns a SheetState into the FeuilleMatch.bin byte layout and back, and saves, loads or sets
 * aside such files. encode appends every field little-endian through appendLe and ends with crc32
 * of all bytes before it. decodeState walks the same fields through a bounds-checked Reader,
 * checks the layout first and the checksum last, and reports any mismatch by throwing
 * CorruptSheetFile through corrupt. save and loadState wrap these around a file write and read,
 * keepAside renames a rejected file, and the rows-only overloads go through a default SheetState.
 */
#include "SheetBin.h"

#include "core/AtomicFile.h"
#include "core/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <cstring>

namespace scoring::SheetBin {

namespace {

constexpr char Magic[4] = { 'S', 'V', 'F', 'B' };
constexpr quint16 Version = 3;
// Used whenever both extension counts are 0, so such sheets keep the version-2 layout with the
// names at offset 32.
constexpr quint16 VersionWithoutExtensions = 2;
// Magic (4), version (2) and row count (4); with the CRC this makes 14 bytes, the smallest input
// decodeState reads further.
constexpr int V1HeaderSize = 10;
// One row: a flags byte, then two 32-bit scores.
constexpr int RowSize = 9;
constexpr int CrcSize = 4;
// Flag bits of the header word; decodeState refuses any value above 7, which is any other bit set.
constexpr quint16 FlagPlayers = 1;
constexpr quint16 FlagSettingsCurrent = 2;
constexpr quint16 FlagArchiving = 4;

// Each entry is its index byte put through eight shift-and-xor steps, so crc32 folds in a whole
// byte with one lookup; built at compile time.
constexpr std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table {};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Marked noreturn so callers can place it under a bare if, with no else and no value returned
// after it.
[[noreturn]] void corrupt(const QString& reason) { throw CorruptSheetFile(reason); }

// Reads fields in order and refuses to step past the end of the checked bytes.
class Reader
{
public:
    Reader(const char* p, qsizetype size)
        : m_p(p)
        , m_left(size)
    {
    }
    // Hands back the next n bytes and moves past them; a negative n or one beyond what is left
    // throws "fichier tronqué" before anything is read.
    const char* take(qsizetype n)
    {
        if (n < 0 || n > m_left)
            corrupt(QCoreApplication::translate("scoring::SheetBin", "fichier tronqué"));
        const char* p = m_p;
        m_p += n;
        m_left -= n;
        return p;
    }
    // T decides width and signedness: value<qint64>() takes 8 bytes.
    template <class T> T value() { return qFromLittleEndian<T>(take(sizeof(T))); }
    qsizetype left() const { return m_left; }

private:
    const char* m_p;
    qsizetype m_left;
};

// Writes exactly sizeof(v) bytes, so the argument's type decides the field width; this is why
// encode casts every value before appending it.
void appendLe(QByteArray& out, auto v)
{
    char b[sizeof(v)];
    qToLittleEndian(v, b);
    out.append(b, sizeof(v));
}

// Rows are the last field before the CRC, so what remains must be exactly count rows: with 20
// bytes left, count 2 (18 bytes) leaves extra data and count 3 (27 bytes) means a cut file. The
// product is taken in 64 bits so a huge count cannot wrap.
std::vector<core::InningsRow> readRows(Reader& in, quint32 count)
{
    if (qint64(count) * RowSize > in.left())
        corrupt(QCoreApplication::translate("scoring::SheetBin", "fichier tronqué"));
    if (qint64(count) * RowSize < in.left())
        corrupt(QCoreApplication::translate("scoring::SheetBin", "données en trop"));
    std::vector<core::InningsRow> rows;
    rows.reserve(count);
    for (; count > 0; --count) {
        const char* p = in.take(RowSize);
        // Only 0 to 3 are valid; a clear bit leaves that score null and its four bytes unread.
        // Example: flags 1 with bytes 05 00 00 00 gives Pts1 5, Pts2 null.
        const quint8 flags = quint8(p[0]);
        if (flags > 3)
            corrupt(QCoreApplication::translate("scoring::SheetBin", "ligne invalide"));
        core::InningsRow r;
        if (flags & 1)
            r.Pts1 = qFromLittleEndian<qint32>(p + 1);
        if (flags & 2)
            r.Pts2 = qFromLittleEndian<qint32>(p + 5);
        rows.push_back(r);
    }
    return rows;
}

QString readName(Reader& in)
{
    // The length is checked against what remains before taking it, so a huge length reads as a cut
    // file; the bytes are taken as UTF-8.
    const quint32 size = in.value<quint32>();
    if (qint64(size) > in.left())
        corrupt(QCoreApplication::translate("scoring::SheetBin", "fichier tronqué"));
    const char* p = in.take(qsizetype(size));
    return QString::fromUtf8(p, qsizetype(size));
}

} // namespace

// Starts from all ones and inverts the result; an empty input gives 0.
quint32 crc32(const char* data, qsizetype size)
{
    static constexpr std::array<quint32, 256> table = makeCrcTable();
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ quint8(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray encode(const SheetState& state)
{
    // Without players the names go out empty and the times as 0, whatever the state holds.
    const QByteArray name1 = state.hasPlayers ? state.name1.toUtf8() : QByteArray();
    const QByteArray name2 = state.hasPlayers ? state.name2.toUtf8() : QByteArray();
    QByteArray out;
    out.reserve(48 + name1.size() + name2.size() + qsizetype(state.rows.size()) * RowSize);
    // Either count being non-zero switches to version 3 and adds both 32-bit counts after the
    // times.
    const bool extensions = state.extensionsUsed1 != 0 || state.extensionsUsed2 != 0;
    out.append(Magic, 4);
    appendLe(out, extensions ? Version : VersionWithoutExtensions);
    appendLe(out,
        quint16((state.hasPlayers ? FlagPlayers : 0)
            | (state.settingsCurrent ? FlagSettingsCurrent : 0)
            | (state.archiving ? FlagArchiving : 0)));
    appendLe(out, qint64(state.archiveSizeBefore));
    appendLe(out, qint64(state.hasPlayers ? state.chrono1 : 0));
    appendLe(out, qint64(state.hasPlayers ? state.chrono2 : 0));
    if (extensions) {
        appendLe(out, qint32(state.extensionsUsed1));
        appendLe(out, qint32(state.extensionsUsed2));
    }
    // Each name is a 32-bit byte length then its UTF-8, no terminator. Example: "Ana" and "Bo"
    // with two rows in version 2 give 32 + 7 + 6 + 4 + 18 + 4 = 71 bytes.
    for (const QByteArray& name : { name1, name2 }) {
        appendLe(out, quint32(name.size()));
        out.append(name);
    }
    appendLe(out, quint32(state.rows.size()));
    for (const core::InningsRow& r : state.rows) {
        // A null score is stored as 0 with its flag bit clear, so a 0 and a null stay apart.
        out.append(char((r.Pts1 ? 1 : 0) | (r.Pts2 ? 2 : 0)));
        appendLe(out, qint32(r.Pts1.value_or(0)));
        appendLe(out, qint32(r.Pts2.value_or(0)));
    }
    appendLe(out, crc32(out.constData(), out.size()));
    return out;
}

// A default SheetState around the rows: version 2, flags 0, archive size -1, zero times, empty
// names.
QByteArray encode(const std::vector<core::InningsRow>& rows)
{
    SheetState state;
    state.rows = rows;
    return encode(state);
}

SheetState decodeState(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    // Shorter than a version-1 header plus CRC cannot hold even an empty sheet.
    if (bytes.size() < V1HeaderSize + CrcSize)
        corrupt(QCoreApplication::translate("scoring::SheetBin", "fichier tronqué"));
    if (memcmp(p, Magic, 4) != 0)
        corrupt(
            QCoreApplication::translate("scoring::SheetBin", "ce n'est pas un fichier de feuille"));
    const quint16 version = qFromLittleEndian<quint16>(p + 4);
    if (version < 1 || version > Version)
        corrupt(
            QCoreApplication::translate("scoring::SheetBin", "version %1 inconnue").arg(version));
    // The layout is checked before the checksum, so that a cut file says it is cut.
    const qsizetype body = bytes.size() - CrcSize;
    // The Reader starts after magic and version and stops before the CRC, so no field can run into
    // the checksum.
    Reader in(p + 6, body - 6);
    SheetState state;
    if (version == 1) {
        state.rows = readRows(in, in.value<quint32>());
    } else {
        const quint16 flags = in.value<quint16>();
        if (flags > 7)
            corrupt(QCoreApplication::translate("scoring::SheetBin", "en-tête invalide"));
        state.hasPlayers = flags & FlagPlayers;
        state.settingsCurrent = flags & FlagSettingsCurrent;
        state.archiving = flags & FlagArchiving;
        state.archiveSizeBefore = in.value<qint64>();
        state.chrono1 = in.value<qint64>();
        state.chrono2 = in.value<qint64>();
        if (version >= 3) {
            state.extensionsUsed1 = in.value<qint32>();
            state.extensionsUsed2 = in.value<qint32>();
            if (state.extensionsUsed1 < 0 || state.extensionsUsed2 < 0)
                corrupt(QCoreApplication::translate("scoring::SheetBin", "en-tête invalide"));
        }
        // Read even when hasPlayers is clear; encode then wrote them empty.
        state.name1 = readName(in);
        state.name2 = readName(in);
        state.rows = readRows(in, in.value<quint32>());
    }
    // Compared last, so only a file whose layout is whole can fail here.
    if (qFromLittleEndian<quint32>(p + body) != crc32(p, body))
        corrupt(QCoreApplication::translate("scoring::SheetBin", "somme de contrôle incorrecte"));
    return state;
}

std::vector<core::InningsRow> decode(const QByteArray& bytes) { return decodeState(bytes).rows; }

void save(const SheetState& state, const QString& path)
{
    // A failure to open throws cannotCreate, a failed write or commit throws cannotWrite, each
    // with the file's error text.
    const QByteArray bytes = encode(state);
    core::AtomicFile file(path);
    if (!file.open())
        throw core::FileError::cannotCreate(path, file.errorString());
    if (!file.write(bytes) || !file.commit())
        throw core::FileError::cannotWrite(path, file.errorString());
}

void save(const std::vector<core::InningsRow>& rows, const QString& path)
{
    SheetState state;
    state.rows = rows;
    save(state, path);
}

SheetState loadState(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::FileError::cannotOpen(path, file.errorString());
    // Only CorruptSheetFile is rewrapped, the path added to the reason, e.g. Le fichier "<path>"
    // est illisible (fichier tronqué).; the FileError from opening passes unchanged.
    try {
        return decodeState(file.readAll());
    } catch (const CorruptSheetFile& e) {
        throw CorruptSheetFile(QCoreApplication::translate(
            "scoring::SheetBin", "Le fichier \"%1\" est illisible (%2).")
                                   .arg(path, e.message()));
    }
}

std::vector<core::InningsRow> load(const QString& path) { return loadState(path).rows; }

QString keepAside(const QString& path)
{
    const QFileInfo info(path);
    // Same directory, the base name up to the last dot, "-illisible-" and the local time as
    // yyyyMMdd-HHmmss: FeuilleMatch-illisible-<stamp>.bin.
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("-illisible-")
        + core::clock().localNow().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QFile file(path);
    // QFile::rename never replaces an existing file, so trying names in turn overwrites nothing.
    for (int n = 1; n <= 100; ++n) {
        // The first try has no number, later ones add "-2" to "-100" before the suffix; a name
        // that exists, or a rename that fails, moves on to the next.
        const QString target
            = n == 1 ? stem + suffix : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
        if (QFileInfo::exists(target))
            continue;
        if (file.rename(target))
            return target;
    }
    // Reached after 100 tries; carries the last rename's error.
    throw core::FileError(QCoreApplication::translate(
        "scoring::SheetBin", "Impossible de renommer le fichier \"%1\". %2")
                              .arg(path, file.errorString()));
}

} // namespace scoring::SheetBin
