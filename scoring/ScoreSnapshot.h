#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace scoring {

class TMainFrm;

// What the scoreboard shows at one moment, free of widgets: the spectator screen draws it and the
// live feed sends it as JSON. Taken from the window by TakeSnapshot, written out by toJson.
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

    QByteArray toJson() const;
    friend bool operator==(const ScoreSnapshot&, const ScoreSnapshot&) = default;
};

ScoreSnapshot TakeSnapshot(const TMainFrm& window);

} // namespace scoring
