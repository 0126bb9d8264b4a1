// Opening an archive in the print server's window, up to the tree shown, against an in-process
// count of the file's LFs read in 128 KiB blocks measured in the same run. Goals:
//   - 1,000,000 lines (matches of 40 innings): <= 60 ms
//   - 1,000,000 lines of 250,000 one-inning matches: <= 200 ms
//   - closing the window (its settings saved, the window freed) with those 250,000 matches:
//     <= 2x closing it with an empty tree, measured in the same run
//   - 4,000,000 lines: peak RSS <= 120 MB, the same on a second open (each measured in a
//     process of its own)
// Each row also shows the reading the window did before the index (the line list parsed whole)
// side by side.
//
//   build/bench/bench_prn_open [runs=5] [innings]   (innings given: that case alone, no memory
//   rows)
#include "ArchiveGenerator.h"
#include "BenchUtil.h"
#include "ProcessMemory.h"
#include "core/SheetFormat.h"
#include "printserver/MainPrn.h"
#include "printserver/SheetTreeModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::countLineFeedsMs;
using bench::median;

// An archive as the scoring application leaves it, of matches of `innings` innings each.
void writeArchive(const QString& path, int fileLines, int innings)
{
    bench::ArchiveGenerator generator;
    generator.setInnings(innings, innings);
    generator.writeArchive(path, fileLines);
}

class Window
{
public:
    Window()
    {
        win.show();
        QCoreApplication::processEvents();
        tv = win.findChild<QTreeView*>(QStringLiteral("tv"));
    }

    // What OpenFile does today: the index, the tree, the last match's report. The processor
    // time it took goes to `cpuMs` when given: unlike the time elapsed, it hardly depends on what
    // else the machine runs.
    double openNow(const QString& path, double* cpuMs = nullptr)
    {
        const bench::Usage before = bench::Usage::now();
        QElapsedTimer t;
        t.start();
        win.OpenFile(path);
        shown();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (cpuMs)
            *cpuMs = (bench::Usage::now() - before).cpuMs();
        return ms;
    }

    // What it did before the index: the whole line list, parsed whole, into the tree.
    double openWithLineList(const QString& path)
    {
        QElapsedTimer t;
        t.start();
        const QModelIndex last = win.treeModel()->addMatches(
            core::ParseSheetLines(core::LoadLinesFromFile(path).lines), true);
        tv->setCurrentIndex(last);
        win.tvClick();
        win.ExpandToLevel(0);
        shown();
        return double(t.nsecsElapsed()) / 1e6;
    }

    int matches() const { return win.treeModel()->matchCount(); }

private:
    void shown()
    {
        tv->viewport()->repaint(); // the tree as it shows, laid out and painted
        QCoreApplication::processEvents();
    }

    printserver::TMainFrm win;
    QTreeView* tv = nullptr;
};

// In a process of its own: the peak memory of opening the file twice.
int rssChild(const QString& mode, const QString& path)
{
    Window w;
    const double idle = bench::peakMb();
    const bool lineList = mode == QLatin1String("--rss-line-list");
    lineList ? w.openWithLineList(path) : w.openNow(path);
    const double first = bench::peakMb();
    lineList ? w.openWithLineList(path) : w.openNow(path);
    std::printf("%.0f %.0f %.0f\n", idle, first, bench::peakMb());
    return 0;
}

