#include "LiveFeed.h"
#include "HttpReply.h"

#include "core/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

// The pages live in the static library: its resources must be registered by hand.
static void initLiveResources() { Q_INIT_RESOURCE(live); }

namespace scoring {

namespace {

const QByteArray endOfHead = QByteArrayLiteral("\r\n\r\n");

// The words the pages show, French as in the pages themselves.
constexpr const char* pageWords[] = {
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "Moy."),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "Moyenne"),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "Série max"),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "Dernière série"),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "Reste"),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "Temps"),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "Reprise"),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "sur %1"),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "Ext."),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "%1 gagne"),
    QT_TRANSLATE_NOOP("scoring::LiveFeed", "Match nul"),
};

// A page in the scorer's language: its words and its lang attribute are filled in here, from the
// translation the program runs with.
QByteArray page(const QString& resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray html = f.readAll();
    QJsonObject words;
    for (const char* french : pageWords) {
        const QString translated = QCoreApplication::translate("scoring::LiveFeed", french);
        if (translated != QLatin1String(french))
            words.insert(QString::fromUtf8(french), translated);
    }
    // Inside a script: no "<" may close it, whatever a translation holds.
    const QByteArray json
        = QJsonDocument(words).toJson(QJsonDocument::Compact).replace('<', "\\u003c");
    html.replace("/*WORDS*/{}", json);
    const QString code = QCoreApplication::translate("scoring::LiveFeed", "fr",
        "the language's code (en, de, nl) for the live pages' lang attribute");
    static const QRegularExpression plainCode(QStringLiteral("^[a-z]{2,3}(-[A-Za-z]{2})?$"));
    if (code != QLatin1String("fr") && plainCode.match(code).hasMatch())
        html.replace("<html lang=\"fr\">", "<html lang=\"" + code.toLatin1() + "\">");
    return html;
}

// The value of a header, or an empty array; names compare without regard to case.
QByteArray header(const QList<QByteArray>& lines, const QByteArray& name)
{
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return lines[i].mid(colon + 1).trimmed();
    }
    return {};
}

