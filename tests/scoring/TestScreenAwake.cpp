#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "scoring/ScreenAwake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QToolButton>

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

// What the window asks through the seam: a factory is a plain function, so the record is global.
Requests g_windowRequests;

std::unique_ptr<ScreenAwake::Backend> recordingFactory()
{
    return std::make_unique<RecordingBackend>(g_windowRequests);
}

// The window looks at the match once the running handler is over.
const QStringList& settled(const QStringList& calls)
{
    QCoreApplication::processEvents();
    return calls;
}

const QString Inhibit = QStringLiteral("inhibit Match en cours");
const QString Release = QStringLiteral("release");
// Keeping the screen awake is the user's choice: off unless the settings file asks for it.
const QByteArray KeepAwake = "[GENERAL]\r\nEcranAllume=1\r\n";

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

    // The window asks when play starts (the first point on the counter), keeps the request while
    // the match goes on, and gives it back at a new match, at the end of the match and at exit.
    void windowHoldsTheScreenWhilePlaying()
    {
        g_windowRequests = {};
        ScreenAwake::setBackendFactory(&recordingFactory);
        const auto restore = qScopeGuard([] { ScreenAwake::setBackendFactory(nullptr); });
        QStringList& calls = g_windowRequests.calls;
        {
            testing::MainFrmFixture t(KeepAwake);
            QCOMPARE(settled(calls), QStringList {}); // a fresh sheet is not a match in progress
            t.key(Qt::Key_5, QStringLiteral("5"));
            QCOMPARE(settled(calls), QStringList { Inhibit });
            t.key(Qt::Key_Return, QStringLiteral("\r"));
            t.run(QStringLiteral("3"));
            t.run(QStringLiteral("0"));
            QCOMPARE(settled(calls), QStringList { Inhibit });

            testing::BoxSeen fresh;
            testing::answerBox(fresh, QMessageBox::Yes);
            t.frm->btnStartClick();
            QVERIFY(fresh.shown);
            QCOMPARE(settled(calls), (QStringList { Inhibit, Release }));

            // Play again, to 5 points: the end of the match gives the screen back.
            t.frm->Regles.Distance1 = 5;
            t.frm->Regles.Distance2 = 5;
            t.run(QStringLiteral("5"));
            QCOMPARE(settled(calls), (QStringList { Inhibit, Release, Inhibit }));
            testing::BoxSeen end;
            testing::answerBox(end, QMessageBox::Ok);
            t.run(QStringLiteral("2"));
            QCOMPARE(end.caption, QStringLiteral("Fin du match"));
            QCOMPARE(settled(calls), (QStringList { Inhibit, Release, Inhibit, Release }));
            // A refused validation after the end asks nothing.
            testing::BoxSeen refused;
            testing::answerBox(refused, QMessageBox::Ok);
            t.frm->btnSetSerieClick();
            QVERIFY(refused.shown);
            QCOMPARE(settled(calls).size(), 4);

            // An undo that reopens the match asks again; the end of the program releases.
            t.frm->UndoEntry();
            QCOMPARE(settled(calls), (QStringList { Inhibit, Release, Inhibit, Release, Inhibit }));
        }
        QCOMPARE(
            settled(calls), (QStringList { Inhibit, Release, Inhibit, Release, Inhibit, Release }));
    }

    // A running shot clock is play too, before any point; pausing it on a fresh sheet is not.
    void shotClockRunningIsPlay()
    {
        g_windowRequests = {};
        ScreenAwake::setBackendFactory(&recordingFactory);
        const auto restore = qScopeGuard([] { ScreenAwake::setBackendFactory(nullptr); });
        QStringList& calls = g_windowRequests.calls;
        testing::MainFrmFixture t(KeepAwake);
        t.frm->btnClock->click(); // on, and paused
        QCOMPARE(settled(calls), QStringList {});
        t.frm->imgPauseChronoClick(t.frm->ImgPlayChrono);
        QCOMPARE(settled(calls), QStringList { Inhibit });
        t.frm->imgPauseChronoClick(t.frm->imgPauseChrono);
        QCOMPARE(settled(calls), (QStringList { Inhibit, Release }));

        // A new match while the clock runs: the clock keeps timing the next shot, so the
        // screen stays awake without a second request.
        t.frm->imgPauseChronoClick(t.frm->ImgPlayChrono);
        t.run(QStringLiteral("4"));
        testing::BoxSeen fresh;
        testing::answerBox(fresh, QMessageBox::Yes);
        t.frm->btnStartClick();
        QVERIFY(fresh.shown);
        QCOMPARE(settled(calls), (QStringList { Inhibit, Release, Inhibit }));
        // Turning the clock off on the fresh sheet ends play.
        t.frm->btnClock->click();
        QCOMPARE(settled(calls), (QStringList { Inhibit, Release, Inhibit, Release }));
    }

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Without a session bus the program plays on: no box, no complaint.
    // Untouched settings: play never asks the desktop for anything, and a save adds no key.
    void offUnlessSet()
    {
        g_windowRequests = {};
        ScreenAwake::setBackendFactory(&recordingFactory);
        const auto restore = qScopeGuard([] { ScreenAwake::setBackendFactory(nullptr); });
        testing::MainFrmFixture t;
        t.run(QStringLiteral("7"));
        t.key(Qt::Key_5, QStringLiteral("5"));
        QCOMPARE(settled(g_windowRequests.calls), QStringList {});
        QVERIFY(!t.frm->Awake);
        t.frm->SaveSettings();
        QFile ini(QDir(t.dir.path()).filePath(QStringLiteral("FeuilleMatch.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().contains("EcranAllume"));
    }

    void noSessionBusIsSilent()
    {
        ScreenAwake::setBackendFactory(nullptr);
        QTemporaryDir dir;
        const QByteArray old = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS",
            "unix:path=" + dir.filePath(QStringLiteral("no-bus")).toUtf8());
        const auto restore = qScopeGuard([old] { qputenv("DBUS_SESSION_BUS_ADDRESS", old); });
        QTest::failOnWarning(QRegularExpression(
            QStringLiteral("d-?bus"), QRegularExpression::CaseInsensitiveOption));
        testing::MainFrmFixture t(KeepAwake);
        t.run(QStringLiteral("7"));
        QCoreApplication::processEvents();
        QVERIFY(t.frm->Awake && t.frm->Awake->isActive());
        QCOMPARE(t.rows(), QStringLiteral("7|"));
        QVERIFY(!QApplication::activeModalWidget());
    }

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
