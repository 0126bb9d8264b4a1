/*
 * Wraps the Avahi client library behind the Announce and Browse seam. A single client per process,
 * held by holder() and opened lazily by client(), reports the daemon's state to clientChanged,
 * which walks every live Announcement and BrowseOp registered in the holder. Each Announcement
 * owns an entry group that is filled and committed once the client is running, cleared while the
 * host name settles, and refilled under a new name on a collision. Each BrowseOp owns a service
 * browser that starts one resolver per new instance and passes resolved IPv4 results and removals
 * to its callbacks. All callbacks arrive through the Qt-driven poll on the event loop.
 */
#include "AvahiQtPoll.h"
#include "Mdns.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

#include <QCoreApplication>

#include <algorithm>
#include <set>
#include <vector>

namespace discovery {

Q_LOGGING_CATEGORY(lcDiscovery, "scorvane.discovery", QtInfoMsg)

namespace {

class Announcement;
class BrowseOp;

// A DNS label holds 63 bytes: the name is cut there, between two characters.
QByteArray labelBytes(const QString& text)
{
    // simplified() trims the ends and folds inner whitespace. chop() removes one UTF-16 unit per
    // pass, so the byte count is checked again after each cut. For example, 70 ASCII characters
    // end at 63, and a two-byte "é" that straddles byte 63 goes entirely.
    QString cut = text.simplified();
    while (cut.toUtf8().size() > 63)
        cut.chop(1);
    // If the cut split a surrogate pair, the lone high half would encode as invalid UTF-8, so it
    // goes as well.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut.toUtf8();
}

// One connection to avahi-daemon per process, opened at the first use and closed with the
// application. Announcements and browses register here to follow the daemon's state.
struct ClientHolder
{
    AvahiQtPoll poll;
    AvahiClient* client = nullptr;
    bool unavailableLogged = false;
    std::vector<Announcement*> announcements;
    std::vector<BrowseOp*> browses;
};

void closeClient();

ClientHolder& holder()
{
    // The holder is created once on first use and never deleted, so it is still there when the
    // post routine runs at application shutdown.
    static ClientHolder* h = [] {
        auto* created = new ClientHolder;
        // The client's watches are Qt objects: it goes before the application does.
        qAddPostRoutine(closeClient);
        return created;
    }();
    return *h;
}

void clientChanged(AvahiClient* c, AvahiClientState state, void*);

AvahiClient* client()
{
    ClientHolder& h = holder();
    if (h.client)
        return h.client;
    int error = 0;
    // No flags means creation fails outright when the daemon is not reachable, instead of waiting
    // for it. The state callback can already run during this call, before h.client is set, which
    // is why it receives c as an argument.
    AvahiClient* c
        = avahi_client_new(h.poll.poll(), AvahiClientFlags(0), clientChanged, &h, &error);
    if (!c) {
        if (!h.unavailableLogged)
            qCInfo(lcDiscovery).nospace()
                << "no mDNS service (" << avahi_strerror(error)
                << "): print servers and tables are not announced nor looked for";
        // The flag stays set, so later failed attempts are silent. Each call still tries to
        // connect again.
        h.unavailableLogged = true;
        return nullptr;
    }
    h.client = c;
    return c;
}

class Announcement final : public MdnsHandle
{
public:
    Announcement(const QString& type, const QString& instance, quint16 port, const QString& txt)
        : m_type(type.toUtf8())
        , m_instance(labelBytes(instance))
        , m_txt(QStringLiteral("name=%1").arg(txt.left(200)).toUtf8())
        , m_port(port)
    {
        // A name that was all whitespace, or empty, would make an empty DNS label.
        if (m_instance.isEmpty())
            m_instance = "Scorvane";
        holder().announcements.push_back(this);
    }
    ~Announcement() override
    {
        auto& list = holder().announcements;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        drop();
    }

    void publish(AvahiClient* c)
    {
        if (!m_group)
            m_group = avahi_entry_group_new(c, groupChanged, this);
        if (!m_group) {
            qCWarning(lcDiscovery) << "cannot announce:" << avahi_strerror(avahi_client_errno(c));
            return;
        }
        // A group that already holds the service is left alone, so a repeated running state does
        // not add it twice. After reset() the group is empty and gets filled again.
        if (!avahi_entry_group_is_empty(m_group))
            return;
        // A local clash is answered by renaming and retrying. After 20 clashes in a row, the loop
        // ends with nothing announced and nothing logged.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int error = avahi_entry_group_add_service(m_group, AVAHI_IF_UNSPEC,
                AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), m_instance.constData(),
                m_type.constData(), nullptr, nullptr, m_port, m_txt.constData(), nullptr);
            if (error == AVAHI_ERR_COLLISION) {
                rename();
                continue;
            }
            if (error < 0) {
                qCWarning(lcDiscovery)
                    << "cannot announce" << m_type << ":" << avahi_strerror(error);
                return;
            }
            avahi_entry_group_commit(m_group);
            return;
        }
    }
    // Clears the group but keeps it, so that publish() can refill the same group once the client
    // is running again.
    void reset()
    {
        if (m_group)
            avahi_entry_group_reset(m_group);
    }
    // Drops the pointer without freeing it, for use when the client itself is about to be freed.
    void forget() { m_group = nullptr; }
    void drop()
    {
        if (m_group)
            avahi_entry_group_free(m_group);
        m_group = nullptr;
    }

