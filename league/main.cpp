/*
 * Starts the league tool as a Qt core application with its name and version, and returns the exit
 * code RunLeagueCommand gives for the arguments.
 */
#include "league/LeagueCommand.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ScorvaneLeague"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SCORVANE_VERSION));
    return league::RunLeagueCommand(QCoreApplication::arguments());
}
