/*
 * Polls each table's score feed on a timer and posts changed scores to the league. The constructor
 * builds one Table per configured table. poll starts a GET for each table that is not busy, and
 * relay posts a valid, changed feed. busy stays set from the GET until the POST ends, so each
 * table has at most one request at a time. lastRelayed holds the last feed the league answered 200
 * to, which is how unchanged scores are skipped.
 */
#include "LiveRelay.h"

#include "core/Log.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace printserver {

namespace {
// Larger feeds are dropped unrelayed.
constexpr qint64 MaxFeedBytes = 64 * 1024; // a score is a few hundred bytes
constexpr int TimeoutMs = 5000;
} // namespace

LiveRelay::LiveRelay(const LeagueSettings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_network(new QNetworkAccessManager(this))
{
    for (const auto& [number, url] : settings.tables) {
        Table t;
        t.number = number;
        t.feed = url;
        // A feed given as a bare host, with no path or "/", is read at /score.json.
        if (t.feed.path().isEmpty() || t.feed.path() == QLatin1String("/"))
            t.feed.setPath(QStringLiteral("/score.json"));
        m_tables.append(t);
    }
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &LiveRelay::poll);
}

LiveRelay::~LiveRelay() = default;

void LiveRelay::poll()
{
    for (qsizetype i = 0; i < m_tables.size(); ++i) {
        // A table whose last GET or POST has not finished is skipped this round.
        if (m_tables[i].busy)
            continue;
        m_tables[i].busy = true;
        QNetworkRequest request(m_tables[i].feed);
        request.setTransferTimeout(TimeoutMs);
        QNetworkReply* reply = m_network->get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply, i] {
            reply->deleteLater();
            // Reading one byte past the limit tells an oversized feed from one of exactly
            // MaxFeedBytes.
            const QByteArray feed = reply->read(MaxFeedBytes + 1);
            if (reply->error() != QNetworkReply::NoError || feed.size() > MaxFeedBytes
                || feed == m_tables[i].lastRelayed || !QJsonDocument::fromJson(feed).isObject()) {
                // busy is cleared only on rejection here; a relayed feed keeps it set until the
                // POST answers.
                m_tables[i].busy = false;
                return;
            }
            relay(m_tables[i], feed);
        });
    }
}

void LiveRelay::relay(Table& table, const QByteArray& feed)
{
    QUrl url = m_settings.server;
    // Without the trailing slash, resolving would replace the last segment: a server path /league
    // would post to /api/v1/live instead of /league/api/v1/live.
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    QNetworkRequest request(url.resolved(QUrl(QStringLiteral("api/v1/live"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + m_settings.key.toUtf8());
    request.setTransferTimeout(TimeoutMs);
    const QJsonObject body { { QStringLiteral("table"), table.number },
        { QStringLiteral("feed"), QJsonDocument::fromJson(feed).object() } };
    QNetworkReply* reply
        = m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    const int number = table.number;
    // The table is found again by number, not held by reference, when the reply comes.
    connect(reply, &QNetworkReply::finished, this, [this, reply, number, feed] {
        reply->deleteLater();
        for (Table& t : m_tables) {
            if (t.number != number)
                continue;
            t.busy = false;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // Any other status leaves lastRelayed unchanged, so the same feed is posted again at
            // the next round.
            if (status == 200) {
                t.lastRelayed = feed;
                ++m_relayed;
                Q_EMIT relayedChanged();
            } else {
                qCInfo(core::lcNet, "Live score of table %d not relayed: %d %s", number, status,
                    qUtf8Printable(reply->errorString()));
            }
        }
    });
}

} // namespace printserver
