#pragma once

#include <avahi-common/watch.h>

namespace discovery {

// Avahi's main-loop interface served by Qt's event loop (QSocketNotifier and QTimer), so that the
// client library runs on the thread that owns the windows, without a thread of its own.
class AvahiQtPoll final
{
public:
    AvahiQtPoll();
    AvahiQtPoll(const AvahiQtPoll&) = delete;
    AvahiQtPoll& operator=(const AvahiQtPoll&) = delete;

    const AvahiPoll* poll() const { return &m_api; }

private:
    AvahiPoll m_api;
};

} // namespace discovery
