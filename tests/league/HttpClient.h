#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace testing {

struct HttpReply
{
    int status = 0; // 0: no answer
    QByteArray head, body;
};

// Raw HTTP/1.1 over loopback, so that a test can send what no well-behaved client would. Runs
// the event loop while it waits, as the server under test lives in the same thread; gives up
// after 20 s (a hung server fails the test rather than hanging it).
inline HttpReply rawHttp(quint16 port, const QByteArray& bytes)
{
    QTcpSocket socket;
    QByteArray received;
    QEventLoop loop;
    // The server may keep the connection open: an answer is complete at its Content-Length.
    const auto complete = [&] {
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray head = received.left(end).toLower();
        const qsizetype at = head.indexOf("\r\ncontent-length:");
        if (at < 0)
            return false;
        const qsizetype eol = head.indexOf("\r\n", at + 2);
        const qint64 length
            = head.mid(at + 17, eol < 0 ? -1 : eol - at - 17).trimmed().toLongLong();
        return received.size() - end - 4 >= length;
    };
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        received += socket.readAll();
        if (complete())
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(bytes); });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    received += socket.readAll();
    HttpReply r;
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (!received.startsWith("HTTP/1.1 ") || end < 0)
        return r;
    r.status = received.mid(9, 3).toInt();
    r.head = received.left(end);
    r.body = received.mid(end + 4);
    return r;
}

inline HttpReply http(quint16 port, const QByteArray& method, const QByteArray& path,
    const QByteArray& body = QByteArray(),
    const QList<std::pair<QByteArray, QByteArray>>& headers = {})
{
    QByteArray request
        = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [key, value] : headers)
        request += key + ": " + value + "\r\n";
    if (!body.isEmpty() || method == "POST")
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return rawHttp(port, request + "\r\n" + body);
}

} // namespace testing
