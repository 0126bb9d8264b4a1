#include "serveurVCL.h"

#include "SearchAnimation.h"
#include "core/Error.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace printserver {

namespace {

// A connection holds at most this much unread data: the frame reader takes it as it comes.
constexpr qint64 ConnectionBufferBytes = 64 * 1024;

QString firstIPv4Address()
{
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QString();
}

QString bindErrorText(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral(
            "Impossible de lier le socket. L'adresse et le port sont déjà en cours d'utilisation.");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("Impossible de lier le socket. Permission refusée.");
    default:
        return QStringLiteral("Impossible de lier le socket.");
    }
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->move(left, top);
    return l;
}

} // namespace

TserveurFrm::TserveurFrm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("serveurFrm"));
    setWindowTitle(QStringLiteral("serveurFrm"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(515, 307);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(65);
    Panel1->installEventFilter(this);

    Animate1 = new SearchAnimation(Panel1);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setGeometry(22, 3, 80, 50);

    Label1 = label(Panel1, "Label1", QStringLiteral("Host :"), 120, 9);
    HostLbl = label(Panel1, "HostLbl", QString(), 168, 9);
    HostLbl->setMinimumWidth(160);
    Label2 = label(Panel1, "Label2", QStringLiteral("Port :"), 120, 35);

    PortEdit = new QLineEdit(Panel1);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    PortEdit->setGeometry(168, 32, 121, 21);

    OKbtn = new QPushButton(QStringLiteral("OK"), Panel1);
    OKbtn->setObjectName(QStringLiteral("OKbtn"));
    OKbtn->setDefault(true);
    OKbtn->setEnabled(false);
    connect(OKbtn, &QPushButton::clicked, this, &QDialog::accept);

    BitBtn2 = new QPushButton(QStringLiteral("Annuler"), Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Memo1, 1);

    IdTCPServer1 = new QTcpServer(this);
    IdTCPServer1->setObjectName(QStringLiteral("IdTCPServer1"));
    connect(IdTCPServer1, &QTcpServer::newConnection, this, &TserveurFrm::IdTCPServer1Connect);
}

TserveurFrm::~TserveurFrm()
{
    for (const auto& entry : m_connections)
        entry.first->disconnect(this);
}

QStringList TserveurFrm::memoLines() const
{
    // One line per paragraph of the text: a wrapped line stays one line, and every line break
    // (CR LF, CR alone or LF alone) ends a line, as when the same sheet is read from a file.
    // The break after the last line does not start another one.
    QStringList lines;
    for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString TserveurFrm::portText() const { return PortEdit->text(); }

bool TserveurFrm::isListening() const { return IdTCPServer1->isListening(); }

void TserveurFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TserveurFrm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

bool TserveurFrm::eventFilter(QObject* watched, QEvent* event)
{
    // OK and Annuler keep their distance to the panel's right edge.
    if (watched == Panel1 && event->type() == QEvent::Resize) {
        const int right = Panel1->width();
        OKbtn->setGeometry(right - 172, 16, 75, 25);
        BitBtn2->setGeometry(right - 91, 16, 75, 25);
    }
    return QDialog::eventFilter(watched, event);
}

void TserveurFrm::FormShow()
{
    OKbtn->setEnabled(false);
    Memo1->clear();
    PortEdit->setText(QString::number(MainPort));
    StartListening();
}

void TserveurFrm::StartListening()
{
    if (IdTCPServer1->isListening()) // a new period of listening starts from a clean state
        StopListening();
    bool ok = false;
    const int port = PortEdit->text().toInt(&ok);
    if (!ok) {
        showError(
            QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(PortEdit->text()));
        return;
    }
    // Every IPv4 and IPv6 address of the machine; only the low 16 bits of the number are the port.
    if (!IdTCPServer1->listen(QHostAddress::Any, quint16(port & 0xFFFF))) {
        showError(bindErrorText(IdTCPServer1->serverError()));
        return;
    }
    HostLbl->setText(firstIPv4Address());
    Animate1->start();
    setWindowTitle(QStringLiteral("écoute réseau active"));
}

void TserveurFrm::StopListening()
{
    IdTCPServer1->close();
    // A sheet still arriving on another connection is dropped with it.
    const auto open = std::exchange(m_connections, {});
    for (const auto& entry : open) {
        QTcpSocket* connection = entry.first;
        connection->disconnect(this);
        connection->abort();
        connection->deleteLater();
    }
    Animate1->stop();
    setWindowTitle(QStringLiteral("écoute réseau inactive"));
}

void TserveurFrm::FormClose() { StopListening(); }

void TserveurFrm::IdTCPServer1Connect()
{
    while (QTcpSocket* connection = IdTCPServer1->nextPendingConnection()) {
        m_connections.emplace(connection, core::FrameReader());
        connection->setReadBufferSize(ConnectionBufferBytes);
        connect(connection, &QTcpSocket::readyRead, this,
            [this, connection] { connectionRead(connection); });
        // A sender that closes before its frame is complete is forgotten without a word.
        connect(connection, &QTcpSocket::disconnected, this, [this, connection] {
            connectionRead(connection);
            dropConnection(connection);
        });
        if (connection->bytesAvailable() > 0)
            connectionRead(connection);
    }
}

void TserveurFrm::connectionRead(QTcpSocket* connection)
{
    const auto it = m_connections.find(connection);
    if (it == m_connections.end())
        return;
    while (connection->bytesAvailable() > 0) {
        const QByteArray bytes = connection->read(ConnectionBufferBytes);
        switch (it->second.feed(bytes)) {
        case core::FrameReader::Status::NeedMore:
            continue;
        case core::FrameReader::Status::Failed:
            dropConnection(connection);
            return;
        case core::FrameReader::Status::Done: {
            const QStringList lines = it->second.takeLines();
            m_connections.erase(it);
            connection->disconnect(this);
            handOff(lines);
            connection->disconnectFromHost();
            connection->deleteLater();
            // One sheet per showing: the first complete one ends the listening.
            StopListening();
            return;
        }
        }
    }
}

void TserveurFrm::dropConnection(QTcpSocket* connection)
{
    if (m_connections.erase(connection) == 0)
        return;
    connection->disconnect(this);
    connection->abort();
    connection->deleteLater();
}

void TserveurFrm::handOff(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    Memo1->setPlainText(text);
    OKbtn->setEnabled(true);
}

void TserveurFrm::showError(const QString& message)
{
    // Shown once the window is up, so that the box sits over it; the window stays open.
    QTimer::singleShot(0, this, [this, message] {
        QMessageBox box(
            QMessageBox::Critical, QStringLiteral("Erreur"), message, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
}

} // namespace printserver