private:
    void rename()
    {
        // Avahi returns the next name in its own style, for example "Table" becomes "Table #2" and
        // then "Table #3".
        char* other = avahi_alternative_service_name(m_instance.constData());
        m_instance = other;
        avahi_free(other);
    }
    static void groupChanged(AvahiEntryGroup* g, AvahiEntryGroupState state, void* userdata)
    {
        auto* self = static_cast<Announcement*>(userdata);
        switch (state) {
        case AVAHI_ENTRY_GROUP_ESTABLISHED:
            qCDebug(lcDiscovery) << "announced" << self->m_instance << self->m_type;
            break;
        case AVAHI_ENTRY_GROUP_COLLISION:
            // Another machine has the name: take the next one ("name #2").
            self->rename();
            // The group must be empty before publish() will add the service again under the new
            // name.
            avahi_entry_group_reset(g);
            self->m_group = g;
            self->publish(avahi_entry_group_get_client(g));
            break;
        case AVAHI_ENTRY_GROUP_FAILURE:
            qCWarning(lcDiscovery)
                << "announcement failed:"
                << avahi_strerror(avahi_client_errno(avahi_entry_group_get_client(g)));
            break;
        default:
            break;
        }
    }

    QByteArray m_type;
    QByteArray m_instance;
    QByteArray m_txt;
    quint16 m_port;
    AvahiEntryGroup* m_group = nullptr;
};

class BrowseOp final : public MdnsHandle
{
public:
    BrowseOp(const QString& type, std::function<void(const FoundService&)> added,
        std::function<void(const QString&)> removed)
        : m_type(type.toUtf8())
        , m_added(std::move(added))
        , m_removed(std::move(removed))
    {
        holder().browses.push_back(this);
    }
    ~BrowseOp() override
    {
        auto& list = holder().browses;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        drop();
    }

    void start(AvahiClient* c)
    {
        if (m_browser)
            return;
        // IPv4 only: the sheet goes to an IPv4 address.
        m_browser = avahi_service_browser_new(c, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET,
            m_type.constData(), nullptr, AvahiLookupFlags(0), browsed, this);
        if (!m_browser)
            qCWarning(lcDiscovery) << "cannot browse:" << avahi_strerror(avahi_client_errno(c));
    }
    void forget()
    {
        // The resolvers and the browser belong to the client being freed, so they are forgotten
        // here, not freed.
        m_resolvers.clear();
        m_browser = nullptr;
    }
    void drop()
    {
        for (AvahiServiceResolver* r : m_resolvers)
            avahi_service_resolver_free(r);
        m_resolvers.clear();
        if (m_browser)
            avahi_service_browser_free(m_browser);
        m_browser = nullptr;
    }

private:
    // The key is built the same way for the found and removed events, so a removal matches its
    // row. For example, interface index 3 and the name "Table A" give "3/<protocol number>/Table
    // A". One instance seen on two interfaces gives two keys.
    static QString keyOf(AvahiIfIndex iface, AvahiProtocol protocol, const char* name)
    {
        return QStringLiteral("%1/%2/%3").arg(iface).arg(protocol).arg(QString::fromUtf8(name));
    }

    static void browsed(AvahiServiceBrowser* b, AvahiIfIndex iface, AvahiProtocol protocol,
        AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
        AvahiLookupResultFlags, void* userdata)
    {
        auto* self = static_cast<BrowseOp*>(userdata);
        switch (event) {
        case AVAHI_BROWSER_NEW: {
            // The resolver is kept in m_resolvers until it reports, so that drop() can free any
            // still pending.
            AvahiServiceResolver* r
                = avahi_service_resolver_new(avahi_service_browser_get_client(b), iface, protocol,
                    name, type, domain, AVAHI_PROTO_INET, AvahiLookupFlags(0), resolved, self);
            if (r)
                self->m_resolvers.insert(r);
            break;
        }
        case AVAHI_BROWSER_REMOVE:
            self->m_removed(keyOf(iface, protocol, name));
            break;
        case AVAHI_BROWSER_FAILURE:
            qCWarning(lcDiscovery)
                << "browsing failed:"
                << avahi_strerror(avahi_client_errno(avahi_service_browser_get_client(b)));
            break;
        default:
            break;
        }
    }

