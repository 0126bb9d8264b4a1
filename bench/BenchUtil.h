#pragma once

// What every benchmark needs: the median of its runs, the load average it ran under, the
// physical anchor of the file benchmarks, and the processor time and page faults of a stretch.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h> // environ
#elif defined(Q_OS_WIN)
#include <qt_windows.h>

#include <psapi.h> // after windows.h, which it needs
#endif

namespace bench {

// The middle value; with an even count, the mean of the two middle ones.
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t half = v.size() / 2;
    return v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2;
}

// The 1, 5 and 15 minute load averages as the system gives them; "unknown" where there is no
// /proc (the figures of a shared machine mean little without them).
inline QByteArray loadAverageText()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("unknown");
    return f.readLine().trimmed().split(' ').mid(0, 3).join(' ');
}

// The 1-minute load average, or -1 where it is not known.
inline double loadAverage()
{
    const QByteArray text = loadAverageText();
    bool ok = false;
    const double load = text.split(' ').value(0).toDouble(&ok);
    return ok ? load : -1;
}

inline double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

template <typename F> double timeMs(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return msSince(t);
}

// The median of `runs` timings of f, in milliseconds.
template <typename F> double medianMs(int runs, F&& f)
{
    std::vector<double> v;
    for (int i = 0; i < runs; ++i)
        v.push_back(timeMs(f));
    return median(v);
}

inline volatile qint64 lineFeedSink = 0; // the count has to be made

// The physical anchor of the file benchmarks: the file read in 128 KiB blocks and its LFs
// counted, nothing kept. Returns the count.
inline qint64 countLineFeeds(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        qFatal("cannot read %s", qPrintable(path));
    QByteArray block(128 * 1024, Qt::Uninitialized);
    qint64 count = 0;
    for (qint64 n; (n = file.read(block.data(), block.size())) > 0;)
        count += std::count(block.constData(), block.constData() + n, '\n');
    lineFeedSink = count;
    return count;
}

inline double countLineFeedsMs(const QString& path)
{
    return timeMs([&] { countLineFeeds(path); });
}

// Processor time and minor page faults of this process (or of its waited-for children), and its
// peak resident memory. On a shared machine processor time says what the work costs whatever
// else runs; the faults show how much of it is the kernel handing out fresh memory.
struct Usage
{
    double userMs = 0, systemMs = 0, faults = 0, peakMb = 0;

    enum class Of { Self, Children };
    static Usage now(Of of = Of::Self)
    {
#ifdef Q_OS_UNIX
        rusage u {};
        getrusage(of == Of::Self ? RUSAGE_SELF : RUSAGE_CHILDREN, &u);
        return { double(u.ru_utime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec) / 1e3,
            double(u.ru_stime.tv_sec) * 1e3 + double(u.ru_stime.tv_usec) / 1e3, double(u.ru_minflt),
            double(u.ru_maxrss) / 1024.0 };
#elif defined(Q_OS_WIN)
        if (of == Of::Children)
            return {}; // Windows keeps no such total: the cold-start benchmark is for Linux
        FILETIME created, exited, kernel, user;
        GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
        const auto ms = [](const FILETIME& t) {
            return double((quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
        };
        PROCESS_MEMORY_COUNTERS memory {};
        GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
        return { ms(user), ms(kernel), double(memory.PageFaultCount),
            double(memory.PeakWorkingSetSize) / 1048576.0 };
#else
        Q_UNUSED(of);
        return {};
#endif
    }
    Usage operator-(const Usage& o) const
    {
        return { userMs - o.userMs, systemMs - o.systemMs, faults - o.faults, peakMb };
    }
    double cpuMs() const { return userMs + systemMs; }
};

#ifdef Q_OS_UNIX
// Runs a program as a plain process spawn (no shell, no QProcess, whose pipes and event loop
// cost as much as a small program's whole run), its output thrown away, and waits for it.
// Returns the wall time in milliseconds, or -1 when it could not start or did not exit with 0.
inline double spawnMs(const QStringList& argv)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : argv)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> args;
    for (QByteArray& b : bytes)
        args.push_back(b.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), ::environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return msSince(timer);
}

// The anchor of the whole-file rows: `wc -l` on the file, started as a plain process spawn.
inline double wcSpawnMs(const QString& path)
{
    const double ms = spawnMs({ QStringLiteral("wc"), QStringLiteral("-l"), path });
    if (ms < 0)
        qFatal("wc -l failed");
    return ms;
}
#endif

} // namespace bench
