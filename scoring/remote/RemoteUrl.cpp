/*
 * Finds an IPv4 address that a phone on the local network can reach, and builds the remote's link
 * from it. The overload without arguments gathers the addresses of every interface that is up,
 * running and not loopback. It passes them to the list overload, which returns the first usable
 * private address, else the first usable other one, else a null address.
 */
#include "RemoteUrl.h"

#include <QNetworkInterface>

namespace scoring {

namespace {

bool isPrivate(const QHostAddress& a)
{
    return a.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8)
        || a.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12)
        || a.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
}

bool usable(const QHostAddress& a)
{
    return a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isNull()
        && !a.isLinkLocal() && !a.isMulticast() && !a.isBroadcast();
}

} // namespace

QHostAddress PickLanAddress(const QList<QList<QHostAddress>>& interfaces)
{
    QHostAddress other;
    for (const QList<QHostAddress>& addresses : interfaces)
        for (const QHostAddress& a : addresses) {
            if (!usable(a))
                continue;
            if (isPrivate(a))
                return a;
            // Keeps the first usable non-private address, in case no private one follows.
            if (other.isNull())
                other = a;
        }
    return other;
}

QHostAddress PickLanAddress()
{
    QList<QList<QHostAddress>> interfaces;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp)
            || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        QList<QHostAddress> addresses;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            addresses.append(e.ip());
        interfaces.append(addresses);
    }
    return PickLanAddress(interfaces);
}

QString RemoteUrl(const QHostAddress& address, quint16 port, const QString& code)
{
    if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol)
        return QString();
    return QStringLiteral("http://%1:%2/remote#%3").arg(address.toString()).arg(port).arg(code);
}

} // namespace scoring
