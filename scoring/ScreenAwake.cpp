/*
 * Picks a platform way to keep the display awake and drives it from ScreenAwake's on/off state. On
 * Windows it sets the thread's execution state; on Unix other than macOS it asks the freedesktop
 * screen-saver service over D-Bus; elsewhere it does nothing. A test factory, when installed,
 * replaces all of these. setActive passes only changes of state to the backend, so each inhibit is
 * followed by at most one release, and the destructor releases a request still held.
 */
#include "ScreenAwake.h"

#include <QCoreApplication>

#include <optional>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#endif

namespace scoring {

namespace {

#if defined(Q_OS_WIN)
class PlatformBackend final : public ScreenAwake::Backend
{
public:
    void inhibit(const QString&) override
    {
        // ES_CONTINUOUS keeps these flags in force until the next call, which release makes with
        // ES_CONTINUOUS alone to clear them.
        SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
    }
    void release() override { SetThreadExecutionState(ES_CONTINUOUS); }
};
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// org.freedesktop.ScreenSaver on the session bus: Inhibit returns a cookie that UnInhibit gives
// back. The request also ends by itself if the program dies, as the service watches the caller.
class FreedesktopBackend final : public ScreenAwake::Backend
{
public:
    explicit FreedesktopBackend(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }
    void inhibit(const QString& reason) override
    {
        // With no bus or no service, the request is silently skipped and no cookie is kept, so the
        // later release does nothing.
        if (!m_bus.isConnected())
            return;
        QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
            QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), m_bus);
        if (!saver.isValid())
            return;
        const QDBusReply<uint> cookie
            = saver.call(QStringLiteral("Inhibit"), QCoreApplication::applicationName(), reason);
        // The cookie is kept only from a valid reply; release needs it to cancel this exact
        // request.
        if (cookie.isValid())
            m_cookie = cookie.value();
    }
    void release() override
    {
        if (!m_cookie)
            return;
        QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
            QStringLiteral("/org/freedesktop/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver"), m_bus);
        saver.call(QStringLiteral("UnInhibit"), *m_cookie);
        m_cookie.reset();
    }

private:
    QDBusConnection m_bus;
    std::optional<uint> m_cookie;
};

class PlatformBackend final : public ScreenAwake::Backend
{
public:
    void inhibit(const QString& reason) override { m_bus.inhibit(reason); }
    void release() override { m_bus.release(); }

private:
    FreedesktopBackend m_bus { QDBusConnection::sessionBus() };
};
#else
class PlatformBackend final : public ScreenAwake::Backend
{
public:
    void inhibit(const QString&) override { }
    void release() override { }
};
#endif

// Read by each ScreenAwake when it is built, so a factory set later affects only objects made
// afterwards.
ScreenAwake::BackendFactory g_factory = nullptr;

std::unique_ptr<ScreenAwake::Backend> makeBackend()
{
    return g_factory ? g_factory() : std::make_unique<PlatformBackend>();
}

} // namespace

ScreenAwake::ScreenAwake()
    : m_backend(makeBackend())
{
}

ScreenAwake::ScreenAwake(std::unique_ptr<Backend> backend)
    : m_backend(std::move(backend))
{
}

ScreenAwake::~ScreenAwake() { setActive(false); }

void ScreenAwake::setActive(bool active)
{
    // A null backend leaves m_active false, so isActive reports false just as if nothing had been
    // asked.
    if (active == m_active || !m_backend)
        return;
    m_active = active;
    if (active)
        m_backend->inhibit(QCoreApplication::translate("scoring::ScreenAwake", "Match en cours"));
    else
        m_backend->release();
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
std::unique_ptr<ScreenAwake::Backend> ScreenAwake::freedesktopBackend(const QString& connectionName)
{
    return std::make_unique<FreedesktopBackend>(QDBusConnection(connectionName));
}
#endif

void ScreenAwake::setBackendFactory(BackendFactory factory) { g_factory = factory; }

} // namespace scoring
