#pragma once

#include "scoring/remote/RemoteMessage.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTest>
#include <QWebSocket>

namespace testing {

// A phone speaking the remote's protocol from this process (the server answers while the test
// waits in the event loop).
class PhoneClient
{
public:
    PhoneClient()
    {
        QObject::connect(&ws, &QWebSocket::textMessageReceived, &ws, [this](const QString& text) {
            received.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
    }

    bool open(quint16 port)
    {
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/remote/ws").arg(port)));
        return QTest::qWaitFor(
            [this] { return ws.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    void sendRaw(const QByteArray& text) { ws.sendTextMessage(QString::fromUtf8(text)); }
    void send(scoring::RemoteMessage::Kind kind, const QString& code = {},
        const QByteArray& token = {}, scoring::RemoteAction action = scoring::RemoteAction::Plus)
    {
        scoring::RemoteMessage m;
        m.kind = kind;
        m.code = code;
        m.token = token;
        m.action = action;
        sendRaw(m.encode());
    }
    void press(scoring::RemoteAction action)
    {
        send(scoring::RemoteMessage::Kind::Action, {}, {}, action);
    }

    // The next message of `type` not yet taken (the ones before it are dropped), or an empty object
    // when none comes within 5 s.
    QJsonObject next(const QString& type)
    {
        QJsonObject found;
        (void)QTest::qWaitFor(
            [&] {
                while (!received.isEmpty()) {
                    const QJsonObject o = received.takeFirst();
                    if (o.value(QLatin1String("type")).toString() == type) {
                        found = o;
                        return true;
                    }
                }
                return false;
            },
            5000);
        return found;
    }
    // Pairs with the code; the token, or empty when refused.
    QByteArray pair(const QString& code)
    {
        send(scoring::RemoteMessage::Kind::Pair, code);
        QJsonObject answer;
        (void)QTest::qWaitFor(
            [&] {
                while (!received.isEmpty()) {
                    const QJsonObject o = received.takeFirst();
                    const QString t = o.value(QLatin1String("type")).toString();
                    if (t == QLatin1String("paired") || t == QLatin1String("refused")) {
                        answer = o;
                        return true;
                    }
                }
                return false;
            },
            5000);
        lastRefusal = answer.value(QLatin1String("reason")).toString();
        return answer.value(QLatin1String("token")).toString().toLatin1();
    }

    QWebSocket ws;
    QList<QJsonObject> received;
    QString lastRefusal;
};

} // namespace testing
