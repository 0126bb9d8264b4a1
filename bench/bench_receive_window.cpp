// The receive window taking the frame of a 1,000,000-line archive: time from the first byte sent
// until OK is enabled, resident memory above the window's idle figure, longest stall of the
// window's event loop.
// Run: build/bench/bench_receive_window [runs=3] [lines=1000000]
#include "ArchiveGenerator.h"
#include "ProcessMemory.h"
#include "core/Transfer.h"
#include "printserver/ReceiveServer.h"
#include "printserver/serveurVCL.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTcpSocket>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// The frame Scorvane sends for its archive: each sheet line then an empty line.
QByteArray archiveFrame(int wanted, qsizetype& memoLines)
{
    const QStringList lines = bench::ArchiveGenerator().archiveLines(wanted);
    // Memo1 shows the CR that ends each sheet line as a line break of its own.
    memoLines = 0;
    for (const QString& line : lines)
        memoLines += 1 + line.count(QLatin1Char('\r'));
    return core::EncodeFrame(lines);
}

void sendBytes(quint16 port, const QByteArray& frame)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return;
    socket.write(frame);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(30000)) { }
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(5000);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int wanted = argc > 2 ? std::max(1, atoi(argv[2])) : 1000000;

    qsizetype memoLines = 0;
    const QByteArray frame = archiveFrame(wanted, memoLines);
    std::printf("frame: %d lines, %lld bytes\n", wanted, qlonglong(frame.size()));

    printserver::TserveurFrm dlg;
    dlg.MainPort = 0; // a port chosen by the system
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("OKbtn"));
    bench::StallMeter stalls;

    std::vector<double> times, peaks, longest;
    for (int run = 0; run < runs; ++run) {
        dlg.show();
        const quint16 port = dlg.server()->serverPort();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        bench::releaseFreeMemory();
        const double idle = bench::rssMb();
        bench::resetPeak();
        stalls.reset();

        QElapsedTimer t;
        t.start();
        std::thread sender([port, &frame] { sendBytes(port, frame); });
        while (!ok->isEnabled() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        sender.join();
        for (int i = 0; i < 20; ++i) // a few turns of the loop after OK, as a user would see
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const double peak = bench::peakMb() - idle;
        times.push_back(ms);
        peaks.push_back(peak);
        longest.push_back(stalls.longestMs());
        std::printf("run %d: OK enabled after %.0f ms; peak %.1f MB above idle (%.1f MB); longest "
                    "gap between 10 ms ticks %.0f ms\n",
            run + 1, ms, peak, idle, longest.back());
        if (run == runs - 1) {
            const qsizetype shown = dlg.memoLines().size();
            if (shown != memoLines) {
                std::fprintf(stderr, "Memo1 holds %lld lines, not %lld\n", qlonglong(shown),
                    qlonglong(memoLines));
                return 1;
            }
        }
        dlg.reject();
    }
    std::printf("median: OK after %.0f ms (goal <= 1000 ms), peak %.1f MB above idle (goal <= 100 "
                "MB), longest stall %.0f ms; load average %.2f\n",
        bench::median(times), bench::median(peaks),
        *std::max_element(longest.begin(), longest.end()), bench::loadAverage());
    return 0;
}
