#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/Language.h"
#include "core/QuitWhenShown.h"
#include "printserver/BatchExport.h"
#include "printserver/BatchPdf.h"
#include "printserver/MainPrn.h"
#include "printserver/PrnInstance.h"
#include "printserver/PrnSettings.h"
#include "widgets/DeferredIcon.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("ScorvanePrn"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SCORVANE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Serveur d'impression des feuilles de match de billard carambole."));
    parser.addOption({ QStringLiteral("pdf"),
        QCoreApplication::translate(
            "main", "Écrit le rapport du dernier match de FICHIER dans SORTIE.pdf, sans fenêtre."),
        QStringLiteral("SORTIE.pdf") });
    printserver::AddExportOptions(parser);
    core::AddLanguageOption(parser);
    parser.addPositionalArgument(QStringLiteral("FICHIER"),
        QCoreApplication::translate(
            "main", "Feuille de match à ouvrir (ou à exporter avec --pdf)."),
        QStringLiteral("[FICHIER]"));
    const QStringList given = core::ArgumentsFromMain(argc, argv);
    if (const auto rc = core::AnswerHelpOrVersion(parser, given))
        return *rc;
    // Before the application object: without a display it could not even say what is wrong. The
    // window opens one file; only the export forms take several.
    const int maxFiles = printserver::WantsExportBatch(argc, argv) ? -1 : 1;
    if (const auto rc
        = core::RefuseBadArguments(parser, core::WithoutToolkitOptions(given), maxFiles))
        return *rc;

    // The batch forms and the file argument are read by position: --lang is taken out first.
    core::ArgvWithoutLanguage plain(argc, argv);
    printserver::PrepareBatch(plain.argc(), plain.argv());
    // The export forms need no display either.
    if (printserver::WantsExportBatch(plain.argc(), plain.argv())
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const auto rc = core::RefuseWithoutDisplay(given))
        return *rc;
    auto noDisplay = std::make_unique<core::NoDisplayGuard>();
    QApplication app(argc, argv);
    noDisplay.reset();
    // Read only if the desktop asks the window for it (most take it from the launcher).
    QApplication::setWindowIcon(
        widgets::DeferredIcon({ QStringLiteral(":/app/hicolor/256x256/scorvane-prn.png") }));
    const QStringList arguments = core::WithoutLanguageOption(QApplication::arguments());
    if (parser.isSet(QStringLiteral("pdf"))
        || printserver::WantsExportBatch(plain.argc(), plain.argv()))
        core::AttachParentConsole();
    // Our texts and Qt's own dialogs (print, file, message boxes) in one language.
    core::InstallLanguage(parser, printserver::PrnSettingsPath());
    if (const auto rc = printserver::RunExportBatch(parser))
        return *rc;
    if (const auto rc = printserver::RunBatch(arguments))
        return *rc;
    // Held for the whole run, the settings' save at the close included. The batch forms above
    // write no settings and need none.
    const QString folder = core::DataFolder();
    QLockFile lock(printserver::PrnInstanceLockPath(folder));
    if (!printserver::ClaimPrnDataFolder(lock, folder))
        return 1;
    printserver::TMainFrm w;
    w.setArguments(arguments);
    core::QuitWhenShown::install(&w);
    w.show();
    return app.exec();
}
