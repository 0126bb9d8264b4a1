#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>
#include <memory>

namespace testing {

// A response read off the wire by hand, so that the server's own bytes are what is checked.
struct HttpReply
{
    int status = 0;
    QByteArray head, body;

    QByteArray header(const QByteArray& name) const
    {
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

inline std::unique_ptr<QTcpSocket> connectTo(quint16 port)
{
    auto s = std::make_unique<QTcpSocket>();
    s->connectToHost(QHostAddress::LocalHost, port);
    (void)QTest::qWaitFor([&] { return s->state() == QAbstractSocket::ConnectedState; }, 5000);
    return s;
}

// Sends the raw request and reads until the server closes; the event loop runs meanwhile, so a
// server in this process answers.
inline HttpReply exchange(QTcpSocket& s, const QByteArray& request)
{
    s.write(request);
    QByteArray all;
    (void)QTest::qWaitFor(
        [&] {
            all += s.readAll();
            return s.state() == QAbstractSocket::UnconnectedState;
        },
        5000);
    all += s.readAll();
    HttpReply r;
    const qsizetype end = all.indexOf("\r\n\r\n");
    r.head = end < 0 ? all : all.left(end);
    r.body = end < 0 ? QByteArray() : all.mid(end + 4);
    const QList<QByteArray> status = r.head.left(r.head.indexOf('\r')).split(' ');
    r.status = status.size() >= 2 ? status[1].toInt() : 0;
    return r;
}

inline HttpReply exchange(quint16 port, const QByteArray& request)
{
    const auto s = connectTo(port);
    return exchange(*s, request);
}

inline HttpReply get(quint16 port, const QByteArray& path)
{
    return exchange(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

} // namespace testing
