#pragma once

#include "MatchController.h"
#include "RunCounter.h"
#include "ScoreSnapshot.h"
#include "Settings.h"
#include "core/InningsTable.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace scoring {

// One match at one table, without any window: the innings table and its rules, the settings of
// FeuilleMatch.ini (this is their only copy), the players' names, times and extensions, the run
// being built, and the three files of the data folder (FeuilleMatch.ini, .bin and .txt).
//
// Every view (the scoring window, the spectator screen, the live feed, a remote) calls the
// actions below and draws from the state and from changed(). An action applies the rules of the
// key or button it stands for, saves at most once and then emits changed() once. When saving
// fails, what the rules put back is back before changed(), and failed() carries the message for
// the view to show; nothing is thrown out of an action.
class MatchSession : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MatchSession)

public:
    // Opens one table's data folder as Scorvane does at start: settings, current sheet, crash
    // recovery (a damaged FeuilleMatch.bin is kept aside and an empty sheet started). What went
    // wrong on the way is in openErrors() and openWarnings(), for the view to show.
    explicit MatchSession(const QString& dataFolder, QObject* parent = nullptr);
    ~MatchSession() override;

    // --- The scorer's actions
    void addPoint();
    void removePoint();
    void validate(); // the current run into the player's inning, turn passed
    // validate(), telling how it went: Refused once the rules have ended the match (the run
    // stays on the counter), Ended when this run ended it.
    MatchController::Validation validateRun();
    void undo(); // Backspace on an empty run: the last entry taken back
    // Backspace: the last digit of the run off, or on an empty run the last entry taken back.
    void backspace();
    void addDigit(int digit); // a digit typed on the keyboard, appended to the run
    void toggleClock(); // pause / restart
    // Archives the sheet and starts an empty one; false = nothing changed (failed() tells why).
    bool newMatch();
    bool swapNames(); // F3, under the same condition as the key: before the second inning
    void rename(int player, const QString& name); // player 1 or 2, saved as the dialog does
    void setTime(int player, qint64 ms); // a correction of a player's time at the table
    // The player at the table uses one of his extensions of the shot countdown: refused (false)
    // without a countdown on, with none left, or when the shot has had one already.
    bool takeExtension();

    // --- State
    int currentRun() const { return m_run->Points(); }
    int playerAtTable() const { return m_controller.Joueur1() ? 1 : 2; }
    QString name(int player) const;
    qint64 time(int player) const;
    int extensionsLeft(int player) const;
    const core::InningsTable& table() const { return m_table; }
    MatchState state() const { return m_controller.EtatMatch(); }
    // A countdown is set and the shot clock is on.
    bool countdownShown() const;
    ScoreSnapshot snapshot() const;
    QByteArray scoreJson() const; // exactly what the live feed serves at /score.json

    // --- For the views that edit more than the actions above (the scoring window)
    core::InningsTable& table() { return m_table; }
    MatchController& controller() { return m_controller; }
    const MatchController& controller() const { return m_controller; }
    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }
    RunCounter& run() { return *m_run; }
    const RunCounter& run() const { return *m_run; }
    // A view that draws the run (the scoreboard's counter) lends its own; nullptr gives back the
    // session's. The counter lent must outlive its use or be taken back first.
    void useRunCounter(RunCounter* run);

    QString sheetPath() const { return m_sheetPath; } // FeuilleMatch.bin
    QString settingsPath() const; // FeuilleMatch.ini
    QString archivePath() const; // FeuilleMatch.txt
    QStringList openErrors() const { return m_openErrors; }
    QStringList openWarnings() const { return m_openWarnings; }

    // Writes the settings file from settings() and the session's names and times; throws
    // core::FileError.
    void saveSettings();
    // The table, the names, the times and the extensions used to the sheet file; throws
    // core::FileError. settingsCurrent: the settings file has just been written with the same
    // names and times; archiveSizeBefore marks a new match whose archive is about to be written
    // (-1: no archive yet).
    void saveSheet(bool settingsCurrent = false, std::optional<qint64> archiveSizeBefore = {});
    // What the program does when it ends: the settings, then the sheet marked as current.
    void close();
    // Every extension back (a new match, or a new count per match).
    void restoreExtensions();

Q_SIGNALS:
    void changed();
    // A save failed: the message for the default error display.
    void failed(const QString& message);
    // Something the scorer should read that is no failure (a long archive).
    void warning(const QString& message);

private:
    void open();
    void tableChanged();
    // Runs an action that saves: changed() after it, failed() when it threw core::Error.
    template <typename F> void act(F&& body);

    QString m_sheetPath;
    core::InningsTable m_table;
    Settings m_settings;
    MatchController m_controller { m_table, m_settings.Match };
    RunCounter m_ownRun;
    RunCounter* m_run = &m_ownRun;
    int m_extensionsLeft[2] = { 0, 0 };
    QStringList m_openErrors;
    QStringList m_openWarnings;
};

} // namespace scoring
