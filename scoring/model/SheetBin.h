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

// What FeuilleMatch.bin keeps so that a kill at any moment loses nothing: the rows, and the names
// and times that the settings file only gets at a clean exit.
struct SheetState
{
    std::vector<core::InningsRow> rows;
    // False for a version-1 file or a sheet saved without them: the settings file has the last
    // word.
    bool hasPlayers = false;
    QString name1, name2;
    qint64 chrono1 = 0, chrono2 = 0;
    // Set by a clean exit after the settings file was written: it then holds the same names and
    // times, and a hand edit of it while the program was closed is honoured.
    bool settingsCurrent = false;
    // Set just before a new match writes the archive. At the next start the archive's size tells
    // whether the write happened: archived when it differs from archiveSizeBefore (-1: no file).
    bool archiving = false;
    qint64 archiveSizeBefore = -1;
    // Extensions of the competition shot clock each player has used in this match: a restart
    // must not hand one back. Written (as version 3) only once one has been used.
    int extensionsUsed1 = 0, extensionsUsed2 = 0;

    friend bool operator==(const SheetState&, const SheetState&) = default;
};

// The current sheet in FeuilleMatch.bin: a compact binary form only this program reads. All
// integers little-endian.
//
// Version 3 (written once an extension has been used): version 2 with, after Chrono2 at offset
// 32, the extensions used by player 1 and by player 2 (4 bytes each, signed), the names then
// following at offset 40.
// Version 2 (written otherwise, byte for byte as before):
//   offset 0   4 bytes  magic "SVFB"
//          4   2 bytes  version (2)
//          6   2 bytes  flags: bit 0 names and times present, bit 1 settings current,
//                       bit 2 archiving
//          8   8 bytes  archive size before the new match (signed, -1 for none)
//         16   8 bytes  Chrono1, 8 bytes Chrono2 (signed milliseconds)
//         32   4 bytes  length of name 1 in bytes, then its UTF-8; the same for name 2
//          .   4 bytes  row count, then 9 bytes per row: flags (bit 0 Pts1 present, bit 1 Pts2
//                       present), Pts1 and Pts2 as signed 32-bit (0 when null)
//        end   4 bytes  CRC-32 (as in zip) of everything before it
// Version 1 (still read): magic, version (1), row count, the rows, the CRC-32.
namespace SheetBin {

QByteArray encode(const SheetState& state);
QByteArray encode(const std::vector<core::InningsRow>& rows);
SheetState decodeState(const QByteArray& bytes); // throws CorruptSheetFile
std::vector<core::InningsRow> decode(const QByteArray& bytes);

// Replaces the file atomically; throws core::FileError.
void save(const SheetState& state, const QString& path);
void save(const std::vector<core::InningsRow>& rows, const QString& path);
// Throws core::FileError when the file cannot be opened, CorruptSheetFile when it is not a sheet.
SheetState loadState(const QString& path);
std::vector<core::InningsRow> load(const QString& path);

// Renames a damaged file to a name that did not exist ("FeuilleMatch-illisible-<date>.bin", with a
// number added when needed) and returns the new path; throws core::FileError when it cannot.
QString keepAside(const QString& path);

// CRC-32 as in zip, byte at a time through a 256-entry table.
quint32 crc32(const char* data, qsizetype size);

} // namespace SheetBin
} // namespace scoring
