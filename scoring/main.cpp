#include "core/CommandLine.h"
#include "core/DataFolder.h"
#include "core/DeferredIcon.h"
#include "core/Language.h"
#include "core/QuitWhenShown.h"
#include "scoring/FeuilleMain2.h"
#include "scoring/PrintHandOff.h"
#include "scoring/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <QScreen>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Scorvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SCORVANE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Feuille de match de billard carambole, tenue à la table."));
    core::AddLanguageOption(parser);
    const QStringList given = core::ArgumentsFromMain(argc, argv);
    if (const auto rc = core::AnswerHelpOrVersion(parser, given))
        return *rc;
    // Before the application object: without a display it could not even say what is wrong. The
    // program opens no file: a file named on its command line is refused, not ignored.
    if (const auto rc = core::RefuseBadArguments(parser, core::WithoutToolkitOptions(given), 0))
        return *rc;
    if (const auto rc = core::RefuseWithoutDisplay(given))
        return *rc;

    auto noDisplay = std::make_unique<core::NoDisplayGuard>();
    QApplication app(argc, argv);
    noDisplay.reset();
    // Read only if the desktop asks the window for it (most take it from the launcher).
    QApplication::setWindowIcon(
        core::DeferredIcon({ QStringLiteral(":/app/hicolor/256x256/scorvane.png") }));
    const QString folder = core::DataFolder();
    // Our texts and Qt's own (message box buttons: "Oui", "Non" in French) in one language.
    // The print server it starts speaks the same language.
    scoring::PrintHandOff::setLanguage(
        core::InstallLanguage(parser, QDir(folder).filePath(QStringLiteral("FeuilleMatch.ini"))));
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
