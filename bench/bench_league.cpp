// A league night against the real ScorvaneLeague process: 50 clubs × 8 tables push their sheets
// over keep-alive connections into a season of N matches (20,000 by default), then the standings
// are read while the season is full. Reports push throughput, push and standings latencies (p50,
// p99) and the database's size per thousand matches.
//   bench_league [MATCHES] [--database postgresql://USER@127.0.0.1:PORT/NAME]
// Without --database the league is SQLite in a temporary folder. Loopback only.

#include "BenchUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Built from the SCORVANE_BIN_DIR macro at compile time; each setup command and the server itself
// run this one program.
const QString Program = QStringLiteral(SCORVANE_BIN_DIR "/ScorvaneLeague");

// Runs one league command and returns its standard output. It waits up to two minutes, and on a
// timeout or a non-zero exit it prints the command with its error output and ends the whole bench
// with status 1, so later steps can assume every setup step succeeded.
QByteArray runLeague(const QStringList& args)
{
    QProcess p;
    p.start(Program, args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "bench_league: %s failed: %s\n",
            qPrintable(args.join(QLatin1Char(' '))), p.readAllStandardError().constData());
        std::exit(1);
    }
    return p.readAllStandardOutput();
}

// One keep-alive connection; a request returns its status once the whole answer is in.
class Client
{
public:
    // The connection's result is not checked here: a socket that failed to connect shows up later
    // as request() returning 0.
    explicit Client(quint16 port)
    {
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        m_socket.waitForConnected(10000);
    }
    // Sends one request and reads until the header's end plus Content-Length bytes of body have
    // arrived. The status comes from bytes 9 to 11 of the status line, e.g. "HTTP/1.1 201 Created"
    // gives 201. It returns 0 if nothing arrives for 30 s. Requests go one at a time on each
    // connection, so each answer is read whole before the next is sent.
    int request(const QByteArray& method, const QByteArray& path, const QByteArray& body,
        const QByteArray& key = QByteArray())
    {
        QByteArray r = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!key.isEmpty())
            r += "Authorization: Bearer " + key + "\r\n";
        // Content-Length is always sent, as 0 for the GETs, so the server never waits for a body.
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        m_socket.write(r);
        QByteArray in;
        for (;;) {
            const qsizetype end = in.indexOf("\r\n\r\n");
            if (end >= 0) {
                // The header is lowercased so the length field matches in any case; 15 is the
                // length of "content-length:".
                const QByteArray head = in.left(end).toLower();
                const qsizetype at = head.indexOf("content-length:");
                const qint64 length = at < 0
                    ? 0
                    : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                if (in.size() - end - 4 >= length)
                    return in.mid(9, 3).toInt();
            }
            if (!m_socket.waitForReadyRead(30000))
                return 0;
            in += m_socket.readAll();
        }
    }

private:
    QTcpSocket m_socket;
};

