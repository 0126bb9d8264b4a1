// The indexed sheet reader against the reference one: for any file, SheetIndex must find the
// encoding and matches that LoadLinesFromFile + ParseSheetLines find, and read every run as the
// number core::RunValue reads from its text.

#include "FuzzUtil.h"
#include "core/SeasonStats.h"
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
    core::SheetIndex::RunNumbers numbers;
    const auto asNumbers = [](const QStringList& runs) {
        std::vector<qint32> v;
        for (const QString& run : runs)
            v.push_back(core::RunValue(run).value_or(-1));
        return v;
    };
    for (qsizetype i = 0; i < matches.size(); ++i) {
        fuzz::require(index.match(i) == matches[i], "the index reads a match differently");
        fuzz::require(index.header(i).Rules == matches[i].Rules, "the index reads other rules");
        index.runNumbers(i, numbers);
        fuzz::require(numbers.Runs1 == asNumbers(matches[i].Runs1)
                && numbers.Runs2 == asNumbers(matches[i].Runs2),
            "the index reads runs as other numbers");
    }
    return 0;
}
