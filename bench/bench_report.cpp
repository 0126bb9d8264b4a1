// Preparing the report of a long match: the score rows and the page layout of a 2,000-inning
// match (what a click in the tree costs before the preview paints). Goal: 300 ms. Painting every
// page into a PDF in memory is timed too, for information.
//
//   build/bench/bench_report [innings=2000] [runs=7]

#include "BenchUtil.h"
#include "printserver/ScoreReport.h"
#include "printserver/ScoreTable.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int innings = args.size() > 1 ? args[1].toInt() : 2000;
    const int runs = std::max(1, args.size() > 2 ? args[2].toInt() : 7);

    // Runs as the tree holds them: labels, with a few empty and bad ones.
    QStringList runs1, runs2;
    for (int i = 0; i < innings; ++i) {
        runs1 << (i % 97 == 0 ? QString() : QString::number((i * 7) % 23));
        runs2 << (i % 101 == 0 ? QStringLiteral("x") : QString::number((i * 5) % 17));
    }
    const auto prepare = [&] {
        return printserver::ScoreReport(
            printserver::ReportInput { QStringLiteral("Championnat de France [Libre]"),
                QStringLiteral("Finale\nSalle municipale\n\n"), QStringLiteral("Léo Durand"),
                QStringLiteral("Jean-Christophe de la Tour"),
                printserver::BuildScoreRows(runs1, runs2) });
    };

    QElapsedTimer t;
    t.start();
    int pages = prepare().pageCount();
    const double cold = msSince(t); // includes loading the font

    std::vector<double> prepared, painted;
    qint64 pdfBytes = 0;
    for (int r = 0; r < runs; ++r) {
        t.restart();
        const printserver::ScoreReport report = prepare();
        prepared.push_back(msSince(t));
        pages = report.pageCount();

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        t.restart();
        {
            QPdfWriter writer(&buffer);
            report.render(writer);
        }
        painted.push_back(msSince(t));
        pdfBytes = buffer.size();
    }

    std::printf("report of %d innings: %d pages\n", innings, pages);
    std::printf(
        "  prepare (rows + layout): first %.1f ms, median %.1f ms over %d runs (goal 300 ms)\n",
        cold, bench::median(prepared), runs);
    std::printf("  paint every page to PDF: median %.1f ms, %lld bytes\n", bench::median(painted),
        static_cast<long long>(pdfBytes));
    return bench::median(prepared) <= 300 ? 0 : 1;
}
