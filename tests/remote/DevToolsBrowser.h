/*
 * Drives a headless Chromium for tests that need phones. Commands go over one WebSocket and are
 * tied to their replies by a rising id. A Phone sends its commands through the browser's call with
 * its own session id, so several phones share that socket. start must succeed before call or any
 * Phone is used. A Phone holds a reference to the browser, so the browser must outlive it. The
 * destructor closes the socket and kills the process.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

namespace testing {

// Headless Chromium driven over its DevTools protocol: each phone is a page in a browser context
// of its own (its own storage), with a phone's viewport and touch input. DevTools listens on a
// loopback port the system chose (--remote-debugging-port=0). Every wait keeps this thread's
// event loop running, so a server in the test process answers the page.
class DevToolsBrowser
{
public:
    static QString executable()
    {
        // Returns an empty string when no chromium is found on PATH.
        return QStandardPaths::findExecutable(QStringLiteral("chromium"));
    }

    bool start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Pointing HOME at the temporary folder keeps the browser's files out of the real home.
        env.insert(QStringLiteral("HOME"), m_profile.path());
        m_process.setProcessEnvironment(env);
        m_process.start(executable(),
            { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                QStringLiteral("--user-data-dir=") + m_profile.filePath(QStringLiteral("profile")),
                QStringLiteral("--remote-debugging-address=127.0.0.1"),
                QStringLiteral("--remote-debugging-port=0"), QStringLiteral("about:blank") });
        if (!m_process.waitForStarted(10000))
            return false;
        // The browser writes the port it was given, and its endpoint, into the profile.
        QStringList active;
        const bool ready = QTest::qWaitFor(
            [&] {
                // The file's first line is the port and its second the endpoint path. The loop
                // retries until the second line is there, since the file can exist before it is
                // complete.
                QFile f(m_profile.filePath(QStringLiteral("profile/DevToolsActivePort")));
                if (f.open(QIODevice::ReadOnly))
                    active = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
                return active.size() >= 2 && !active[1].isEmpty();
            },
            60000);
        if (!ready)
            return false;
        // Connected before the socket opens, so no reply is missed. Messages without an id are
        // events and are dropped.
        QObject::connect(&m_ws, &QWebSocket::textMessageReceived, &m_ws, [this](const QString& t) {
            const QJsonObject o = QJsonDocument::fromJson(t.toUtf8()).object();
            if (o.contains(QLatin1String("id")))
                m_replies.insert(o.value(QLatin1String("id")).toInt(), o);
        });
        m_ws.open(QUrl(
            QStringLiteral("ws://127.0.0.1:%1%2").arg(active[0].trimmed(), active[1].trimmed())));
        return QTest::qWaitFor(
            [&] { return m_ws.state() == QAbstractSocket::ConnectedState; }, 10000);
    }

    ~DevToolsBrowser()
    {
        m_ws.close();
        // The process is killed outright; waitForFinished then waits for it to exit.
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    // Sends a command (to a page when `session` is set) and waits for its answer.
    QJsonObject call(
        const QString& method, const QJsonObject& params = {}, const QString& session = {})
    {
        // Ids start at 1 and only rise, so each reply finds its own command.
        const int id = ++m_lastId;
        QJsonObject o { { QStringLiteral("id"), id }, { QStringLiteral("method"), method },
            { QStringLiteral("params"), params } };
        if (!session.isEmpty())
            o.insert(QStringLiteral("sessionId"), session);
        m_ws.sendTextMessage(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        (void)QTest::qWaitFor([&] { return m_replies.contains(id); }, 30000);
        const QJsonObject reply = m_replies.take(id);
        // Errors are only logged, and the caller gets an empty result.
        if (reply.contains(QLatin1String("error")))
            qWarning().noquote() << method << QJsonDocument(reply).toJson(QJsonDocument::Compact);
        return reply.value(QLatin1String("result")).toObject();
    }

    // A phone: a fresh browser context, 360 x 740 CSS pixels in portrait, touch, at `url`.
    class Phone
    {
    public:
        Phone(DevToolsBrowser& b, const QString& url)
            : m_b(b)
        {
            // A browser context of its own gives this phone separate storage and cookies.
            const QString context = b.call(QStringLiteral("Target.createBrowserContext"))
                                        .value(QLatin1String("browserContextId"))
                                        .toString();
            const QString target = b.call(QStringLiteral("Target.createTarget"),
                                        { { QStringLiteral("url"), QStringLiteral("about:blank") },
                                            { QStringLiteral("browserContextId"), context } })
                                       .value(QLatin1String("targetId"))
                                       .toString();
            // flatten makes the page's commands travel on this same socket, tagged with the
            // session id.
            m_session = b.call(QStringLiteral("Target.attachToTarget"),
                             { { QStringLiteral("targetId"), target },
                                 { QStringLiteral("flatten"), true } })
                            .value(QLatin1String("sessionId"))
                            .toString();
            // A device scale factor of 3 makes 360 by 740 CSS pixels into 1080 by 2220 device
            // pixels.
            call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                { { QStringLiteral("width"), 360 }, { QStringLiteral("height"), 740 },
                    { QStringLiteral("deviceScaleFactor"), 3 },
                    { QStringLiteral("mobile"), true } });
            call(QStringLiteral("Emulation.setTouchEmulationEnabled"),
                { { QStringLiteral("enabled"), true }, { QStringLiteral("maxTouchPoints"), 5 } });
            navigate(url);
        }

        QJsonObject call(const QString& method, const QJsonObject& params = {})
        {
            return m_b.call(method, params, m_session);
        }
        void navigate(const QString& url)
        {
            call(QStringLiteral("Page.navigate"), { { QStringLiteral("url"), url } });
        }
        QJsonValue eval(const QString& expression)
        {
            // returnByValue sends objects back as JSON. A missing value gives an undefined
            // QJsonValue, which reads as false or empty.
            return call(QStringLiteral("Runtime.evaluate"),
                { { QStringLiteral("expression"), expression },
                    { QStringLiteral("returnByValue"), true } })
                .value(QLatin1String("result"))
                .toObject()
                .value(QLatin1String("value"));
        }
        // Waits until the expression is true in the page.
        bool waitFor(const QString& expression, int ms = 15000)
        {
            return QTest::qWaitFor([&] { return eval(expression).toBool(); }, ms);
        }
        QString text(const QString& id)
        {
            // The fallback object makes a missing element give undefined, and so an empty string,
            // rather than a script error.
            return eval(QStringLiteral("(document.getElementById('%1')||{}).textContent").arg(id))
                .toString();
        }
        // A finger on the centre of the element, lifted at once; false when it is not shown.
        bool tap(const QString& selector)
        {
            // An element with no offsetParent is treated as not shown, and null is returned for
            // it.
            const QJsonObject r
                = eval(QStringLiteral("(function(){var e=document.querySelector('%1');"
                                      "if(!e||e.offsetParent===null)return null;"
                                      "var r=e.getBoundingClientRect();"
                                      "return {x:r.left+r.width/2,y:r.top+r.height/2};})()")
                           .arg(selector))
                      .toObject();
            // A null result converts to an empty object.
            if (r.isEmpty())
                return false;
            const QJsonObject point { { QStringLiteral("x"), r.value(QLatin1String("x")) },
                { QStringLiteral("y"), r.value(QLatin1String("y")) } };
            call(QStringLiteral("Input.dispatchTouchEvent"),
                { { QStringLiteral("type"), QStringLiteral("touchStart") },
                    { QStringLiteral("touchPoints"), QJsonArray { point } } });
            // A touchEnd with no points lifts every finger.
            call(QStringLiteral("Input.dispatchTouchEvent"),
                { { QStringLiteral("type"), QStringLiteral("touchEnd") },
                    { QStringLiteral("touchPoints"), QJsonArray {} } });
            return true;
        }

    private:
        DevToolsBrowser& m_b;
        QString m_session;
    };

private:
    QTemporaryDir m_profile;
    QProcess m_process;
    QWebSocket m_ws;
    // Replies waiting for call, keyed by command id. Each is removed once read.
    QHash<int, QJsonObject> m_replies;
    int m_lastId = 0;
};

} // namespace testing
