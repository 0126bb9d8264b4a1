#pragma once

#include "RemoteMessage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace scoring {

class MatchSession;
class RemoteServer;

// The one place the phones meet the match: each press a paired phone sends is applied to the
// session as the key it stands for (the phone's undo is Backspace), or refused with a message
// the phone shows; every change of the session, whoever made it, is published to the phones.
class RemoteBinding final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RemoteBinding)

public:
    // What stops the table from taking a press now (a box open on its screen): the text the
    // phone shows, empty when the table is free.
    using Busy = std::function<QString()>;

    RemoteBinding(
        RemoteServer& server, MatchSession& session, Busy busy = {}, QObject* parent = nullptr);

private:
    void apply(RemoteAction action);

    QPointer<RemoteServer> m_server;
    MatchSession& m_session;
    Busy m_busy;
    QString m_failure; // what a save reported during the press being applied
    bool m_applying = false;
};

} // namespace scoring
