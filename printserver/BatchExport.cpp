#include "BatchExport.h"

#include "BatchPdf.h"
#include "StatsReport.h"
#include "core/AtomicFile.h"
#include "core/CsvExport.h"
#include "core/Error.h"
#include "core/SeasonStats.h"
#include "core/SheetFormat.h"

#include <QCoreApplication>
#include <cstring>

namespace printserver {

namespace {

const QString CsvOption = QStringLiteral("csv");
const QString InningsOption = QStringLiteral("innings");
const QString SeparatorOption = QStringLiteral("separateur");
const QString StatsOption = QStringLiteral("stats");

QList<core::SheetMatch> readMatches(const QStringList& files)
{
    QList<core::SheetMatch> matches;
    for (const QString& file : files)
        matches += core::ParseSheetLines(core::LoadLinesFromFile(file).lines);
    return core::UniqueMatches(matches);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    const QString error = core::WriteFileAtomically(path, bytes);
    if (!error.isEmpty())
        throw core::FileError::cannotCreate(path, error);
}

} // namespace

void AddExportOptions(QCommandLineParser& parser)
{
    parser.addOption({ CsvOption,
        QCoreApplication::translate("printserver::Batch",
            "Exporte les matchs des FICHIERs en CSV (UTF-8) dans SORTIE.csv."),
        QStringLiteral("SORTIE.csv") });
    parser.addOption({ InningsOption,
        QCoreApplication::translate("printserver::Batch", "Avec --csv : une ligne par reprise.") });
    parser.addOption({ SeparatorOption,
        QCoreApplication::translate(
            "printserver::Batch", "Avec --csv : le séparateur, « ; » (par défaut) ou « , »."),
        QStringLiteral("SEP"), QStringLiteral(";") });
    parser.addOption({ StatsOption,
        QCoreApplication::translate(
            "printserver::Batch", "Écrit le classement des joueurs des FICHIERs dans SORTIE.pdf."),
        QStringLiteral("SORTIE.pdf") });
}

bool WantsExportBatch(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--csv") == 0 || std::strcmp(argv[i], "--stats") == 0)
            return true;
    return false;
}

std::optional<int> RunExportBatch(const QCommandLineParser& parser)
{
    const bool csv = parser.isSet(CsvOption);
    const bool stats = parser.isSet(StatsOption);
    if (!csv && !stats)
        return std::nullopt;
    const QStringList files = parser.positionalArguments();
    const QString separator = parser.value(SeparatorOption);
    if ((csv && stats) || files.isEmpty()
        || (separator != QLatin1String(";") && separator != QLatin1String(","))) {
        PrintBatchError(QCoreApplication::translate("printserver::Batch",
            "Utilisation : ScorvanePrn --csv SORTIE.csv [--innings] "
            "[--separateur ;|,] FICHIER...\n"
            "              ScorvanePrn --stats SORTIE.pdf FICHIER..."));
        return 2;
    }
    try {
        const QList<core::SheetMatch> matches = readMatches(files);
        if (matches.isEmpty()) {
            PrintBatchError(QCoreApplication::translate(
                "printserver::Batch", "Aucune feuille de match dans \"%1\".")
                                .arg(files.join(QStringLiteral("\", \""))));
            return 1;
        }
        if (csv) {
            const auto rows
                = parser.isSet(InningsOption) ? core::CsvRows::PerInning : core::CsvRows::PerMatch;
            writeFile(parser.value(CsvOption), core::MatchesToCsv(matches, rows, separator.at(0)));
        } else {
            StatsReport(QCoreApplication::translate("printserver::Batch", "Statistiques"),
                StatsReport::Ranked(core::ComputeSeason(matches)))
                .exportPdf(parser.value(StatsOption));
        }
    } catch (const core::Error& e) {
        PrintBatchError(e.message());
        return 1;
    }
    return 0;
}

} // namespace printserver
