// The phone remote: from a press sent by a phone (a WebSocket message from another process, on
// loopback) to the table's answer back on that phone, the new state sent just before it. The
// table side is the scoring program's match session bound to the server: each validation saves
// the sheet file (atomic write, synced). Goal: p99 <= 100 ms.
// Run: build/bench/bench_remote [presses=500]
#include "BenchUtil.h"
#include "scoring/model/MatchSession.h"
#include "scoring/remote/RemoteBinding.h"
#include "scoring/remote/RemoteServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p / 100.0 * double(v.size())));
    return v[i];
}

// The phone: pairs, then presses one at a time, each as soon as the state of the last is back;
// prints one line per press with its round trip in milliseconds.
int runPhone(quint16 port, const QString& code, int presses)
{
    QWebSocket ws;
    QElapsedTimer sent;
    int pressed = 0;
    bool paired = false;
    const auto press = [&] {
        // Plus most of the time, a validation every tenth press: the table grows as in a match.
        const char* action = pressed % 10 == 9 ? "validate" : "plus";
        sent.start();
        ws.sendTextMessage(
            QStringLiteral("{\"type\":\"action\",\"action\":\"%1\"}").arg(QLatin1String(action)));
        ++pressed;
    };
    QObject::connect(&ws, &QWebSocket::connected, &ws, [&] {
        ws.sendTextMessage(QStringLiteral("{\"type\":\"pair\",\"code\":\"%1\"}").arg(code));
    });
    QObject::connect(&ws, &QWebSocket::textMessageReceived, &ws, [&](const QString& text) {
        const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString type = o.value(QLatin1String("type")).toString();
        if (type == QLatin1String("paired")) {
            paired = true;
            return;
        }
        if (type == QLatin1String("result")
            && o.value(QLatin1String("result")).toString() != QLatin1String("ok"))
            std::fprintf(stderr, "press %d: %s\n", pressed,
                qPrintable(o.value(QLatin1String("result")).toString()));
        if ((type == QLatin1String("result") || (type == QLatin1String("state") && !pressed))
            && paired) {
            if (pressed > 0) {
                std::printf("%.3f\n", bench::msSince(sent));
                std::fflush(stdout);
            }
            if (pressed == presses) {
                QCoreApplication::quit();
                return;
            }
            // Past the double-validate guard: the table side moves its clock (see below).
            press();
        }
    });
    QObject::connect(&ws, &QWebSocket::disconnected, &ws, [] { QCoreApplication::exit(1); });
    ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/remote/ws").arg(port)));
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--phone"))
        return runPhone(quint16(args.value(2).toUInt()), args.value(3), args.value(4).toInt());
    const int presses = qMax(10, args.value(1, QStringLiteral("500")).toInt());

    // The table: a match session on a data folder of its own, bound as the scoring window binds
    // it. A validation writes FeuilleMatch.bin (atomic, synced); a plus only moves the run.
    QTemporaryDir dir;
    scoring::MatchSession session(dir.path());
    // Presses come faster than a human's: the guard's half second is left out of the figure.
    scoring::RemoteServer::Limits limits;
    limits.doubleValidateMs = 0;
    limits.maxMessagesPerSecond = 1000000;
    scoring::RemoteServer server(limits);
    scoring::RemoteBinding binding(server, session);
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(server.errorString()));
        return 1;
    }

    QProcess phone;
    phone.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::vector<double> ms;
    QObject::connect(&phone, &QProcess::readyReadStandardOutput, &phone, [&] {
        while (phone.canReadLine())
            ms.push_back(phone.readLine().trimmed().toDouble());
    });
    QObject::connect(&phone, &QProcess::finished, &app, [&] { app.quit(); });
    phone.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--phone"), QString::number(server.serverPort()), server.pairingCode(),
            QString::number(presses) });
    QTimer::singleShot(120000, &app, [&] { phone.kill(); });
    app.exec();
    phone.waitForFinished();
    while (phone.canReadLine())
        ms.push_back(phone.readLine().trimmed().toDouble());

    std::printf(
        "bench_remote: %zu presses, press -> state and answer on the phone (another process, "
        "loopback, a synced save per validation)\n",
        ms.size());
    std::printf("  p50 %.2f ms  p99 %.2f ms  max %.2f ms  (goal p99 <= 100 ms)\n",
        percentile(ms, 50), percentile(ms, 99), percentile(ms, 100));
    std::printf("  load average %s\n", bench::loadAverageText().constData());
    return int(ms.size()) == presses && percentile(ms, 99) <= 100 ? 0 : 1;
}
