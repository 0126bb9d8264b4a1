/*
 * Works out where a match stands from the innings rows alone and turns that state into text.
 * evaluate() sums each player's points and innings, derives points still to make and innings left
 * for player 2, then, only when the settings are active, lets core::DecideMatch pick the result;
 * otherwise the result stays EnCours. endText() builds on resultText() and winner().
 */
#include "MatchRules.h"

#include "core/MatchRulesItem.h"
#include "core/Stats.h"

#include <QCoreApplication>

namespace scoring {

namespace {

// No distance gives no value. For example, with distance 50, a total of 20 gives 30 and a total of
// 53 gives 0.
std::optional<qint64> toMake(qint64 total, int distance)
{
    if (distance <= 0)
        return std::nullopt;
    // A run past the distance is kept as typed; the display never goes below 0.
    return qMax<qint64>(0, distance - total);
}

} // namespace

MatchState MatchRules::evaluate(
    const MatchSettings& settings, const std::vector<core::InningsRow>& rows)
{
    MatchState s;
    for (const core::InningsRow& r : rows) {
        // A cell counts as an inning whenever it holds a value, even 0; an empty cell counts
        // nothing.
        if (r.Pts1) {
            s.total1 += *r.Pts1;
            ++s.innings1;
        }
        if (r.Pts2) {
            s.total2 += *r.Pts2;
            ++s.innings2;
        }
    }
    s.toMake1 = toMake(s.total1, settings.Distance1);
    s.toMake2 = toMake(s.total2, settings.Distance2);
    // The limit is counted against player 2's innings. For example, a limit of 20 with 18 played
    // leaves 2, and it never goes below 0.
    if (settings.MaxReprises > 0)
        s.inningsLeft = qMax(0, settings.MaxReprises - s.innings2);

    // The same decision as every reader of a finished sheet makes from its rules item.
    if (settings.active()) {
        const core::MatchRulesItem rules { settings.Discipline, settings.Distance1,
            settings.Distance2, settings.MaxReprises, settings.Egalisation };
        // Undecided leaves the result EnCours.
        switch (core::DecideMatch(rules, s.total1, s.innings1, s.total2, s.innings2)) {
        case core::MatchOutcome::Player1:
            s.result = MatchState::Gagne1;
            break;
        case core::MatchOutcome::Player2:
            s.result = MatchState::Gagne2;
            break;
        case core::MatchOutcome::Draw:
            s.result = MatchState::Nul;
            break;
        case core::MatchOutcome::Undecided:
            break;
        }
    }
    return s;
}

QString MatchRules::resultText(int winner, const QString& name1, const QString& name2)
{
    // Any value other than 1 or 2, including 0, gives the draw text.
    if (winner == 1 || winner == 2)
        return QCoreApplication::translate("scoring::MatchRules", "%1 gagne")
            .arg(winner == 1 ? name1 : name2);
    return QCoreApplication::translate("scoring::MatchRules", "Match nul");
}

QString MatchRules::endText(
    const MatchState& state, const QString& name1, const QString& name2, QChar decimalPoint)
{
    // A match still in progress gets an empty text.
    if (!state.over())
        return {};
    QString text = resultText(winner(state), name1, name2);
    const auto line = [&](const QString& name, qint64 total, int innings) {
        // With no innings, a fixed "0.000" is shown and no division is made.
        const QString average = innings > 0 ? core::FormatAverage(total, innings, decimalPoint)
                                            : QStringLiteral("0.000");
        // One arg() call: a name holding "%2" stays as typed. "1 reprise", as French counts it.
        const char* const text = innings <= 1
            ? QT_TRANSLATE_NOOP("scoring::MatchRules", "\n%1 : %2 points en %3 reprise, moyenne %4")
            : QT_TRANSLATE_NOOP(
                "scoring::MatchRules", "\n%1 : %2 points en %3 reprises, moyenne %4");
        return QCoreApplication::translate("scoring::MatchRules", text)
            .arg(name, QString::number(total), QString::number(innings), average);
    };
    // Each line starts with its own newline, so the extra one leaves a blank line under the
    // result.
    text += QLatin1Char('\n') + line(name1, state.total1, state.innings1)
        + line(name2, state.total2, state.innings2);
    return text;
}

} // namespace scoring
