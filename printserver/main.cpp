#include "core/CommandLine.h"
#include "core/QuitWhenShown.h"
#include "printserver/BatchExport.h"
#include "printserver/BatchPdf.h"
#include "printserver/MainPrn.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("ScorvanePrn"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SCORVANE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serveur d'impression des feuilles de match de billard carambole."));
    parser.addOption({ QStringLiteral("pdf"),
        QStringLiteral(
            "Écrit le rapport du dernier match de FICHIER dans SORTIE.pdf, sans fenêtre."),
        QStringLiteral("SORTIE.pdf") });
    printserver::AddExportOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FICHIER"),
        QStringLiteral("Feuille de match à ouvrir (ou à exporter avec --pdf)."),
        QStringLiteral("[FICHIER]"));
    if (const auto rc = core::AnswerHelpOrVersion(parser, core::ArgumentsFromMain(argc, argv)))
        return *rc;

    printserver::PrepareBatch(argc, argv);
    // The export forms need no display either.
    if (printserver::WantsExportBatch(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/hicolor/256x256/scorvane-prn.png")));
    // Read from what main received, whatever the executable is called.
    const QStringList arguments = QApplication::arguments();
    if (const auto rc = core::RefuseBadArguments(parser, arguments))
        return *rc;
    // Qt's own dialogs (print, file, message boxes) in the system's language.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
    if (parser.isSet(QStringLiteral("pdf")) || printserver::WantsExportBatch(argc, argv))
        core::AttachParentConsole();
    if (const auto rc = printserver::RunExportBatch(parser))
        return *rc;
    if (const auto rc = printserver::RunBatch(arguments))
        return *rc;
    printserver::TMainFrm w;
    w.setArguments(arguments);
    core::QuitWhenShown::install(&w);
    w.show();
    return app.exec();
}
