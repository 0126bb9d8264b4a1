// Reading the archive: LoadLinesFromFile + ParseSheetLines on a generated archive of about
// 1,000,000 lines, against `wc -l` on the same file. Goal: within 10x of wc, under 300 MB peak.
//
//   build/bench/bench_sheetformat [lines] [ansi|utf8|utf16le|utf16be] [runs]

#include "ArchiveGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The machine may be shared: CPU time says what the work costs whatever else runs; the minor
// page faults show how much of it is the kernel handing out fresh memory.
struct Usage
{
    double userMs = 0, systemMs = 0, faults = 0, peakMb = 0;

    static Usage of(int who)
    {
        rusage u {};
        getrusage(who, &u);
        return { double(u.ru_utime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec) / 1e3,
            double(u.ru_stime.tv_sec) * 1e3 + double(u.ru_stime.tv_usec) / 1e3, double(u.ru_minflt),
            double(u.ru_maxrss) / 1024.0 };
    }
    Usage operator-(const Usage& o) const
    {
        return { userMs - o.userMs, systemMs - o.systemMs, faults - o.faults, peakMb };
    }
    double cpuMs() const { return userMs + systemMs; }
};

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

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 wanted = args.size() > 1 ? args[1].toLongLong() : 1'000'000;
    const QString encodingName = args.size() > 2 ? args[2] : QStringLiteral("ansi");
    const int runs = std::max(1, args.size() > 3 ? args[3].toInt() : 5);
    core::TextEncoding encoding = core::TextEncoding::Ansi;
    if (encodingName == QLatin1String("utf8"))
        encoding = core::TextEncoding::Utf8;
    else if (encodingName == QLatin1String("utf16le"))
        encoding = core::TextEncoding::Utf16LE;
    else if (encodingName == QLatin1String("utf16be"))
        encoding = core::TextEncoding::Utf16BE;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FeuilleMatch.txt"));
    QElapsedTimer timer;
    timer.start();
    const qint64 lines = bench::ArchiveGenerator().writeArchive(path, wanted, encoding);
    std::printf("archive: %lld lines, %lld bytes, %s, generated in %.0f ms\n", lines,
        QFileInfo(path).size(), qPrintable(encodingName), msSince(timer));
    const double rssBefore = Usage::of(RUSAGE_SELF).peakMb;

    Runs ours, wc, floor;
    std::vector<double> withFree;
    qsizetype matches = 0, readLines = 0, runCount = 0;
    for (int i = 0; i < runs; ++i) {
        const Usage childrenBefore = Usage::of(RUSAGE_CHILDREN);
        timer.start();
        QProcess process;
        process.start(QStringLiteral("wc"), { QStringLiteral("-l"), path });
        if (!process.waitForFinished(60'000) || process.exitCode() != 0)
            qFatal("wc -l failed");
        wc.add(msSince(timer), Usage::of(RUSAGE_CHILDREN) - childrenBefore);
        if (i == 0)
            std::printf("wc -l says: %s", process.readAllStandardOutput().constData());

        const Usage before = Usage::of(RUSAGE_SELF);
        timer.start();
        {
            core::SheetLines read = core::LoadLinesFromFile(path);
            const QList<core::SheetMatch> parsed = core::ParseSheetLines(read.lines);
            ours.add(msSince(timer), Usage::of(RUSAGE_SELF) - before);
            readLines = read.lines.size();
            matches = parsed.size();
            runCount = 0;
            for (const core::SheetMatch& m : parsed)
                runCount += m.Runs1.size() + m.Runs2.size();
        }
        withFree.push_back(msSince(timer));

        // The least any reader returning these lists pays: as many list entries, one shared
        // string in each, no file and no parsing.
        const Usage floorBefore = Usage::of(RUSAGE_SELF);
        timer.start();
        {
            const QString shared = QStringLiteral("3");
            QStringList lineList, runList;
            for (qsizetype n = 0; n < readLines; ++n)
                lineList.append(n % 2 ? QString() : shared);
            for (qsizetype n = 0; n < runCount; ++n)
                runList.append(shared);
            floor.add(msSince(timer), Usage::of(RUSAGE_SELF) - floorBefore);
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
    std::printf("  wc -l: %6.1f ms wall (started with QProcess), %6.1f ms CPU\n", median(wc.wall),
        median(wc.cpu));
    std::printf("ratio: %.1fx wall, %.1fx CPU (goal: within 10x)\n",
        median(ours.wall) / median(wc.wall), median(ours.cpu) / median(wc.cpu));
    std::printf("peak RSS: %.0f MB (%.0f MB before reading; goal: under 300 MB)\n",
        Usage::of(RUSAGE_SELF).peakMb, rssBefore);
    return 0;
}
