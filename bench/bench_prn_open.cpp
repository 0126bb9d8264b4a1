// Opening a 1,000,000-line archive in the print server's window, up to the tree shown.
// Goal: at most 1 s. Run: build/bench/bench_prn_open [innings per match]
#include "core/SheetFormat.h"
#include "printserver/MainPrn.h"
#include "printserver/SheetTreeModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int FileLines = 1'000'000;

// An archive as the scoring application leaves it: every sheet line followed by an empty one.
QByteArray archive(int inningsPerMatch)
{
    QByteArray out;
    out.reserve(FileLines * 6);
    int lines = 0;
    for (int match = 0; lines < FileLines; ++match) {
        out += "Joueur " + QByteArray::number(match % 97) + "\tL\xe9o\t"
            + QByteArray::number(1 + match % 28) + "/12/2024 16:58\r\n\r\n";
        lines += 2;
        for (int i = 0; i < inningsPerMatch && lines < FileLines; ++i, lines += 2)
            out += QByteArray::number((match + i) % 13) + '\t'
                + QByteArray::number((match * 7 + i) % 9) + "\r\n\r\n";
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("SCORVANE_DATA_DIR", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    const int innings = argc > 1 ? QByteArray(argv[1]).toInt() : 40;

    const QString path = data.filePath(QStringLiteral("FeuilleMatch.txt"));
    {
        QFile f(path);
        const QByteArray bytes = archive(innings);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }

    printserver::TMainFrm win;
    win.show();
    QCoreApplication::processEvents();
    auto* tv = win.findChild<QTreeView*>(QStringLiteral("tv"));

    std::vector<double> load, parse, open;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const core::SheetLines lines = core::LoadLinesFromFile(path);
        load.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const QList<core::SheetMatch> matches = core::ParseSheetLines(lines.lines);
        parse.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        win.OpenFile(path);
        tv->viewport()->repaint(); // the tree as it shows, laid out and painted
        QCoreApplication::processEvents();
        open.push_back(t.nsecsElapsed() / 1e6);
        if (run == 0)
            std::printf("%d lines, %d matches of %d innings\n", int(lines.lines.size()),
                win.treeModel()->matchCount(), innings);
    }
    std::printf("LoadLinesFromFile alone:  median %.0f ms\n", median(load));
    std::printf("ParseSheetLines alone:    median %.0f ms\n", median(parse));
    std::printf("OpenFile to tree shown:   first %.0f ms (empty tree before), median %.0f ms "
                "(replacing the tree) (goal <= 1000 ms)\n",
        open.front(), median(open));
    return 0;
}
