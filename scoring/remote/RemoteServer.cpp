/*
 * Serves a small phone remote on one TCP port. Plain HTTP requests get the page, its script or its
 * stylesheet, and the connection is closed after the reply. A GET on /remote/ws with upgrade
 * headers is handed, still unread, to a QWebSocketServer, and each resulting WebSocket becomes a
 * Phone entry in m_phones. Text messages from a phone are rate-limited, decoded and dispatched to
 * pair, hello or act: pair checks the rotating six-digit code and issues a random token kept in
 * m_tokens, and hello lets a returning connection present that token. Actions leave as
 * actionRequested, and a handler may call refuseAction during that emit to turn the reply into a
 * refusal; publishState pushes the latest state to every paired connection.
 */
#include "RemoteServer.h"
#include "scoring/model/HttpReply.h"

#include "core/Clock.h"
#include "core/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

// The page lives in the static library: its resources must be registered by hand.
static void initRemoteResources() { Q_INIT_RESOURCE(remote); }

namespace scoring {

namespace {

// Marks the end of an HTTP request head; readRequest waits until the peeked bytes contain it.
const QByteArray endOfHead = QByteArrayLiteral("\r\n\r\n");
const QByteArray textPlain = QByteArrayLiteral("text/plain; charset=utf-8");

// The words the page shows, French as in the page itself.
constexpr const char* pageWords[] = {
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Télécommande"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Code affiché sur la table"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Associer"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Série"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Valider"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Chrono"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Annuler"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Extension"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Connecté"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Connexion..."),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Connexion perdue, nouvel essai..."),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Connexion rétablie"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Code refusé"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Trop d'essais : attendez une minute"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Déjà 4 téléphones associés"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "Téléphone oublié : entrez le nouveau code"),
    QT_TRANSLATE_NOOP("scoring::RemoteServer", "refusé : %1"),
};

// The page in the scorer's language: its words are filled in from the translation the program
// runs with.
QByteArray resource(const QString& name, bool words)
{
    // Returns an empty array when the resource cannot be opened.
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = f.readAll();
    if (!words)
        return bytes;
    // Only words whose translation differs from the French go in. Running untranslated, the table
    // stays empty and the placeholder becomes "{}".
    QJsonObject table;
    for (const char* french : pageWords) {
        const QString translated = QCoreApplication::translate("scoring::RemoteServer", french);
        if (translated != QLatin1String(french))
            table.insert(QString::fromUtf8(french), translated);
    }
    // Inside a script: no "<" may close it, whatever a translation holds.
    bytes.replace(
        "/*WORDS*/{}", QJsonDocument(table).toJson(QJsonDocument::Compact).replace('<', "\\u003c"));
    return bytes;
}

QByteArray header(const QList<QByteArray>& lines, const QByteArray& name)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return lines[i].mid(colon + 1).trimmed();
    }
    return {};
}

