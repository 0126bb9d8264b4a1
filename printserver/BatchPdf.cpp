#include "BatchPdf.h"

#include "ScoreReport.h"
#include "ScoreTable.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/SheetFormat.h"

#include <QDir>
#include <cstdio>
#include <cstring>

namespace printserver {

namespace {

const QString BatchOption = QStringLiteral("--pdf");

void printError(const QString& message)
{
    std::fputs(message.toLocal8Bit().constData(), stderr);
    std::fputs("\n", stderr);
}

// The title and sub-title as the window would print them: the keys of TITRES in
// FeuilleMatchPrn.ini, where "__" stands for a line break.
void readTitles(ReportInput& input)
{
    input.title = QStringLiteral("Titre");
    input.subTitle = QStringLiteral("Ligne 1\nLigne 2\n\n");
    const QString path = QDir(core::DataFolder()).filePath(QStringLiteral("FeuilleMatchPrn.ini"));
    try {
        const core::IniFile ini(path);
        const QString section = QStringLiteral("TITRES");
        input.title = ini.readString(section, QStringLiteral("titre1"), input.title);
        if (ini.contains(section, QStringLiteral("titre2")))
            input.subTitle = ini.readString(section, QStringLiteral("titre2"), QString())
                                 .replace(QStringLiteral("__"), QStringLiteral("\n"));
    } catch (const core::Error&) {
        // An unreadable settings file gives the defaults, as in the window.
    }
}

} // namespace

void PrepareBatch(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--pdf") == 0
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::optional<int> RunBatch(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1) != BatchOption)
        return std::nullopt;
    if (arguments.size() != 4) {
        printError(QStringLiteral("Utilisation : ScorvanePrn --pdf SORTIE.pdf FICHIER"));
        return 2;
    }
    const QString output = arguments.at(2);
    const QString sheetFile = arguments.at(3);
    try {
        const QList<core::SheetMatch> matches
            = core::ParseSheetLines(core::LoadLinesFromFile(sheetFile).lines);
        if (matches.isEmpty()) {
            printError(QStringLiteral("Aucune feuille de match dans \"%1\".").arg(sheetFile));
            return 1;
        }
        const core::SheetMatch& match = matches.last();
        ReportInput input;
        readTitles(input);
        input.player1 = match.Player1Name;
        input.player2 = match.Player2Name;
        input.rows = BuildScoreRows(match.Runs1, match.Runs2);
        ScoreReport(std::move(input)).exportPdf(output);
    } catch (const core::Error& e) {
        printError(e.message());
        return 1;
    }
    return 0;
}

} // namespace printserver
