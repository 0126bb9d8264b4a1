// Discovery as on a club's network: two network namespaces joined by a veth pair, each with its
// own D-Bus system bus and avahi-daemon; the print server's side runs in one, a table in the
// other. Needs root and the tools; skipped with the reason otherwise. Everything the test starts
// (namespaces, daemons, peers) goes at its end, a failed run included.
#include "common/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

// State for one side of the lab: the names of its namespace and veth end, its address, the socket
// its private system bus listens on, and the three processes started in it with their captured
// output. tearDown treats an empty netns as a sign that there is no namespace of this run's to
// delete.
struct Namespace
{
    // Also used as the avahi host name and as the name of this side's folder under the test's
    // temporary directory.
    QString netns;
    QString veth;
    QString address; // without the prefix length
    // dbus-daemon creates this socket when it is ready, so the test waits for the file to appear
    // before it starts avahi-daemon.
    QString busPath;
    std::unique_ptr<QProcess> bus;
    std::unique_ptr<QProcess> avahi;
    std::unique_ptr<QProcess> peer;
    // Filled by the readyRead handler that start() connects; the test polls these buffers for the
    // lines it expects.
    QByteArray peerOutput;
    QByteArray avahiOutput;

    // Prefixes a command with env so that avahi-daemon and the peer reach this namespace's own
    // system bus and not the host's.
    QStringList env() const
    {
        return { QStringLiteral("env"),
            QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS=unix:path=") + busPath };
    }
};

// Runs a command to completion with stdout and stderr merged. It returns true only if the command
// exits normally with code 0 within 30 s. A command that cannot start also fails, because
// waitForFinished then returns false. When it fails and error is given, error receives the command
// line and everything it printed, which the QVERIFY2 calls then show.
bool run(const QStringList& command, QString* error = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    const bool ok
        = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && error)
        *error = command.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + QString::fromLocal8Bit(p.readAll());
    return ok;
}

// Ends a process: terminate, wait up to 5 s, then kill and wait again. The QProcess is then
// destroyed. A null pointer does nothing, so tearDown can call this for steps that were never
// reached.
void stop(std::unique_ptr<QProcess>& p)
{
    if (!p)
        return;
    if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    p.reset();
}

// True only if the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The lines a peer printed that start with `prefix`.
QList<QByteArray> linesStarting(const QByteArray& output, const char* prefix)
{
    // Matching lines are trimmed, so comparisons against them carry no trailing "\r" or blank.
    QList<QByteArray> found;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith(prefix))
            found.append(line.trimmed());
    }
    return found;
}

} // namespace

// Needs root. Index 0 of m_ns is the print server's side and index 1 the table's. cleanup runs
// tearDown after each test function, so a check that fails midway still leaves no namespace,
// daemon or peer behind.
class TestDiscoveryLab : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Namespace m_ns[2];

    // Everything in the namespace runs through `ip netns exec`, which gives it a mount
    // namespace of its own: avahi-daemon's fixed pid-file folder is a private tmpfs there.
    QStringList inNamespace(const Namespace& ns, const QStringList& command) const
    {
        // Builds "ip netns exec NETNS env DBUS_SYSTEM_BUS_ADDRESS=... command...".
        return QStringList { QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"),
            ns.netns }
        + ns.env() + command;
    }

    // Starts the command and returns at once, without waiting for it to start or finish. Callers
    // judge readiness from the output buffer or from files the process creates.
    std::unique_ptr<QProcess> start(const QStringList& command, QByteArray* output)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        QProcess* raw = p.get();
        // The raw pointer is captured because ownership of the unique_ptr passes to the caller.
        connect(raw, &QProcess::readyRead, this, [raw, output] { output->append(raw->readAll()); });
        p->start(command.first(), command.mid(1));
        return p;
    }

    // Stops the processes in the reverse of their start order: the peer, then avahi, then the bus.
    // It clears netns so that a second call deletes nothing.
    void tearDown()
    {
        for (Namespace& ns : m_ns) {
            stop(ns.peer);
            stop(ns.avahi);
            stop(ns.bus);
            if (!ns.netns.isEmpty())
                run({ QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("del"),
                    ns.netns }); // takes the veth pair with it
            ns.netns.clear();
        }
    }

