/*
 * Serves the league over HTTP: a JSON API under /api/v1 and HTML pages for other GET paths.
 * listenOn creates a GuardedTcpServer that counts each accepted socket against maxConnections and
 * gives it a ConnectionState with a timeout timer. It also watches incoming bytes, so an oversized
 * request is answered 413 before the HTTP library parses it; bind then passes the sockets to
 * QAbstractHttpServer. For each parsed request, handleRequest resets the connection's budget and
 * timer, then calls route, which dispatches by path and method. The route's helpers authenticate
 * club or admin keys with one throttle per remote address and read or write through LeagueStore
 * and the live board. The resulting Reply is written with fixed security headers, and a
 * LeagueError raised on the way becomes 503.
 */
#include "LeagueServer.h"

#include "ClubKeys.h"
#include "Pages.h"
#include "PushRequest.h"

#include "core/Clock.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace league {

namespace {

using Status = QHttpServerResponder::StatusCode;

// What one connection has cost so far; a child of its socket.
class ConnectionState final : public QObject
{
public:
    // Parented to the socket, so it is deleted with it. The single-shot timer starts at once and
    // aborts a connection that does not finish its request within timeoutMs; handleRequest
    // restarts it for each request.
    explicit ConnectionState(QTcpSocket* socket, int timeoutMs)
        : QObject(socket)
        , timer(new QTimer(this))
    {
        timer->setSingleShot(true);
        timer->setInterval(timeoutMs);
        timer->callOnTimeout(socket, &QTcpSocket::abort);
        timer->start();
    }
    QTimer* timer;
    // Bytes seen since the last request began, summed over readyRead signals; handleRequest sets
    // it back to 0.
    qint64 received = 0;
    // Set once the header block has been found, so the Content-Length test runs at most once per
    // request.
    bool headerChecked = false;
    // Set after a 413: from then on, bytes are drained and never reach the HTTP library.
    bool rejected = false;
};

// A linear scan of the socket's children; returns null when the socket carries no state.
ConnectionState* stateOf(QTcpSocket* socket)
{
    // ConnectionState has no meta-object of its own: findChild would take any child for it.
    for (QObject* child : socket->children())
        if (auto* state = dynamic_cast<ConnectionState*>(child))
            return state;
    return nullptr;
}

// Built by hand because it is written before the HTTP library owns the socket. rawReply(503,
// "Service Unavailable") gives "HTTP/1.1 503 Service Unavailable", a zero Content-Length and
// "Connection: close".
QByteArray rawReply(int status, const char* reason)
{
    return QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(status) + ' ' + reason
        + QByteArrayLiteral("\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

// Looks at each header line and matches the name case-insensitively; the first match decides.
// trimmed() drops the trailing CR, and a non-numeric or negative value counts as no announced
// length.
std::optional<qint64> contentLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            const qint64 n = line.mid(colon + 1).trimmed().toLongLong(&ok);
            return ok && n >= 0 ? std::optional<qint64>(n) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

// Accepts connections for the HTTP server and holds each within the limits before the library
// reads a byte of it: it sees every chunk first, as it connects to the socket first.
class GuardedTcpServer final : public QTcpServer
{
public:
    GuardedTcpServer(const LeagueServer::Limits& limits, QObject* parent)
        : QTcpServer(parent)
        , m_limits(limits)
    {
    }
    int open() const { return m_open; }

protected:
    // Every socket is closed and deleted on disconnect, whether it was admitted or refused.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // At the limit, the socket gets 503 and is closed. It is never added as pending, so the
        // HTTP server never sees it, and it is not counted in m_open.
        if (m_open >= m_limits.maxConnections) {
            socket->write(rawReply(503, "Service Unavailable"));
            socket->disconnectFromHost();
            return;
        }
        // The count rises only for admitted sockets and falls when the socket is destroyed, that
        // is after deleteLater.
        ++m_open;
        connect(socket, &QObject::destroyed, this, [this] { --m_open; });
        auto* state = new ConnectionState(socket, m_limits.requestTimeoutMs);
        // The lambda's context is state, so the connection is cut when the state dies with its
        // socket.
        connect(socket, &QTcpSocket::readyRead, state, [this, socket, state] {
            if (state->rejected) {
                socket->readAll(); // drained so that closing does not reset the answer away
                return;
            }
            const qint64 available = socket->bytesAvailable();
            state->received += available;
            bool tooLarge = state->received > m_limits.maxRequestBytes;
            if (!tooLarge && !state->headerChecked) {
                // An announced body over the limit is refused before it is sent.
                const QByteArray head = socket->peek(std::min<qint64>(available, 16384));
                const qsizetype end = head.indexOf("\r\n\r\n");
                if (end >= 0) {
                    state->headerChecked = true;
                    const std::optional<qint64> length = contentLength(head.left(end));
                    // The body may use what the header leaves of the budget. With maxRequestBytes
                    // 1048576 and the blank line at offset 300, the body may hold 1048576 - 304 =
                    // 1048272 bytes, so a Content-Length of 1048273 is refused.
                    tooLarge = length && *length > m_limits.maxRequestBytes - end - 4;
                }
            }
            if (tooLarge) {
                // readAll() discards what has arrived, so the library never parses a partial
                // request; the restarted timer then aborts the socket after 2 seconds.
                state->rejected = true;
                socket->readAll();
                socket->write(rawReply(413, "Payload Too Large"));
                // The client gets a moment to read the answer, then the connection goes.
                state->timer->start(2000);
            }
        });
        // Only now can the HTTP server take the socket, after the guard's readyRead handler has
        // been connected first.
        addPendingConnection(socket);
    }

private:
    LeagueServer::Limits m_limits;
    int m_open = 0;
};

// What route returns: status, content type, body and any extra headers; handleRequest turns it
// into the response.
struct LeagueServer::Reply
{
    Status status = Status::Ok;
    QByteArray contentType;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;

    static Reply json(const QJsonObject& o, Status status = Status::Ok)
    {
        return { status, QByteArrayLiteral("application/json"),
            QJsonDocument(o).toJson(QJsonDocument::Compact), {} };
    }
    // Errors share one JSON shape: {"error": message}.
    static Reply error(Status status, const QString& message)
    {
        return json(QJsonObject { { QStringLiteral("error"), message } }, status);
    }
    static Reply html(const QByteArray& body)
    {
        return { Status::Ok, QByteArrayLiteral("text/html; charset=utf-8"), body, {} };
    }
};

// The throttle is built from limits.failures and shared by the club-key and admin-key checks.
LeagueServer::LeagueServer(LeagueStore& store, const Limits& limits, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_store(store)
    , m_limits(limits)
    , m_throttle(limits.failures)
{
}

LeagueServer::~LeagueServer() = default;

quint16 LeagueServer::listenOn(const QHostAddress& address, quint16 port, QString* errorText)
{
    auto* tcp = new GuardedTcpServer(m_limits, this);
    // On failure the new server is deleted and m_tcp stays as it was.
    if (!tcp->listen(address, port)) {
        if (errorText)
            *errorText = tcp->errorString();
        delete tcp;
        return 0;
    }
    m_tcp = tcp;
    bind(tcp);
    // The real port, which differs from port when 0 was asked for.
    return tcp->serverPort();
}

int LeagueServer::connectionCount() const { return m_tcp ? m_tcp->open() : 0; }

bool LeagueServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // A rejected connection already has its 413 answer, so nothing more is written. Otherwise a
    // keep-alive connection gets a full byte budget and a fresh timeout for each request.
    if (ConnectionState* state = stateOf(socket)) {
        if (state->rejected)
            return true;
        state->received = 0;
        state->headerChecked = false;
        state->timer->start();
    }
    Reply reply;
    // Only LeagueError is caught: the detail goes to the log, and the client gets a generic 503.
    try {
        reply = route(request);
    } catch (const LeagueError& e) {
        qWarning("league: %s", e.what());
        reply = Reply::error(Status::ServiceUnavailable, QStringLiteral("database unavailable"));
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(reply.status);
    responder.writeHeader(QByteArrayLiteral("Content-Type"), reply.contentType);
    responder.writeHeader(
        QByteArrayLiteral("Content-Length"), QByteArray::number(reply.body.size()));
    responder.writeHeader(
        QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
    // The pages need no script and no outside resource: a page cannot be made to load one.
    responder.writeHeader(QByteArrayLiteral("Content-Security-Policy"),
        QByteArrayLiteral("default-src 'none'; style-src 'unsafe-inline'"));
    // Extra headers, such as Retry-After or WWW-Authenticate, come after the fixed ones.
    for (const auto& [key, value] : reply.headers)
        responder.writeHeader(key, value);
    responder.writeBody(reply.body);
    return true;
}

// A bare 404 with no body.
void LeagueServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(Status::NotFound);
}

LeagueServer::Reply LeagueServer::route(const QHttpServerRequest& request)
{
    const QString path = request.url().path();
    const auto method = request.method();
    const bool get = method == QHttpServerRequest::Method::Get;
    const bool post = method == QHttpServerRequest::Method::Post;
    if (path == QLatin1String("/api/v1/health") && get)
        return Reply::json({ { QStringLiteral("status"), QStringLiteral("ok") } });
    // A method other than GET or POST on this path falls out of the chain and reaches the 405
    // check below.
    if (path == QLatin1String("/api/v1/matches")) {
        if (post)
            return pushMatch(request);
        if (get)
            return listMatches(request);
    } else if (path == QLatin1String("/api/v1/players") && get) {
        // The licences are the federation's data: clubs see them, the public does not.
        Reply refusal;
        // authenticate fills refusal with the 429 or 401 reply whenever it returns no club.
        if (!authenticate(request, refusal))
            return refusal;
        QJsonArray players;
        for (const LicensedPlayer& p : m_store.players())
            players.append(QJsonObject { { QStringLiteral("licence"), p.licence },
                { QStringLiteral("name"), p.name }, { QStringLiteral("club"), p.club } });
        return Reply::json({ { QStringLiteral("players"), players } });
    } else if (path == QLatin1String("/api/v1/live")) {
        if (post)
            return pushLive(request);
        if (get) {
            QJsonArray tables;
            for (const LiveBoard::Table& t : m_live.tables(core::clock().localNow().toUTC()))
                tables.append(QJsonObject { { QStringLiteral("club"), t.club },
                    { QStringLiteral("table"), t.table }, { QStringLiteral("player1"), t.player1 },
                    { QStringLiteral("player2"), t.player2 },
                    { QStringLiteral("total1"), t.total1 }, { QStringLiteral("total2"), t.total2 },
                    { QStringLiteral("innings"), t.innings },
                    { QStringLiteral("currentRun"), t.currentRun },
                    { QStringLiteral("atTable"), t.atTable }, { QStringLiteral("over"), t.over } });
            return Reply::json({ { QStringLiteral("tables"), tables } });
        }
    } else if (path == QLatin1String("/api/v1/clubs") && post) {
        return addClub(request);
    } else if (path == QLatin1String("/api/v1/standings") && get) {
        // A missing or non-numeric parameter gives 0 through toLongLong, and an id the store does
        // not know gives 404.
        const auto c = m_store.competition(
            request.query().queryItemValue(QStringLiteral("competition")).toLongLong());
        if (!c)
            return Reply::error(Status::NotFound, QStringLiteral("unknown competition"));
        QJsonArray lines;
        for (const PlayerLine& l : m_store.standings(*c))
            lines.append(QJsonObject { { QStringLiteral("player"), l.name },
                { QStringLiteral("licence"), l.licence }, { QStringLiteral("matches"), l.matches },
                { QStringLiteral("matchPoints"), l.matchPoints },
                { QStringLiteral("points"), l.points }, { QStringLiteral("innings"), l.innings },
                { QStringLiteral("bestRun"),
                    l.bestRun ? QJsonValue(*l.bestRun) : QJsonValue(QJsonValue::Null) } });
        return Reply::json({ { QStringLiteral("standings"), lines } });
    } else if (!path.startsWith(QLatin1String("/api/")) && get) {
        return page(request);
    }
    // A known path asked with the wrong method gets 405, not 404: DELETE /api/v1/matches gives
    // 405, while GET /api/v2/x gives 404.
    static const QStringList known { QStringLiteral("/api/v1/health"),
        QStringLiteral("/api/v1/matches"), QStringLiteral("/api/v1/clubs"),
        QStringLiteral("/api/v1/standings"), QStringLiteral("/api/v1/live"),
        QStringLiteral("/api/v1/players"), QStringLiteral("/"), QStringLiteral("/live"),
        QStringLiteral("/results"), QStringLiteral("/standings"), QStringLiteral("/player") };
    if (known.contains(path))
        return Reply::error(Status::MethodNotAllowed, QStringLiteral("method not allowed"));
    return Reply::error(Status::NotFound, QStringLiteral("not found"));
}

std::optional<Club> LeagueServer::authenticate(const QHttpServerRequest& request, Reply& refusal)
{
    const QString address = request.remoteAddress().toString();
    // While an address is throttled, its key is not even checked. Retry-After rounds the wait up
    // to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2.
    if (const qint64 wait = m_throttle.waitMs(address)) {
        refusal = Reply::error(Status::TooManyRequests, QStringLiteral("too many wrong keys"));
        refusal.headers.append(
            { QByteArrayLiteral("Retry-After"), QByteArray::number((wait + 999) / 1000) });
        return std::nullopt;
    }
    std::optional<Club> club
        = m_store.clubForKey(BearerToken(request.value(QByteArrayLiteral("Authorization"))));
    if (!club) {
        // Failures are counted per remote address, and a success reports that address back to the
        // throttle.
        m_throttle.failed(address);
        refusal = Reply::error(Status::Unauthorized, QStringLiteral("no valid club key"));
        refusal.headers.append(
            { QByteArrayLiteral("WWW-Authenticate"), QByteArrayLiteral("Bearer") });
        return std::nullopt;
    }
    m_throttle.succeeded(address);
    return club;
}

LeagueServer::Reply LeagueServer::pushLive(const QHttpServerRequest& request)
{
    Reply refusal;
    const std::optional<Club> club = authenticate(request, refusal);
    if (!club)
        return refusal;
    QString why;
    const std::optional<LiveBoard::Table> table = LiveBoard::Decode(request.body(), &why);
    if (!table)
        return Reply::error(Status::BadRequest, why);
    // The board entry carries the pushing club's id and name, timestamped in UTC like the reads
    // above.
    m_live.update(club->id, club->name, *table, core::clock().localNow().toUTC());
    return Reply::json({ { QStringLiteral("status"), QStringLiteral("ok") } });
}

LeagueServer::Reply LeagueServer::pushMatch(const QHttpServerRequest& request)
{
    Reply refusal;
    const std::optional<Club> club = authenticate(request, refusal);
    if (!club)
        return refusal;
    const auto decoded = DecodePushRequest(request.body());
    // This inner refusal, the decode failure, shadows the outer Reply of the same name.
    if (const auto* refusal = std::get_if<PushRefusal>(&decoded))
        return Reply::error(Status::BadRequest, refusal->reason);
    const PushRequest& push = std::get<PushRequest>(decoded);
    // Stored gives 201, AlreadyStored gives 200 with the same uuid, Forbidden gives 403; Invalid,
    // and any other value, ends in 400 below.
    const PushOutcome outcome = m_store.push(*club, push);
    const QJsonObject stored { { QStringLiteral("uuid"), push.uuid } };
    switch (outcome.result) {
    case PushOutcome::Result::Stored:
        return Reply::json(stored, Status::Created);
    case PushOutcome::Result::AlreadyStored:
        return Reply::json(stored, Status::Ok);
    case PushOutcome::Result::Forbidden:
        return Reply::error(Status::Forbidden, outcome.reason);
    case PushOutcome::Result::Invalid:
        break;
    }
    return Reply::error(Status::BadRequest, outcome.reason);
}

LeagueServer::Reply LeagueServer::listMatches(const QHttpServerRequest& request)
{
    const QUrlQuery query = request.query();
    QDate day;
    // The date is optional, but a date given in any form other than yyyy-mm-dd is refused. Without
    // it, a null QDate goes to the store; an absent competition gives 0.
    if (query.hasQueryItem(QStringLiteral("date"))) {
        day = QDate::fromString(query.queryItemValue(QStringLiteral("date")), Qt::ISODate);
        if (!day.isValid())
            return Reply::error(Status::BadRequest, QStringLiteral("date is not yyyy-mm-dd"));
    }
    const qint64 competition = query.queryItemValue(QStringLiteral("competition")).toLongLong();
    QJsonArray list;
    const auto high = [](const std::optional<qint64>& v) {
        return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
    };
    for (const MatchRecord& m : m_store.matches(day, competition))
        list.append(QJsonObject { { QStringLiteral("uuid"), m.uuid },
            { QStringLiteral("club"), m.club }, { QStringLiteral("date"), m.playedAt },
            { QStringLiteral("player1"), m.player1 }, { QStringLiteral("player2"), m.player2 },
            { QStringLiteral("points1"), m.points1 }, { QStringLiteral("points2"), m.points2 },
            { QStringLiteral("innings1"), m.innings1 }, { QStringLiteral("innings2"), m.innings2 },
            { QStringLiteral("highRun1"), high(m.highRun1) },
            { QStringLiteral("highRun2"), high(m.highRun2) } });
    return Reply::json({ { QStringLiteral("matches"), list } });
}

LeagueServer::Reply LeagueServer::addClub(const QHttpServerRequest& request)
{
    // Without an admin key configured, the route answers as if it did not exist.
    if (m_adminKeyHash.isEmpty())
        return Reply::error(Status::NotFound, QStringLiteral("not found"));
    const QString address = request.remoteAddress().toString();
    // This is the same per-address throttle as the club keys, so failures on either route count
    // together.
    if (const qint64 wait = m_throttle.waitMs(address)) {
        Reply r = Reply::error(Status::TooManyRequests, QStringLiteral("too many wrong keys"));
        r.headers.append(
            { QByteArrayLiteral("Retry-After"), QByteArray::number((wait + 999) / 1000) });
        return r;
    }
    const QString key = BearerToken(request.value(QByteArrayLiteral("Authorization")));
    // An empty key is refused before hashing; otherwise the hash of the given key is compared with
    // SameHash.
    if (key.isEmpty() || !SameHash(KeyHash(key), m_adminKeyHash)) {
        m_throttle.failed(address);
        return Reply::error(Status::Unauthorized, QStringLiteral("no valid admin key"));
    }
    m_throttle.succeeded(address);
    // A body that is not a JSON object yields an empty name and therefore the 400 below.
    const QJsonDocument doc = QJsonDocument::fromJson(request.body());
    const QString name = doc.object().value(QLatin1String("name")).toString().simplified();
    // simplified() collapses runs of whitespace, so "  A   B " is stored as "A B"; names over 200
    // characters get the same 400.
    if (name.isEmpty() || name.size() > 200)
        return Reply::error(Status::BadRequest, QStringLiteral("name is missing"));
    if (m_store.clubNamed(name))
        return Reply::error(Status::Conflict, QStringLiteral("club exists"));
    // The new club's key is returned only in this response.
    const ClubKey k = m_store.addClub(name);
    return Reply::json(
        { { QStringLiteral("club"), name }, { QStringLiteral("key"), k.key } }, Status::Created);
}

LeagueServer::Reply LeagueServer::page(const QHttpServerRequest& request)
{
    const QString path = request.url().path();
    const QUrlQuery query = request.query();
    if (path == QLatin1String("/"))
        return Reply::html(IndexPage(m_store.competitions()));
    if (path == QLatin1String("/live"))
        return Reply::html(LivePage(m_live.tables(core::clock().localNow().toUTC())));
    if (path == QLatin1String("/results")) {
        // A missing or malformed date shows today's results in local time.
        QDate day = QDate::fromString(query.queryItemValue(QStringLiteral("date")), Qt::ISODate);
        if (!day.isValid())
            day = core::clock().localNow().date();
        return Reply::html(ResultsPage(day, m_store.matches(day)));
    }
    if (path == QLatin1String("/standings")) {
        // An unknown competition drops through to the 404 at the end.
        const auto c
            = m_store.competition(query.queryItemValue(QStringLiteral("competition")).toLongLong());
        if (c)
            return Reply::html(StandingsPage(*c, m_store.standings(*c)));
    }
    if (path == QLatin1String("/player")) {
        // FullyDecoded turns percent-escapes in the key back into their characters before the
        // lookup.
        const QString key = query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded);
        if (const auto line = m_store.playerSeason(key))
            return Reply::html(PlayerPage(*line, m_store.matchesOfPlayer(key)));
    }
    return Reply::error(Status::NotFound, QStringLiteral("not found"));
}

// Splits at the last colon, so IPv6 colons stay in the host: "[::1]:8080" gives ::1 and 8080,
// ":8080" listens on every address, "localhost:80" gives the loopback address, and text with no
// colon is refused.
bool ParseListenAddress(const QString& text, QHostAddress& address, quint16& port)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    QString host = text.left(colon);
    bool ok = false;
    const uint p = text.mid(colon + 1).toUInt(&ok);
    // Ports above 65535 are refused; port 0 is accepted, and the system then picks the port.
    if (!ok || p > 65535)
        return false;
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (host.isEmpty())
        address = QHostAddress::Any;
    else if (host == QLatin1String("localhost"))
        address = QHostAddress::LocalHost;
    else if (!address.setAddress(host))
        return false;
    port = quint16(p);
    return true;
}

} // namespace league
