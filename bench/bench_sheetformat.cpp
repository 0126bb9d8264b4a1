// Reading the archive on a generated archive of about 1,000,000 lines, against two anchors
// measured in the same run on the same file: an in-process count of its LFs read in 128 KiB
// blocks, and `wc -l` started by posix_spawn. Each row prints its ratio and the load average.
//   - SheetIndex::open + matchCount + match(last): goal <= 3x the in-process count, <= 2x wc -l
//   - every match's runs through SheetIndex::runNumbers: goal <= 10x wc -l
//   - with utf16le: the last match of a UTF-16 archive, goal <= 2x wc -l
//   - LoadLinesFromFile + ParseSheetLines (the line-list reader), for comparison
//
//   build/bench/bench_sheetformat [lines] [ansi|utf8|utf16le|utf16be] [runs]
//   build/bench/bench_sheetformat scale [ansi|...] [runs]   per-line cost, 10,000 to 4,000,000
//   lines

#include "ArchiveGenerator.h"
#include "BenchUtil.h"
#include "core/SheetIndex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

using bench::countLineFeeds;
using bench::median;
using bench::msSince;
using bench::timeMs;
using bench::Usage;

struct Runs
{
    std::vector<double> wall, cpu, user, system, faults;
    void add(double wallMs, const Usage& u)
    {
        wall.push_back(wallMs);
        cpu.push_back(u.cpuMs());
        user.push_back(u.userMs);
        system.push_back(u.systemMs);
        faults.push_back(u.faults);
    }
};

double wcOnce(const QString& path) { return bench::wcSpawnMs(path); }

// The index's two rows: the last match as the batch PDF needs it, and every match's runs.
void indexLast(const QString& path)
{
    const core::SheetIndex index = core::SheetIndex::open(path);
    if (index.matchCount() > 0)
        (void)index.match(index.matchCount() - 1);
}

qsizetype indexAllRuns(const QString& path)
{
    const core::SheetIndex index = core::SheetIndex::open(path);
    qsizetype runs = 0;
    core::SheetIndex::RunNumbers numbers; // what the statistics, the exports and the report use
    for (qsizetype i = 0; i < index.matchCount(); ++i) {
        index.runNumbers(i, numbers);
        runs += qsizetype(numbers.Runs1.size() + numbers.Runs2.size());
    }
    return runs;
}

void readerBoth(const QString& path)
{
    const core::SheetLines read = core::LoadLinesFromFile(path);
    (void)core::ParseSheetLines(read.lines);
}

