// A sheet file of arbitrary bytes: read it, parse it, write it back and read it again. After one
// rewrite a file is in its settled form, so a second rewrite must give the same lines, encoding
// and matches.

#include "FuzzUtil.h"
#include "core/Error.h"
#include "core/SheetFormat.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzz::scratchPath("input.txt");
    const QString once = fuzz::scratchPath("once.txt");
    const QString twice = fuzz::scratchPath("twice.txt");
    fuzz::writeFile(input, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    const core::SheetLines read = core::LoadLinesFromFile(input);
    const QList<core::SheetMatch> matches = core::ParseSheetLines(read.lines);
    // Every innings line gives player 1 a run; only some give player 2 one.
    for (const core::SheetMatch& m : matches)
        fuzz::require(m.Runs2.size() <= m.Runs1.size(), "player 2 has more runs than player 1");

    core::SaveLinesToFile(read, once);
    const core::SheetLines settled = core::LoadLinesFromFile(once);
    core::SaveLinesToFile(settled, twice);
    const core::SheetLines again = core::LoadLinesFromFile(twice);
    fuzz::require(settled.encoding == again.encoding, "a rewrite changes the encoding");
    fuzz::require(settled.lines == again.lines, "a second rewrite changes the lines");
    fuzz::require(core::ParseSheetLines(settled.lines) == core::ParseSheetLines(again.lines),
        "a second rewrite changes the matches");
    // Writing keeps the encoding the file was read in (a file with no mark becomes Windows-1252).
    if (read.encoding != core::TextEncoding::Unset)
        fuzz::require(settled.encoding == read.encoding, "writing changed the file's encoding");
    return 0;
}
