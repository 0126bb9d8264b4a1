#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/QuitWhenShown.h"
#include "scoring/FeuilleMain2.h"
#include "scoring/SingleInstance.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QScreen>
#include <QTranslator>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Scorvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SCORVANE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Feuille de match de billard carambole, tenue à la table."));
    if (const auto rc = core::AnswerHelpOrVersion(parser, core::ArgumentsFromMain(argc, argv)))
        return *rc;

    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/hicolor/256x256/scorvane.png")));
    if (const auto rc = core::RefuseBadArguments(parser, QApplication::arguments()))
        return *rc;
    // Message boxes label their buttons in the system's language ("Oui", "Non" in French).
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
    // Held for the whole run, the window's last save included.
    const QString folder = core::DataFolder();
    QLockFile lock(scoring::InstanceLockPath(folder));
    if (!scoring::ClaimDataFolder(lock, folder))
        return 1;
    scoring::TMainFrm w;
    // Without a window manager (a kiosk session) a maximised request may be ignored: start
    // at the screen's full size anyway.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        w.setGeometry(screen->availableGeometry());
    core::QuitWhenShown::install(&w);
    w.showMaximized();
    return app.exec();
}
