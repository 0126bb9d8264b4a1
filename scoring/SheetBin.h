#pragma once

#include "core/Error.h"
#include "core/InningsTable.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace scoring {

// The current-sheet file exists but does not hold a sheet we wrote (truncated, foreign, damaged).
// Kept apart from FileError so that start-up can put the file aside instead of giving up.
class CorruptSheetFile : public core::FileError
{
public:
    using core::FileError::FileError;
};

// The current sheet in FeuilleMatch.bin: a compact binary form only this program reads.
//
//   offset 0   4 bytes  magic "SVFB"
//          4   2 bytes  version (1), little-endian
//          6   4 bytes  row count, little-endian
//         10   9 bytes  per row: flags (bit 0 Pts1 present, bit 1 Pts2 present),
//                       Pts1 and Pts2 as little-endian signed 32-bit (0 when null)
//        end   4 bytes  CRC-32 (as in zip) of everything before it, little-endian
namespace SheetBin {

QByteArray encode(const std::vector<core::InningsRow>& rows);
std::vector<core::InningsRow> decode(const QByteArray& bytes); // throws CorruptSheetFile

// Replaces the file atomically; throws core::FileError.
void save(const std::vector<core::InningsRow>& rows, const QString& path);
// Throws core::FileError when the file cannot be opened, CorruptSheetFile when it is not a sheet.
std::vector<core::InningsRow> load(const QString& path);

// Renames a damaged file to a name that did not exist ("FeuilleMatch-illisible-<date>.bin", with a
// number added when needed) and returns the new path; throws core::FileError when it cannot.
QString keepAside(const QString& path);

} // namespace SheetBin
} // namespace scoring
