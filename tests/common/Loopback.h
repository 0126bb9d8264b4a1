#pragma once

#include "core/Transfer.h"

#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace testing {

// A port nobody listens on right now: the system picks it, we let it go at once. Probed on every
// address, as the print server's receive window listens on all of them.
inline quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::Any, 0) ? probe.serverPort() : 0;
}

// A loopback listener on a port chosen by the system, standing in for a print server.
struct Listener
{
    QTcpServer server;
    quint16 port = 0;

    Listener()
    {
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        port = server.serverPort();
    }

    // The next connection, or nullptr when none comes within 5 s.
    std::unique_ptr<QTcpSocket> accept()
    {
        // A window runs its event loop during a send: the connection may be taken already.
        if (!server.hasPendingConnections() && !server.waitForNewConnection(5000))
            return nullptr;
        return std::unique_ptr<QTcpSocket>(server.nextPendingConnection());
    }

    // The frame of the next connection.
    QStringList frame()
    {
        const std::unique_ptr<QTcpSocket> s = accept();
        if (!s)
            return { QStringLiteral("<no connection>") };
        return core::ReadSheetLines(*s);
    }
};

} // namespace testing
