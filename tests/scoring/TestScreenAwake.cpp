#include "common/TestMain.h"
#include "scoring/ScreenAwake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>
#include <QThread>

using scoring::ScreenAwake;

namespace {

struct Requests
{
    QStringList calls;
};

class RecordingBackend final : public ScreenAwake::Backend
{
public:
    explicit RecordingBackend(Requests& r)
        : m_r(r)
    {
    }
    void inhibit(const QString& reason) override
    {
        m_r.calls << QStringLiteral("inhibit ") + reason;
    }
    void release() override { m_r.calls << QStringLiteral("release"); }

private:
    Requests& m_r;
};

} // namespace

// Stands in for the desktop's screen-saver service on a private bus.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QStringList calls; // written on the service's thread, read after it stopped

public Q_SLOTS:
    uint Inhibit(const QString& application, const QString& reason)
    {
        calls << QStringLiteral("Inhibit %1 %2").arg(application, reason);
        return 42;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

class TestScreenAwake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asksOnceAndReleasesOnce()
    {
        Requests r;
        {
            ScreenAwake awake(std::make_unique<RecordingBackend>(r));
            awake.setActive(false);
            awake.setActive(true);
            awake.setActive(true);
            QCOMPARE(r.calls, QStringList { QStringLiteral("inhibit Match en cours") });
            awake.setActive(false);
            awake.setActive(true);
        } // a request still held is released at the end
        QCOMPARE(r.calls,
            (QStringList { QStringLiteral("inhibit Match en cours"), QStringLiteral("release"),
                QStringLiteral("inhibit Match en cours"), QStringLiteral("release") }));
    }

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The real request over a real (private) session bus, answered by a service on another thread.
    void freedesktopRequestOnABus()
    {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address") });
        if (!daemon.waitForStarted(5000))
            QSKIP("dbus-daemon is not installed");
        QVERIFY(daemon.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        QVERIFY(!address.isEmpty());

        QThread serviceThread;
        FakeScreenSaver saver;
        saver.moveToThread(&serviceThread);
        serviceThread.start();
        bool registered = false;
        QMetaObject::invokeMethod(
            &saver,
            [&] {
                QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("svc"));
                registered = bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                 &saver, QDBusConnection::ExportAllSlots)
                    && bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(registered);

        QDBusConnection::connectToBus(address, QStringLiteral("client"));
        {
            ScreenAwake awake(ScreenAwake::freedesktopBackend(QStringLiteral("client")));
            awake.setActive(true);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QThread* const mainThread = thread();
        QMetaObject::invokeMethod(
            &saver,
            [&saver, mainThread] {
                QDBusConnection::disconnectFromBus(QStringLiteral("svc"));
                saver.moveToThread(mainThread);
            },
            Qt::BlockingQueuedConnection);
        serviceThread.quit();
        serviceThread.wait();
        daemon.kill();
        daemon.waitForFinished();

        QCOMPARE(saver.calls,
            (QStringList { QStringLiteral("Inhibit %1 Match en cours")
                               .arg(QCoreApplication::applicationName()),
                QStringLiteral("UnInhibit 42") }));
    }
#endif
};

SCORVANE_TEST(TestScreenAwake)
#include "TestScreenAwake.moc"
