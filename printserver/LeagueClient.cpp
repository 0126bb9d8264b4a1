/*
 * Sends waiting outbox entries to the league one at a time and writes each answer back into the
 * outbox. kick and the single-shot timer both lead to pushNext, which takes the earliest due
 * entry, posts it and keeps the reply in m_reply. answered then records the entry as sent, refused
 * or to be retried, and calls pushNext again, so pushes chain until nothing is due. When nothing
 * is due, planNext sets the timer for the earliest waiting entry. m_reply and m_held together stop
 * a second push from starting.
 */
#include "LeagueClient.h"

#include "core/Clock.h"
#include "core/Error.h"
#include "core/Log.h"
#include "core/SheetFormat.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace printserver {

namespace {

QDateTime now() { return core::clock().localNow().toUTC(); }

QUrl pushUrl(QUrl server)
{
    // The address may name a folder behind a proxy: the route goes under it.
    if (!server.path().endsWith(QLatin1Char('/')))
        server.setPath(server.path() + QLatin1Char('/'));
    return server.resolved(QUrl(QStringLiteral("api/v1/matches")));
}

} // namespace

LeagueClient::LeagueClient(LeagueOutbox& outbox, const LeagueSettings& settings, QObject* parent)
    : QObject(parent)
    , m_outbox(outbox)
    , m_settings(settings)
    , m_network(new QNetworkAccessManager(this))
{
    // A setting of 0 or less still gives a 1000 ms ceiling. The first wait is then cut to that
    // ceiling so the doubling never starts above it: with maxWaitSeconds 1, the 2000 ms first wait
    // becomes 1000.
    m_limits.maxWaitMs = std::max(1, settings.maxWaitSeconds) * 1000;
    m_limits.firstWaitMs = std::min(m_limits.firstWaitMs, m_limits.maxWaitMs);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LeagueClient::pushNext);
}

LeagueClient::~LeagueClient()
{
    // A push under way is dropped: its sheet is still waiting and goes again, under its uuid.
    if (m_reply) {
        // Disconnecting first keeps the finished signal that abort raises from reaching answered
        // while the client is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void LeagueClient::kick()
{
    // While a reply is open nothing starts, because answered calls pushNext itself. A zero timer
    // runs pushNext from the event loop rather than inside the caller.
    if (!m_reply)
        m_timer.start(0);
}

QByteArray LeagueClient::PushBody(const LeagueOutbox::Entry& entry)
{
    QJsonObject o { { QStringLiteral("uuid"), entry.uuid },
        { QStringLiteral("sheet"), entry.sheet } };
    if (!entry.licence1.isEmpty())
        o.insert(QStringLiteral("licence1"), entry.licence1);
    if (!entry.licence2.isEmpty())
        o.insert(QStringLiteral("licence2"), entry.licence2);
    const QList<core::SheetMatch> matches
        = core::ParseSheetLines(entry.sheet.split(QStringLiteral("\r\n")));
    if (!matches.isEmpty() && matches.constFirst().Rules) {
        const core::MatchRulesItem& rules = *matches.constFirst().Rules;
        if (!rules.Discipline.isEmpty())
            o.insert(QStringLiteral("discipline"), rules.Discipline);
        // One distance for both: a handicap's two are read from the sheet by whoever needs them.
        if (rules.Distance1 > 0 && rules.Distance1 == rules.Distance2)
            o.insert(QStringLiteral("distance"), rules.Distance1);
        if (rules.MaxInnings > 0)
            o.insert(QStringLiteral("inningsLimit"), rules.MaxInnings);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void LeagueClient::pushNext()
{
    if (m_reply || m_held)
        return;
    std::optional<LeagueOutbox::Entry> entry;
    try {
        entry = m_outbox.nextDue(now());
    } catch (const core::Error& e) {
        qCWarning(core::lcNet, "League outbox unreadable: %s", qUtf8Printable(e.message()));
    }
    // This covers both nothing due and an unreadable outbox: the timer is set for the earliest
    // waiting entry instead.
    if (!entry) {
        planNext();
        return;
    }
    QNetworkRequest request(pushUrl(m_settings.server));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + m_settings.key.toUtf8());
    request.setTransferTimeout(m_limits.timeoutMs);
    m_reply = m_network->post(request, PushBody(*entry));
    // The id and attempts are copied into the lambda because the entry is a local that is gone
    // once pushNext returns. attempts is the count before this try.
    const qint64 id = entry->id;
    const int attempts = entry->attempts;
    connect(m_reply, &QNetworkReply::finished, this,
        [this, reply = m_reply, id, attempts] { answered(reply, id, attempts); });
}

void LeagueClient::answered(QNetworkReply* reply, qint64 id, int attempts)
{
    // deleteLater keeps the reply readable below. m_reply is cleared so the pushNext at the end
    // can start the next push.
    reply->deleteLater();
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    // The league's JSON "error" text comes first. Without it, the HTTP reason phrase is used, or,
    // when there is no status at all (no connection, timeout), the network error string.
    QString reason
        = QJsonDocument::fromJson(body).object().value(QStringLiteral("error")).toString();
    if (reason.isEmpty())
        reason = status ? reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()
                        : reply->errorString();
    try {
        if (status == 200 || status == 201) {
            m_outbox.markSent(id, status);
        } else if (status >= 400 && status < 500 && status != 408 && status != 429) {
            // The league read the sheet and will not take it: trying again changes nothing.
            m_outbox.markRefused(
                id, status, QStringLiteral("%1 %2").arg(status).arg(reason).trimmed());
            qCWarning(core::lcNet, "League refused a sheet: %d %s", status, qUtf8Printable(reason));
        } else {
            // The wait doubles with each earlier try: attempts 0 waits 2000 ms, 3 waits 16000, and
            // from 8 on the 300000 ms ceiling applies. Capping the shift at 20 keeps it well
            // inside 64 bits.
            qint64 wait = qint64(m_limits.firstWaitMs) << std::min(attempts, 20);
            if (status == 429)
                wait = std::max(wait, reply->rawHeader("Retry-After").toLongLong() * 1000);
            wait = std::min<qint64>(wait, m_limits.maxWaitMs);
            m_outbox.markRetry(id, status,
                status ? QStringLiteral("%1 %2").arg(status).arg(reason).trimmed() : reason,
                now().addMSecs(wait));
            qCInfo(core::lcNet, "League not reached (%s); next try in %lld ms",
                qUtf8Printable(reason), static_cast<long long>(wait));
        }
    } catch (const core::Error& e) {
        qCWarning(core::lcNet, "League outbox not written: %s", qUtf8Printable(e.message()));
    }
    Q_EMIT entryChanged(id);
    pushNext();
}

void LeagueClient::planNext()
{
    std::optional<QDateTime> next;
    try {
        next = m_outbox.nextAttemptTime();
    } catch (const core::Error&) {
    }
    if (!next)
        return;
    // An overdue entry gives 0 and fires at once. One due beyond the ceiling still wakes the
    // client after maxWaitMs, when pushNext finds nothing due and plans again.
    const qint64 wait = std::clamp<qint64>(now().msecsTo(*next), 0, m_limits.maxWaitMs);
    m_timer.start(int(wait));
}

} // namespace printserver
