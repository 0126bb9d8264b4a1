// The batch exports of ScorvanePrn as whole processes on a generated archive of about 1,000,000
// lines, against an anchor measured in the same run on the same file: a whole process that reads
// the file through SheetIndex (this program with --anchor), both started by posix_spawn.
//   - --csv, --stats, --csv --innings: goal <= 3x the anchor each
//
//   build/bench/bench_exports [lines] [runs]

#include "ArchiveGenerator.h"
#include "BenchUtil.h"
#include "core/SheetIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The anchor's work: the file read through the index, every match found, nothing written.
int anchor(const QString& path)
{
    const core::SheetIndex index = core::SheetIndex::open(path);
    std::printf("%lld\n", qint64(index.matchCount()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--anchor")
        return anchor(QFile::decodeName(argv[2]));
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 wanted = args.size() > 1 ? args[1].toLongLong() : 1'000'000;
    const int runs = std::max(1, args.size() > 2 ? args[2].toInt() : 5);
    const QString self = QCoreApplication::applicationFilePath();
    const QString prn
        = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/ScorvanePrn");
    if (!QFileInfo::exists(prn))
        qFatal("ScorvanePrn is not built");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FeuilleMatch.txt"));
    const qint64 lines
        = bench::ArchiveGenerator().writeArchive(path, wanted, core::TextEncoding::Ansi);
    std::printf("archive: %lld lines, %lld bytes\n", lines, QFileInfo(path).size());
    // The settings the statistics read stay in the temporary folder.
    qputenv("SCORVANE_DATA_DIR", QFile::encodeName(dir.path()));

    const QString out = dir.filePath(QStringLiteral("out"));
    const struct
    {
        const char* name;
        QStringList arguments;
    } rows[] = {
        { "--csv", { prn, QStringLiteral("--csv"), out, path } },
        { "--stats", { prn, QStringLiteral("--stats"), out, path } },
        { "--csv --innings",
            { prn, QStringLiteral("--csv"), out, QStringLiteral("--innings"), path } },
    };
    for (const auto& row : rows) {
        std::vector<double> anchorMs, rowMs;
        for (int i = 0; i < runs; ++i) { // side by side, so that both see the same load
            anchorMs.push_back(bench::spawnMs({ self, QStringLiteral("--anchor"), path }));
            rowMs.push_back(bench::spawnMs(row.arguments));
            if (anchorMs.back() < 0 || rowMs.back() < 0)
                qFatal("%s failed", row.name);
        }
        const double a = bench::median(anchorMs), r = bench::median(rowMs);
        std::printf("%-16s %8.1f ms, anchor (index read in a whole process) %7.1f ms: %5.2fx "
                    "(goal <= 3x); load average %s\n",
            row.name, r, a, r / a, bench::loadAverageText().trimmed().constData());
    }
    return 0;
}
