#pragma once

#include "league/HttpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

namespace testing {

// The real league program on SQLite in a folder of the test's, serving on loopback. Its port is
// the system's choice the first time; a restart asks for the same one again.
class LeagueProcess
{
public:
    explicit LeagueProcess(const QString& folder)
        : m_folder(folder)
    {
    }
    ~LeagueProcess() { stop(); }

    static QString program() { return QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvaneLeague"); }

    // Runs a secretary's command; returns its stdout's last line, empty on failure.
    QString command(const QStringList& args) const
    {
        QProcess p;
        p.start(program(), QStringList { QStringLiteral("--data"), m_folder } + args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput())
            .trimmed()
            .split(QLatin1Char('\n'))
            .last();
    }

    QString addClub(const QString& name) const
    {
        return command({ QStringLiteral("club"), QStringLiteral("add"), name });
    }

    // Starts serving; false when it did not say where it listens.
    bool start()
    {
        m_server.start(program(),
            { QStringLiteral("--data"), m_folder, QStringLiteral("serve"),
                QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(m_port) });
        if (!m_server.waitForStarted())
            return false;
        QByteArray line;
        while (!line.contains('\n') && m_server.waitForReadyRead(30000))
            line += m_server.readAllStandardOutput();
        const qsizetype colon = line.lastIndexOf(':');
        m_port = line.mid(colon + 1, line.indexOf('/', colon) - colon - 1).toUShort();
        return m_port != 0;
    }

    void stop()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

    // The uuids of every match stored, as the league lists them; each one once in a sound league.
    QStringList uuids() const
    {
        const HttpReply r = http(m_port, "GET", "/api/v1/matches");
        QStringList list;
        for (const QJsonValue& m :
            QJsonDocument::fromJson(r.body).object().value(QStringLiteral("matches")).toArray())
            list.append(m.toObject().value(QStringLiteral("uuid")).toString());
        return list;
    }
    // Matches stored per club name.
    QMap<QString, int> perClub() const
    {
        const HttpReply r = http(m_port, "GET", "/api/v1/matches");
        QMap<QString, int> counts;
        for (const QJsonValue& m :
            QJsonDocument::fromJson(r.body).object().value(QStringLiteral("matches")).toArray())
            ++counts[m.toObject().value(QStringLiteral("club")).toString()];
        return counts;
    }

private:
    QString m_folder;
    QProcess m_server;
    quint16 m_port = 0;
};

// Sheet lines of `count` matches between numbered players, each with its own innings.
inline QStringList Sheets(const QString& tag, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << QStringLiteral(
            "%1 Joueur %2\t%1 Adversaire %2\t14/12/2024 %3:%4\tregles=30/30/40/1/Libre")
                     .arg(tag)
                     .arg(i)
                     .arg(10 + i / 60, 2, 10, QLatin1Char('0'))
                     .arg(i % 60, 2, 10, QLatin1Char('0'));
        for (int inning = 0; inning <= i % 5; ++inning)
            lines << QStringLiteral("%1\t%2").arg(inning + i).arg(inning);
    }
    return lines;
}

} // namespace testing