// Matches one entry of a comma-separated header value, ignoring case: "keep-alive, Upgrade"
// contains "upgrade".
bool listContains(const QByteArray& value, const QByteArray& token)
{
    for (const QByteArray& part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Only the remote's own page may open its WebSocket from a browser: another site open on the
// phone cannot borrow it. Clients that are not browsers send no Origin.
bool originAllowed(const QByteArray& origin, const QByteArray& host)
{
    return origin.isEmpty()
        || (!host.isEmpty() && origin.compare("http://" + host, Qt::CaseInsensitive) == 0);
}

// Builds compact JSON such as {"type":"refused","reason":"code"}, with "type" inserted first.
QByteArray message(
    const char* type, std::initializer_list<std::pair<const char*, QJsonValue>> members)
{
    QJsonObject o;
    o.insert(QLatin1String("type"), QLatin1String(type));
    for (const auto& [key, value] : members)
        o.insert(QLatin1String(key), value);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray newToken()
{
    // Fills the buffer with system randomness and hex-encodes it, so the token has two characters
    // per random byte.
    quint32 words[RemoteMessage::TokenBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

} // namespace

RemoteServer::RemoteServer(const Limits& limits, QObject* parent)
    : QObject(parent)
    , m_limits(limits)
    , m_server(new QTcpServer(this))
    , m_ws(new QWebSocketServer(QStringLiteral("Scorvane"), QWebSocketServer::NonSecureMode, this))
    , m_codeTimer(new QTimer(this))
{
    // Registers the resources before resource() reads any ":/remote/..." path.
    initRemoteResources();
    newCode();
    connect(m_server, &QTcpServer::newConnection, this, [this] { acceptConnections(); });
    connect(m_ws, &QWebSocketServer::newConnection, this, [this] { addPhones(); });
    // The code shown must change on time even when nobody tries to pair.
    m_codeTimer->setInterval(10000);
    // The timer polls every 10 s, and pairingCode() rotates only an expired code. With the default
    // 600000 ms lifetime, the code changes between 600 and 610 s after it was issued.
    connect(m_codeTimer, &QTimer::timeout, this, [this] { pairingCode(); });
    m_codeTimer->start();
}

RemoteServer::~RemoteServer() { close(); }

bool RemoteServer::listen(const QHostAddress& address, quint16 port)
{
    // Closing first means a second listen drops every connection. m_tokens survives, so paired
    // phones can come back with hello.
    close();
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        return false;
    }
    m_error.clear();
    return true;
}

void RemoteServer::close()
{
    m_server->close();
    // Each phone is disconnected from this before abort, so dropPhone cannot erase from m_phones
    // during this loop.
    for (auto it = m_phones.cbegin(); it != m_phones.cend(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
        it.key()->deleteLater();
    }
    m_phones.clear();
    for (QTcpSocket* s : std::as_const(m_sockets)) {
        s->disconnect(this);
        s->abort();
    }
    m_sockets.clear();
    // QPointer entries may already be null once the WebSocket server has deleted their socket.
    for (const QPointer<QTcpSocket>& s : std::as_const(m_upgrading))
        if (s)
            s->abort();
    m_upgrading.clear();
}

bool RemoteServer::isListening() const { return m_server->isListening(); }

quint16 RemoteServer::serverPort() const { return m_server->serverPort(); }

void RemoteServer::newCode()
{
    QString code;
    // Never the same code twice in a row: a new code must make the old one useless.
    do {
        // bounded(1000000) gives 0 to 999999, padded to six digits: 4217 becomes "004217".
        code = QStringLiteral("%1").arg(
            QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    } while (code == m_code);
    m_code = code;
    m_codeIssued = core::clock().monotonicMs();
    Q_EMIT pairingCodeChanged(m_code);
}

QString RemoteServer::pairingCode()
{
    // Rotation happens lazily here, which is why this getter is not const.
    if (core::clock().monotonicMs() - m_codeIssued >= m_limits.codeLifetimeMs)
        newCode();
    return m_code;
}

int RemoteServer::unpairedCount()
{
    // Prunes dead upgrading sockets first. The count then covers open HTTP sockets, upgrading
    // sockets, and connected WebSockets without a token: 3 + 1 + 2 gives 6.
    m_upgrading.removeIf([](const QPointer<QTcpSocket>& s) {
        return !s || s->state() == QAbstractSocket::UnconnectedState;
    });
    int n = int(m_sockets.size() + m_upgrading.size());
    for (auto it = m_phones.cbegin(); it != m_phones.cend(); ++it)
        if (it->token.isEmpty() && it.key()->state() != QAbstractSocket::UnconnectedState)
            ++n;
    return n;
}

int RemoteServer::connectionCount()
{
    int n = unpairedCount();
    for (auto it = m_phones.cbegin(); it != m_phones.cend(); ++it)
        if (!it->token.isEmpty() && it.key()->state() != QAbstractSocket::UnconnectedState)
            ++n;
    return n;
}

void RemoteServer::forgetPhones()
{
    // Tokens go from the set and from every connection. Those connections stay open but count as
    // unpaired again, and each hears "forgotten".
    m_tokens.clear();
    for (auto it = m_phones.begin(); it != m_phones.end(); ++it) {
        if (it->token.isEmpty())
            continue;
        it->token.clear();
        send(it.key(), message("refused", { { "reason", QStringLiteral("forgotten") } }));
    }
    Q_EMIT phonesChanged();
}

void RemoteServer::publishState(const QByteArray& scoreJson)
{
    // A repeated identical state sends nothing.
    if (scoreJson == m_state)
        return;
    // Sent inside the phones' messages as it is: it must be one JSON object.
    QJsonParseError error;
    // sendState splices these bytes into its message unparsed, so anything other than an object is
    // rejected here.
    if (!QJsonDocument::fromJson(scoreJson, &error).isObject()) {
        qCWarning(core::lcNet) << "remote: state that is not a JSON object not sent";
        return;
    }
    m_state = scoreJson;
    for (auto it = m_phones.begin(); it != m_phones.end(); ++it)
        if (!it->token.isEmpty())
            sendState(it.key());
}

void RemoteServer::refuseAction(const QString& message)
{
    // Only takes effect while act() is emitting. An empty message becomes "?" because an empty
    // m_refusal means success.
    if (m_inAction)
        m_refusal = message.isEmpty() ? QStringLiteral("?") : message;
}

void RemoteServer::acceptConnections()
{
    // Drains every pending connection, since one newConnection signal may stand for several.
    while (QTcpSocket* socket = m_server->nextPendingConnection())
        adopt(socket);
}

void RemoteServer::takeConnection(QTcpSocket* socket)
{
    // Reparenting to this makes adopt's disconnect handler delete the socket later.
    socket->setParent(this);
    adopt(socket);
}

void RemoteServer::adopt(QTcpSocket* socket)
{
    // Only unpaired connections count against the limit. A refused socket is never tracked and
    // deletes itself once disconnected.
    if (unpairedCount() >= m_limits.maxConnections) {
        respond(socket, 503, textPlain, "Trop de clients\n");
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        return;
    }
    m_sockets.insert(socket);
    // Keeps m_sockets free of destroyed pointers, whoever deletes the socket.
    connect(socket, &QObject::destroyed, this, [this, socket] { m_sockets.remove(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket->parent() == m_server || socket->parent() == this)
            socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    // A child of the socket, so it dies with it. upgrade() finds it among the socket's direct
    // children to stop it.
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [socket] { socket->abort(); });
    timer->start(m_limits.requestTimeoutMs);
    // Called at once because a taken connection may already hold its whole head, and readyRead
    // would not fire again for those bytes.
    readRequest(socket);
}

void RemoteServer::readRequest(QTcpSocket* socket)
{
    // Only the head is read: the WebSocket upgrade must find the handshake still unread.
    const QByteArray seen = socket->peek(m_limits.maxRequestBytes + 1);
    const qsizetype end = seen.indexOf(endOfHead);
    if (end < 0 || end + endOfHead.size() > m_limits.maxRequestBytes) {
        if (seen.size() > m_limits.maxRequestBytes)
            respond(socket, 431, textPlain, "Requête trop longue\n");
        return;
    }
    // One request per connection: later bytes are never read as a request.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const QList<QByteArray> lines = seen.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // "GET /remote HTTP/1.1" splits into 3 parts. Extra spaces or a non-HTTP/1.x version give 400.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        respond(socket, 400, textPlain, "Requête invalide\n");
        return;
    }
    QByteArray path = requestLine[1];
    // The query is dropped, so "/remote?x=1" serves the page.
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    const QByteArray& method = requestLine[0];
    const bool head = method == "HEAD";
    if (method != "GET" && !head) {
        respond(socket, 405, textPlain, "Méthode refusée\n", "Allow: GET, HEAD\r\n");
        return;
    }
    // The page runs its own script and talks to this server only; it is never framed.
    const QByteArray pageHeaders = QByteArrayLiteral(
        "Content-Security-Policy: default-src 'none'; script-src 'self'; "
        "style-src 'self'; connect-src 'self' ws: wss:; img-src data:; frame-ancestors 'none'\r\n"
        "Referrer-Policy: no-referrer\r\n");
    if (path == "/remote/ws") {
        // A HEAD, or a GET lacking either upgrade header, falls through to 426.
        if (!head && listContains(header(lines, "Upgrade"), "websocket")
            && listContains(header(lines, "Connection"), "upgrade")) {
            if (!originAllowed(header(lines, "Origin"), header(lines, "Host"))) {
                respond(socket, 403, textPlain, "Origine refusée\n");
                return;
            }
            // No reply is written here: the unread handshake belongs to the WebSocket server now.
            upgrade(socket);
            return;
        }
        respond(socket, 426, textPlain, "WebSocket attendu\n", "Upgrade: websocket\r\n");
    } else if (path == "/remote") {
        // For HEAD, sendBody is false and only the headers go out.
        respond(socket, 200, "text/html; charset=utf-8",
            resource(QStringLiteral(":/remote/remote.html"), false), pageHeaders, !head);
    } else if (path == "/remote.js") {
        // Only the script gets its word placeholder filled.
        respond(socket, 200, "text/javascript; charset=utf-8",
            resource(QStringLiteral(":/remote/remote.js"), true), pageHeaders, !head);
    } else if (path == "/remote.css") {
        respond(socket, 200, "text/css; charset=utf-8",
            resource(QStringLiteral(":/remote/remote.css"), false), pageHeaders, !head);
    } else {
        respond(socket, 404, textPlain, "Introuvable\n");
    }
}

void RemoteServer::respond(QTcpSocket* socket, int status, const QByteArray& type,
    const QByteArray& body, const QByteArray& extraHeaders, bool sendBody)
{
    const QByteArray out = HttpReply(status, type, body, extraHeaders, sendBody);
    socket->write(out);
    // disconnectFromHost waits for pending writes before closing, so the reply is not cut off.
    socket->disconnectFromHost();
}

void RemoteServer::upgrade(QTcpSocket* socket)
{
    // The request timer is stopped so the WebSocket is not aborted at requestTimeoutMs.
    for (QTimer* t : socket->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        t->stop();
    // adopt's handlers are removed, so the socket is no longer deleted on disconnect or looked up
    // in m_sockets. It waits in m_upgrading, still counted as unpaired.
    disconnect(socket, &QTcpSocket::disconnected, this, nullptr);
    disconnect(socket, &QObject::destroyed, this, nullptr);
    m_sockets.remove(socket);
    m_upgrading.append(socket);
    m_ws->handleConnection(socket);
}

void RemoteServer::addPhones()
{
    // Size limits are set before any message can arrive.
    while (QWebSocket* ws = m_ws->nextPendingConnection()) {
        ws->setParent(this);
        ws->setMaxAllowedIncomingFrameSize(RemoteMessage::MaxBytes);
        ws->setMaxAllowedIncomingMessageSize(RemoteMessage::MaxBytes);
        // The matching m_upgrading entry is found by peer address and port, and dead entries are
        // removed with it.
        m_upgrading.removeIf([ws](const QPointer<QTcpSocket>& s) {
            return !s || (s->peerPort() == ws->peerPort() && s->peerAddress() == ws->peerAddress());
        });
        m_phones.insert(ws, Phone());
        connect(ws, &QWebSocket::disconnected, this, [this, ws] { dropPhone(ws); });
        connect(ws, &QWebSocket::textMessageReceived, this,
            [this, ws](const QString& text) { receive(ws, text.toUtf8()); });
        // Binary frames carry nothing of ours: a client that sends them is not a phone.
        connect(ws, &QWebSocket::binaryMessageReceived, this, [ws](const QByteArray&) {
            ws->close(QWebSocketProtocol::CloseCodeDatatypeNotSupported);
        });
        // A phone marked behind gets the newest state once its buffer drains.
        connect(ws, &QWebSocket::bytesWritten, this, [this, ws] {
            const auto it = m_phones.find(ws);
            if (it != m_phones.end() && it->behind)
                sendState(ws);
        });
        // A socket that closed during the handshake is dropped at once; its handlers are already
        // connected, and dropPhone detaches them.
        if (ws->state() != QAbstractSocket::ConnectedState) {
            dropPhone(ws);
            continue;
        }
        // A connection that neither pairs nor shows a token in time gives its place up.
        auto* timer = new QTimer(ws);
        timer->setSingleShot(true);
        // Only a connection still without a token is closed. One that paired or said hello in time
        // stays open.
        connect(timer, &QTimer::timeout, ws, [this, ws] {
            const auto it = m_phones.constFind(ws);
            if (it != m_phones.cend() && it->token.isEmpty())
                ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
        });
        timer->start(m_limits.pairTimeoutMs);
    }
}

void RemoteServer::dropPhone(QWebSocket* ws)
{
    const auto it = m_phones.constFind(ws);
    if (it == m_phones.cend())
        return;
    // Only a paired connection's departure is announced. Its token stays in m_tokens, so the phone
    // may return.
    const bool paired = !it->token.isEmpty();
    m_phones.erase(it);
    ws->disconnect(this);
    ws->deleteLater();
    if (paired)
        Q_EMIT phonesChanged();
}

int RemoteServer::connectedPhones() const
{
    // Counts connections, not phones: two tabs presenting one token count 2.
    int n = 0;
    for (auto it = m_phones.cbegin(); it != m_phones.cend(); ++it)
        if (!it->token.isEmpty() && it.key()->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

void RemoteServer::receive(QWebSocket* ws, const QByteArray& text)
{
    const auto it = m_phones.find(ws);
    if (it == m_phones.end())
        return;
    const qint64 now = core::clock().monotonicMs();
    // Fixed one-second windows. With the limit at 20, the 21st message within a window closes the
    // connection.
    if (now - it->windowStart >= 1000) {
        it->windowStart = now;
        it->messagesInWindow = 0;
    }
    if (++it->messagesInWindow > m_limits.maxMessagesPerSecond) {
        qCWarning(core::lcNet).noquote()
            << "remote: too many messages from" << ws->peerAddress().toString() << ", closed";
        ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
        return;
    }
    const RemoteMessage m = RemoteMessage::decode(text);
    switch (m.kind) {
    case RemoteMessage::Kind::Pair:
        pair(ws, *it, m.code);
        break;
    case RemoteMessage::Kind::Hello:
        hello(ws, *it, m.token);
        break;
    case RemoteMessage::Kind::Action:
        act(ws, *it, m.action);
        break;
    case RemoteMessage::Kind::Invalid:
        send(ws, message("refused", { { "reason", QStringLiteral("invalid") } }));
        break;
    }
}

void RemoteServer::pair(QWebSocket* ws, Phone& phone, const QString& code)
{
    const qint64 now = core::clock().monotonicMs();
    // While paused, even the right code is refused.
    if (now < m_pausedUntil) {
        send(ws, message("refused", { { "reason", QStringLiteral("paused") } }));
        return;
    }
    // pairingCode() rotates an expired code first, so an expired code counts as wrong.
    if (code != pairingCode()) {
        // A sliding window of wrong attempts. With the defaults, wrong codes at 0, 10, 20, 30 and
        // 40 s make five, pausing pairing until 100 s and clearing the list.
        while (!m_wrongCodes.empty() && now - m_wrongCodes.front() >= m_limits.wrongCodeWindowMs)
            m_wrongCodes.pop_front();
        m_wrongCodes.push_back(now);
        if (int(m_wrongCodes.size()) >= m_limits.maxWrongCodes) {
            m_wrongCodes.clear();
            m_pausedUntil = now + m_limits.pauseMs;
            qCWarning(core::lcNet) << "remote: too many wrong pairing codes, pairing paused";
        }
        send(ws, message("refused", { { "reason", QStringLiteral("code") } }));
        return;
    }
    // Resending a valid code gets the same token back and leaves the code unchanged.
    if (!phone.token.isEmpty()) { // paired already: the code is not spent again
        send(ws, message("paired", { { "token", QString::fromLatin1(phone.token) } }));
        return;
    }
    // phoneCount() counts tokens, so this limits distinct phones, not connections.
    if (phoneCount() >= m_limits.maxPhones) {
        send(ws, message("refused", { { "reason", QStringLiteral("full") } }));
        return;
    }
    phone.token = newToken();
    m_tokens.insert(phone.token);
    newCode(); // a code pairs one phone only
    send(ws, message("paired", { { "token", QString::fromLatin1(phone.token) } }));
    sendState(ws);
    Q_EMIT phonesChanged();
}

void RemoteServer::hello(QWebSocket* ws, Phone& phone, const QByteArray& token)
{
    // Forgotten or unknown tokens are refused.
    if (!m_tokens.contains(token)) {
        send(ws, message("refused", { { "reason", QStringLiteral("token") } }));
        return;
    }
    // back is true when this connection had no token yet. With the default maxPhones of 4, a 17th
    // paired connection is refused.
    const bool back = phone.token.isEmpty();
    // Paired connections are outside the connection limit: a few tabs per phone, no more.
    if (back && connectedPhones() >= 4 * m_limits.maxPhones) {
        send(ws, message("refused", { { "reason", QStringLiteral("full") } }));
        return;
    }
    phone.token = token;
    send(ws, message("welcome", {}));
    sendState(ws);
    if (back)
        Q_EMIT phonesChanged();
}

void RemoteServer::act(QWebSocket* ws, const Phone& phone, RemoteAction action)
{
    const QString name = QString::fromLatin1(actionName(action));
    // Also refuses a token dropped from m_tokens after the connection presented it.
    if (phone.token.isEmpty() || !m_tokens.contains(phone.token)) {
        send(ws, message("refused", { { "reason", QStringLiteral("unpaired") } }));
        return;
    }
    if (action == RemoteAction::Validate) {
        // A finger that bounces, or two phones pressing together, validate once.
        const qint64 now = core::clock().monotonicMs();
        // A validate within 500 ms of the last counted one is answered "ok" without emitting. At
        // 1000 then 1300 ms only one validate passes, and a third at 1600 ms passes again.
        if (m_validated && now - m_lastValidate < m_limits.doubleValidateMs) {
            send(ws, message("result", { { "action", name }, { "result", QStringLiteral("ok") } }));
            return;
        }
        m_validated = true;
        m_lastValidate = now;
    }
    m_refusal.clear();
    // m_inAction brackets the emit, so only refusals made by handlers running inside it are kept.
    m_inAction = true;
    Q_EMIT actionRequested(action);
    m_inAction = false;
    // Deleted while the action ran (the binder closed the server): nothing more to say.
    if (!m_phones.contains(ws))
        return;
    const QString result
        = m_refusal.isEmpty() ? QStringLiteral("ok") : QStringLiteral("refused: ") + m_refusal;
    if (!m_refusal.isEmpty() && action == RemoteAction::Validate)
        m_validated = false; // a refused validate does not hold back the next one
    send(ws, message("result", { { "action", name }, { "result", result } }));
}

void RemoteServer::send(QWebSocket* ws, const QByteArray& json)
{
    // Messages to a connection that is not connected are dropped silently.
    if (ws->state() == QAbstractSocket::ConnectedState)
        ws->sendTextMessage(QString::fromUtf8(json));
}

void RemoteServer::sendState(QWebSocket* ws)
{
    const auto it = m_phones.find(ws);
    if (it == m_phones.end() || ws->state() != QAbstractSocket::ConnectedState)
        return;
    // Nothing is queued past maxUnsentBytes. The phone later gets the latest state through
    // bytesWritten, and states in between are skipped.
    if (ws->bytesToWrite() > m_limits.maxUnsentBytes) {
        it->behind = true; // sent the state of the moment once it has caught up
        return;
    }
    it->behind = false;
    ws->sendTextMessage(QString::fromUtf8("{\"type\":\"state\",\"score\":" + m_state + '}'));
}

} // namespace scoring
