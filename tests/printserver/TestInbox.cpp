#include "common/Loopback.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Transfer.h"
#include "printserver/MainPrn.h"
#include "printserver/PrnSettings.h"
#include "printserver/ReceiveServer.h"
#include "printserver/SheetTreeModel.h"
#include "printserver/serveurVCL.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using printserver::ReceiveServer;
using printserver::TserveurFrm;
using testing::freePort;

namespace {

// The sheet of table n: its own names, n innings, an accent in the second name.
QStringList tableSheet(int n)
{
    QStringList lines { QStringLiteral("Table %1\tRené %1\t16/12/2026 20:%2\r")
                            .arg(n)
                            .arg(n, 2, 10, QLatin1Char('0')) };
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("%1\t%2\r").arg(i).arg(n);
    return lines;
}

// The same sheet as Memo1 cuts it: each line's own CR shows as an empty line.
QStringList inMemo(const QStringList& sheet)
{
    QStringList lines;
    for (const QString& line : sheet)
        lines << line.chopped(1) << QString();
    return lines;
}

// A table that has connected and sent the first half of its frame.
std::unique_ptr<QTcpSocket> halfSent(quint16 port, const QByteArray& frame)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    socket->write(frame.left(frame.size() / 2));
    socket->waitForBytesWritten(5000);
    return socket;
}

void finish(QTcpSocket& socket, const QByteArray& frame)
{
    socket.write(frame.mid(frame.size() / 2));
    socket.waitForBytesWritten(5000);
    socket.disconnectFromHost();
}

// The receive window in continuous mode, shown on a port of its own.
struct Inbox
{
    TserveurFrm dlg;
    quint16 port = freePort();
    QCheckBox* continuous = dlg.findChild<QCheckBox*>(QStringLiteral("cbContinuous"));
    QListWidget* list = dlg.findChild<QListWidget*>(QStringLiteral("lbInbox"));
    QPushButton* accept = dlg.findChild<QPushButton*>(QStringLiteral("btnAccept"));
    QPushButton* reject = dlg.findChild<QPushButton*>(QStringLiteral("btnReject"));
    QPlainTextEdit* memo = dlg.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));

    explicit Inbox(bool on = true)
    {
        dlg.MainPort = port;
        dlg.setContinuous(on);
        dlg.show();
    }
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

} // namespace

