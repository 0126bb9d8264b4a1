// The live feed under load: from a key press on the scoreboard to the pushed score received by
// every one of 50 WebSocket clients (another process, on loopback), and the server's memory with
// 64 clients connected. The anchor is the feed's transport alone: the same push started by a
// direct publish, without the window.
// Run: build/bench/bench_livefeed [presses=300]
#include "BenchUtil.h"
#include "scoring/BoardWidgets.h"
#include "scoring/FeuilleMain2.h"
#include "scoring/model/LiveFeed.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

qint64 nowNs()
{
    // steady_clock is CLOCK_MONOTONIC here: the same clock in both processes.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The client side: N WebSockets; prints "ready" once all are open, then one line per message
// once every client has it: the time the last one got it.
int runClients(int n, quint16 port)
{
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    std::vector<int> received(std::size_t(n), 0);
    int open = 0;
    int complete = 0; // messages every client has
    for (int i = 0; i < n; ++i) {
        auto ws = std::make_unique<QWebSocket>();
        QObject::connect(ws.get(), &QWebSocket::connected, ws.get(), [&open, n] {
            if (++open == n) {
                std::printf("ready\n");
                std::fflush(stdout);
            }
        });
        QObject::connect(ws.get(), &QWebSocket::textMessageReceived, ws.get(),
            [&received, &complete, i](const QString&) {
                const qint64 t = nowNs();
                const int k = ++received[std::size_t(i)];
                if (k > complete && std::all_of(received.begin(), received.end(), [k](int r) {
                        return r >= k;
                    })) {
                    complete = k;
                    std::printf("%d %lld\n", k, static_cast<long long>(t));
                    std::fflush(stdout);
                }
            });
        QObject::connect(ws.get(), &QWebSocket::disconnected, qApp, &QCoreApplication::quit);
        ws->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
        sockets.push_back(std::move(ws));
    }
    return QCoreApplication::exec();
}

class Clients
{
public:
    Clients(int n, quint16 port)
    {
        m_p.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--clients"), QString::number(n), QString::number(port) });
        m_p.waitForStarted();
    }
    ~Clients()
    {
        m_p.kill();
        m_p.waitForFinished();
    }
    // The next line from the clients, the event loop running meanwhile.
    QByteArray line()
    {
        while (!m_p.canReadLine() && m_p.state() == QProcess::Running)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return m_p.readLine().trimmed();
    }

private:
    QProcess m_p;
};

void report(const char* what, std::vector<double> us, double anchor = 0)
{
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[std::size_t(q * double(us.size() - 1))]; };
    std::printf("%-44s median %8.1f us   p10 %8.1f   p90 %8.1f   max %8.1f", what, at(0.5), at(0.1),
        at(0.9), us.back());
    if (anchor > 0)
        std::printf("   x%.2f of the anchor", at(0.5) / anchor);
    std::printf("\n");
}

// Times each step up to the line saying every client has the message it caused.
std::vector<double> pushes(Clients& c, int n, const std::function<void(int)>& step)
{
    std::vector<double> us;
    for (int i = 0; i < n; ++i) {
        const qint64 t0 = nowNs();
        step(i);
        const QList<QByteArray> parts = c.line().split(' ');
        us.push_back(double(parts.value(1).toLongLong() - t0) / 1000.0);
    }
    return us;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--clients") == 0) {
        QCoreApplication app(argc, argv);
        return runClients(atoi(argv[2]), quint16(atoi(argv[3])));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("SCORVANE_DATA_DIR", dir.path().toUtf8());
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(20, atoi(argv[1])) : 300;
    std::printf("load average at start: %s\n", bench::loadAverageText().constData());

    scoring::TMainFrm frm;
    frm.resize(1280, 720);
    frm.show();
    QApplication::processEvents();
    const qint64 rssOff = rssKb();
    if (!frm.StartLiveFeed(QStringLiteral("127.0.0.1"), 0)) {
        std::printf(
            "cannot listen: %s\n", qPrintable(frm.Feed ? frm.Feed->errorString() : QString()));
        return 1;
    }
    const quint16 port = frm.Feed->serverPort();
    QWidget* board = frm.RectangleFondTab;

    {
        Clients c(50, port);
        if (c.line() != "ready" || c.line().split(' ').value(0) != "1") {
            std::printf("the clients did not connect\n");
            return 1;
        }
        int seq = 1;
        // Anchor: the push alone, started by a publish of a new score.
        const std::vector<double> anchor = pushes(c, n, [&](int i) {
            frm.Feed->publish(QByteArrayLiteral("{\"anchor\":") + QByteArray::number(i) + '}');
            ++seq;
        });
        // The "plus 1" key at the table: the run grows, the board changes, the feed pushes.
        const std::vector<double> key = pushes(c, n, [&](int) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
            QApplication::sendEvent(board, &down);
            QApplication::sendEvent(board, &up);
        });
        const double a = bench::median(anchor);
        std::printf("%d presses, 50 WebSocket clients in another process, loopback\n", n);
        report("anchor: publish -> all 50 clients have it", anchor);
        report("key press -> all 50 clients have the score", key, a);
    }

    QApplication::processEvents();
    const qint64 rssBefore = rssKb();
    {
        Clients c(scoring::LiveFeed::MaxClients, port);
        if (c.line() != "ready") {
            std::printf("the 64 clients did not connect\n");
            return 1;
        }
        QApplication::processEvents();
        const qint64 rss64 = rssKb();
        std::printf("memory: window without feed %lld KB; feed with 64 clients: %+lld KB over "
                    "the idle feed (x%.3f of the window's)\n",
            static_cast<long long>(rssOff), static_cast<long long>(rss64 - rssBefore),
            double(rss64 - rssBefore) / double(rssOff));
    }
    std::printf("load average at end: %s\n", bench::loadAverageText().constData());
    return 0;
}
