#include "MainFrmFixture.h"
#include "common/TestMain.h"

#include <QMessageBox>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <future>
#include <thread>

using testing::MainFrmFixture;

namespace {

// A print server that accepts the connection and never reads it; it hangs up when released, or
// after a while, so that a send that blocks the window cannot block the test for ever.
class StalledPeer
{
public:
    StalledPeer()
    {
        std::promise<quint16> port;
        m_port = port.get_future();
        m_thread = std::thread([this, port = std::move(port)]() mutable {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost, 0);
            port.set_value(server.serverPort());
            if (server.waitForNewConnection(10000)) {
                std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
                m_released.get_future().wait_for(std::chrono::seconds(8));
                connection->abort();
            }
        });
    }
    ~StalledPeer()
    {
        m_released.set_value();
        m_thread.join();
    }
    quint16 port() { return m_port.get(); }

private:
    std::future<quint16> m_port;
    std::promise<void> m_released;
    std::thread m_thread;
};

} // namespace

class TestSheetSending : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stalledPrintServerNeitherFreezesNorHolds()
    {
        MainFrmFixture t;
        // An archive three times what the system's buffers take on loopback.
        const QByteArray line = QByteArray(16000, 'z') + "\r\n";
        testing::writeBytes(testing::inDir(t, "FeuilleMatch.txt"), line.repeated(750));
        StalledPeer peer;
        t.frm->EditHost->setText(QStringLiteral("127.0.0.1"));
        t.frm->EditPort->setText(QString::number(peer.port()));
        t.frm->RadioFeuillesArchive->setChecked(true);
        t.frm->SendStallLimitMs = 300;

        // The window's event loop keeps running during the send: this timer ticks and answers
        // the box that ends it.
        int ticksDuringSend = 0;
        bool sending = true;
        QString boxText;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                sending = false;
                boxText = box->text();
                box->accept();
            } else if (sending) {
                ++ticksDuringSend;
            }
        });
        watch.start(10);
        t.frm->btnprintFeuille->click();

        QCOMPARE(boxText,
            QStringLiteral("Délai d'envoi dépassé : le serveur d'impression ne lit plus les "
                           "données envoyées."));
        QVERIFY2(ticksDuringSend > 0, "the window was frozen during the send");
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(
            !QFile::exists(testing::inDir(t, "FeuilleMatch.ini"))); // a failed send saves nothing
    }
};

SCORVANE_TEST(TestSheetSending)
#include "TestSheetSending.moc"