// Takes a copy, sorts it, and picks the index floor(p × size), capped at the last element. With
// 100 values, p 0.5 picks index 50 and p 0.99 picks index 99, the largest.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Builds one push body: a header with both names and a date whose day (1 to 28) and minute (0 to
// 59) come from n, e.g. n 75 gives "20/12/2024 20:15". After it come 15 to 34 innings of two runs
// from 0 to 5, wrapped in JSON with a fresh uuid and competition 1.
QByteArray sheetBody(QRandomGenerator& g, const QString& name1, const QString& name2, int n)
{
    QStringList lines { name1 + QLatin1Char('\t') + name2 + QLatin1Char('\t')
        + QStringLiteral("%1/12/2024 20:%2")
              .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
              .arg(n % 60, 2, 10, QLatin1Char('0')) };
    const int innings = 15 + int(g.bounded(20));
    for (int i = 0; i < innings; ++i)
        lines << QString::number(g.bounded(6)) + QLatin1Char('\t') + QString::number(g.bounded(6));
    return QJsonDocument(QJsonObject { { QStringLiteral("uuid"),
                                           QUuid::createUuid().toString(QUuid::WithoutBraces) },
                             { QStringLiteral("sheet"),
                                 lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") },
                             { QStringLiteral("competition"), 1 } })
        .toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // "--database" and its value are removed first so the match count is the first argument left
    // over.
    QStringList args = app.arguments().mid(1);
    QString database;
    if (const qsizetype i = args.indexOf(QStringLiteral("--database"));
        i >= 0 && i + 1 < args.size()) {
        database = args[i + 1];
        args.remove(i, 2);
    }
    const int matches = args.isEmpty() ? 20000 : args.first().toInt();
    QTemporaryDir dir;
    QStringList common { QStringLiteral("--data"), dir.path() };
    if (!database.isEmpty())
        common << QStringLiteral("--database") << database;

    runLeague(common + QStringList { QStringLiteral("init") });
    // Each club's key is taken as the last line of what "club add" prints.
    std::vector<QByteArray> keys;
    for (int c = 0; c < 50; ++c)
        keys.push_back(runLeague(common
            + QStringList { QStringLiteral("club"), QStringLiteral("add"),
                QStringLiteral("Club %1").arg(c) })
                           .trimmed()
                           .split('\n')
                           .last());
    runLeague(common
        + QStringList {
            QStringLiteral("season"), QStringLiteral("add"), QStringLiteral("2024-2025") });
    runLeague(common
        + QStringList { QStringLiteral("competition"), QStringLiteral("add"),
            QStringLiteral("2024-2025"), QStringLiteral("Libre") });

    QProcess server;
    // Listening on port 0 lets the system pick a port; the port is then read from the server's
    // first output line, between its last colon and the next slash.
    server.start(Program,
        common
            + QStringList { QStringLiteral("serve"), QStringLiteral("--listen"),
                QStringLiteral("127.0.0.1:0") });
    QByteArray line;
    while (!line.contains('\n') && server.waitForReadyRead(30000))
        line += server.readAllStandardOutput();
    const qsizetype colon = line.lastIndexOf(':');
    const quint16 port = line.mid(colon + 1, line.indexOf('/', colon) - colon - 1).toUShort();
    // 0 means no line came within 30 s or no number could be read from it.
    if (port == 0) {
        std::fprintf(stderr, "bench_league: the server did not start: %s\n", line.constData());
        return 1;
    }

    // 400 tables, 2 players each: 800 players in the season.
    QRandomGenerator g(42);
    std::vector<Client*> clients;
    // Table t pushes on connection t % 8 with the key of club t / 8, so the 400 tables spread over
    // 8 connections and all 50 keys.
    for (int t = 0; t < 8; ++t)
        clients.push_back(new Client(port));
    std::vector<double> pushMs;
    QElapsedTimer total;
    total.start();
    for (int n = 0; n < matches; ++n) {
        const int table = n % 400;
        // Player 1 is even-numbered 2t; the opponent is 2t+1, 2t+3 or 2t+5.
        const QByteArray body = sheetBody(g, QStringLiteral("Joueur %1").arg(2 * table),
            QStringLiteral("Joueur %1").arg(2 * table + 1 + int(g.bounded(3)) * 2 % 800), n);
        QElapsedTimer t;
        t.start();
        // Pushes are sequential and timed one by one; any answer other than 201 ends the bench.
        const int status = clients[size_t(table % 8)]->request(
            "POST", "/api/v1/matches", body, keys[size_t(table / 8)]);
        pushMs.push_back(bench::msSince(t));
        if (status != 201) {
            std::fprintf(stderr, "bench_league: push answered %d\n", status);
            return 1;
        }
    }
    const double seconds = bench::msSince(total) / 1000;
    std::vector<double> standingsMs, pageMs;
    // Fifty rounds alternate the JSON standings on connection 0 and the page on connection 1, both
    // without a key; their status is not checked.
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer t;
        t.start();
        clients[0]->request("GET", "/api/v1/standings?competition=1", QByteArray());
        standingsMs.push_back(bench::msSince(t));
        t.restart();
        clients[1]->request("GET", "/standings?competition=1", QByteArray());
        pageMs.push_back(bench::msSince(t));
    }
    // The connections are closed before the server is killed.
    for (Client* c : clients)
        delete c;
    server.kill();
    server.waitForFinished();

    // Only plain files directly in the data folder are counted, which is where the SQLite league
    // is stored.
    qint64 bytes = 0;
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files))
        bytes += f.size();
    std::printf(
        "bench_league: %d matches, %s\n", matches, database.isEmpty() ? "SQLite" : "PostgreSQL");
    std::printf("  pushes: %.0f/s, p50 %.2f ms, p99 %.2f ms\n", matches / seconds,
        percentile(pushMs, 0.5), percentile(pushMs, 0.99));
    std::printf("  standings JSON: p50 %.1f ms, p99 %.1f ms; page: p50 %.1f ms, p99 %.1f ms\n",
        percentile(standingsMs, 0.5), percentile(standingsMs, 0.99), percentile(pageMs, 0.5),
        percentile(pageMs, 0.99));
    if (database.isEmpty())
        std::printf("  database: %.1f MiB, %.0f KiB per 1000 matches\n", double(bytes) / 1048576,
            double(bytes) / 1024 / (matches / 1000.0));
    std::printf("  load average %.2f\n", bench::loadAverage());
    return 0;
}
