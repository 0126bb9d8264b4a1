#pragma once

#include "core/InningsTable.h"
#include "core/Stats.h"
#include "scoring/ScoreSnapshot.h"
#include "scoring/remote/RemoteServer.h"

#include <QObject>
#include <QString>

namespace testing {

// A small match over a real innings table, standing in for the match session on the remote's
// other side: a run counted up and down, validated into the player's inning, the last entry
// taken back. Every applied action is one save (counted) and publishes the state.
struct TableMatch
{
    core::InningsTable table;
    qint32 run = 0;
    int atTable = 1;
    bool clockRunning = false;
    int extensions = 0;
    int saves = 0;
    QString boxOpen; // a dialog on the table's screen: actions are refused with this text

    // The rows as "p1|p2" joined by ";", an empty cell for null.
    QString rows() const
    {
        QStringList out;
        for (const core::InningsRow& r : table.rows())
            out << (r.Pts1 ? QString::number(*r.Pts1) : QString()) + QLatin1Char('|')
                    + (r.Pts2 ? QString::number(*r.Pts2) : QString());
        return out.join(QLatin1Char(';'));
    }

    QByteArray scoreJson() const
    {
        scoring::ScoreSnapshot s;
        const core::InningsTable::Aggregates a = table.aggregates();
        s.players[0].name = QStringLiteral("Anne");
        s.players[1].name = QStringLiteral("Bruno");
        s.players[0].total = a.Total1;
        s.players[1].total = a.Total2;
        s.players[0].innings = a.Reprises1.value_or(0);
        s.players[1].innings = a.Reprises2.value_or(0);
        s.atTable = atTable;
        s.currentRun = run;
        s.innings = s.players[0].innings;
        s.clockRunning = clockRunning;
        return s.toJson();
    }

    void apply(scoring::RemoteAction action)
    {
        using scoring::RemoteAction;
        switch (action) {
        case RemoteAction::Plus:
            ++run;
            break;
        case RemoteAction::Minus:
            run = qMax(0, run - 1);
            break;
        case RemoteAction::Validate:
            if (atTable == 1) {
                table.appendEmptyRow();
                table.postCurrent(core::InningsRow { run, std::nullopt });
            } else {
                table.last();
                table.postCurrent(core::InningsRow { table.row(table.currentRow()).Pts1, run });
            }
            run = 0;
            atTable = 3 - atTable;
            break;
        case RemoteAction::Undo:
            if (table.rowCount() > 0) {
                table.last();
                const core::InningsRow r = table.row(table.currentRow());
                if (r.Pts2) {
                    table.postCurrent(core::InningsRow { r.Pts1, std::nullopt });
                    atTable = 2;
                } else {
                    table.deleteCurrent();
                    atTable = 1;
                }
            }
            break;
        case RemoteAction::Clock:
            clockRunning = !clockRunning;
            break;
        case RemoteAction::Extension:
            ++extensions;
            break;
        }
        ++saves;
    }
};

// The one place the remote meets the match: presses applied (or refused while a box is open),
// the state published after each. At merge this binds to scoring::MatchSession instead.
inline void bind(scoring::RemoteServer& server, TableMatch& match)
{
    QObject::connect(&server, &scoring::RemoteServer::actionRequested, &server,
        [&server, &match](scoring::RemoteAction action) {
            if (!match.boxOpen.isEmpty()) {
                server.refuseAction(match.boxOpen);
                return;
            }
            match.apply(action);
            server.publishState(match.scoreJson());
        });
    server.publishState(match.scoreJson());
}

} // namespace testing
