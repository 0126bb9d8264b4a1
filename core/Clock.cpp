/*
 * Serves one process-wide clock: clock() returns whatever setClock() installed, else a built-in
 * system clock; setClock(nullptr) goes back to the system clock.
 */
#include "Clock.h"

#include <QElapsedTimer>

namespace core {

namespace {

class SystemClock final : public Clock
{
public:
    SystemClock() { m_timer.start(); }
    // Counts from the first call to clock(), when its static instance is built and the timer
    // starts.
    qint64 monotonicMs() const override { return m_timer.elapsed(); }
    QDateTime localNow() const override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_timer;
};

Clock* g_installed = nullptr;

} // namespace

Clock::~Clock() = default;

Clock& clock()
{
    static SystemClock system;
    return g_installed ? *g_installed : system;
}

void setClock(Clock* c) { g_installed = c; }

} // namespace core
