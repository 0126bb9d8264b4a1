#include "serveurVCL.h"

#include "ReceiveServer.h"
#include "SearchAnimation.h"
#include "core/Error.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace printserver {

namespace {

// Received lines put into Memo1 at once: a few screens' worth, a few milliseconds of work.
constexpr qsizetype LinesPerLoad = 2000;
// Memo1 takes the next lines when the view or the cursor comes this many lines from its end.
constexpr int LoadAheadBlocks = 500;

// Where the line `count` lines after `from` starts (or the end).
qsizetype skipLines(const QByteArray& bytes, qsizetype from, qsizetype count)
{
    const char* p = bytes.constData() + from;
    const char* const end = bytes.constData() + bytes.size();
    while (count-- > 0 && p != end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        p = lf ? lf + 1 : end;
    }
    return p - bytes.constData();
}

// Keys that change the text, or take the cursor to its end in one step.
bool changesOrReachesTheEnd(const QKeyEvent* key)
{
    for (const auto sequence : { QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo,
             QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::MoveToEndOfDocument,
             QKeySequence::SelectEndOfDocument, QKeySequence::DeleteEndOfWord,
             QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfLine,
             QKeySequence::DeleteCompleteLine }) {
        if (key->matches(sequence))
            return true;
    }
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    // Printable text; control characters (Escape's among them) type nothing.
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint()
        && !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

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
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    connect(Memo1->document(), &QTextDocument::contentsChange, this, &TserveurFrm::memoChanged);
    connect(
        Memo1, &QPlainTextEdit::cursorPositionChanged, this, &TserveurFrm::loadMoreWhenNearTheEnd);
    connect(Memo1->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &TserveurFrm::loadMoreWhenNearTheEnd);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Memo1, 1);

    IdTCPServer1 = new ReceiveServer(this);
    IdTCPServer1->setObjectName(QStringLiteral("IdTCPServer1"));
    connect(IdTCPServer1, &ReceiveServer::frameReceived, this, [this](const core::FrameLines& l) {
        handOff(l);
        // One sheet per showing: the first complete one ends the listening.
        StopListening();
    });
}

TserveurFrm::~TserveurFrm() = default;

namespace {

// Cuts received bytes as Memo1 cuts its text: every CR, LF or CR LF ends a line; the piece after
// the last break is a line too (empty when the bytes end with a break).
void cutAsMemo1(QByteArrayView bytes, QStringList& lines)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    const char* start = p;
    for (; p != end; ++p) {
        if (*p == '\r' || *p == '\n') {
            lines.append(core::FrameLines::decodeText(QByteArrayView(start, p)));
            if (*p == '\r' && p + 1 != end && p[1] == '\n')
                ++p;
            start = p + 1;
        }
    }
    lines.append(core::FrameLines::decodeText(QByteArrayView(start, end)));
}

} // namespace

QStringList TserveurFrm::memoLines() const
{
    // One line per paragraph of the text: a wrapped line stays one line, and every line break
    // (CR LF, CR alone or LF alone) ends a line, as when the same sheet is read from a file.
    // The break after the last line does not start another one.
    QStringList lines;
    if (!m_memoEdited) {
        // Memo1 holds (or will hold, as it loads) the received text as it came: cut the bytes by
        // the same rule rather than reading a million paragraphs back.
        cutAsMemo1(m_received.bytes(), lines);
    } else {
        for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next())
            lines.append(block.text());
        if (hasUnloadedLines()) {
            // The lines not loaded yet follow the text, starting in its last paragraph.
            QStringList rest;
            cutAsMemo1(QByteArrayView(m_received.bytes()).sliced(m_loaded), rest);
            lines.last() += rest.takeFirst();
            lines += rest;
        }
    }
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
    // Before the user changes the text, or jumps to its end, Memo1 takes every received line,
    // so that the change applies to the whole sheet.
    if (Memo1 && (watched == Memo1 || watched == Memo1->viewport()) && hasUnloadedLines()) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (changesOrReachesTheEnd(static_cast<QKeyEvent*>(event)))
                loadAllLines();
            break;
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            loadAllLines();
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
                loadAllLines();
            break;
        default:
            break;
        }
    }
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
    m_received = core::FrameLines();
    m_loaded = 0;
    m_loading = true;
    Memo1->clear();
    m_loading = false;
    m_memoEdited = false;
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
    if (!IdTCPServer1->listen(quint16(port & 0xFFFF))) {
        showError(bindErrorText(IdTCPServer1->serverError()));
        return;
    }
    HostLbl->setText(firstIPv4Address());
    Animate1->start();
    setWindowTitle(QStringLiteral("écoute réseau active"));
}

void TserveurFrm::StopListening()
{
    IdTCPServer1->stop();
    Animate1->stop();
    setWindowTitle(QStringLiteral("écoute réseau inactive"));
}

void TserveurFrm::FormClose() { StopListening(); }

void TserveurFrm::handOff(const core::FrameLines& lines)
{
    // Whatever Memo1 showed before is replaced. A large sheet is not laid out at once: Memo1 takes
    // its first lines now and the others as the user moves towards them.
    m_received = lines;
    m_loaded = 0;
    m_memoEdited = false;
    loadLines(LinesPerLoad);
    OKbtn->setEnabled(true);
}

bool TserveurFrm::hasUnloadedLines() const { return m_loaded < m_received.bytes().size(); }

void TserveurFrm::loadLines(qsizetype count)
{
    const QByteArray& bytes = m_received.bytes();
    const qsizetype next = skipLines(bytes, m_loaded, count);
    const QString text
        = core::FrameLines::decodeText(QByteArrayView(bytes).sliced(m_loaded, next - m_loaded));
    m_loading = true;
    if (m_loaded == 0) {
        Memo1->setPlainText(text);
    } else {
        // The user's cursor, when at the end, stays at the end; loading is not a step to undo.
        QTextDocument* document = Memo1->document();
        document->setUndoRedoEnabled(false);
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        end.insertText(text);
        document->setUndoRedoEnabled(true);
    }
    m_loading = false;
    m_loaded = next;
}

void TserveurFrm::loadAllLines()
{
    if (hasUnloadedLines())
        loadLines(m_received.count());
}

void TserveurFrm::loadMoreWhenNearTheEnd()
{
    if (!hasUnloadedLines() || m_loadQueued)
        return;
    const QScrollBar* bar = Memo1->verticalScrollBar();
    const int blocks = Memo1->document()->blockCount();
    if (bar->value() + LoadAheadBlocks < bar->maximum()
        && Memo1->textCursor().blockNumber() + LoadAheadBlocks < blocks)
        return;
    // Later, not from inside the move: the view repaints between two slices.
    m_loadQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_loadQueued = false;
        if (!hasUnloadedLines())
            return;
        loadLines(LinesPerLoad);
        loadMoreWhenNearTheEnd();
    });
}

void TserveurFrm::memoChanged(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (m_loading)
        return;
    // Changed other than through the keys and the mouse (they load every line first): a whole
    // new text replaces the sheet; after any other change the lines still to come follow it.
    if (position == 0 && Memo1->document()->characterCount() - added <= 1) {
        m_received = core::FrameLines();
        m_loaded = 0;
    }
    m_memoEdited = true;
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