void rssRow(const char* name, const QString& mode, const QString& path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { mode, path });
    if (!child.waitForFinished(600'000) || child.exitCode() != 0)
        qFatal("the measuring process failed");
    const QList<QByteArray> mb = child.readAllStandardOutput().trimmed().split(' ');
    std::printf(
        "  %-28s idle window %s MB, peak after the first open %s MB, after the second %s MB\n",
        name, mb.value(0).constData(), mb.value(1).constData(), mb.value(2).constData());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("SCORVANE_DATA_DIR", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]).startsWith("--rss"))
        return rssChild(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const int runs = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 5);
    const int onlyInnings = argc > 2 ? QByteArray(argv[2]).toInt() : -1;

    std::printf("load average: %s\n", bench::loadAverageText().constData());
    {
        // The window's constructor, and the file dialog it no longer builds at start.
        std::vector<double> window, dialog;
        for (int run = 0; run < std::max(runs, 5); ++run) {
            QElapsedTimer t;
            t.start();
            printserver::TMainFrm win;
            window.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            win.openDialog();
            dialog.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf(
            "window constructor: median %.1f ms; file dialog built on first use: median %.1f"
            " ms more\n",
            median(window), median(dialog));
    }
    Window w;
    const QString path = data.filePath(QStringLiteral("FeuilleMatch.txt"));
    struct Case
    {
        int lines, innings;
        const char* goal;
    };
    for (const Case c :
        { Case { 1'000'000, 40, "<= 60 ms" }, Case { 1'000'000, 1, "<= 200 ms" } }) {
        if (onlyInnings >= 0 && c.innings != onlyInnings)
            continue;
        writeArchive(path, c.lines, c.innings);
        std::vector<double> lf, now, nowCpu, before;
        double first = 0;
        // Each way after itself: a re-open pays for releasing what the same way built before.
        for (int run = 0; run < runs; ++run) {
            lf.push_back(countLineFeedsMs(path));
            double cpu = 0;
            now.push_back(w.openNow(path, &cpu));
            nowCpu.push_back(cpu);
            if (run == 0)
                first = now.back();
        }
        for (int run = 0; run < runs; ++run)
            before.push_back(w.openWithLineList(path));
        const double anchor = median(lf);
        std::printf("%d lines, %d matches of %d innings; LF count %.2f ms (median of %d)\n",
            c.lines, w.matches(), c.innings, anchor, runs);
        std::printf(
            "  OpenFile to tree shown:  median %7.1f ms = %5.1fx the LF count (first %.1f ms)"
            " (goal %s)\n",
            median(now), median(now) / anchor, first, c.goal);
        std::printf("                           processor time: median %.1f ms (first %.1f ms)\n",
            median(nowCpu), nowCpu.front());
        std::printf("  with the line list:      median %7.1f ms = %5.1fx the LF count\n",
            median(before), median(before) / anchor);
    }

    if (onlyInnings < 0 || onlyInnings == 1) {
        // The window closed as the user closes it (settings written), then freed; with the
        // quarter of a million matches open and with an empty tree, alternately.
        writeArchive(path, 1'000'000, 1);
        std::vector<double> empty, full;
        for (int run = 0; run < std::max(runs, 3); ++run) {
            for (const bool withFile : { false, true }) {
                auto* win = new printserver::TMainFrm;
                win->show();
                QCoreApplication::processEvents();
                if (withFile)
                    win->OpenFile(path);
                win->findChild<QTreeView*>(QStringLiteral("tv"))->viewport()->repaint();
                QCoreApplication::processEvents();
                QElapsedTimer t;
                t.start();
                win->close();
                delete win;
                QCoreApplication::processEvents();
                (withFile ? full : empty).push_back(double(t.nsecsElapsed()) / 1e6);
            }
        }
        std::printf("closing the window: empty tree (anchor) median %.2f ms; 250,000 matches"
                    " median %.2f ms = %.2fx (goal <= 2x)\n",
            median(empty), median(full), median(full) / median(empty));
        std::printf("load average: %s\n", bench::loadAverageText().constData());
    }
    if (onlyInnings >= 0)
        return 0;
    writeArchive(path, 4'000'000, 40);
    std::printf("4,000,000 lines, peak RSS (goal <= 120 MB, the same on a second open):\n");
    rssRow("OpenFile:", QStringLiteral("--rss"), path);
    rssRow("with the line list:", QStringLiteral("--rss-line-list"), path);
    return 0;
}
