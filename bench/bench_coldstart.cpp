// Whole-process cold start of each program, by processor time: Scorvane and ScorvanePrn are
// started (offscreen, a data folder of their own, SCORVANE_QUIT_WHEN_SHOWN so that each ends
// once its window is painted) against an empty Qt Widgets window started the same way in the
// same run (bench_empty_window). Goals: Scorvane <= 2.6x, ScorvanePrn <= 2.2x the empty window
// (fontconfig alone costs about twice the empty window, which shows no text). For comparison
// only, the same empty window drawing one line of text (bench_empty_window --text) is started
// too, to tell what drawing any text adds to a start from what a larger window adds.
// The processor time of a finished child comes from the system's total for waited-for children,
// which only Unix systems keep: this benchmark is for Linux.
//
//   build/bench/bench_coldstart [runs=9]
#include "BenchUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

struct Program
{
    const char* name;
    QString path;
    QStringList arguments;
    QTemporaryDir data; // settings and sheets of its own, kept between its runs
    std::vector<double> cpu, wall;
};

// One start to the window painted and the end. Returns false when it did not end by itself.
bool startOnce(Program& p)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SCORVANE_DATA_DIR"), p.data.path());
    env.insert(QStringLiteral("SCORVANE_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    const bench::Usage before = bench::Usage::now(bench::Usage::Of::Children);
    QElapsedTimer timer;
    timer.start();
    process.start(p.path, p.arguments);
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    const double wall = bench::msSince(timer);
    const bench::Usage used = bench::Usage::now(bench::Usage::Of::Children) - before;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    p.cpu.push_back(used.cpuMs());
    p.wall.push_back(wall);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString bin = QStringLiteral(SCORVANE_BIN_DIR);
    Program programs[] = {
        { "empty Qt Widgets window", QStringLiteral(SCORVANE_EMPTY_WINDOW), {}, {}, {}, {} },
        { "Scorvane", bin + QStringLiteral("/Scorvane"), {}, {}, {}, {} },
        { "ScorvanePrn", bin + QStringLiteral("/ScorvanePrn"), {}, {}, {}, {} },
        { "one line of text", QStringLiteral(SCORVANE_EMPTY_WINDOW), { QStringLiteral("--text") },
            {}, {}, {} },
    };
    std::printf("load average: %s\n", bench::loadAverageText().constData());
    // One start each first, not counted: files in the page cache, settings written once.
    for (Program& p : programs) {
        if (!startOnce(p)) {
            std::fprintf(stderr, "%s did not start and end by itself\n", p.name);
            return 1;
        }
        p.cpu.clear();
        p.wall.clear();
    }
    // Interleaved, so that a change in the machine's load touches every program alike.
    for (int run = 0; run < runs; ++run) {
        for (Program& p : programs) {
            if (!startOnce(p)) {
                std::fprintf(stderr, "%s did not start and end by itself\n", p.name);
                return 1;
            }
        }
    }
    const double anchor = bench::median(programs[0].cpu);
    std::printf("cold start to the window painted, median of %d (processor time of the process, "
                "user + system):\n",
        runs);
    for (const Program& p : programs) {
        const double cpu = bench::median(p.cpu);
        const char* goal = &p == &programs[1] ? " (goal <= 2.6x)"
            : &p == &programs[2]              ? " (goal <= 2.2x)"
                                              : "";
        std::printf("  %-24s %6.1f ms processor = %4.2fx the empty window%s; wall %6.1f ms\n",
            p.name, cpu, cpu / anchor, goal, bench::median(p.wall));
    }
    const double text = bench::median(programs[3].cpu);
    std::printf("against the window with one line of text (for comparison only): Scorvane "
                "%4.2fx, ScorvanePrn %4.2fx\n",
        bench::median(programs[1].cpu) / text, bench::median(programs[2].cpu) / text);
    std::printf("load average: %s\n", bench::loadAverageText().constData());
    return 0;
}
