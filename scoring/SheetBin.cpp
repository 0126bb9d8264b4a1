/*
 * Reads and writes the current sheet's rows in the fixed binary layout of SheetBin.h, guarded by a
 * CRC-32 over everything before it. save encodes the rows and hands the bytes to an atomic file.
 * load reads the whole file and decodes it, adding the path to any corruption message, and
 * keepAside renames a file that failed to load. decode checks size, magic, version, exact length
 * and checksum before reading any row, so a damaged file throws CorruptSheetFile rather than
 * yielding partial rows.
 */
#include "SheetBin.h"

#include "core/AtomicFile.h"
#include "core/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <cstring>

namespace scoring::SheetBin {

namespace {

constexpr char Magic[4] = { 'S', 'V', 'F', 'B' };
constexpr quint16 Version = 1;
constexpr int HeaderSize = 10;
constexpr int RowSize = 9;
constexpr int CrcSize = 4;

// Computed at compile time: each entry holds the effect of eight shift steps for one byte value,
// so crc32 needs only one lookup per byte.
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

quint32 crc32(const char* data, qsizetype size)
{
    static constexpr std::array<quint32, 256> table = makeCrcTable();
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ quint8(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

[[noreturn]] void corrupt(const QString& reason) { throw CorruptSheetFile(reason); }

} // namespace

QByteArray encode(const std::vector<core::InningsRow>& rows)
{
    // The exact size of the file: three rows give 10 + 3 × 9 + 4 = 41 bytes.
    const qsizetype size = HeaderSize + qsizetype(rows.size()) * RowSize + CrcSize;
    QByteArray bytes(size, Qt::Uninitialized);
    char* p = bytes.data();
    memcpy(p, Magic, 4);
    qToLittleEndian<quint16>(Version, p + 4);
    qToLittleEndian<quint32>(quint32(rows.size()), p + 6);
    p += HeaderSize;
    for (const core::InningsRow& r : rows) {
        // The flag bits let a null score be told apart from a written 0: Pts1 alone gives 1, both
        // scores give 3.
        p[0] = char((r.Pts1 ? 1 : 0) | (r.Pts2 ? 2 : 0));
        qToLittleEndian<qint32>(r.Pts1.value_or(0), p + 1);
        qToLittleEndian<qint32>(r.Pts2.value_or(0), p + 5);
        p += RowSize;
    }
    // After the loop p points at the last four bytes, so the checksum covers the header and all
    // rows.
    qToLittleEndian<quint32>(crc32(bytes.constData(), size - CrcSize), p);
    return bytes;
}

std::vector<core::InningsRow> decode(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    if (bytes.size() < HeaderSize + CrcSize)
        corrupt(QStringLiteral("fichier tronqué"));
    if (memcmp(p, Magic, 4) != 0)
        corrupt(QStringLiteral("ce n'est pas un fichier de feuille"));
    const quint16 version = qFromLittleEndian<quint16>(p + 4);
    if (version != Version)
        corrupt(QStringLiteral("version %1 inconnue").arg(version));
    quint32 count = qFromLittleEndian<quint32>(p + 6);
    // Computed in 64 bits so a huge count read from a damaged file cannot overflow. With count 3,
    // a 41-byte file passes, a 40-byte one is truncated and a 42-byte one has extra data.
    const qint64 expected = HeaderSize + qint64(count) * RowSize + CrcSize;
    if (bytes.size() < expected)
        corrupt(QStringLiteral("fichier tronqué"));
    if (bytes.size() > expected)
        corrupt(QStringLiteral("données en trop"));
    if (qFromLittleEndian<quint32>(p + expected - CrcSize) != crc32(p, expected - CrcSize))
        corrupt(QStringLiteral("somme de contrôle incorrecte"));

    std::vector<core::InningsRow> rows;
    // Reserving only after the length check ties count to the bytes actually present, so a bogus
    // count cannot request a huge allocation.
    rows.reserve(count);
    for (p += HeaderSize; count > 0; --count, p += RowSize) {
        const quint8 flags = quint8(p[0]);
        // Values 0 to 3 are the only combinations encode writes.
        if (flags > 3)
            corrupt(QStringLiteral("ligne invalide"));
        core::InningsRow r;
        if (flags & 1)
            r.Pts1 = qFromLittleEndian<qint32>(p + 1);
        if (flags & 2)
            r.Pts2 = qFromLittleEndian<qint32>(p + 5);
        rows.push_back(r);
    }
    return rows;
}

void save(const std::vector<core::InningsRow>& rows, const QString& path)
{
    const QByteArray bytes = encode(rows);
    core::AtomicFile file(path);
    if (!file.open())
        throw core::FileError(QStringLiteral("Impossible de créer le fichier \"%1\". %2")
                                  .arg(path, file.errorString()));
    if (!file.write(bytes) || !file.commit())
        throw core::FileError(
            QStringLiteral("Impossible d'écrire dans %1. %2").arg(path, file.errorString()));
}

std::vector<core::InningsRow> load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". %2")
                                  .arg(path, file.errorString()));
    try {
        return decode(file.readAll());
    } catch (const CorruptSheetFile& e) {
        throw CorruptSheetFile(
            QStringLiteral("Le fichier \"%1\" est illisible (%2).").arg(path, e.message()));
    }
}

QString keepAside(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("-illisible-")
        + core::clock().localNow().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QFile file(path);
    // QFile::rename never replaces an existing file, so trying names in turn overwrites nothing.
    for (int n = 1; n <= 100; ++n) {
        // The first name carries no number; later tries become <stem>-2.bin, <stem>-3.bin and so
        // on up to 100, after which the error is thrown.
        const QString target
            = n == 1 ? stem + suffix : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
        if (QFileInfo::exists(target))
            continue;
        if (file.rename(target))
            return target;
    }
    throw core::FileError(QStringLiteral("Impossible de renommer le fichier \"%1\". %2")
                              .arg(path, file.errorString()));
}

} // namespace scoring::SheetBin