private Q_SLOTS:
    // Skips rather than fails when the test is not run as root or a tool is missing.
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("needs root: network namespaces and daemons of its own");
        // The sbin folders are searched because root tools are often installed only there.
        for (const char* tool : { "ip", "dbus-daemon", "avahi-daemon" }) {
            const QString found = QStandardPaths::findExecutable(QLatin1String(tool),
                { QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin"),
                    QStringLiteral("/bin") });
            if (found.isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
        }
        QVERIFY(m_dir.isValid());
        // DISCOVERY_PEER is the path of the peer program, which the test runs once in each
        // namespace.
        QVERIFY(QFile::exists(QStringLiteral(DISCOVERY_PEER)));
    }

    void cleanup() { tearDown(); }

    // Builds the lab: two namespaces, one veth cable, addresses, and a bus and avahi-daemon in
    // each. It then runs the print server's peer and the table's peer and checks, from their
    // output, that the table finds the server and sends it a sheet, that the server sees the table
    // present and announced, and that the table turns gone once its link is down.
    void tableFindsPrintServerSendsAndGoesAway()
    {
        // The process id in every name keeps two runs on one machine apart. For example, pid 4242
        // gives the namespaces scvlab4242a and scvlab4242b, and the veth ends scv4242a and
        // scv4242b.
        const QString id = QString::number(getpid());
        const char* addresses[2] = { "10.213.0.1", "10.213.0.2" };
        for (int i = 0; i < 2; ++i) {
            m_ns[i].netns = QStringLiteral("scvlab%1%2").arg(id, QString(QLatin1Char("ab"[i])));
            m_ns[i].veth = QStringLiteral("scv%1%2").arg(id, QString(QLatin1Char("ab"[i])));
            m_ns[i].address = QLatin1String(addresses[i]);
            QString error;
            // If creating a namespace fails, only that name is cleared, so tearDown still deletes
            // any namespace this run did create, and never one it did not.
            if (!run({ QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("add"),
                         m_ns[i].netns },
                    &error)) {
                m_ns[i].netns.clear();
                QSKIP(qPrintable(QStringLiteral("no network namespaces here: ") + error));
            }
        }
        QString error;
        // A single veth pair with each end moved straight into its namespace acts as the cable
        // between the two sides.
        QVERIFY2(
            run({ QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("add"), m_ns[0].veth,
                    QStringLiteral("netns"), m_ns[0].netns, QStringLiteral("type"),
                    QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"),
                    m_ns[1].veth, QStringLiteral("netns"), m_ns[1].netns },
                &error),
            qPrintable(error));
        for (Namespace& ns : m_ns) {
            const QStringList ip = { QStringLiteral("ip"), QStringLiteral("-n"), ns.netns };
            // Both addresses share one /24, so mDNS multicast and the peers' unicast traffic cross
            // the cable without routing.
            QVERIFY2(
                run(ip
                        + QStringList { QStringLiteral("addr"), QStringLiteral("add"),
                            ns.address + QStringLiteral("/24"), QStringLiteral("dev"), ns.veth },
                    &error),
                qPrintable(error));
            // Loopback is brought up as well as the cable end.
            for (const QString& link : { QStringLiteral("lo"), ns.veth })
                QVERIFY2(run(ip
                                 + QStringList { QStringLiteral("link"), QStringLiteral("set"),
                                     link, QStringLiteral("up") },
                             &error),
                    qPrintable(error));

            const QString folder = m_dir.filePath(ns.netns);
            QVERIFY(QDir().mkpath(folder));
            ns.busPath = folder + QStringLiteral("/system_bus_socket");
            // The system-type bus listens only on this side's socket, and its default policy
            // allows everything, so avahi-daemon can own its name on it without the host's bus
            // rules.
            QVERIFY(writeFile(folder + QStringLiteral("/bus.conf"),
                QByteArrayLiteral(
                    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                    "Configuration 1.0//EN\" "
                    "\"http://www.freedesktop.org/standards/dbus/1.0/"
                    "busconfig.dtd\">\n<busconfig><type>system</type><listen>unix:path=")
                    + ns.busPath.toUtf8()
                    + QByteArrayLiteral(
                        "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                        "<allow user=\"*\"/><allow own=\"*\"/><allow send_destination=\"*\"/>"
                        "<allow receive_sender=\"*\"/></policy></busconfig>\n")));
            // Each daemon gets its namespace's name as host name, so the two do not clash. It uses
            // IPv4 only and only the veth end, and it publishes no hinfo or workstation records
            // and does no wide-area lookups, so the peers' services are the main records on the
            // link.
            QVERIFY(writeFile(folder + QStringLiteral("/avahi.conf"),
                QByteArrayLiteral("[server]\nhost-name=") + ns.netns.toUtf8()
                    + QByteArrayLiteral("\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=")
                    + ns.veth.toUtf8()
                    + QByteArrayLiteral("\nenable-dbus=yes\nratelimit-burst=1000\n"
                                        "[wide-area]\nenable-wide-area=no\n"
                                        "[publish]\npublish-hinfo=no\npublish-workstation=no\n")));
            QByteArray busOutput;
            // --nofork keeps dbus-daemon as the child process, so stop() can end it.
            ns.bus = start(
                inNamespace(ns,
                    { QStringLiteral("dbus-daemon"),
                        QStringLiteral("--config-file=") + folder + QStringLiteral("/bus.conf"),
                        QStringLiteral("--nofork"), QStringLiteral("--nopidfile") }),
                &busOutput);
            // avahi-daemon needs the bus, so it starts only once the socket exists.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ns.busPath), 20000);
            // The shell mounts a tmpfs over /run inside the mount namespace that ip netns exec
            // gives, so each daemon's pid-file folder is private. exec then replaces the shell, so
            // terminating ns.avahi reaches avahi-daemon itself. "$0" is the config path, passed as
            // the argument after the script.
            ns.avahi = start(inNamespace(ns,
                                 { QStringLiteral("sh"), QStringLiteral("-c"),
                                     QStringLiteral("mount -t tmpfs tmpfs /run && mkdir -p "
                                                    "/run/avahi-daemon && exec avahi-daemon -f "
                                                    "\"$0\" --no-drop-root --no-rlimits "
                                                    "--no-chroot"),
                                     folder + QStringLiteral("/avahi.conf") }),
                &ns.avahiOutput);
            // avahi-daemon's own output is the failure message if the startup line never appears.
            QTRY_VERIFY2_WITH_TIMEOUT(ns.avahiOutput.contains("Server startup complete"),
                ns.avahiOutput.constData(), 30000);
        }

        Namespace& prn = m_ns[0];
        Namespace& table = m_ns[1];
        // The print server's peer starts first, and the test waits for its LISTEN line to learn
        // the port the system gave its receive server.
        prn.peer = start(inNamespace(prn,
                             { QStringLiteral(DISCOVERY_PEER), QStringLiteral("prn"),
                                 QStringLiteral("Salle 1") }),
            &prn.peerOutput);
        QTRY_VERIFY2_WITH_TIMEOUT(
            !linesStarting(prn.peerOutput, "LISTEN").isEmpty(), prn.peerOutput.constData(), 20000);
        // mid(7) drops "LISTEN " (seven characters) and keeps the port digits, which the FOUND
        // line must end with.
        const QByteArray port = linesStarting(prn.peerOutput, "LISTEN").first().mid(7);

        // Measures the time from starting the table's peer until it reports a server, for the
        // qInfo line.
        QElapsedTimer clock;
        clock.start();
        table.peer = start(inNamespace(table,
                               { QStringLiteral(DISCOVERY_PEER), QStringLiteral("table"),
                                   QStringLiteral("Table7") }),
            &table.peerOutput);
        // Found within a few seconds; the limit here is only a guard against a hang.
        QTRY_VERIFY2_WITH_TIMEOUT(!linesStarting(table.peerOutput, "FOUND").isEmpty(),
            table.peerOutput.constData(), 30000);
        qInfo("print server found by the table after %lld ms", qlonglong(clock.elapsed()));
        // The table must report the server's announced name, side 0's address and the announced
        // port.
        QCOMPARE(linesStarting(table.peerOutput, "FOUND").first(),
            QByteArray("FOUND Salle 1 10.213.0.1 ") + port);

        QTRY_VERIFY2_WITH_TIMEOUT(!linesStarting(prn.peerOutput, "SHEET").isEmpty(),
            (prn.peerOutput + table.peerOutput).constData(), 20000);
        // The sender is the table's address, and 3 is the number of lines the table's peer sends.
        QCOMPARE(linesStarting(prn.peerOutput, "SHEET").first(), QByteArray("SHEET 10.213.0.2 3"));
        QTRY_VERIFY2_WITH_TIMEOUT(linesStarting(prn.peerOutput, "TABLE")
                                      .contains(QByteArray("TABLE present Table7 10.213.0.2")),
            prn.peerOutput.constData(), 20000);
        // Checked right after the table turns present: it must not already have been marked gone.
        QVERIFY(linesStarting(prn.peerOutput, "TABLE gone").isEmpty());
        // The table announces itself too (the print server's side does not need it to list it).
        QTRY_VERIFY2_WITH_TIMEOUT(
            linesStarting(prn.peerOutput, "SEEN").contains(QByteArray("SEEN Table7 10.213.0.2")),
            prn.peerOutput.constData(), 20000);

        // The cable is pulled: the table's heartbeats stop reaching the print server.
        QVERIFY2(
            run({ QStringLiteral("ip"), QStringLiteral("-n"), table.netns, QStringLiteral("link"),
                    QStringLiteral("set"), table.veth, QStringLiteral("down") },
                &error),
            qPrintable(error));
        // Restarted at the moment the link goes down, so the logged time is how long detection
        // took. The 60 s limit only guards against a hang.
        clock.restart();
        QTRY_VERIFY2_WITH_TIMEOUT(linesStarting(prn.peerOutput, "TABLE")
                                      .contains(QByteArray("TABLE gone Table7 10.213.0.2")),
            prn.peerOutput.constData(), 60000);
        qInfo("table marked gone %lld ms after the link went down", qlonglong(clock.elapsed()));
    }
};

SCORVANE_TEST(TestDiscoveryLab)
#include "TestDiscoveryLab.moc"
