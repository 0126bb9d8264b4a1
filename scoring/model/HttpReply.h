#pragma once

#include <QByteArray>

namespace scoring {

// The whole answer of the table's small HTTP servers (the live feed, the phone remote): status
// line, the headers they always send, then the body unless the request was HEAD. The connection
// closes after it.
inline QByteArray HttpReply(int status, const QByteArray& type, const QByteArray& body,
    const QByteArray& extraHeaders = {}, bool sendBody = true)
{
    QByteArray reason;
    switch (status) {
    case 200:
        reason = QByteArrayLiteral("OK");
        break;
    case 400:
        reason = QByteArrayLiteral("Bad Request");
        break;
    case 403:
        reason = QByteArrayLiteral("Forbidden");
        break;
    case 404:
        reason = QByteArrayLiteral("Not Found");
        break;
    case 405:
        reason = QByteArrayLiteral("Method Not Allowed");
        break;
    case 426:
        reason = QByteArrayLiteral("Upgrade Required");
        break;
    case 431:
        reason = QByteArrayLiteral("Request Header Fields Too Large");
        break;
    case 503:
        reason = QByteArrayLiteral("Service Unavailable");
        break;
    default:
        reason = QByteArrayLiteral("Error");
        break;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    out += "Content-Type: " + type + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n";
    out += extraHeaders;
    out += "\r\n";
    if (sendBody) // HEAD: the same head, no body
        out += body;
    return out;
}

} // namespace scoring
