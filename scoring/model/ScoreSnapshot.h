#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace scoring {

// What the scoreboard shows at one moment, free of widgets: the spectator screen draws it and the
// live feed sends it as JSON. Taken from the match session, written out by toJson.
struct ScoreSnapshot
{
    struct Player
    {
        QString name;
        std::optional<qint64> total; // none until the player has a run on the sheet
        qint64 innings = 0;
        QString average = QStringLiteral("0.000"); // three decimals, always a full stop
        std::optional<qint64> bestRun;
        std::optional<qint32> lastRun;
        qint64 timeMs = 0; // time at the table, kept when the clock counts the players' time
    };

    enum class ClockMode { Off, Shot, ShotAndPlayers };

    std::array<Player, 2> players;
    int atTable = 1; // 1 or 2
    qint32 currentRun = 0;
    qint64 innings = 0; // the first player's innings, as the scoreboard counts them
    ClockMode clockMode = ClockMode::Off;
    bool clockRunning = false;
    qint64 clockSeconds = 0; // the shot clock: seconds since the last point

    // The match rules, only when some are set: without them the JSON has no "match" member.
    struct Match
    {
        QString discipline;
        std::array<std::optional<qint64>, 2> distance; // none: that player has no distance
        std::array<std::optional<qint64>, 2> toMake;
        std::optional<qint64> maxInnings, inningsLeft;
        bool equalising = true;
        bool over = false;
        int winner = 0; // 1 or 2 once over; 0 for a draw or while the match goes on
        friend bool operator==(const Match&, const Match&) = default;
    };
    std::optional<Match> match;

    // The competition countdown, only while it shows: without it the JSON has no "countdown".
    struct Countdown
    {
        qint64 seconds = 0; // left of the current shot, rounded up, never below 0
        bool warning = false;
        std::array<int, 2> extensionsLeft {};
        int extensionsPerMatch = 0; // 0: the match has none
        friend bool operator==(const Countdown&, const Countdown&) = default;
    };
    std::optional<Countdown> countdown;

    QByteArray toJson() const;
    friend bool operator==(const ScoreSnapshot&, const ScoreSnapshot&) = default;
};

} // namespace scoring
