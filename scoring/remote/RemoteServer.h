#pragma once

#include "RemoteMessage.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <deque>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;

namespace scoring {

// The phone remote: serves the page /remote and takes the phones' presses over a WebSocket
// (/remote/ws). A phone pairs with the six-digit code the table shows and gets a random token
// that it presents when it comes back; only a paired connection's actions are passed on, as
// actionRequested(). What the phones show comes only from publishState(): the table's own state,
// never a guess. Knows nothing of the match: whoever binds it applies the actions.
class RemoteServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RemoteServer)

public:
    struct Limits
    {
        int maxPhones = 4; // tokens held at once
        int maxConnections = 64; // HTTP requests and WebSockets not yet paired
        qint64 maxRequestBytes = qint64(8) * 1024;
        int requestTimeoutMs = 10000; // to send a whole request head
        int pairTimeoutMs = 60000; // for a WebSocket to pair or present its token
        int maxMessagesPerSecond = 20; // a finger does far fewer; more closes the connection
        qint64 maxUnsentBytes
            = qint64(64) * 1024; // a phone that stops reading gets the latest only
        qint64 codeLifetimeMs = qint64(10) * 60 * 1000;
        int maxWrongCodes = 5; // within wrongCodeWindowMs, then pairing pauses for pauseMs
        qint64 wrongCodeWindowMs = 60000;
        qint64 pauseMs = 60000;
        qint64 doubleValidateMs = 500; // a second validate this soon is the same press
    };

    explicit RemoteServer(QObject* parent = nullptr)
        : RemoteServer(Limits(), parent)
    {
    }
    explicit RemoteServer(const Limits& limits, QObject* parent = nullptr);
    ~RemoteServer() override;

    // Port 0 lets the system choose; serverPort() tells which.
    bool listen(const QHostAddress& address, quint16 port);
    void close();
    bool isListening() const;
    quint16 serverPort() const;
    QString errorString() const { return m_error; }
    // A connection another server accepted on its port (the live feed's, when the remote shares
    // it), its request head still unread: answered as if it had come here.
    void takeConnection(QTcpSocket* socket);

    // The code a phone must send to pair; a new one once this one is older than its lifetime.
    QString pairingCode();
    int phoneCount() const { return int(m_tokens.size()); } // paired phones (tokens held)
    // Paired phones connected now: what the board's phone symbol shows.
    int connectedPhones() const;
    int connectionCount(); // every open connection, paired or not
    void forgetPhones(); // every token dropped: each phone must pair again

    // The state every paired phone shows (the session's scoreJson()).
    void publishState(const QByteArray& scoreJson);
    const QByteArray& state() const { return m_state; }

    // Called while actionRequested() is being handled: the action was not taken, and the phone
    // that pressed shows "refused: <message>".
    void refuseAction(const QString& message);

Q_SIGNALS:
    void actionRequested(scoring::RemoteAction action);
    void pairingCodeChanged(const QString& code);
    // A phone paired, came back, left or was forgotten.
    void phonesChanged();

private:
    struct Phone
    {
        QByteArray token; // empty until paired
        qint64 windowStart = 0;
        int messagesInWindow = 0;
        bool behind = false;
    };

    void newCode();
    void acceptConnections();
    void adopt(QTcpSocket* socket);
    void readRequest(QTcpSocket* socket);
    void respond(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body,
        const QByteArray& extraHeaders = {}, bool sendBody = true);
    void upgrade(QTcpSocket* socket);
    void addPhones();
    void dropPhone(QWebSocket* ws);
    void receive(QWebSocket* ws, const QByteArray& text);
    void pair(QWebSocket* ws, Phone& phone, const QString& code);
    void hello(QWebSocket* ws, Phone& phone, const QByteArray& token);
    void act(QWebSocket* ws, const Phone& phone, RemoteAction action);
    void send(QWebSocket* ws, const QByteArray& json);
    void sendState(QWebSocket* ws);
    int unpairedCount();

    Limits m_limits;
    QTcpServer* m_server;
    QWebSocketServer* m_ws;
    QTimer* m_codeTimer;
    QSet<QTcpSocket*> m_sockets;
    QList<QPointer<QTcpSocket>> m_upgrading;
    QHash<QWebSocket*, Phone> m_phones;
    QSet<QByteArray> m_tokens;
    QString m_code;
    qint64 m_codeIssued = 0;
    std::deque<qint64> m_wrongCodes;
    qint64 m_pausedUntil = 0;
    qint64 m_lastValidate = 0;
    bool m_validated = false;
    bool m_inAction = false;
    QString m_refusal;
    QByteArray m_state = QByteArrayLiteral("{}");
    QString m_error;
};

} // namespace scoring