bool listContains(const QByteArray& value, const QByteArray& token)
{
    for (const QByteArray& part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A browser names the page that opens a WebSocket in Origin; the feed's own pages come from the
// address the browser asked for, so any other origin is a page elsewhere borrowing the viewer's
// browser. Clients that are not browsers send no Origin.
bool originAllowed(const QByteArray& origin, const QByteArray& host)
{
    return origin.isEmpty()
        || (!host.isEmpty() && origin.compare("http://" + host, Qt::CaseInsensitive) == 0);
}

} // namespace

LiveFeed::LiveFeed(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_ws(new QWebSocketServer(QStringLiteral("Scorvane"), QWebSocketServer::NonSecureMode, this))
{
    initLiveResources();
    connect(m_server, &QTcpServer::newConnection, this, [this] { acceptConnections(); });
    connect(m_ws, &QWebSocketServer::newConnection, this, [this] { addLiveClient(); });
    connect(m_ws, &QWebSocketServer::serverError, this, [](QWebSocketProtocol::CloseCode code) {
        qCWarning(core::lcNet) << "live feed: WebSocket handshake refused, code" << int(code);
    });
}

LiveFeed::~LiveFeed() { close(); }

bool LiveFeed::listen(const QHostAddress& address, quint16 port)
{
    close();
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        return false;
    }
    m_error.clear();
    return true;
}

void LiveFeed::close()
{
    m_server->close();
    for (QWebSocket* ws : std::as_const(m_live)) {
        ws->disconnect(this);
        ws->abort();
        ws->deleteLater();
    }
    m_live.clear();
    m_behind.clear();
    for (QTcpSocket* s : std::as_const(m_sockets)) {
        s->disconnect(this);
        s->abort();
    }
    m_sockets.clear();
    for (const QPointer<QTcpSocket>& s : std::as_const(m_upgrading))
        if (s)
            s->abort();
    m_upgrading.clear();
}

int LiveFeed::clientCount()
{
    m_upgrading.removeIf([](const QPointer<QTcpSocket>& s) {
        return !s || s->state() == QAbstractSocket::UnconnectedState;
    });
    return int(m_sockets.size() + m_upgrading.size()) + liveClientCount();
}

int LiveFeed::liveClientCount() const
{
    // By the sockets' state: a place is never held by a viewer that has gone, whatever signal
    // was or was not seen.
    return int(std::count_if(m_live.cbegin(), m_live.cend(),
        [](const QWebSocket* ws) { return ws->state() != QAbstractSocket::UnconnectedState; }));
}

qint64 LiveFeed::largestBacklog() const
{
    qint64 most = 0;
    for (const QWebSocket* ws : m_live)
        most = qMax(most, ws->bytesToWrite());
    return most;
}

bool LiveFeed::isListening() const { return m_server->isListening(); }

quint16 LiveFeed::serverPort() const { return m_server->serverPort(); }

QHostAddress LiveFeed::serverAddress() const { return m_server->serverAddress(); }

void LiveFeed::publish(const QByteArray& json)
{
    if (json == m_json)
        return;
    m_json = json;
    for (QWebSocket* ws : std::as_const(m_live))
        sendLatest(ws);
}

void LiveFeed::sendLatest(QWebSocket* ws)
{
    if (ws->state() != QAbstractSocket::ConnectedState)
        return;
    if (ws->bytesToWrite() > MaxUnsentBytes) {
        m_behind.insert(ws); // sent the score of the moment once it has caught up
        return;
    }
    m_behind.remove(ws);
    ws->sendTextMessage(QString::fromUtf8(m_json));
}

void LiveFeed::acceptConnections()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (clientCount() >= MaxClients) {
            respond(socket, 503, "text/plain; charset=utf-8", "Trop de clients\n");
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        m_sockets.insert(socket);
        // The place is given back however the socket goes: closed here, by the peer, or with
        // the WebSocket that took it over.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_sockets.remove(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (socket->parent() == m_server || socket->parent() == this)
                socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, socket, [socket] {
            qCWarning(core::lcNet).noquote()
                << "live feed: request from" << socket->peerAddress().toString()
                << "not complete in time, dropped";
            socket->abort();
        });
        timer->start(RequestTimeoutMs);
        readRequest(socket);
    }
}

void LiveFeed::readRequest(QTcpSocket* socket)
{
    // Only the head is read: bodies are never wanted, and the WebSocket upgrade must find the
    // handshake still unread.
    const QByteArray seen = socket->peek(MaxRequestBytes + 1);
    const qsizetype end = seen.indexOf(endOfHead);
    if (end < 0 || end + endOfHead.size() > MaxRequestBytes) {
        if (seen.size() > MaxRequestBytes)
            respond(socket, 431, "text/plain; charset=utf-8", "Requête trop longue\n");
        return;
    }
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const QList<QByteArray> lines = seen.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        respond(socket, 400, "text/plain; charset=utf-8", "Requête invalide\n");
        return;
    }
    QByteArray path = requestLine[1];
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    if (m_remoteHandler
        && (path == "/remote" || path.startsWith("/remote/") || path.startsWith("/remote."))) {
        for (QTimer* t : socket->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            t->deleteLater();
        socket->disconnect(this);
        m_sockets.remove(socket);
        m_remoteHandler(socket);
        return;
    }
    const QByteArray& method = requestLine[0];
    const bool head = method == "HEAD";
    if (method != "GET" && !head) {
        respond(socket, 405, "text/plain; charset=utf-8", "Lecture seule\n",
            QByteArrayLiteral("Allow: GET, HEAD\r\n"));
        return;
    }

    const QByteArray html = QByteArrayLiteral("text/html; charset=utf-8");
    // The pages run their own inline script and talk to this server only.
    const QByteArray pageHeaders = QByteArrayLiteral(
        "Content-Security-Policy: default-src 'none'; script-src 'unsafe-inline'; "
        "style-src 'unsafe-inline'; connect-src 'self' ws: wss:; img-src data:\r\n");
    QByteArray body;
    if (path == "/live") {
        if (!head && listContains(header(lines, "Upgrade"), "websocket")
            && listContains(header(lines, "Connection"), "upgrade")) {
            if (!originAllowed(header(lines, "Origin"), header(lines, "Host"))) {
                respond(socket, 403, "text/plain; charset=utf-8", "Origine refusée\n");
                return;
            }
            upgrade(socket);
            return;
        }
        respond(socket, 426, "text/plain; charset=utf-8", "WebSocket attendu\n",
            QByteArrayLiteral("Upgrade: websocket\r\n"));
    } else if (path == "/score.json") {
        respond(socket, 200, "application/json; charset=utf-8", m_json, {}, !head);
    } else if (path == "/overlay" || path == "/tableau") {
        body = page(path == "/overlay" ? QStringLiteral(":/live/overlay.html")
                                       : QStringLiteral(":/live/tableau.html"));
        respond(socket, 200, html, body, pageHeaders, !head);
    } else {
        respond(socket, 404, "text/plain; charset=utf-8", "Introuvable\n");
    }
}

