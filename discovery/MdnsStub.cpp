#include "Mdns.h"

// Builds without Avahi (Windows for now, whose DNS-SD API is not wired yet): no mDNS service.
namespace discovery {

Q_LOGGING_CATEGORY(lcDiscovery, "scorvane.discovery", QtInfoMsg)

namespace {
void logOnce()
{
    static bool logged = false;
    if (!logged)
        qCInfo(lcDiscovery) << "no mDNS service in this build: print servers and tables are not "
                               "announced nor looked for";
    logged = true;
}
} // namespace

std::unique_ptr<MdnsHandle> Announce(const QString&, const QString&, quint16, const QString&)
{
    logOnce();
    return nullptr;
}

std::unique_ptr<MdnsHandle> Browse(
    const QString&, std::function<void(const FoundService&)>, std::function<void(const QString&)>)
{
    logOnce();
    return nullptr;
}

} // namespace discovery
