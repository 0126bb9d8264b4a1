// One end of the two-namespace discovery test, as a process of its own (each namespace has its
// own D-Bus and avahi-daemon). Reports what happens as lines on stdout:
//   discovery_peer prn NAME    the print server's side: receive server on a port the system
//                              chooses, announced, hearing heartbeats
//                              and looking for tables
//                              -> "LISTEN port", "SHEET sender count", "TABLE present|gone name
//                                 address", "SEEN name address" (a table's announcement)
//   discovery_peer table NAME  a table (the tools page's picker, its setting on): looks for print
//                              servers, chooses the first one found, sends it a sheet, and its
//                              heartbeats go there from then on
//                              -> "FOUND name address port", "SENT"
#include "core/Error.h"
#include "core/Transfer.h"
#include "discovery/Heartbeat.h"
#include "discovery/Mdns.h"
#include "discovery/ServiceBrowser.h"
#include "discovery/TableList.h"
#include "printserver/ReceiveServer.h"
#include "scoring/PrintServerPicker.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString name = args.at(2);
    std::unique_ptr<discovery::MdnsHandle> announcement;

    if (args.at(1) == QLatin1String("prn")) {
        auto* server = new printserver::ReceiveServer(&app);
        if (!server->listen(0))
            return 3;
        const quint16 port = server->serverPort();
        QObject::connect(server, &printserver::ReceiveServer::frameReceivedFrom, &app,
            [](const core::FrameLines& lines, const QString& sender) {
                say(QStringLiteral("SHEET %1 %2").arg(sender).arg(lines.count()));
            });
        announcement = discovery::Announce(discovery::PrintServerServiceType, name, port, name);
        auto* listener = new discovery::HeartbeatListener(&app);
        if (!listener->listen(port))
            return 4;
        auto* tables = new discovery::TableList(&app);
        QObject::connect(
            listener, &discovery::HeartbeatListener::heard, tables, &discovery::TableList::heard);
        QObject::connect(tables, &discovery::TableList::presenceChanged, &app,
            [](const QString& table, const QString& address, bool present) {
                say(QStringLiteral("TABLE %1 %2 %3")
                        .arg(present ? QStringLiteral("present") : QStringLiteral("gone"), table,
                            address));
            });
        auto* refresh = new QTimer(&app);
        QObject::connect(refresh, &QTimer::timeout, tables, &discovery::TableList::refresh);
        refresh->start(200);
        auto* tablesAnnounced = new discovery::ServiceBrowser(discovery::TableServiceType, &app);
        QObject::connect(tablesAnnounced, &QAbstractItemModel::rowsInserted, &app,
            [tablesAnnounced](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row) {
                    const discovery::FoundService& s
                        = tablesAnnounced->services()[std::size_t(row)];
                    say(QStringLiteral("SEEN %1 %2").arg(s.name, s.address));
                }
            });
        tablesAnnounced->start();
        say(QStringLiteral("LISTEN %1").arg(port));
        return app.exec();
    }

    if (args.at(1) == QLatin1String("table")) {
        // The scoring side's own widget, as on the tools page, with the table's setting on.
        QTemporaryDir folder;
        const QString ini = folder.filePath(QStringLiteral("FeuilleMatch.ini"));
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly)
            || file.write("[WIFI]\r\nAnnonce=1\r\nNomTable=" + name.toUtf8() + "\r\n") < 0)
            return 3;
        file.close();
        QWidget page;
        auto* host = new QLineEdit(&page);
        auto* port = new QLineEdit(&page);
        auto* picker = new scoring::PrintServerPicker(host, port, ini, &page);
        discovery::ServiceBrowser* browser = picker->browser();
        bool sent = false;
        QObject::connect(browser, &QAbstractItemModel::rowsInserted, &app,
            [=, &sent](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row) {
                    const discovery::FoundService& s = browser->services()[std::size_t(row)];
                    say(QStringLiteral("FOUND %1 %2 %3").arg(s.name, s.address).arg(s.port));
                    if (sent)
                        continue;
                    sent = true;
                    picker->choose(row); // fills host and port; the heartbeat follows them
                    try {
                        core::SendSheetLines(host->text(), port->text().toInt(),
                            { QStringLiteral("Joueur 1\tJoueur 2\t14/12/2024 16:58\r"),
                                QStringLiteral("3\t0\r"), QStringLiteral("12\t\r") });
                        say(QStringLiteral("SENT"));
                    } catch (const core::Error& e) {
                        say(QStringLiteral("SENDFAILED ") + e.message());
                    }
                }
            });
        page.show(); // the tools page open: browsing
        return app.exec();
    }
    return 2;
}