class TestInbox : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        qputenv("SCORVANE_DATA_DIR", m_data.path().toUtf8());
    }

    void offByDefault()
    {
        Inbox w(false);
        QVERIFY(w.continuous && w.list && w.accept && w.reject);
        QCOMPARE(w.continuous->text(), QStringLiteral("Réception continue"));
        QVERIFY(!w.continuous->isChecked());
        QVERIFY(!w.dlg.isContinuous());
        QVERIFY(!w.list->isVisible());
        // The box sits in the top panel, clear of its controls; Memo1 still fills the rest.
        const auto* panel = w.dlg.findChild<QWidget*>(QStringLiteral("Panel1"));
        QCOMPARE(w.continuous->parentWidget(), panel);
        QVERIFY(panel->rect().contains(w.continuous->geometry()));
        for (const char* name : { "OKbtn", "BitBtn2", "PortEdit", "HostLbl", "Animate1" }) {
            const auto* other = panel->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(!other->geometry().intersects(w.continuous->geometry()), name);
        }
        QCOMPARE(w.memo->geometry(),
            QRect(0, panel->height(), w.dlg.width(), w.dlg.height() - panel->height()));
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(1));
        QTRY_VERIFY(!w.dlg.isListening()); // the first sheet ends the listening, as ever
        QCOMPARE(w.list->count(), 0);
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(1)));
    }

    void everyTableSendingAtOnceIsListed_data()
    {
        QTest::addColumn<int>("tables");
        QTest::newRow("two tables") << 2;
        QTest::newRow("twelve tables") << 12;
    }

    void everyTableSendingAtOnceIsListed()
    {
        QFETCH(int, tables);
        Inbox w;
        QVERIFY(w.list->isVisible());
        // Every table is connected and half-way through its sheet before any one finishes.
        std::vector<std::unique_ptr<QTcpSocket>> senders;
        for (int n = 1; n <= tables; ++n) {
            senders.push_back(halfSent(w.port, core::EncodeFrame(tableSheet(n))));
            QVERIFY2(senders.back(), "a table was refused");
        }
        for (int n = 1; n <= tables; ++n) {
            finish(*senders[std::size_t(n - 1)], core::EncodeFrame(tableSheet(n)));
            QTRY_COMPARE(w.list->count(), n); // one at a time, to know the order
        }
        QVERIFY(w.dlg.isListening());
        QCOMPARE(w.dlg.inbox().size(), std::size_t(tables));
        // Newest first: the time, the sender, the two names whole and the innings count.
        const QStringList rows = w.rows();
        for (int i = 0; i < tables; ++i) {
            const int n = tables - i;
            const QRegularExpression row(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  127\\.0\\.0\\.1  "
                                                        "Table %1 – René %1, %1 reprises?$")
                                             .arg(n));
            QVERIFY2(row.match(rows[i]).hasMatch(), qPrintable(rows[i]));
        }
        // Still listening: one more table gets through.
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(3));
        QTRY_COMPARE(w.list->count(), tables + 1);
    }

    void reviewAcceptAndReject()
    {
        Inbox w;
        QSignalSpy accepted(&w.dlg, &TserveurFrm::sheetAccepted);
        for (int n : { 1, 2, 3 })
            core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(n));
        QTRY_COMPARE(w.list->count(), 3);
        QVERIFY(w.memo->toPlainText().isEmpty()); // nothing shown before it is chosen
        QVERIFY(!w.accept->isEnabled() && !w.reject->isEnabled());

        w.list->setCurrentRow(1); // table 2
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(2)));
        QVERIFY(w.memo->toPlainText().startsWith(QStringLiteral("Table 2\tRené 2")));
        QVERIFY(w.accept->isEnabled() && w.reject->isEnabled());
        QTest::mouseClick(w.accept, Qt::LeftButton);
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(accepted.at(0).at(0).toStringList(), inMemo(tableSheet(2)));
        QCOMPARE(w.list->count(), 2);
        QVERIFY(w.memo->toPlainText().isEmpty());
        QVERIFY(!w.accept->isEnabled());

        w.list->setCurrentRow(0); // table 3
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(3)));
        QTest::mouseClick(w.reject, Qt::LeftButton);
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(w.list->count(), 1);
        QVERIFY(w.rows().at(0).contains(QStringLiteral("Table 1 – René 1")));

        // A sheet arriving while another is reviewed does not change what is shown.
        w.list->setCurrentRow(0);
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(4));
        QTRY_COMPARE(w.list->count(), 2);
        QCOMPARE(w.list->currentRow(), 1);
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(1)));
        QTest::mouseClick(w.accept, Qt::LeftButton);
        QCOMPARE(accepted.at(1).at(0).toStringList(), inMemo(tableSheet(1)));
        QVERIFY(w.rows().at(0).contains(QStringLiteral("Table 4")));
    }

    void entriesOutliveTheShowing()
    {
        Inbox w;
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(2));
        QTRY_COMPARE(w.list->count(), 1);
        w.dlg.hide();
        QVERIFY(!w.dlg.isListening());
        w.dlg.show();
        QVERIFY(w.dlg.isListening());
        QCOMPARE(w.list->count(), 1);
        w.list->setCurrentRow(0);
        QCOMPARE(w.dlg.memoLines(), inMemo(tableSheet(2)));
    }

    void switchingOnAfterASheetListensAgain()
    {
        Inbox w(false);
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(1));
        QTRY_VERIFY(!w.dlg.isListening());
        w.continuous->click();
        QVERIFY(w.dlg.isListening());
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(2));
        QTRY_COMPARE(w.list->count(), 1);
    }

    void inboxStaysBounded_data()
    {
        QTest::addColumn<int>("maxEntries");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<QList<int>>("kept"); // tables still listed, newest first
        const qint64 roomy = qint64(1) << 30;
        QTest::newRow("entries") << 3 << roomy << QList<int> { 6, 5, 4 };
        // Sheet n weighs 35 + 6n bytes: the two newest (71 and 65) fit in 170, not the third.
        QTest::newRow("bytes") << 100 << qint64(170) << QList<int> { 6, 5 };
        QTest::newRow("a sheet larger than the budget is still listed")
            << 100 << qint64(10) << QList<int> { 6 };
    }

    void inboxStaysBounded()
    {
        QFETCH(int, maxEntries);
        QFETCH(qint64, maxBytes);
        QFETCH(QList<int>, kept);
        Inbox w;
        w.dlg.setInboxLimits({ maxEntries, maxBytes });
        const auto newest
            = [&w] { return w.dlg.inbox().empty() ? 0 : int(w.dlg.inbox().front().lines.count()); };
        // One warning for each sheet dropped, the oldest first.
        for (int n = 1; n <= 6 - kept.size(); ++n)
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("Table %1 – René %1, ").arg(n)));
        for (int n = 1; n <= 6; ++n) {
            core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(n));
            QTRY_COMPARE(newest(), n + 1); // table n's sheet has n + 1 lines
        }
        QStringList expected;
        qint64 bytes = 0;
        for (int n : kept) {
            expected << QStringLiteral("Table %1 ").arg(n);
            bytes += w.dlg.inbox()[std::size_t(expected.size() - 1)].lines.bytes().size();
        }
        QCOMPARE(int(w.dlg.inbox().size()), kept.size());
        QCOMPARE(w.list->count(), kept.size());
        for (int i = 0; i < kept.size(); ++i)
            QVERIFY2(w.rows().at(i).contains(expected.at(i)), qPrintable(w.rows().at(i)));
        QVERIFY(kept.size() == 1 || bytes <= maxBytes);
    }

    void droppingLogsAWarning()
    {
        Inbox w;
        w.dlg.setInboxLimits({ 1, qint64(1) << 30 });
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(1));
        QTRY_COMPARE(w.list->count(), 1);
        w.list->setCurrentRow(0);
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("127\\.0\\.0\\.1.*Table 1 – René 1")));
        core::SendSheetLines(QStringLiteral("127.0.0.1"), w.port, tableSheet(2));
        QTRY_VERIFY(w.rows().value(0).contains(QStringLiteral("Table 2")));
        QCOMPARE(w.list->count(), 1);
        // The entry shown was the one dropped: nothing is shown any more.
        QVERIFY(w.memo->toPlainText().isEmpty());
        QVERIFY(!w.accept->isEnabled());
    }

    void serverNamesTheSender()
    {
        ReceiveServer server;
        QVERIFY(server.listen(0));
        QSignalSpy from(&server, &ReceiveServer::frameReceivedFrom);
        QSignalSpy plain(&server, &ReceiveServer::frameReceived);
        core::SendSheetLines(QStringLiteral("127.0.0.1"), server.serverPort(), tableSheet(1));
        QTRY_COMPARE(from.size(), 1);
        QCOMPARE(from.at(0).at(1).toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(plain.size(), 1);
        QTcpServer ipv6Probe;
        if (ipv6Probe.listen(QHostAddress::LocalHostIPv6, 0)) {
            QTcpSocket overIPv6;
            overIPv6.connectToHost(QHostAddress::LocalHostIPv6, server.serverPort());
            QVERIFY(overIPv6.waitForConnected(5000));
            overIPv6.write(core::EncodeFrame(tableSheet(1)));
            QVERIFY(overIPv6.waitForBytesWritten(5000));
            QTRY_COMPARE(from.size(), 2);
            QCOMPARE(from.at(1).at(1).toString(), QStringLiteral("::1"));
        }
    }

    void settingRememberedAndAcceptedSheetJoinsTheTree()
    {
        QTemporaryDir data;
        qputenv("SCORVANE_DATA_DIR", data.path().toUtf8());
        const QString ini = data.filePath(QStringLiteral("FeuilleMatchPrn.ini"));
        testing::writeBytes(ini, "[RECEPTION]\r\nContinue=1\r\n");
        {
            printserver::TMainFrm win;
            win.setArguments({});
            auto* frm = win.findChild<TserveurFrm*>(QStringLiteral("serveurFrm"));
            QVERIFY(frm);
            QVERIFY(frm->isContinuous());

            frm->MainPort = freePort();
            frm->show();
            core::SendSheetLines(QStringLiteral("127.0.0.1"), frm->MainPort, tableSheet(2));
            auto* list = frm->findChild<QListWidget*>(QStringLiteral("lbInbox"));
            QTRY_COMPARE(list->count(), 1);
            list->setCurrentRow(0);
            frm->findChild<QPushButton*>(QStringLiteral("btnAccept"))->click();
            const QAbstractItemModel* tree = win.treeModel();
            QCOMPARE(tree->rowCount(), 1);
            QCOMPARE(tree->index(0, 0).data().toString(), QStringLiteral("16/12/2026 20:02"));
            const QModelIndex match = tree->index(0, 0);
            QCOMPARE(tree->index(1, 0, match).data().toString(), QStringLiteral("René 2"));

            frm->setContinuous(false);
            frm->hide();
            win.show();
            QVERIFY(win.close());
        }
        QVERIFY2(testing::readAll(ini).contains("Continue=0"), testing::readAll(ini).constData());
        qputenv("SCORVANE_DATA_DIR", m_data.path().toUtf8());
    }
};

SCORVANE_TEST(TestInbox)
#include "TestInbox.moc"
