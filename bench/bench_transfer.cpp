// Sends a 1,000,000-line archive over loopback with SendSheetLines and reads it back with
// ReadSheetLines, as the programs do; prints MB/s and the ratio to a bare loopback copy of the
// same bytes measured in the same run. The same for SendSheetFileBytes, the frame built from the
// archive file's bytes. One send first, not counted (the first in a process pays for its
// set-up), then `runs` counted ones of each.
// Run: build/bench/bench_transfer [runs]
#include "ArchiveGenerator.h"
#include "BenchUtil.h"
#include "core/SheetFormat.h"
#include "core/Transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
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

    // The archive as its file holds it, and the lines that file reads as.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archive.txt"));
    core::SaveLinesToFile(core::SheetLines { lines, core::TextEncoding::Ansi }, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the archive back\n");
        return 1;
    }
    const QByteArray fileBytes = file.readAll();
    const QStringList fileLines = core::LoadLinesFromFile(path).lines;
    if (core::EncodeSheetFileFrame(fileBytes) != core::EncodeFrame(fileLines)) {
        std::fprintf(stderr, "the file's frame differs from its lines' frame\n");
        return 1;
    }

    // One receiving thread serves every run, as the print server's process would, and reads
    // with ReadSheetLines: the lines as strings, what the programs get.
    const int sends = 2 * runs;
    std::promise<quint16> portPromise;
    auto port = portPromise.get_future();
    std::vector<std::promise<Clock::time_point>> received(static_cast<size_t>(sends));
    std::vector<char> same(static_cast<size_t>(sends), 0);
    std::thread receiver([&] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        portPromise.set_value(server.serverPort());
        for (int run = 0; run < sends; ++run) {
            if (!server.hasPendingConnections() && !server.waitForNewConnection(30000))
                return;
            std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
            QStringList back;
            try {
                back = core::ReadSheetLines(*connection);
            } catch (...) {
            }
            const auto end = Clock::now();
            // Checked outside the timing: the lines are those sent.
            same[size_t(run)] = back.size() == lines.size()
                && (run % runs != 0 || back == (run < runs ? lines : fileLines));
            received[size_t(run)].set_value(end);
        }
    });
    const quint16 p = port.get();

    const auto measure = [&](const char* name, int first, const std::function<void()>& send) {
        std::vector<double> rates, cpuRates;
        for (int run = 0; run < runs; ++run) {
            const auto start = Clock::now();
            const bench::Usage cpuStart = bench::Usage::now();
            send();
            const auto end = received[size_t(first + run)].get_future().get();
            // Processor time of both ends: on a shared machine, wall time says little.
            const double cpu = (bench::Usage::now() - cpuStart).cpuMs() / 1e3;
            const double seconds = std::chrono::duration<double>(end - start).count();
            rates.push_back(mbPerSecond(frame.size(), seconds));
            cpuRates.push_back(mbPerSecond(frame.size(), cpu));
            std::printf("%s, %s %d: %.1f ms, %.0f MB/s; %.1f ms of processor time, %.0f MB/s\n",
                name, run == 0 ? "warm-up" : "run", run, seconds * 1e3, rates.back(), cpu * 1e3,
                cpuRates.back());
        }
        rates.erase(rates.begin());
        cpuRates.erase(cpuRates.begin());
        const double median = bench::median(rates);
        std::printf("%s -> ReadSheetLines: median %.0f MB/s, best %.0f MB/s; anchor (bare "
                    "loopback copy, same run) %.0f MB/s; ratio %.1f %% (goal >= 10 %%); per "
                    "processor second %.0f MB/s; load average %.2f\n",
            name, median, *std::max_element(rates.begin(), rates.end()), bareCopy,
            100.0 * median / bareCopy, bench::median(cpuRates), bench::loadAverage());
    };
    measure(
        "SendSheetLines", 0, [&] { core::SendSheetLines(QStringLiteral("127.0.0.1"), p, lines); });
    measure("SendSheetFileBytes", runs,
        [&] { core::SendSheetFileBytes(QStringLiteral("127.0.0.1"), p, fileBytes); });
    receiver.join();
    if (std::find(same.begin(), same.end(), 0) != same.end()) {
        std::fprintf(stderr, "lines differ after a transfer\n");
        return 1;
    }
    return 0;
}
