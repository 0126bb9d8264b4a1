/*
 * Turns the main window's state into a widget-free ScoreSnapshot and writes that snapshot out as
 * compact JSON. TakeSnapshot reads the sheet's aggregates and last runs, the names and clocks, the
 * current run, the countdown and the rules from the window. toJson then maps each field to a JSON
 * key, writes absent optional values as null, and leaves the match and countdown objects out
 * entirely when the snapshot has none. The two functions share no state, so a snapshot can be
 * serialised any number of times after it is taken.
 */
#include "ScoreSnapshot.h"

#include "BoardWidgets.h"
#include "Feuille2_serie.h"
#include "FeuilleMain2.h"
#include "core/Stats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QToolButton>

namespace scoring {

namespace {

// Absent values become JSON null rather than 0, so a reader can tell a player with no total yet
// from one on zero; present values are written as doubles.
QJsonValue orNull(const std::optional<qint64>& v)
{
    return v ? QJsonValue(double(*v)) : QJsonValue(QJsonValue::Null);
}

QString clockModeName(ScoreSnapshot::ClockMode m)
{
    // Any mode other than the two named ones, Off included, falls through to "off".
    switch (m) {
    case ScoreSnapshot::ClockMode::Shot:
        return QStringLiteral("shot");
    case ScoreSnapshot::ClockMode::ShotAndPlayers:
        return QStringLiteral("shot+players");
    case ScoreSnapshot::ClockMode::Off:
        break;
    }
    return QStringLiteral("off");
}

} // namespace

QByteArray ScoreSnapshot::toJson() const
{
    QJsonArray list;
    for (const Player& p : players) {
        QJsonObject o;
        o.insert(QStringLiteral("name"), p.name);
        o.insert(QStringLiteral("total"), orNull(p.total));
        o.insert(QStringLiteral("innings"), double(p.innings));
        o.insert(QStringLiteral("average"), p.average);
        o.insert(QStringLiteral("bestRun"), orNull(p.bestRun));
        o.insert(QStringLiteral("lastRun"),
            p.lastRun ? QJsonValue(*p.lastRun) : QJsonValue(QJsonValue::Null));
        // Integer division truncates to whole seconds: 2999 ms is sent as 2.
        o.insert(QStringLiteral("timeSeconds"), double(p.timeMs / 1000));
        list.append(o);
    }
    QJsonObject clock;
    clock.insert(QStringLiteral("mode"), clockModeName(clockMode));
    clock.insert(QStringLiteral("running"), clockRunning);
    clock.insert(QStringLiteral("seconds"), double(clockSeconds));

    QJsonObject root;
    root.insert(QStringLiteral("players"), list);
    root.insert(QStringLiteral("atTable"), atTable);
    root.insert(QStringLiteral("currentRun"), currentRun);
    root.insert(QStringLiteral("innings"), double(innings));
    root.insert(QStringLiteral("clock"), clock);
    // The match object appears only when the rules were active at snapshot time; absent distances
    // and limits inside it are written as null.
    if (match) {
        QJsonObject m;
        m.insert(QStringLiteral("discipline"), match->discipline);
        m.insert(QStringLiteral("distance"),
            QJsonArray { orNull(match->distance[0]), orNull(match->distance[1]) });
        m.insert(QStringLiteral("toMake"),
            QJsonArray { orNull(match->toMake[0]), orNull(match->toMake[1]) });
        m.insert(QStringLiteral("maxInnings"), orNull(match->maxInnings));
        m.insert(QStringLiteral("inningsLeft"), orNull(match->inningsLeft));
        m.insert(QStringLiteral("equalising"), match->equalising);
        m.insert(QStringLiteral("over"), match->over);
        m.insert(QStringLiteral("winner"), match->winner);
        root.insert(QStringLiteral("match"), m);
    }
    // Present only when the countdown was on screen; the extensions left are listed in player
    // order, first then second.
    if (countdown) {
        QJsonObject c;
        c.insert(QStringLiteral("seconds"), double(countdown->seconds));
        c.insert(QStringLiteral("warning"), countdown->warning);
        c.insert(QStringLiteral("extensionsLeft"),
            QJsonArray { countdown->extensionsLeft[0], countdown->extensionsLeft[1] });
        c.insert(QStringLiteral("extensions"), countdown->extensionsPerMatch);
        root.insert(QStringLiteral("countdown"), c);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

ScoreSnapshot TakeSnapshot(const TMainFrm& w)
{
    ScoreSnapshot s;
    const core::InningsTable::Aggregates a = w.Feuille.aggregates();
    // Both start at -1; the loop below keeps a last run only when the value is 0 or more, so a
    // negative one leaves lastRun empty.
    qint32 last1 = -1, last2 = -1;
    w.Feuille.FindLastRuns(last1, last2);

    const std::optional<qint64> totals[2] = { a.Total1, a.Total2 };
    const std::optional<qint64> innings[2] = { a.Reprises1, a.Reprises2 };
    const std::optional<qint64> best[2] = { a.Serie1, a.Serie2 };
    const qint32 last[2] = { last1, last2 };
    const BoardLabel* names[2] = { w.Nom1Lbl, w.Nom2Lbl };
    const qint64 times[2] = { w.Chrono1(), w.Chrono2() };
    // Both players are filled the same way from parallel two-element arrays, index 0 being the
    // first player.
    for (std::size_t i = 0; i < 2; ++i) {
        ScoreSnapshot::Player& p = s.players[i];
        p.name = names[i]->text();
        p.total = totals[i];
        p.innings = innings[i].value_or(0);
        // With no innings the average keeps its default text, so no average is ever computed from
        // zero innings; a player with innings but no total is averaged as 0 points.
        if (p.innings >= 1)
            p.average = core::FormatAverage(p.total.value_or(0), p.innings, QLatin1Char('.'));
        p.bestRun = best[i];
        if (last[i] >= 0)
            p.lastRun = last[i];
        p.timeMs = times[i];
    }
    // Any player other than the first at the table counts as player 2.
    s.atTable = w.Joueur1() ? 1 : 2;
    s.innings = s.players[0].innings;
    // Without a current run object, the run stays 0, the clock stays Off and no countdown is set.
    if (w.Serie) {
        s.currentRun = w.Serie->Points();
        if (w.Serie->EnabledChrono()) {
            s.clockMode = w.btnClockSum->isChecked() ? ScoreSnapshot::ClockMode::ShotAndPlayers
                                                     : ScoreSnapshot::ClockMode::Shot;
            s.clockRunning = !w.Serie->PausedChrono();
            // Whole seconds, truncated like the players' times.
            s.clockSeconds = w.Serie->elapsedMs() / 1000;
        }
        if (w.CountdownShown()) {
            ScoreSnapshot::Countdown c;
            c.seconds = w.Serie->remainingSeconds();
            c.warning = w.Serie->inWarning();
            c.extensionsLeft = { w.ExtensionsLeft1, w.ExtensionsLeft2 };
            c.extensionsPerMatch = w.Extensions;
            s.countdown = c;
        }
    }
    if (w.Regles.active()) {
        const MatchState st = w.EtatMatch();
        ScoreSnapshot::Match m;
        m.discipline = w.Regles.Discipline;
        const int distances[2] = { w.Regles.Distance1, w.Regles.Distance2 };
        // A distance of 0 or less is left empty, so the JSON shows null rather than a target of 0.
        for (std::size_t i = 0; i < 2; ++i)
            if (distances[i] > 0)
                m.distance[i] = distances[i];
        m.toMake = { st.toMake1, st.toMake2 };
        if (w.Regles.MaxReprises > 0)
            m.maxInnings = w.Regles.MaxReprises;
        if (st.inningsLeft)
            m.inningsLeft = *st.inningsLeft;
        m.equalising = w.Regles.Egalisation;
        m.over = st.over();
        // 1 or 2 names the winner; 0 stands for any other result.
        m.winner = st.result == MatchState::Gagne1 ? 1 : st.result == MatchState::Gagne2 ? 2 : 0;
        s.match = m;
    }
    return s;
}

} // namespace scoring