    static void resolved(AvahiServiceResolver* r, AvahiIfIndex iface, AvahiProtocol protocol,
        AvahiResolverEvent event, const char* name, const char*, const char*, const char*,
        const AvahiAddress* address, uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags,
        void* userdata)
    {
        auto* self = static_cast<BrowseOp*>(userdata);
        // Each resolver reports once: it leaves the set and is freed on every path, whether it
        // succeeds or fails.
        self->m_resolvers.erase(r);
        if (event == AVAHI_RESOLVER_FOUND && address && address->proto == AVAHI_PROTO_INET) {
            char text[AVAHI_ADDRESS_STR_MAX] = {};
            avahi_address_snprint(text, sizeof text, address);
            FoundService found;
            found.key = keyOf(iface, protocol, name);
            found.instance = QString::fromUtf8(name);
            found.name = found.instance;
            found.address = QString::fromLatin1(text);
            found.port = port;
            // Only the TXT entry "name" is read. If it is missing, has no value, or is blank after
            // simplification, found.name stays the instance name. A longer value is cut to 64
            // UTF-16 units.
            if (AvahiStringList* item = avahi_string_list_find(txt, "name")) {
                char* key = nullptr;
                char* value = nullptr;
                size_t size = 0;
                if (avahi_string_list_get_pair(item, &key, &value, &size) == 0 && value) {
                    const QString n = QString::fromUtf8(value, qsizetype(size)).simplified();
                    if (!n.isEmpty())
                        found.name = n.left(64);
                }
                avahi_free(key);
                avahi_free(value);
            }
            // The resolver is freed before the callback runs, so the callback can drop this
            // BrowseOp without leaving a resolver behind.
            avahi_service_resolver_free(r);
            self->m_added(found);
            return;
        }
        avahi_service_resolver_free(r);
    }

    QByteArray m_type;
    std::function<void(const FoundService&)> m_added;
    std::function<void(const QString&)> m_removed;
    AvahiServiceBrowser* m_browser = nullptr;
    std::set<AvahiServiceResolver*> m_resolvers;
};

void closeClient()
{
    ClientHolder& h = holder();
    if (!h.client)
        return;
    // Announcements and browses still alive lose their objects with the client.
    for (Announcement* a : h.announcements)
        a->forget();
    for (BrowseOp* b : h.browses)
        b->forget();
    avahi_client_free(h.client);
    h.client = nullptr;
}

void clientChanged(AvahiClient* c, AvahiClientState state, void*)
{
    ClientHolder& h = holder();
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        // Announcements made before the client was running, or cleared during a host-name change,
        // are published here.
        for (Announcement* a : h.announcements)
            a->publish(c);
        break;
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
        // The host name changes: the services go again once it is settled.
        for (Announcement* a : h.announcements)
            a->reset();
        break;
    case AVAHI_CLIENT_FAILURE:
        qCInfo(lcDiscovery) << "mDNS service lost:" << avahi_strerror(avahi_client_errno(c));
        // The groups, browsers and resolvers die with the client, so they are freed now, while it
        // still exists.
        for (Announcement* a : h.announcements)
            a->drop();
        for (BrowseOp* b : h.browses)
            b->drop();
        // Freed once this callback has returned; the next announcement or browse connects again.
        h.client = nullptr;
        // The lambda captures c by value, because h.client has already been cleared so that the
        // next call to client() opens a fresh connection.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [c] { avahi_client_free(c); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
}

} // namespace

std::unique_ptr<MdnsHandle> Announce(
    const QString& type, const QString& instance, quint16 port, const QString& txtName)
{
    AvahiClient* c = client();
    if (!c)
        return nullptr;
    auto a = std::make_unique<Announcement>(type, instance, port, txtName);
    // Otherwise the announcement waits in the holder's list until clientChanged reports the
    // running state.
    if (avahi_client_get_state(c) == AVAHI_CLIENT_S_RUNNING)
        a->publish(c);
    return a;
}

std::unique_ptr<MdnsHandle> Browse(const QString& type,
    std::function<void(const FoundService&)> added, std::function<void(const QString& key)> removed)
{
    AvahiClient* c = client();
    if (!c)
        return nullptr;
    auto b = std::make_unique<BrowseOp>(type, std::move(added), std::move(removed));
    // The browser is created at once, whatever the client's state.
    b->start(c);
    return b;
}

} // namespace discovery