// Per-line cost of each way of reading, from 10,000 to 4,000,000 lines: a super-linear step
// shows as a per-line cost that grows with the size.
int scale(core::TextEncoding encoding, const QString& encodingName, int runs)
{
    std::printf("load average: %s\n", bench::loadAverageText().constData());
    std::printf(
        "per-line cost in ns (median of %d runs), %s; ratios against the in-process LF count"
        " of the same file\n",
        runs, qPrintable(encodingName));
    std::printf("%10s %10s %10s %14s %14s %14s\n", "lines", "LF count", "wc -l", "index+last",
        "index all runs", "line reader");
    QTemporaryDir dir;
    for (const qint64 wanted : { 10'000LL, 100'000LL, 1'000'000LL, 4'000'000LL }) {
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.txt"));
        const qint64 lines = bench::ArchiveGenerator().writeArchive(path, wanted, encoding);
        const double n = double(lines) / 1e6; // ms per line -> ns per line
        const double lf = bench::medianMs(runs, [&] { countLineFeeds(path); }) / n;
        const double wc = bench::medianMs(runs, [&] { wcOnce(path); }) / n;
        const double last = bench::medianMs(runs, [&] { indexLast(path); }) / n;
        const double all = bench::medianMs(runs, [&] { indexAllRuns(path); }) / n;
        const double reader = bench::medianMs(runs, [&] { readerBoth(path); }) / n;
        std::printf("%10lld %10.1f %10.1f %8.1f %4.1fx %8.1f %4.1fx %8.1f %4.1fx\n", lines, lf, wc,
            last, last / lf, all, all / lf, reader, reader / lf);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool scaling = args.size() > 1 && args[1] == QLatin1String("scale");
    if (scaling)
        args[1] = QStringLiteral("0");
    const qint64 wanted = args.size() > 1 && !scaling ? args[1].toLongLong() : 1'000'000;
    const QString encodingName = args.size() > 2 ? args[2] : QStringLiteral("ansi");
    const int runs = std::max(1, args.size() > 3 ? args[3].toInt() : 5);
    core::TextEncoding encoding = core::TextEncoding::Ansi;
    if (encodingName == QLatin1String("utf8"))
        encoding = core::TextEncoding::Utf8;
    else if (encodingName == QLatin1String("utf16le"))
        encoding = core::TextEncoding::Utf16LE;
    else if (encodingName == QLatin1String("utf16be"))
        encoding = core::TextEncoding::Utf16BE;

    if (scaling)
        return scale(encoding, encodingName, runs);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FeuilleMatch.txt"));
    QElapsedTimer timer;
    timer.start();
    const qint64 lines = bench::ArchiveGenerator().writeArchive(path, wanted, encoding);
    std::printf("archive: %lld lines, %lld bytes, %s, generated in %.0f ms\n", lines,
        QFileInfo(path).size(), qPrintable(encodingName), msSince(timer));
    std::printf("load average: %s\n", bench::loadAverageText().constData());
    const double rssBefore = Usage::now().peakMb;

    // The index first, so that the peak memory it prints is its own.
    std::vector<double> lfAnchor, wcAnchor, lastMs, allMs;
    qsizetype indexRuns = 0;
    for (int i = 0; i < runs; ++i) {
        lfAnchor.push_back(timeMs([&] { countLineFeeds(path); }));
        wcAnchor.push_back(wcOnce(path));
        lastMs.push_back(timeMs([&] { indexLast(path); }));
        allMs.push_back(timeMs([&] { indexRuns = indexAllRuns(path); }));
    }
    const double lf = median(lfAnchor), wcMs = median(wcAnchor);
    std::printf("anchors: LF count in 128 KiB blocks %.2f ms, wc -l %.2f ms (started by "
                "posix_spawn; medians of %d)\n",
        lf, wcMs, runs);
    std::printf(
        "SheetIndex open + matchCount + match(last): %7.2f ms = %4.1fx LF count (goal <= 3x),"
        " %4.1fx wc -l (goal <= 2x)\n",
        median(lastMs), median(lastMs) / lf, median(lastMs) / wcMs);
    std::printf("SheetIndex::runNumbers, every match's runs (%lld runs): %7.2f ms = %4.1fx LF "
                "count, %4.1fx wc -l"
                " (goal <= 10x)\n",
        qint64(indexRuns), median(allMs), median(allMs) / lf, median(allMs) / wcMs);
    std::printf("peak RSS after the index rows: %.0f MB (%.0f MB before)\n", Usage::now().peakMb,
        rssBefore);

    Runs ours, wc, floor;
    std::vector<double> withFree;
    qsizetype matches = 0, readLines = 0, runCount = 0;
    for (int i = 0; i < runs; ++i) {
        const Usage childrenBefore = Usage::now(Usage::Of::Children);
        const double wcMsNow = wcOnce(path);
        wc.add(wcMsNow, Usage::now(Usage::Of::Children) - childrenBefore);

        const Usage before = Usage::now();
        timer.start();
        {
            core::SheetLines read = core::LoadLinesFromFile(path);
            const QList<core::SheetMatch> parsed = core::ParseSheetLines(read.lines);
            ours.add(msSince(timer), Usage::now() - before);
            readLines = read.lines.size();
            matches = parsed.size();
            runCount = 0;
            for (const core::SheetMatch& m : parsed)
                runCount += m.Runs1.size() + m.Runs2.size();
        }
        withFree.push_back(msSince(timer));

        // The least any reader returning these lists pays: as many list entries, one shared
        // string in each, no file and no parsing.
        const Usage floorBefore = Usage::now();
        timer.start();
        {
            const QString shared = QStringLiteral("3");
            QStringList lineList, runList;
            for (qsizetype n = 0; n < readLines; ++n)
                lineList.append(n % 2 ? QString() : shared);
            for (qsizetype n = 0; n < runCount; ++n)
                runList.append(shared);
            floor.add(msSince(timer), Usage::now() - floorBefore);
        }
    }

    std::printf(
        "LoadLinesFromFile + ParseSheetLines: %lld lines, %lld matches; median of %d runs:\n",
        qint64(readLines), qint64(matches), runs);
    std::printf("  ours:  %6.1f ms wall, %6.1f ms CPU (%.1f user + %.1f system), %.0f page faults;"
                " first run %.1f ms wall; %.1f ms wall with freeing the result\n",
        median(ours.wall), median(ours.cpu), median(ours.user), median(ours.system),
        median(ours.faults), ours.wall.front(), median(withFree));
    std::printf("  floor: %6.1f ms wall, %6.1f ms CPU, %.0f page faults (only filling lists of %lld"
                " lines and %lld runs)\n",
        median(floor.wall), median(floor.cpu), median(floor.faults), qint64(readLines),
        qint64(runCount));
    std::printf("  wc -l: %6.1f ms wall (started by posix_spawn), %6.1f ms CPU\n", median(wc.wall),
        median(wc.cpu));
    std::printf("ratio: %.1fx wall, %.1fx CPU against wc -l; %.1fx the LF count\n",
        median(ours.wall) / median(wc.wall), median(ours.cpu) / median(wc.cpu),
        median(ours.wall) / lf);
    std::printf("peak RSS after the line reader: %.0f MB (%.0f MB before reading)\n",
        Usage::now().peakMb, rssBefore);
    return 0;
}
