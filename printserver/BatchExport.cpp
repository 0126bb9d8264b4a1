/*
 * Runs the --csv and --stats batch forms over one or more sheet files. WantsExportBatch scans the
 * raw arguments before any application exists. AddExportOptions registers the options on the
 * parser, and RunExportBatch checks the parsed result. It then sends the files to exportCsv or
 * exportStats. Both take their matches from forEachUniqueMatch, which reads one file's index at a
 * time and drops repeats across all files. Bad arguments give 2, no match or an error gives 1, and
 * success gives 0.
 */
#include "BatchExport.h"

#include "BatchPdf.h"
#include "MessageBox.h"
#include "PrnSettings.h"
#include "StatsReport.h"
#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/CsvExport.h"
#include "core/Error.h"
#include "core/SeasonStats.h"
#include "core/SheetFormat.h"
#include "core/SheetIndex.h"

#include <QCoreApplication>
#include <cstring>

namespace printserver {

namespace {

const QString CsvOption = QStringLiteral("csv");
const QString InningsOption = QStringLiteral("innings");
const QString SeparatorOption = QStringLiteral("separateur");
const QString StatsOption = QStringLiteral("stats");

// Every match of the files once, in order, a file at a time: each file is read through its index
// and dropped before the next one is read.
void forEachUniqueMatch(const QStringList& files, const core::MatchVisitor& visit)
{
    // One filter spans every file, so a match that appears in two files is visited only once.
    core::UniqueMatchFilter unique;
    for (const QString& file : files) {
        const core::SheetIndex index = core::SheetIndex::open(file);
        core::ForEachMatch(
            index, [&](const core::SheetMatch& header, const core::SheetIndex::RunNumbers& runs) {
                if (unique.firstTime(header, runs))
                    visit(header, runs);
            });
    }
}

QString noMatchText(const QStringList& files)
{
    return QCoreApplication::translate("printserver::Batch", "Aucune feuille de match dans \"%1\".")
        .arg(files.join(QStringLiteral("\", \"")));
}

// The CSV is written into the file's temporary copy as the matches are read; nothing replaces the
// file unless every match was written. Returns false when the files hold no match.
bool exportCsv(const QStringList& files, const QString& path, core::CsvRows rows, QChar separator)
{
    core::AtomicFile file(path);
    if (!file.open())
        throw core::FileError::cannotCreate(path, file.errorString());
    core::CsvWriter csv(file.device(), rows, separator);
    qsizetype count = 0;
    forEachUniqueMatch(
        files, [&](const core::SheetMatch& header, const core::SheetIndex::RunNumbers& runs) {
            ++count;
            // After a write failure, matches are still counted but no longer written. finish then
            // reports the failure.
            if (!csv.failed())
                csv.add(header, runs);
        });
    // The count includes matches that were not written, so a failed writer still reaches finish
    // and throws there, not here.
    if (count == 0)
        return false; // the temporary copy is dropped: an older export stays as it was
    if (!csv.finish()) // the temporary copy is dropped, the old file stays
        throw core::FileError::cannotCreate(path, csv.errorString());
    if (!file.commit())
        throw core::FileError::cannotCreate(path, file.errorString());
    return true;
}

bool exportStats(const QStringList& files, const QString& path)
{
    core::SeasonBuilder season;
    qsizetype count = 0;
    forEachUniqueMatch(
        files, [&](const core::SheetMatch& header, const core::SheetIndex::RunNumbers& runs) {
            ++count;
            season.add(header, runs);
        });
    if (count == 0)
        return false;
    const PrnSettings settings = PrnSettings::load(PrnSettingsPath());
    // The heading spans the season's first to last match date, and is dated from the clock's local
    // today.
    StatsReport(StatsHeading { PrintedTitle(settings.titre1), season.firstDate(), season.lastDate(),
                    core::clock().localNow().date() },
        StatsReport::Ranked(season.players()))
        .exportPdf(path);
    return true;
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
    // Index 0 is the program name. Only the exact spellings "--csv" and "--stats" match here.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--csv") == 0 || std::strcmp(argv[i], "--stats") == 0)
            return true;
    return false;
}

std::optional<int> RunExportBatch(const QCommandLineParser& parser)
{
    const bool csv = parser.isSet(CsvOption);
    const bool stats = parser.isSet(StatsOption);
    // nullopt lets the caller go on to the other forms or the window.
    if (!csv && !stats)
        return std::nullopt;
    const QStringList files = parser.positionalArguments();
    const QString separator = parser.value(SeparatorOption);
    // Both forms at once, no input file, or a separator other than ";" or "," all get the usage
    // text and code 2.
    if ((csv && stats) || files.isEmpty()
        || (separator != QLatin1String(";") && separator != QLatin1String(","))) {
        PrintBatchError(QCoreApplication::translate("printserver::Batch",
            "Utilisation : ScorvanePrn --csv SORTIE.csv [--innings] "
            "[--separateur ;|,] FICHIER...\n"
            "              ScorvanePrn --stats SORTIE.pdf FICHIER..."));
        return 2;
    }
    try {
        bool found = false;
        if (csv) {
            const auto rows
                = parser.isSet(InningsOption) ? core::CsvRows::PerInning : core::CsvRows::PerMatch;
            // The separator was checked to be one character, so at(0) is that character.
            found = exportCsv(files, parser.value(CsvOption), rows, separator.at(0));
        } else {
            found = exportStats(files, parser.value(StatsOption));
        }
        if (!found) {
            PrintBatchError(noMatchText(files));
            return 1;
        }
    } catch (const core::Error& e) {
        PrintBatchError(e.message());
        return 1;
    } catch (const std::bad_alloc&) {
        // Nothing was replaced: the output is only renamed into place once complete.
        PrintBatchError(OutOfMemoryText());
        return 1;
    }
    return 0;
}

} // namespace printserver
