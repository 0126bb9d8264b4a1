#pragma once

#include "MatchRules.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

namespace scoring {

// The settings of FeuilleMatch.ini, with their defaults.
struct Settings
{
    // Stands for the print server's usual place on a club's network; never contacted by tests.
    static inline const QString DefaultHost = QStringLiteral("192.168.1.10");

    quint16 KeyPlus = 37; // Left arrow
    quint16 KeyMoins = 39; // Right arrow
    quint16 KeyOK = 38; // Up arrow
    quint16 KeyChrono = 40; // Down arrow
    QString joueur1 = QCoreApplication::translate("scoring::TMainFrm", "Joueur 1");
    QString joueur2 = QCoreApplication::translate("scoring::TMainFrm", "Joueur 2");
    qint64 Chrono1 = 0; // milliseconds
    qint64 Chrono2 = 0;
    QString host = DefaultHost;
    QString port = QStringLiteral("50000");
    int InChrono = 0; // 1: btnClock pressed, 2: btnClockSum pressed, anything else: neither

    // The competition shot clock, off unless Decompte is set: [TEMPS] Decompte (seconds per
    // shot), Alerte (seconds before 0 at which the warning starts), Extensions (per player and
    // match), and the remote's fifth action [REMOTE] KeyExtension (0: none).
    int Decompte = 0;
    int Alerte = 10;
    int Extensions = 0;
    quint16 KeyExtension = 0;

    // [DIFFUSION]: the spectator screen and the live feed, both off unless set.
    static inline const QString DefaultDiffusionAdresse = QStringLiteral("127.0.0.1");
    int Ecran = 0; // 1-based screen of the spectator window; 0: no spectator window
    quint16 DiffusionPort = 0; // 0: no live feed
    QString DiffusionAdresse = DefaultDiffusionAdresse;

    // [GENERAL] EcranAllume: keep the screen from sleeping while a match is in progress (off
    // unless set; written only once set, like the sections below).
    bool EcranAllume = false;

    // [MATCH]: the distance, innings limit and equalising inning; no rules unless set.
    MatchSettings Match;

    // Every key absent, empty or unconvertible gives its default; a missing file gives them all.
    static Settings load(const QString& path);
    // Writes every key in the file's order, keeping any other key the file holds. The file is
    // replaced at once or not at all; throws core::FileError "Impossible d'écrire dans %s".
    // A line break in a text (a player's name) is written as a blank.
    void save(const QString& path) const;

    friend bool operator==(const Settings&, const Settings&) = default;
};

} // namespace scoring
