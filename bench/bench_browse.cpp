// Browsing a season in the print server's window: a 1,000,000-line archive (ArchiveGenerator:
// 20 to 60 innings a match, accented names), against an anchor measured in the same run,
// reading the file (an in-process count of its LFs in 128 KiB blocks). Goals:
//   - statistics over every match of the tree (what "Statistiques" computes before it shows):
//     <= 300 ms
//   - the tree filtered per keystroke, typing a player's name then a date (the window's search
//     field: model, expansion, layout and paint): <= 30 ms each
//
//   build/bench/bench_browse [runs=5]
#include "ArchiveGenerator.h"
#include "BenchUtil.h"

#include "core/SeasonStats.h"
#include "printserver/MainPrn.h"
#include "printserver/SheetTreeModel.h"
#include "printserver/StatsFrm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

volatile qint64 sink = 0;

using bench::countLineFeedsMs;
using bench::median;
using bench::timeMs;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir dir;
    qputenv("SCORVANE_DATA_DIR", QFile::encodeName(dir.path()));
    const QString path = dir.filePath(QStringLiteral("FeuilleMatch.txt"));
    bench::ArchiveGenerator generator;
    const qint64 lines = generator.writeArchive(path, 1000000);

    printserver::TMainFrm win;
    win.show();
    QCoreApplication::processEvents();
    win.OpenFile(path);
    QCoreApplication::processEvents();
    auto* tv = win.findChild<QTreeView*>(QStringLiteral("tv"));
    auto* edSearch = win.findChild<QLineEdit*>(QStringLiteral("edSearch"));
    const int matches = win.treeModel()->matchCount();

    std::vector<double> anchor, stats, statsWindow;
    int players = 0;
    for (int r = 0; r < runs; ++r) {
        anchor.push_back(countLineFeedsMs(path));
        stats.push_back(timeMs([&] {
            const QList<core::PlayerSeason> season
                = core::ComputeSeason(win.treeModel()->allMatches());
            players = int(season.size());
        }));
        statsWindow.push_back(timeMs([&] {
            printserver::TStatsFrm frm(win.treeModel()->allMatches(), &win);
            sink = frm.model()->rowCount();
        }));
    }

    // A secretary looking for Hélène Lefèvre's matches of 2024, one key at a time.
    const QString typed = QStringLiteral("helene lef 2024");
    std::vector<double> firstKey, perKey;
    double worst = 0;
    int shownAtEnd = 0;
    for (int r = 0; r < runs; ++r) {
        edSearch->clear();
        QCoreApplication::processEvents();
        for (qsizetype n = 1; n <= typed.size(); ++n) {
            const double ms = timeMs([&] {
                edSearch->setText(typed.left(n));
                tv->viewport()->repaint();
                QCoreApplication::processEvents();
            });
            (r == 0 && n == 1 ? firstKey : perKey).push_back(ms);
            if (!(r == 0 && n == 1))
                worst = std::max(worst, ms);
        }
        shownAtEnd = tv->model()->rowCount();
    }
    const double a = median(anchor);
    std::printf("bench_browse: %lld lines, %d matches, %d players, %d runs, load average %s\n",
        static_cast<long long>(lines), matches, players, runs,
        bench::loadAverageText().constData());
    std::printf("anchor, reading the file (LF count):   %8.2f ms\n", a);
    std::printf(
        "statistics (all matches + season):      %8.2f ms = %5.1fx anchor (goal <= 300 ms)\n",
        median(stats), median(stats) / a);
    std::printf(
        "statistics window built:                %8.2f ms = %5.1fx anchor (goal <= 300 ms)\n",
        median(statsWindow), median(statsWindow) / a);
    std::printf("search, first key (folds every header): %8.2f ms = %5.1fx anchor\n",
        firstKey.front(), firstKey.front() / a);
    std::printf(
        "search, per key (median of %zu):         %8.2f ms = %5.1fx anchor (goal <= 30 ms)\n",
        perKey.size(), median(perKey), median(perKey) / a);
    std::printf("search, worst key after the first:      %8.2f ms = %5.1fx anchor; %d matches shown"
                " at the end\n",
        worst, worst / a, shownAtEnd);
    return 0;
}
