#pragma once

#include <QString>

#include <memory>

namespace scoring {

// Keeps the screen from going to sleep while a match is in progress: a scoreboard that blanks in
// the middle of a long run is read by nobody. Asks the desktop (the freedesktop screen-saver
// service on Linux, the execution state on Windows) and gives the request back when the match is
// over or the program ends. Where nobody can be asked, it does nothing.
class ScreenAwake
{
public:
    // The platform's way to ask; a test installs its own to watch the requests.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual void inhibit(const QString& reason) = 0;
        virtual void release() = 0;
    };

    ScreenAwake();
    explicit ScreenAwake(std::unique_ptr<Backend> backend);
    ~ScreenAwake(); // releases a request still held
    ScreenAwake(const ScreenAwake&) = delete;
    ScreenAwake& operator=(const ScreenAwake&) = delete;

    // Asks once when it becomes true, releases once when it becomes false.
    void setActive(bool active);
    bool isActive() const { return m_active; }

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The freedesktop request on the named D-Bus connection (the session bus by default).
    static std::unique_ptr<Backend> freedesktopBackend(const QString& connectionName);
#endif

    // The backend every new ScreenAwake uses; nullptr restores the platform's. For tests.
    using BackendFactory = std::unique_ptr<Backend> (*)();
    static void setBackendFactory(BackendFactory factory);

private:
    std::unique_ptr<Backend> m_backend;
    bool m_active = false;
};

} // namespace scoring
