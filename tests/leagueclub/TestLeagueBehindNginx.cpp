#include "LeagueProcess.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "printserver/LeagueClient.h"
#include "printserver/LeagueOutbox.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using printserver::LeagueClient;
using printserver::LeagueOutbox;

namespace {

// PATH first, then the sbin folders, which a normal user's PATH often lacks; empty when neither
// has nginx.
QString nginxProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    return !found.isEmpty() ? found
                            : QStandardPaths::findExecutable(QStringLiteral("nginx"),
                                { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") });
}

// The server block of docs/league.md, on a test port with a certificate made for the test; the
// rest keeps nginx in its folder, in the foreground, as the test's user.
QByteArray nginxConfig(const QString& folder, quint16 port, quint16 leaguePort)
{
    // %1 is the test folder, %2 nginx's port and %3 the league's. The pid, temp paths and
    // certificate all sit in the folder, and daemon off with master_process off keep one
    // foreground process that QProcess can kill.
    return QStringLiteral(R"(daemon off;
master_process off;
worker_processes 1;
pid %1/nginx.pid;
error_log stderr;
events { worker_connections 64; }
http {
    access_log off;
    client_body_temp_path %1/body;
    proxy_temp_path %1/proxy;
    fastcgi_temp_path %1/fastcgi;
    uwsgi_temp_path %1/uwsgi;
    scgi_temp_path %1/scgi;
    server {
        listen 127.0.0.1:%2 ssl http2;
        server_name 127.0.0.1;
        ssl_certificate     %1/cert.pem;
        ssl_certificate_key %1/key.pem;
        client_max_body_size 256k;          # the server's own limit
        location / {
            proxy_pass http://127.0.0.1:%3;
            proxy_http_version 1.1;
            proxy_set_header Host $host;
            proxy_read_timeout 30s;
        }
    }
}
)")
        .arg(folder)
        .arg(port)
        .arg(leaguePort)
        .toUtf8();
}

// A missing entry is not settled. Having one attempt is enough, because the untrusted row stays
// Waiting after its failed try.
bool settled(const LeagueOutbox& outbox, qint64 id)
{
    const auto e = outbox.entry(id);
    return e && (e->state != LeagueOutbox::State::Waiting || e->attempts > 0);
}

} // namespace

// The nginx example of the league's documentation, run: TLS in front of the real league, the
// club's pushes through it.
class TestLeagueBehindNginx : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Held by pointer so cleanupTestCase can stop the league after nginx.
    std::unique_ptr<testing::LeagueProcess> m_league;
    QString m_key;
    QProcess m_nginx;
    // Stays 0 until nginx is seen to accept connections.
    quint16 m_port = 0;

private Q_SLOTS:
    void initTestCase()
    {
        if (nginxProgram().isEmpty())
            QSKIP("nginx is not installed (package nginx-light)");
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("openssl is not installed");
        if (!QSslSocket::supportsSsl())
            QSKIP("Qt has no TLS backend here");
        if (!QFile::exists(testing::LeagueProcess::program()))
            QSKIP("ScorvaneLeague is not built");
        const QString folder = m_dir.path();
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                folder + QStringLiteral("/key.pem"), QStringLiteral("-out"),
                folder + QStringLiteral("/cert.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1") });
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);

        m_league = std::make_unique<testing::LeagueProcess>(folder + QStringLiteral("/league"));
        // command gives an empty text on failure, so a non-empty last line means init worked.
        QVERIFY(!m_league->command({ QStringLiteral("init") }).isEmpty());
        // The last line of club add's output is the club's push key.
        m_key = m_league->addClub(QStringLiteral("Club A"));
        QVERIFY(m_league->start());

        // nginx cannot be given port 0: a port the system just handed out and let go, tried
        // again with another when something took it meanwhile.
        for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 port = probe.serverPort();
            probe.close();
            const QString conf = folder + QStringLiteral("/nginx.conf");
            // The config is written again on each attempt with that attempt's port.
            testing::writeBytes(conf, nginxConfig(folder, port, m_league->port()));
            m_nginx.setProcessChannelMode(QProcess::MergedChannels);
            m_nginx.start(nginxProgram(),
                { QStringLiteral("-p"), folder, QStringLiteral("-c"), conf, QStringLiteral("-e"),
                    QStringLiteral("stderr") });
            // This only says the process launched; readiness is checked below.
            QVERIFY(m_nginx.waitForStarted());
            // Up when it accepts a connection; gone when it could not bind.
            QTRY_VERIFY_WITH_TIMEOUT(
                m_nginx.state() == QProcess::NotRunning ||
                    [&] {
                        QTcpSocket s;
                        s.connectToHost(QHostAddress::LocalHost, port);
                        return s.waitForConnected(1000);
                    }(),
                30000);
            // Still running after the wait means it accepted a connection; otherwise nginx exited,
            // for example because it could not bind, and its merged output is logged before the
            // next try.
            if (m_nginx.state() == QProcess::Running)
                m_port = port;
            else
                qWarning("nginx did not start: %s", m_nginx.readAll().constData());
        }
        // Fails after five attempts without a running nginx.
        QVERIFY(m_port != 0);
    }

    void cleanupTestCase()
    {
        if (m_nginx.state() != QProcess::NotRunning) {
            m_nginx.kill();
            m_nginx.waitForFinished();
        }
        // The league's destructor kills its server.
        m_league.reset();
    }

    void pushesGoThroughTls_data()
    {
        QTest::addColumn<bool>("trustCertificate");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("status");
        // With one line the sheet is the header plus one innings from Sheets; 40000 adds 39999
        // more innings lines. Status 0 means no HTTP reply was ever received.
        QTest::newRow("stored through the proxy")
            << true << 1 << int(LeagueOutbox::State::Sent) << 201;
        // The proxy's own body limit answers first, and the sheet is refused all the same.
        QTest::newRow("over the size limit")
            << true << 40000 << int(LeagueOutbox::State::Refused) << 413;
        // A certificate nobody vouches for is never sent a key: the sheet waits.
        QTest::newRow("unknown certificate")
            << false << 1 << int(LeagueOutbox::State::Waiting) << 0;
    }
    void pushesGoThroughTls()
    {
        QFETCH(bool, trustCertificate);
        QFETCH(int, lines);
        // The default TLS configuration is process-wide; the guard restores it on every exit,
        // failed checks included, so trust does not leak into the next row.
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        const auto restore
            = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(saved); });
        if (trustCertificate) {
            QSslConfiguration trusting = saved;
            trusting.addCaCertificates(m_dir.path() + QStringLiteral("/cert.pem"));
            QSslConfiguration::setDefaultConfiguration(trusting);
        }
        QTemporaryDir dir;
        // A fresh outbox per row, so no entry or state carries over.
        LeagueOutbox outbox(dir.filePath(QStringLiteral("outbox.sqlite")));
        printserver::LeagueSettings settings;
        settings.server = QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(m_port));
        settings.key = m_key;
        settings.maxWaitSeconds = 3600;
        LeagueClient client(outbox, settings);
        // The first four letters of the row name ("stor", "over", "unkn") prefix the player names,
        // so the rows' sheets differ.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).left(4);
        QStringList sheet = testing::Sheets(tag, 1);
        for (int i = 1; i < lines; ++i)
            sheet << QStringLiteral("1\t2");
        const qint64 id = outbox.record(sheet, QDateTime::currentDateTimeUtc()).constFirst();
        // Taken before the push so the count check below can see whether anything was stored.
        const QStringList before = m_league->uuids();
        client.kick();
        // QTRY runs the event loop while it waits, which lets the client's network work proceed.
        QTRY_VERIFY_WITH_TIMEOUT(settled(outbox, id), 30000);
        const LeagueOutbox::Entry e = *outbox.entry(id);
        QTEST(int(e.state), "state");
        QTEST(e.status, "status");
        const QStringList after = m_league->uuids();
        QCOMPARE(after.contains(e.uuid), e.state == LeagueOutbox::State::Sent);
        // Grows by exactly one only when Sent; a refused or waiting sheet must have stored
        // nothing.
        QCOMPARE(after.size(), before.size() + (e.state == LeagueOutbox::State::Sent ? 1 : 0));
        if (!trustCertificate)
            QVERIFY2(!e.reason.isEmpty(), "the wait says why");
    }
};

SCORVANE_TEST(TestLeagueBehindNginx)
#include "TestLeagueBehindNginx.moc"
