#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace core {

// With SCORVANE_QUIT_WHEN_SHOWN set, the program ends as soon as its window has been painted
// once: what a start costs, window included, can then be measured from outside. Unset (the
// default), nothing changes. Header only, so that a bare Qt program can use it too.
class QuitWhenShown final : public QObject
{
public:
    static bool wanted() { return qEnvironmentVariableIsSet("SCORVANE_QUIT_WHEN_SHOWN"); }

    // Watches `window` when wanted; the watcher is a child of the window.
    static void install(QObject* window)
    {
        if (wanted())
            window->installEventFilter(new QuitWhenShown(window));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // Queued: the paint itself completes first.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit QuitWhenShown(QObject* parent)
        : QObject(parent)
    {
    }

    bool m_done = false;
};

} // namespace core
