// The indexed sheet reader against the reference one: for any file, SheetIndex must find the
// encoding and matches that LoadLinesFromFile + ParseSheetLines find.

#include "FuzzUtil.h"
#include "core/SheetFormat.h"
#include "core/SheetIndex.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::scratchPath("indexed.txt");
    fuzz::writeFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    const core::SheetLines lines = core::LoadLinesFromFile(path);
    const QList<core::SheetMatch> matches = core::ParseSheetLines(lines.lines);
    const core::SheetIndex index = core::SheetIndex::open(path);
    fuzz::require(index.encoding() == lines.encoding, "the index finds another encoding");
    fuzz::require(index.matchCount() == matches.size(), "the index finds another match count");
    for (qsizetype i = 0; i < matches.size(); ++i)
        fuzz::require(index.match(i) == matches[i], "the index reads a match differently");
    return 0;
}
