/*
 * Serves Avahi's AvahiPoll callbacks with Qt objects: each watch holds a read and a write
 * QSocketNotifier on its descriptor, and each timeout holds a single-shot QTimer. AvahiQtPoll's
 * constructor fills the function table that Avahi calls. When a notifier activates, it records the
 * event and calls the watch's Avahi callback, and a timer's timeout calls the timeout's callback.
 * The free functions disable and disconnect the Qt objects, schedule their deletion and delete the
 * plain struct at once.
 */
#include "AvahiQtPoll.h"

#include <avahi-common/timeval.h>

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

struct AvahiWatch
{
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
    AvahiWatchCallback callback = nullptr;
    void* userdata = nullptr;
    AvahiWatchEvent happened = AvahiWatchEvent(0); // while the callback runs, as Avahi asks
    int fd = -1;
};

struct AvahiTimeout
{
    QTimer* timer = nullptr;
    AvahiTimeoutCallback callback = nullptr;
    void* userdata = nullptr;
};

namespace discovery {
namespace {

// happened is what watchGetEvents reports to the callback, so it is set before the call.
void fire(AvahiWatch* w, AvahiWatchEvent event)
{
    w->happened = event;
    // The callback may free the watch: nothing touches it afterwards.
    w->callback(w, w->fd, event, w->userdata);
}

void watchUpdate(AvahiWatch* w, AvahiWatchEvent events)
{
    // Each bit enables its own notifier, so a watch can wait for both directions or for neither.
    w->read->setEnabled(events & AVAHI_WATCH_IN);
    w->write->setEnabled(events & AVAHI_WATCH_OUT);
}

AvahiWatch* watchNew(
    const AvahiPoll*, int fd, AvahiWatchEvent events, AvahiWatchCallback callback, void* userdata)
{
    auto* w = new AvahiWatch;
    w->fd = fd;
    w->callback = callback;
    w->userdata = userdata;
    // The notifiers have no parent, so they live until watchFree releases them.
    w->read = new QSocketNotifier(fd, QSocketNotifier::Read);
    w->write = new QSocketNotifier(fd, QSocketNotifier::Write);
    // The notifier is the context object, so the connection dies with the notifier and never runs
    // after watchFree has disconnected it.
    QObject::connect(
        w->read, &QSocketNotifier::activated, w->read, [w] { fire(w, AVAHI_WATCH_IN); });
    QObject::connect(
        w->write, &QSocketNotifier::activated, w->write, [w] { fire(w, AVAHI_WATCH_OUT); });
    watchUpdate(w, events);
    return w;
}

AvahiWatchEvent watchGetEvents(AvahiWatch* w) { return w->happened; }

void watchFree(AvahiWatch* w)
{
    // Freed from inside its own callback too: the notifiers go once the signal has returned.
    for (QSocketNotifier* n : { w->read, w->write }) {
        n->setEnabled(false);
        n->disconnect();
        n->deleteLater();
    }
    // The struct can go at once because the disconnected notifiers no longer call into it.
    delete w;
}

void timeoutUpdate(AvahiTimeout* t, const struct timeval* tv)
{
    if (!tv) {
        t->timer->stop();
        return;
    }
    // avahi_age is how long ago tv was, in microseconds: negative for a time to come.
    const AvahiUsec age = avahi_age(tv);
    // For a time 2.5 s ahead, age is -2,500,000 µs, so the timer runs 2500 ms. A past time gives 0
    // and fires on the next loop pass, and the one-day cap keeps the value within int.
    t->timer->start(int(std::clamp<AvahiUsec>(-age / 1000, 0, 24 * 3600 * 1000)));
}

AvahiTimeout* timeoutNew(
    const AvahiPoll*, const struct timeval* tv, AvahiTimeoutCallback callback, void* userdata)
{
    auto* t = new AvahiTimeout;
    t->callback = callback;
    t->userdata = userdata;
    t->timer = new QTimer;
    t->timer->setSingleShot(true);
    t->timer->setTimerType(Qt::PreciseTimer);
    // The timer is single-shot, so Avahi must call timeoutUpdate to arm it again.
    QObject::connect(t->timer, &QTimer::timeout, t->timer, [t] { t->callback(t, t->userdata); });
    timeoutUpdate(t, tv);
    return t;
}

void timeoutFree(AvahiTimeout* t)
{
    t->timer->stop();
    t->timer->disconnect();
    t->timer->deleteLater();
    delete t;
}

} // namespace

AvahiQtPoll::AvahiQtPoll()
    : m_api {}
{
    // Avahi hands this table back to every callback, and userdata lets it find this object.
    m_api.userdata = this;
    m_api.watch_new = watchNew;
    m_api.watch_update = watchUpdate;
    m_api.watch_get_events = watchGetEvents;
    m_api.watch_free = watchFree;
    m_api.timeout_new = timeoutNew;
    m_api.timeout_update = timeoutUpdate;
    m_api.timeout_free = timeoutFree;
}

} // namespace discovery
