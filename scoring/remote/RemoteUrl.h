#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

namespace scoring {

// The address a phone on the club's network can reach the table at: an IPv4 address of an
// interface that is up and running and not the loopback, a private one (10/8, 172.16/12,
// 192.168/16) before any other. A null address when there is none. Never a .local name: many
// phones cannot resolve those.
QHostAddress PickLanAddress(const QList<QList<QHostAddress>>& interfaces);
QHostAddress PickLanAddress(); // from the machine's interfaces (QNetworkInterface)

// http://<address>:<port>/remote#<code>; empty when the address is null.
QString RemoteUrl(const QHostAddress& address, quint16 port, const QString& code);

} // namespace scoring
