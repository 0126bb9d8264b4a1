// The current-sheet file: arbitrary bytes must be refused with CorruptSheetFile or give rows that
// write and read back the same; the bytes are also tried with their trailing checksum made right,
// so that the fuzzer gets past it. Rows made from the input round-trip through a real file.

#include "FuzzUtil.h"
#include "scoring/model/SheetBin.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// CRC-32 as in zip.
quint32 crc32(const char* data, qsizetype size)
{
    static const auto table = [] {
        std::array<quint32, 256> t {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ quint8(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<std::vector<core::InningsRow>> decoded(const QByteArray& bytes)
{
    try {
        return scoring::SheetBin::decode(bytes);
    } catch (const scoring::CorruptSheetFile&) {
        return std::nullopt;
    }
}

bool sameRows(const std::vector<core::InningsRow>& a, const std::vector<core::InningsRow>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const core::InningsRow& x, const core::InningsRow& y) {
            return x.Pts1 == y.Pts1 && x.Pts2 == y.Pts2;
        });
}

void checkAccepted(const QByteArray& bytes)
{
    const auto rows = decoded(bytes);
    if (!rows)
        return;
    const auto again = decoded(scoring::SheetBin::encode(*rows));
    fuzz::require(again.has_value(), "an encoded sheet is refused");
    fuzz::require(sameRows(*rows, *again), "an accepted sheet does not encode back to its rows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkAccepted(bytes);

    if (bytes.size() >= 4) {
        QByteArray fixed = bytes;
        const quint32 crc = crc32(fixed.constData(), fixed.size() - 4);
        for (int i = 0; i < 4; ++i)
            fixed[fixed.size() - 4 + i] = char((crc >> (8 * i)) & 0xFF);
        checkAccepted(fixed);

        // Loading the file gives what decoding its bytes gives.
        const QString path = fuzz::scratchPath("FeuilleMatch.bin");
        fuzz::writeFile(path, fixed);
        std::optional<std::vector<core::InningsRow>> loaded;
        try {
            loaded = scoring::SheetBin::load(path);
        } catch (const scoring::CorruptSheetFile&) {
        }
        const auto direct = decoded(fixed);
        fuzz::require(
            loaded.has_value() == direct.has_value() && (!loaded || sameRows(*loaded, *direct)),
            "loading a file and decoding its bytes disagree");
    }

    // Rows of the input's own choosing (9 bytes each) survive a save and a load.
    std::vector<core::InningsRow> rows;
    for (size_t at = 0; at + 9 <= size && rows.size() < 512; at += 9) {
        core::InningsRow r;
        qint32 a, b;
        std::memcpy(&a, data + at + 1, 4);
        std::memcpy(&b, data + at + 5, 4);
        if (data[at] & 1)
            r.Pts1 = a;
        if (data[at] & 2)
            r.Pts2 = b;
        rows.push_back(r);
    }
    const QString path = fuzz::scratchPath("saved.bin");
    scoring::SheetBin::save(rows, path);
    fuzz::require(sameRows(scoring::SheetBin::load(path), rows), "saved rows do not load back");
    return 0;
}
