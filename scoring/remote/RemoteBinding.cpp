/*
 * Joins a RemoteServer to a MatchSession: each actionRequested goes through apply, and each
 * changed of the session republishes scoreJson. apply asks the Busy callback first, then runs the
 * matching session call with m_applying set, so a failed signal raised during that call is caught
 * in m_failure. A refusal or failure goes back to the phone through refuseAction.
 */
#include "RemoteBinding.h"

#include "RemoteServer.h"
#include "scoring/model/MatchSession.h"

namespace scoring {

RemoteBinding::RemoteBinding(
    RemoteServer& server, MatchSession& session, Busy busy, QObject* parent)
    : QObject(parent)
    , m_server(&server)
    , m_session(session)
    , m_busy(std::move(busy))
{
    connect(&server, &RemoteServer::actionRequested, this, &RemoteBinding::apply);
    connect(&session, &MatchSession::changed, this, [this] {
        if (m_server)
            m_server->publishState(m_session.scoreJson());
    });
    // Only failures raised during apply are kept; others reach the table's screen alone.
    connect(&session, &MatchSession::failed, this, [this](const QString& message) {
        if (m_applying)
            m_failure = message;
    });
    // Published at once so phones have the score before the first change.
    server.publishState(session.scoreJson());
}

void RemoteBinding::apply(RemoteAction action)
{
    // The server may already be destroyed; then the press is dropped.
    if (!m_server)
        return;
    // When busy the session is left untouched.
    if (m_busy) {
        const QString refusal = m_busy();
        if (!refusal.isEmpty()) {
            m_server->refuseAction(refusal);
            return;
        }
    }
    m_applying = true;
    m_failure.clear();
    QString refusal;
    switch (action) {
    case RemoteAction::Plus:
        m_session.addPoint();
        break;
    case RemoteAction::Minus:
        m_session.removePoint();
        break;
    case RemoteAction::Validate:
        if (m_session.validateRun() == MatchController::Validation::Refused)
            refusal = tr("Match terminé");
        break;
    case RemoteAction::Undo:
        m_session.backspace();
        break;
    case RemoteAction::Clock:
        m_session.toggleClock();
        break;
    case RemoteAction::Extension:
        if (!m_session.takeExtension())
            refusal = tr("Pas d'extension possible");
        break;
    }
    m_applying = false;
    // A save that failed has been put back by the rules: the phone hears it as a refusal, the
    // table's screen shows the message as usual.
    if (refusal.isEmpty())
        refusal = m_failure;
    // An explicit refusal takes precedence over a save failure.
    if (!refusal.isEmpty())
        m_server->refuseAction(refusal);
}

} // namespace scoring
