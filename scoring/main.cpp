#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/DeferredIcon.h"
#include "core/Language.h"
#include "core/QuitWhenShown.h"
#include "scoring/FeuilleMain2.h"
#include "scoring/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <QScreen>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Scorvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SCORVANE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Feuille de match de billard carambole, tenue à la table."));
    core::AddLanguageOption(parser);
    if (const auto rc = core::AnswerHelpOrVersion(parser, core::ArgumentsFromMain(argc, argv)))
        return *rc;

    QApplication app(argc, argv);
    // Read only if the desktop asks the window for it (most take it from the launcher).
    QApplication::setWindowIcon(
        core::DeferredIcon({ QStringLiteral(":/app/hicolor/256x256/scorvane.png") }));
    if (const auto rc = core::RefuseBadArguments(parser, QApplication::arguments()))
        return *rc;
    const QString folder = core::DataFolder();
    // Our texts and Qt's own (message box buttons: "Oui", "Non" in French) in one language.
    core::InstallLanguage(parser, QDir(folder).filePath(QStringLiteral("FeuilleMatch.ini")));
    // Held for the whole run, the window's last save included.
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
