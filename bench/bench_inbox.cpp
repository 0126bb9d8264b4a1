// Ten tables sending at once to the receive window in continuous reception: time from the start
// of the sends until all ten entries are listed, against one table sending alone in the same run
// (the anchor), resident memory above the window's idle figure (at the peak and once the sheets
// are on disk), and the longest step of the window's event loop meanwhile. The clock starts once
// every sender has built its sheet. The sheets go to a
// throw-away data folder, synced as always.
// Run: build/bench/bench_inbox [runs=5] [innings=60] [tables=10]
#include "ProcessMemory.h"
#include "core/Error.h"
#include "core/Transfer.h"
#include "printserver/Inbox.h"
#include "printserver/ReceiveServer.h"
#include "printserver/serveurVCL.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// A table's sheet: a header with accented names and so many innings.
QStringList tableSheet(int table, int innings)
{
    QStringList lines {
        QStringLiteral("Joueur %1\tAdversaire é%1\t16/12/2026 20:00\r").arg(table)
    };
    for (int i = 0; i < innings; ++i)
        lines << QStringLiteral("%1\t%2\r").arg((i * 7) % 16).arg((i * 5) % 13);
    return lines;
}

// Starts the tables' sends together and waits, the window's loop running, until the inbox holds
// `want` entries more than before. Returns the milliseconds taken, or -1.
double sendAtOnce(printserver::TserveurFrm& dlg, QListWidget* list, int tables, int innings)
{
    const quint16 port = dlg.server()->serverPort();
    const int before = list->count();
    std::atomic<bool> go { false };
    std::atomic<int> ready { 0 };
    std::atomic<int> failed { 0 };
    std::vector<std::thread> senders;
    for (int t = 1; t <= tables; ++t) {
        senders.emplace_back([&, t] {
            const QStringList lines = tableSheet(t, innings);
            ++ready;
            while (!go.load())
                std::this_thread::yield();
            try {
                core::SendSheetLines(QStringLiteral("127.0.0.1"), port, lines);
            } catch (const core::TransferError&) {
                ++failed;
            }
        });
    }
    // The clock starts once every sender holds its sheet: building them is not receiving.
    while (ready.load() < tables)
        std::this_thread::yield();
    QElapsedTimer timer;
    timer.start();
    go = true;
    while (list->count() < before + tables && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    for (std::thread& s : senders)
        s.join();
    if (failed.load() > 0 || list->count() < before + tables) {
        std::fprintf(stderr, "%d sends failed, %d entries listed of %d\n", failed.load(),
            list->count() - before, tables);
        return -1;
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int innings = argc > 2 ? std::max(1, atoi(argv[2])) : 60;
    const int tables = argc > 3 ? std::max(1, atoi(argv[3])) : 10;

    // The inbox writes every sheet to the data folder: a throw-away one.
    QTemporaryDir data;
    qputenv("SCORVANE_DATA_DIR", data.path().toUtf8());
    printserver::TserveurFrm dlg;
    dlg.MainPort = 0; // a port chosen by the system
    dlg.setContinuous(true);
    // Every entry of every run is kept: the bounds are not what is measured here.
    dlg.inbox().setLimits({ 1 << 20, qint64(1) << 40 });
    auto* list = dlg.findChild<QListWidget*>(QStringLiteral("lbInbox"));
    dlg.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    bench::StallMeter stalls;
    std::vector<double> alone, together, peaks, after, gaps;
    for (int run = 0; run < runs; ++run) {
        const double one = sendAtOnce(dlg, list, 1, innings);
        bench::releaseFreeMemory();
        const double idle = bench::rssMb();
        bench::resetPeak();
        stalls.reset();
        const double all = sendAtOnce(dlg, list, tables, innings);
        const double peak = bench::peakMb() - idle;
        const double gap = stalls.longestMs();
        // What stays once the sheets are on disk: the list's summaries only.
        bench::releaseFreeMemory();
        const double kept = bench::rssMb() - idle;
        if (one < 0 || all < 0)
            return 1;
        alone.push_back(one);
        together.push_back(all);
        peaks.push_back(peak);
        after.push_back(kept);
        gaps.push_back(gap);
        std::printf("run %d: one table %.1f ms, %d tables at once %.1f ms (%.1fx); peak %.1f MB "
                    "above idle (%.1f MB), %.1f MB after; longest event-loop step %.0f ms\n",
            run + 1, one, tables, all, all / one, peak, idle, kept, gap);
    }
    const double a = bench::median(alone), t = bench::median(together);
    std::printf("median: %d tables listed after %.1f ms, %.1fx one table alone (%.1f ms); "
                "peak %.1f MB above idle, %.1f MB after; longest event-loop step %.0f ms (goal "
                "<= 100 ms); %d entries in the inbox; goal <= 3x; load average %s\n",
        tables, t, t / a, a, bench::median(peaks), bench::median(after), bench::median(gaps),
        list->count(), bench::loadAverageText().constData());
    return 0;
}
