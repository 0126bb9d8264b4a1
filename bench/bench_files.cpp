// Costs that must grow linearly with what is read or written:
//  - reading a settings file of many keys (one section of 40,000 keys, 389 KB), against reading
//    and splitting the same bytes;
//  - appending a sheet to a large archive, against copying the archive once (the floor of an
//    atomic append), and against the former whole decode and encode (for information);
//  - laying out the report of a match whose player name is one very long word, against the same
//    report with a usual name;
//  - preparing the report of a match of 2,097,151 innings and painting the page in view, against
//    the same for a match of 60 innings, with the growth of the peak resident memory.
// Figures are ratios to the anchor measured in the same run; the load average is printed with them.
//
//   build/bench/bench_files [keys=40000] [archive lines=1000000] [runs=5]

#include "ArchiveGenerator.h"
#include "BenchUtil.h"
#include "core/IniFile.h"
#include "core/SheetFormat.h"
#include "printserver/ReportLayout.h"
#include "printserver/ScoreReport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;

// Not measured where the system does not say (0).
long peakRssMb() { return long(bench::Usage::now().peakMb); }

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int keys = args.size() > 1 ? args[1].toInt() : 40000;
    const int archiveLines = args.size() > 2 ? args[2].toInt() : 1000000;
    const int runs = std::max(1, args.size() > 3 ? args[3].toInt() : 5);
    QTemporaryDir dir;

    std::printf("load average: %s\n", bench::loadAverageText().constData());

    // Settings file of many keys.
    for (const int n : { keys / 4, keys }) {
        QByteArray ini = "[REMOTE]\r\n";
        for (int i = 0; i < n; ++i)
            ini += "k" + QByteArray::number(i) + "=1\r\n";
        ini += "[WIFI]\r\nport=1\r\n";
        const QString path = dir.filePath(QStringLiteral("k.ini"));
        write(path, ini);
        const double anchor = bench::medianMs(runs, [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QString text = QString::fromUtf8(f.readAll());
            volatile qsizetype lines = text.split(QLatin1Char('\n')).size();
            (void)lines;
        });
        const double read = bench::medianMs(runs, [&] {
            const core::IniFile file(path);
            volatile qint64 port
                = file.readInteger(QStringLiteral("WIFI"), QStringLiteral("port"), 0);
            (void)port;
        });
        std::printf("INI of %d keys (%lld bytes): read %.1f ms = %.1f x reading and splitting "
                    "its lines (%.2f ms)\n",
            n, static_cast<long long>(ini.size()), read, read / anchor, anchor);
    }

    // Appending a sheet to a large archive.
    {
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.txt"));
        const QByteArray archive = bench::ArchiveGenerator().archiveBytes(archiveLines);
        write(path, archive);
        const QStringList sheet { QStringLiteral("A\tB\t14/12/2024 16:58\r"),
            QStringLiteral("1\t2\r") };
        const QString copy = dir.filePath(QStringLiteral("copy.txt"));
        const double anchor = bench::medianMs(runs, [&] {
            QFile::remove(copy);
            QFile::copy(path, copy);
        });
        const double append = bench::medianMs(runs, [&] {
            write(path, archive); // the same size at every run
            core::AppendLinesToFile(sheet, path);
        }) - bench::medianMs(runs, [&] { write(path, archive); });
        const double whole = bench::medianMs(runs, [&] {
            core::SheetLines lines = core::LoadLinesFromFile(path);
            lines.lines += sheet;
            core::SaveLinesToFile(lines, path);
            write(path, archive);
        }) - bench::medianMs(runs, [&] { write(path, archive); });
        std::printf("append to an archive of %d lines (%lld bytes): %.1f ms = %.2f x one copy of "
                    "the file (%.1f ms); decoding and encoding it whole: %.1f ms = %.2f x\n",
            archiveLines, static_cast<long long>(archive.size()), append, append / anchor, anchor,
            whole, whole / anchor);
    }

    // Report of a match whose player name is one long word.
    {
        printserver::ReportInput input { QStringLiteral("Titre"),
            QStringLiteral("Ligne 1\nLigne 2"), QStringLiteral("Léo Durand"),
            QStringLiteral("Joueur 2"), {} };
        for (int i = 0; i < 60; ++i)
            input.rows.push_back(printserver::ScoreRow { i + 1, 3, 3 * (i + 1), 2, 2 * (i + 1) });
        printserver::ReportLayout warmUp(input);
        const double anchor
            = bench::medianMs(runs, [&] { printserver::ReportLayout layout(input); });
        for (const int length : { 40000, 80000, 2000000 }) {
            printserver::ReportInput longName = input;
            longName.player1 = QString(length, QLatin1Char('W'));
            const double ms
                = bench::medianMs(runs, [&] { printserver::ReportLayout layout(longName); });
            std::printf("report with a name of one %d-character word: %.1f ms = %.1f x a usual "
                        "name (%.2f ms)\n",
                length, ms, ms / anchor, anchor);
        }
    }

    // Report of a huge match: prepared, then the page in view painted.
    {
        const auto reportOf = [](int innings) {
            printserver::ReportInput in { QStringLiteral("Titre"), QStringLiteral("Ligne 1"),
                QStringLiteral("A"), QStringLiteral("B"), {} };
            in.rows.reserve(std::size_t(innings));
            for (int i = 0; i < innings; ++i)
                in.rows.push_back(printserver::ScoreRow { i + 1, 1, i + 1, 1, i + 1 });
            return in;
        };
        QImage page(794, 1123, QImage::Format_RGB32); // A4 at 96 dpi, as a screen shows it
        const auto paintLast = [&page](const printserver::ScoreReport& r) {
            page.fill(Qt::white);
            QPainter p(&page);
            r.paintPage(p, r.pageCount() - 1, 96 / 25.4);
        };
        const printserver::ScoreReport small(reportOf(60));
        const double smallPrepare
            = bench::medianMs(runs, [&] { printserver::ScoreReport r(reportOf(60)); });
        const double smallPaint = bench::medianMs(runs, [&] { paintLast(small); });
        const long before = peakRssMb();
        QElapsedTimer t;
        t.start();
        const printserver::ScoreReport huge(reportOf(2097151));
        const double hugePrepare = double(t.nsecsElapsed()) / 1e6;
        const double hugePaint = bench::medianMs(runs, [&] { paintLast(huge); });
        std::printf("report of 2,097,151 innings (%d pages): prepared in %.0f ms (60 innings: "
                    "%.2f ms), last page painted in %.1f ms = %.2f x a 60-inning page (%.1f ms); "
                    "peak memory %ld MB -> %ld MB\n",
            huge.pageCount(), hugePrepare, smallPrepare, hugePaint, hugePaint / smallPaint,
            smallPaint, before, peakRssMb());
    }
    return 0;
}
