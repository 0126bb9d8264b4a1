// Sends the frame of a 1,000,000-line archive over loopback and reads it back; prints MB/s, and
// the ratio to a bare loopback copy of the same bytes measured in the same run. One send first,
// not counted (the first in a process pays for its set-up), then `runs` counted ones.
// Run: build/bench/bench_transfer [runs]
#include "ArchiveGenerator.h"
#include "BenchUtil.h"
#include "core/Transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double mbPerSecond(qint64 bytes, double seconds) { return double(bytes) / 1e6 / seconds; }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int counted = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const int runs = counted + 1; // the first is the warm-up

    const QStringList lines = bench::ArchiveGenerator().archiveLines(1000000);
    const QByteArray frame = core::EncodeFrame(lines);
    std::printf(
        "frame: %lld lines, %lld bytes\n", qlonglong(lines.size()), qlonglong(frame.size()));

    {
        // The parts alone, warm: encoding, decoding, and the bare loopback copy of the bytes.
        double encode = 1e9, read = 1e9, decodeAll = 1e9;
        for (int i = 0; i < 10; ++i) { // the best of ten: other jobs on the machine only add
            QElapsedTimer t;
            t.start();
            const QByteArray again = core::EncodeFrame(lines);
            encode = std::min(encode, double(t.nsecsElapsed()) / 1e9);
            t.restart();
            core::FrameReader reader;
            const auto status = reader.feed(again);
            const core::FrameLines frameLines = reader.takeFrame();
            read = std::min(read, double(t.nsecsElapsed()) / 1e9);
            t.restart();
            const QStringList back = frameLines.toStringList();
            decodeAll = std::min(decodeAll, double(t.nsecsElapsed()) / 1e9);
            if (status != core::FrameReader::Status::Done || back != lines) {
                std::fprintf(stderr, "frame did not read back\n");
                return 1;
            }
        }
        // The floor of any reader returning a QStringList: building the same list of strings.
        double build = 1e9;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            QStringList copy;
            for (const QString& line : lines)
                copy.append(QString::fromLatin1(line.toLatin1()));
            build = std::min(build, double(t.nsecsElapsed()) / 1e9);
        }
        std::printf("EncodeFrame alone: %.0f MB/s, FrameReader alone: %.0f MB/s, decoding its "
                    "lines into a QStringList: %.1f ms (building the same QStringList alone: "
                    "%.1f ms)\n",
            mbPerSecond(frame.size(), encode), mbPerSecond(frame.size(), read), decodeAll * 1e3,
            build * 1e3);
    }
    double bareCopy = 0;
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        QTcpSocket sender;
        sender.connectToHost(QHostAddress::LocalHost, server.serverPort());
        sender.waitForConnected(5000);
        server.waitForNewConnection(5000);
        std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
        double best = 1e9;
        for (int i = 0; i < 3; ++i) {
            const auto start = Clock::now();
            sender.write(frame);
            QByteArray buffer(64 * 1024, Qt::Uninitialized);
            qint64 got = 0;
            while (got < frame.size()) {
                sender.waitForBytesWritten(0);
                if (connection->waitForReadyRead(100))
                    while (const qint64 n = connection->read(buffer.data(), buffer.size()))
                        got += n;
            }
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        }
        bareCopy = mbPerSecond(frame.size(), best);
        std::printf("bare loopback copy of the frame bytes: %.0f MB/s\n", bareCopy);
    }

    // One receiving thread serves every run, as the print server's process would.
    std::promise<quint16> portPromise;
    auto port = portPromise.get_future();
    std::vector<std::promise<Clock::time_point>> received(static_cast<size_t>(runs));
    std::vector<char> same(static_cast<size_t>(runs), 0);
    std::thread receiver([&] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        portPromise.set_value(server.serverPort());
        for (int run = 0; run < runs; ++run) {
            if (!server.hasPendingConnections() && !server.waitForNewConnection(30000))
                return;
            std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
            // As the receive window reads: the frame's bytes, not yet decoded.
            core::FrameReader reader;
            QByteArray buffer(64 * 1024, Qt::Uninitialized);
            auto status = core::FrameReader::Status::NeedMore;
            while (status == core::FrameReader::Status::NeedMore) {
                const qint64 got = connection->read(buffer.data(), buffer.size());
                if (got > 0)
                    status = reader.feed(QByteArrayView(buffer.constData(), got));
                else if (!connection->waitForReadyRead(30000))
                    break;
            }
            const core::FrameLines back = reader.takeFrame();
            const auto end = Clock::now();
            // Checked once, outside the timing: the lines are those sent.
            same[size_t(run)]
                = back.count() == lines.size() && (run != 0 || back.toStringList() == lines);
            received[size_t(run)].set_value(end);
        }
    });
    const quint16 p = port.get();

    std::vector<double> rates, cpuRates;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        const bench::Usage cpuStart = bench::Usage::now();
        core::SendSheetLines(QStringLiteral("127.0.0.1"), p, lines);
        const auto end = received[size_t(run)].get_future().get();
        // Processor time of both ends: on a machine shared with other jobs, wall time says little.
        const double cpu = (bench::Usage::now() - cpuStart).cpuMs() / 1e3;
        const double seconds = std::chrono::duration<double>(end - start).count();
        rates.push_back(mbPerSecond(frame.size(), seconds));
        cpuRates.push_back(mbPerSecond(frame.size(), cpu));
        std::printf("%s %d: %.1f ms, %.0f MB/s end to end; %.1f ms of processor time, %.0f MB/s\n",
            run == 0 ? "warm-up" : "run", run, seconds * 1e3, rates.back(), cpu * 1e3,
            cpuRates.back());
    }
    receiver.join();
    if (std::find(same.begin(), same.end(), 0) != same.end()) {
        std::fprintf(stderr, "lines differ after a transfer\n");
        return 1;
    }
    const double withWarmUp = bench::median(rates);
    rates.erase(rates.begin());
    cpuRates.erase(cpuRates.begin());
    const double median = bench::median(rates);
    std::printf("end to end: median %.0f MB/s, best %.0f MB/s (goal >= 300 MB/s); median = %.1f %% "
                "of the bare loopback copy (goal >= 10 %%); load average %.2f\n",
        median, *std::max_element(rates.begin(), rates.end()), 100.0 * median / bareCopy,
        bench::loadAverage());
    std::printf("median with the warm-up counted too: %.0f MB/s\n", withWarmUp);
    std::printf("per processor second: median %.0f MB/s, best %.0f MB/s\n", bench::median(cpuRates),
        *std::max_element(cpuRates.begin(), cpuRates.end()));
    return 0;
}
