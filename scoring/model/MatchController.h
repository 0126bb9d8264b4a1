#pragma once

#include "MatchRules.h"
#include "RunRecord.h"
#include "core/InningsTable.h"

#include <QObject>
#include <functional>

namespace scoring {

// The rules of play that the scorer's actions follow: validating a run, undoing the last entry,
// the turn, the players' accumulated times, a new match, whether the players may still swap and
// whether a match is in progress. It works on the innings table and the match settings it is
// given and knows nothing of the window: the window calls it, then shows what changed.
//
// Each change of the table is whole before anything is saved: the table's own after-change hook
// must stay quiet while batching() is true, and the controller runs its after-change function
// once at the end (statistics, then the sheet file). When that function fails, the table, the
// turn and the times are put back as they were and the error is passed on.
class MatchController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MatchController)

public:
    MatchController(core::InningsTable& table, const MatchSettings& rules);
    ~MatchController() override;

    // What to run after a whole change; may throw (a sheet file that cannot be written).
    void setAfterChange(std::function<void()> afterChange)
    {
        m_afterChange = std::move(afterChange);
    }
    bool batching() const { return m_batching; }

    // The turn: true while player 1 is at the table. Each write is announced, changed or not.
    bool Joueur1() const { return fJoueur1; }
    void setJoueur1(bool v);
    qint64 Chrono1() const { return fChrono1; }
    void setChrono1(qint64 ms);
    qint64 Chrono2() const { return fChrono2; }
    void setChrono2(qint64 ms);

    MatchState EtatMatch() const { return MatchRules::evaluate(m_rules, m_table.rows()); }
    // Nothing more is recorded once the rules have ended the match.
    bool canValidate() const { return !EtatMatch().over(); }

    enum class Validation {
        Refused, // the match was over: nothing changed
        Recorded, // the run is in the table and the turn has passed
        Ended, // as Recorded, and this run ended the match
    };
    // Records a closed run for the player at the table and passes the turn, in one save.
    Validation validate(const TEnrSerie& run);
    // Takes back the last entry and gives the turn to the player whose run it erases.
    void undo();
    // The turn as the table says: player 1 unless the last row holds his run.
    void deriveTurn();
    // An empty sheet: one empty row, times at zero, player 1 at the table. There is no going back
    // (the old sheet is already archived): the new one stands even when saving it fails.
    void newMatch();
    // Before the second inning starts the players may still swap places.
    bool canSwapPlayers() const { return MatchRules::canSwapPlayers(m_table.rows()); }
    // A match is in progress from the first sign of play (a run in the table, points on the
    // counter, the shot clock running) until the rules end it.
    bool inProgress(bool counterHasPoints, bool clockRunning) const;

    // Runs a change of the table, the turn and the times, then the after-change function once;
    // when that fails, everything is put back before the error is passed on.
    void commit(const std::function<void()>& change);

Q_SIGNALS:
    void Joueur1Changed(bool joueur1);
    void Chrono1Changed(qint64 ms);
    void Chrono2Changed(qint64 ms);
    // A failed save was undone: the table is back as it was.
    void rolledBack();

private:
    core::InningsTable& m_table;
    const MatchSettings& m_rules;
    std::function<void()> m_afterChange;
    bool m_batching = false;
    bool fJoueur1 = true;
    qint64 fChrono1 = 0;
    qint64 fChrono2 = 0;
};

} // namespace scoring