void LiveFeed::respond(QTcpSocket* socket, int status, const QByteArray& type,
    const QByteArray& body, const QByteArray& extraHeaders, bool sendBody)
{
    const QByteArray out = HttpReply(status, type, body, extraHeaders, sendBody);
    if (status >= 400)
        qCWarning(core::lcNet).noquote()
            << "live feed: request from" << socket->peerAddress().toString() << "refused with"
            << status;
    socket->write(out);
    socket->disconnectFromHost();
}

void LiveFeed::upgrade(QTcpSocket* socket)
{
    for (QTimer* t : socket->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        t->stop();
    // From here the WebSocket owns the socket and deletes it when it goes.
    disconnect(socket, &QTcpSocket::disconnected, this, nullptr);
    disconnect(socket, &QObject::destroyed, this, nullptr);
    m_sockets.remove(socket);
    m_upgrading.append(socket);
    m_ws->handleConnection(socket);
}

void LiveFeed::addLiveClient()
{
    while (QWebSocket* ws = m_ws->nextPendingConnection()) {
        ws->setParent(this);
        // Spectators have nothing to say: what they send is never read, and a big frame is
        // refused rather than gathered in memory.
        ws->setMaxAllowedIncomingFrameSize(MaxRequestBytes);
        ws->setMaxAllowedIncomingMessageSize(MaxRequestBytes);
        // Counted as a WebSocket from now on, no longer as a handshake.
        m_upgrading.removeIf([ws](const QPointer<QTcpSocket>& s) {
            return !s || (s->peerPort() == ws->peerPort() && s->peerAddress() == ws->peerAddress());
        });
        m_live.insert(ws);
        connect(ws, &QWebSocket::disconnected, this, [this, ws] { dropLiveClient(ws); });
        connect(ws, &QWebSocket::bytesWritten, this, [this, ws] {
            if (m_behind.contains(ws))
                sendLatest(ws);
        });
        // An upgrade sent with a close frame (or a broken one) in the same packet ends before it
        // is taken here, its disconnected() already gone by.
        if (ws->state() != QAbstractSocket::ConnectedState) {
            dropLiveClient(ws);
            continue;
        }
        sendLatest(ws);
        Q_EMIT liveClientsChanged();
    }
}

void LiveFeed::dropLiveClient(QWebSocket* ws)
{
    if (!m_live.remove(ws))
        return;
    m_behind.remove(ws);
    // A spectator that sent too much or broke the protocol was shut out.
    const auto code = ws->closeCode();
    if (code == QWebSocketProtocol::CloseCodeTooMuchData
        || code == QWebSocketProtocol::CloseCodeProtocolError)
        qCWarning(core::lcNet).noquote() << "live feed: spectator" << ws->peerAddress().toString()
                                         << "dropped, code" << int(code);
    ws->disconnect(this);
    ws->deleteLater();
    Q_EMIT liveClientsChanged();
}

} // namespace scoring
