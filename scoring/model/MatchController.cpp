#include "MatchController.h"

#include "core/Error.h"

#include <algorithm>

namespace scoring {

MatchController::MatchController(core::InningsTable& table, const MatchSettings& rules)
    : m_table(table)
    , m_rules(rules)
{
}

MatchController::~MatchController() = default;

void MatchController::setJoueur1(bool v)
{
    fJoueur1 = v;
    Q_EMIT Joueur1Changed(v);
}

void MatchController::setChrono1(qint64 ms)
{
    fChrono1 = ms;
    Q_EMIT Chrono1Changed(ms);
}

void MatchController::setChrono2(qint64 ms)
{
    fChrono2 = ms;
    Q_EMIT Chrono2Changed(ms);
}

void MatchController::commit(const std::function<void()>& change)
{
    const std::vector<core::InningsRow> rows = m_table.rows();
    const int current = m_table.currentRow();
    const bool joueur1 = fJoueur1;
    const qint64 chrono1 = fChrono1;
    const qint64 chrono2 = fChrono2;
    m_batching = true;
    try {
        change();
    } catch (...) {
        m_batching = false;
        throw;
    }
    m_batching = false;
    try {
        if (m_afterChange)
            m_afterChange();
    } catch (const core::Error&) {
        m_table.load(rows);
        m_table.setCurrentRow(current);
        setJoueur1(joueur1);
        setChrono1(chrono1);
        setChrono2(chrono2);
        Q_EMIT rolledBack();
        throw;
    }
}

MatchController::Validation MatchController::validate(const TEnrSerie& run)
{
    // After the end of the match nothing more is recorded until a new match, or an undo that
    // reopens it.
    if (!canValidate())
        return Validation::Refused;
    // One validation is one save: a kill never leaves the run recorded without the turn passed,
    // and a failed save leaves the table, the times and the turn as they were.
    commit([&] {
        m_table.last();
        // After grid edits the player's cell may already hold a run: start a new inning rather
        // than overwrite it.
        if (m_table.rowCount() > 0) {
            const core::InningsRow& r = m_table.row(m_table.currentRow());
            if ((fJoueur1 ? r.Pts1 : r.Pts2).has_value())
                m_table.appendEmptyRow();
        }
        core::InningsRow row
            = m_table.rowCount() > 0 ? m_table.row(m_table.currentRow()) : core::InningsRow {};
        if (fJoueur1) {
            setChrono1(fChrono1 + run.msecsSerie);
            row.Pts1 = run.pointsSerie;
        } else {
            setChrono2(fChrono2 + run.msecsSerie);
            row.Pts2 = run.pointsSerie;
        }
        m_table.postCurrent(row);
        setJoueur1(!fJoueur1);
        if (fJoueur1)
            m_table.appendEmptyRow();
    });
    return EtatMatch().over() ? Validation::Ended : Validation::Recorded;
}

void MatchController::undo()
{
    // One save for the whole step back, as for a validation.
    commit([this] {
        m_table.last();
        if (!fJoueur1) {
            setJoueur1(true);
            m_table.postCurrent({});
            return;
        }
        if (m_table.rowCount() <= 1) {
            if (m_table.rowCount() == 0 || !m_table.row(0).Pts1)
                return;
            core::InningsRow r = m_table.row(0);
            r.Pts1.reset();
            m_table.postCurrent(r);
            return;
        }
        m_table.deleteCurrent();
        setJoueur1(false);
        m_table.last();
        core::InningsRow r = m_table.row(m_table.currentRow());
        if (!r.Pts2)
            return;
        r.Pts2.reset();
        m_table.postCurrent(r);
    });
}

void MatchController::deriveTurn()
{
    m_table.last();
    setJoueur1(m_table.rowCount() == 0 || !m_table.row(m_table.currentRow()).Pts1);
}

void MatchController::newMatch()
{
    m_batching = true;
    m_table.clear();
    m_table.appendEmptyRow();
    setChrono1(0);
    setChrono2(0);
    setJoueur1(true);
    m_batching = false;
    if (m_afterChange)
        m_afterChange();
}

bool MatchController::inProgress(bool counterHasPoints, bool clockRunning) const
{
    if (EtatMatch().over())
        return false;
    const auto played = [](const core::InningsRow& r) { return r.Pts1 || r.Pts2; };
    return counterHasPoints || clockRunning
        || std::any_of(m_table.rows().begin(), m_table.rows().end(), played);
}

} // namespace scoring
