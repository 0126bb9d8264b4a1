// The receive window against hostile senders on loopback: 200 idle connections, a count of
// 2147483647 with endless short lines, a 16,385-byte line, garbage, 1,000 connect/close cycles,
// ten 60 MB senders, a slow sender, then a good one. The senders run in a child process, so that
// the figures are the window's own: peak resident memory above idle, and the longest gap between
// the ticks of a 10 ms timer on the window's event loop.
// Run: build/bench/bench_receive_hostile
#include "ProcessMemory.h"
#include "core/Error.h"
#include "core/Transfer.h"
#include "printserver/ReceiveServer.h"
#include "printserver/serveurVCL.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QStringList goodSheet = { QStringLiteral("Anne\tBruno\t15/12/2024 10:00\r"),
    QStringLiteral("7\t1\r"), QStringLiteral("3\t\r") };

QByteArray countBytes(qint32 n)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(n, bytes.data());
    return bytes;
}

using Socket = std::unique_ptr<QTcpSocket>;

Socket open(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    return socket->waitForConnected(5000) ? std::move(socket) : nullptr;
}

// Writes until everything is taken, the peer hangs up, or `ms` pass without progress.
void push(QTcpSocket& socket, const QByteArray& bytes, int ms = 2000)
{
    socket.write(bytes);
    while (socket.bytesToWrite() > 0 && socket.state() == QAbstractSocket::ConnectedState
        && socket.waitForBytesWritten(ms)) { }
}

void step(const char* what)
{
    std::printf("  sender: %s\n", what);
    std::fflush(stdout);
}

// The hostile sequence, then the good sheet; run in the child process.
int hostileSenders(quint16 port)
{
    std::vector<Socket> idle;
    for (int i = 0; i < 200; ++i) {
        if (Socket s = open(port))
            idle.push_back(std::move(s));
    }
    step("200 idle connections");

    if (Socket s = open(port)) {
        push(*s, countBytes(0x7FFFFFFF));
        const QByteArray lines(1 << 20, '\n');
        for (int i = 0; i < 8 && s->state() == QAbstractSocket::ConnectedState; ++i)
            push(*s, lines);
    }
    step("count 2147483647 and endless short lines");

    if (Socket s = open(port))
        push(*s, countBytes(1) + QByteArray(16385, 'w') + "\r\n");
    step("a 16,385-byte line");

    if (Socket s = open(port)) {
        QByteArray junk(4 << 20, Qt::Uninitialized);
        quint32 x = 2463534242u;
        for (char& c : junk) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        push(*s, junk);
    }
    step("4 MB of garbage");

    for (int i = 0; i < 1000; ++i) {
        if (Socket s = open(port))
            s->abort();
    }
    step("1,000 connect/close cycles");

    {
        // Frames that never end: each within the frame limits, together far over any budget.
        const QByteArray sixty
            = countBytes(0x7FFFFFFF) + (QByteArray(998, 'x') + "\r\n").repeated(60000);
        std::vector<Socket> big;
        for (int i = 0; i < 10; ++i) {
            if (Socket s = open(port)) {
                s->write(sixty);
                big.push_back(std::move(s));
            }
        }
        QElapsedTimer t;
        t.start();
        bool moving = true;
        while (moving && t.elapsed() < 120000) {
            moving = false;
            for (const Socket& s : big) {
                if (s->bytesToWrite() > 0 && s->state() == QAbstractSocket::ConnectedState) {
                    s->waitForBytesWritten(50);
                    moving = true;
                }
            }
        }
        int dropped = 0;
        for (const Socket& s : big)
            dropped += s->state() != QAbstractSocket::ConnectedState;
        std::printf("  sender: ten 60 MB senders (%d dropped by the server)\n", dropped);
        std::fflush(stdout);
    }

    if (Socket s = open(port)) {
        push(*s, countBytes(3) + "3\t");
        for (int i = 0; i < 20 && s->state() == QAbstractSocket::ConnectedState; ++i) {
            QThread::msleep(100);
            push(*s, "1");
        }
    }
    step("a slow sender, one byte every 100 ms for 2 s");

    try {
        core::SendSheetLines(QStringLiteral("127.0.0.1"), port, goodSheet);
    } catch (const core::Error& e) {
        std::printf("  sender: the good sheet failed: %s\n", e.what());
        return 1;
    }
    step("the good sheet");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--senders") == 0) {
        QCoreApplication app(argc, argv);
        return hostileSenders(quint16(atoi(argv[2])));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    printserver::TserveurFrm dlg;
    dlg.MainPort = 0; // a port chosen by the system
    dlg.show();
    const quint16 port = dlg.server()->serverPort();
    auto* ok = dlg.findChild<QPushButton*>(QStringLiteral("OKbtn"));
    bench::StallMeter stalls;
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    bench::releaseFreeMemory();
    const double idle = bench::rssMb();
    bench::resetPeak();
    stalls.reset();

    QProcess senders;
    senders.setProcessChannelMode(QProcess::ForwardedChannels);
    senders.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--senders"), QString::number(port) });
    QElapsedTimer t;
    t.start();
    while (senders.state() != QProcess::NotRunning && t.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double seconds = double(t.elapsed()) / 1e3;

    const bool received = ok->isEnabled() && dlg.memoLines().size() == 6
        && dlg.memoLines().first() == QStringLiteral("Anne\tBruno\t15/12/2024 10:00");
    const double peak = bench::peakMb() - idle;
    std::printf("hostile sequence: %.1f s; good sheet %s; peak %.1f MB above idle (%.1f MB; goal "
                "< 256 MB); longest gap between 10 ms ticks %.0f ms (goal <= 100 ms); load "
                "average %.2f\n",
        seconds, received ? "received" : "NOT received", peak, idle, stalls.longestMs(),
        bench::loadAverage());
    return received && senders.exitCode() == 0 ? 0 : 1;
}
