#pragma once

#include "core/InningsTable.h"

#include <QString>
#include <optional>
#include <vector>

namespace scoring {

// What the match is played to. Everything 0 (the default) means no rules: the match never ends
// by itself, as the scoreboard always behaved.
struct MatchSettings
{
    QString Discipline; // the preset's name; free text, only shown
    int Distance1 = 0; // points player 1 must reach; 0: none
    int Distance2 = 0; // a different distance for player 2 is a handicap
    int MaxReprises = 0; // innings limit; 0: none
    bool Egalisation = true; // player 2 gets his inning when player 1 reaches the distance

    bool active() const { return Distance1 > 0 || Distance2 > 0 || MaxReprises > 0; }
    friend bool operator==(const MatchSettings&, const MatchSettings&) = default;
};

// Where the match stands, worked out from the innings table alone: undoing a run reopens a match
// that run ended, and nothing but the table needs to be saved.
struct MatchState
{
    enum Result { EnCours, Gagne1, Gagne2, Nul };
    Result result = EnCours;
    qint64 total1 = 0, total2 = 0;
    int innings1 = 0, innings2 = 0; // innings each player has played
    std::optional<qint64> toMake1, toMake2; // points still to make, never below 0; with a distance
    std::optional<int> inningsLeft; // innings player 2 has still to play; with a limit

    bool over() const { return result != EnCours; }
};

class MatchRules
{
public:
    static MatchState evaluate(
        const MatchSettings& settings, const std::vector<core::InningsRow>& rows);

    // The players may still swap places (F3): before the second inning starts.
    static bool canSwapPlayers(const std::vector<core::InningsRow>& rows)
    {
        return rows.size() < 2;
    }

    // Who won: "%1 gagne" with the winner's name (1 or 2), "Match nul" for 0.
    static QString resultText(int winner, const QString& name1, const QString& name2);
    // 1 or 2 for the winner of a match that is over, 0 for a draw or a match in progress.
    static int winner(const MatchState& state)
    {
        return state.result == MatchState::Gagne1 ? 1 : state.result == MatchState::Gagne2 ? 2 : 0;
    }

    // The end-of-match box's text: who won ("%s gagne" or "Match nul"), totals, innings, averages.
    static QString endText(const MatchState& state, const QString& name1, const QString& name2,
        QChar decimalPoint = QLatin1Char('.'));
};

} // namespace scoring
