#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// The seam to the system's mDNS service. Linux talks to avahi-daemon over D-Bus; a build without
// Avahi gets a stub that is never available. Everything runs on the thread's Qt event loop.
namespace discovery {

Q_DECLARE_LOGGING_CATEGORY(lcDiscovery) // scorvane.discovery: announcements, browsing, heartbeats

// The print servers' and the tables' service types.
inline const QString PrintServerServiceType = QStringLiteral("_scorvane-prn._tcp");
inline const QString TableServiceType = QStringLiteral("_scorvane._tcp");

struct FoundService
{
    QString key; // stands for this instance on this interface, as long as it is announced
    QString instance; // the DNS-SD instance name
    QString name; // the TXT record's name=, else the instance name
    QString address; // IPv4, dotted: what the sheet sender connects to
    quint16 port = 0;
};

// An announcement or a browse under way; dropping it withdraws or stops it.
class MdnsHandle
{
public:
    virtual ~MdnsHandle() = default;
};

// Announces `type` on `port` under `instance` (renamed by the service on a clash) with the TXT
// record name=<txtName>. nullptr when no mDNS service is reachable; that is logged once per
// process, and is all that happens.
std::unique_ptr<MdnsHandle> Announce(
    const QString& type, const QString& instance, quint16 port, const QString& txtName);

// Reports the instances of `type` as they come (resolved to an IPv4 address and a port) and go.
// nullptr, logged once, when no mDNS service is reachable.
std::unique_ptr<MdnsHandle> Browse(const QString& type,
    std::function<void(const FoundService&)> added,
    std::function<void(const QString& key)> removed);

} // namespace discovery
