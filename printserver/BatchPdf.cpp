/*
 * Runs the --pdf batch form, which writes one match report without a window. PrepareBatch must run
 * before the application is created so that the offscreen platform is in place. RunBatch then
 * takes the last match of the sheet file and builds the report input from the saved print
 * settings. It exports the report to the output path and turns errors into messages and exit
 * codes.
 */
#include "BatchPdf.h"

#include "PrnSettings.h"
#include "ScoreReport.h"
#include "ScoreTable.h"
#include "core/Error.h"
#include "core/SheetIndex.h"

#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <cstring>

namespace printserver {

namespace {

const QString BatchOption = QStringLiteral("--pdf");

} // namespace

void PrintBatchError(const QString& message)
{
    // The message goes out in the system's local 8-bit encoding, so the console shows it as the
    // user's system expects.
    std::fputs(message.toLocal8Bit().constData(), stderr);
    std::fputs("\n", stderr);
}

void PrepareBatch(int argc, char** argv)
{
    // Only when --pdf is the first argument and no platform was chosen; a platform set in the
    // environment is kept.
    if (argc > 1 && std::strcmp(argv[1], "--pdf") == 0
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::optional<int> RunBatch(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1) != BatchOption)
        return std::nullopt;
    // Exactly four arguments: the program, --pdf, the output and one sheet file.
    if (arguments.size() != 4) {
        PrintBatchError(QCoreApplication::translate(
            "printserver::Batch", "Utilisation : ScorvanePrn --pdf SORTIE.pdf FICHIER"));
        return 2;
    }
    const QString output = arguments.at(2);
    const QString sheetFile = arguments.at(3);
    try {
        // Only the last match is printed: only its runs are parsed.
        const core::SheetIndex sheets = core::SheetIndex::open(sheetFile);
        if (sheets.matchCount() == 0) {
            PrintBatchError(QCoreApplication::translate(
                "printserver::Batch", "Aucune feuille de match dans \"%1\".")
                                .arg(sheetFile));
            return 1;
        }
        // The last match of the file is the one printed; earlier matches are not read.
        const core::SheetMatch match = sheets.header(sheets.matchCount() - 1);
        // The title and sub-title as the window reads them at start.
        const PrnSettings settings = PrnSettings::load(PrnSettingsPath());
        ReportInput input;
        input.title = PrintedTitle(settings.titre1);
        input.subTitle = PrintedSubTitle(settings.titre2);
        input.player1 = match.Player1Name;
        input.player2 = match.Player2Name;
        input.rows = BuildScoreRows(sheets.runNumbers(sheets.matchCount() - 1));
        // The complete sheet when the window would print one.
        std::optional<CompleteSheet> complete;
        if (settings.complete) {
            // The decimal point comes from the default locale, with "." used when that is empty.
            const QString point = QLocale().decimalPoint();
            complete = CompleteSheet { match.MatchDate,
                point.isEmpty() ? QLatin1Char('.') : point.front(), match.Rules };
        }
        ScoreReport(std::move(input), std::move(complete)).exportPdf(output);
    } catch (const core::Error& e) {
        PrintBatchError(e.message());
        return 1;
    }
    return 0;
}

} // namespace printserver
