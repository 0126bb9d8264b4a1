#include "serveurVCL.h"

#include "Inbox.h"
#include "MessageBox.h"
#include "ReceiveServer.h"
#include "SearchAnimation.h"
#include "TablesPanel.h"
#include "core/Clock.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Log.h"
#include "core/SheetFormat.h"
#include "core/TextCodec.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
        return QCoreApplication::translate("printserver::TserveurFrm",
            "Impossible de lier le socket. L'adresse et le port sont déjà en cours d'utilisation.");
    case QAbstractSocket::SocketAccessError:
        return QCoreApplication::translate(
            "printserver::TserveurFrm", "Impossible de lier le socket. Permission refusée.");
    default:
        return QCoreApplication::translate(
            "printserver::TserveurFrm", "Impossible de lier le socket.");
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

    Label1 = label(Panel1, "Label1", tr("Host :"), 120, 9);
    HostLbl = label(Panel1, "HostLbl", QString(), 168, 9);
    HostLbl->setMinimumWidth(160);
    Label2 = label(Panel1, "Label2", tr("Port :"), 120, 35);

    PortEdit = new QLineEdit(Panel1);
    Label2->setBuddy(PortEdit); // the edit's accessible name
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    PortEdit->setGeometry(168, 32, 121, 21);

    OKbtn = new QPushButton(tr("OK"), Panel1);
    OKbtn->setObjectName(QStringLiteral("OKbtn"));
    OKbtn->setDefault(true);
    OKbtn->setEnabled(false);
    connect(OKbtn, &QPushButton::clicked, this, &QDialog::accept);

    BitBtn2 = new QPushButton(tr("Annuler"), Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setAccessibleName(tr("Lignes reçues"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the field: a TAB typed into a received line would move its items.
    Memo1->setTabChangesFocus(true);
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    connect(Memo1->document(), &QTextDocument::contentsChange, this, &TserveurFrm::memoChanged);
    connect(
        Memo1, &QPlainTextEdit::cursorPositionChanged, this, &TserveurFrm::loadMoreWhenNearTheEnd);
    connect(Memo1->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &TserveurFrm::loadMoreWhenNearTheEnd);

    // Under OK and Annuler, inside the panel: the rest of the window stays as it was.
    cbContinuous = new QCheckBox(tr("Réception continue"), Panel1);
    cbContinuous->setObjectName(QStringLiteral("cbContinuous"));
    cbContinuous->setToolTip(
        tr("Continuer d'écouter après chaque feuille : les feuilles de toutes les tables "
           "s'ajoutent à la liste, à accepter ou rejeter une à une."));

    InboxPanel = new QWidget(this);
    InboxPanel->setObjectName(QStringLiteral("InboxPanel"));
    lbInbox = new QListWidget(InboxPanel);
    lbInbox->setAccessibleName(tr("Feuilles reçues"));
    lbInbox->setObjectName(QStringLiteral("lbInbox"));
    lbInbox->setSelectionMode(QAbstractItemView::SingleSelection);
    btnAccept = new QPushButton(tr("Accepter"), InboxPanel);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnAccept->setEnabled(false);
    btnReject = new QPushButton(tr("Rejeter"), InboxPanel);
    btnReject->setObjectName(QStringLiteral("btnReject"));
    btnReject->setEnabled(false);
    lblInboxState = new QLabel(InboxPanel);
    lblInboxState->setObjectName(QStringLiteral("lblInboxState"));
    lblInboxState->setTextFormat(Qt::PlainText);
    lblInboxState->setWordWrap(true);
    lblInboxState->setVisible(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnAccept);
    buttons->addWidget(btnReject);
    buttons->addStretch();
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(lbInbox, 1);
    listColumn->addWidget(lblInboxState);
    auto* inboxLayout = new QHBoxLayout(InboxPanel);
    inboxLayout->setContentsMargins(4, 2, 4, 2);
    inboxLayout->addLayout(listColumn, 1);
    inboxLayout->addLayout(buttons);
    InboxPanel->setFixedHeight(110);
    InboxPanel->setVisible(false);
    connect(lbInbox, &QListWidget::currentRowChanged, this, &TserveurFrm::showEntry);
    connect(btnAccept, &QPushButton::clicked, this, &TserveurFrm::acceptEntry);
    connect(btnReject, &QPushButton::clicked, this, &TserveurFrm::rejectEntry);
    connect(cbContinuous, &QCheckBox::toggled, this, [this](bool on) {
        InboxPanel->setVisible(on);
        OKbtn->setVisible(!on); // the inbox takes sheets one by one through Accepter
        // Switched on after a sheet ended the listening: listening starts again.
        if (on && isVisible() && !m_session)
            StartListening();
        else
            refuseWhileFull();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(InboxPanel);
    m_tables = new TablesPanel(this);
    layout->addWidget(m_tables);
    layout->addWidget(Memo1, 1);

    // Tab follows the layout: the panel from left to right, then the inbox, then the lines.
    QWidget* const tabOrder[]
        = { PortEdit, OKbtn, BitBtn2, cbContinuous, lbInbox, btnAccept, btnReject, Memo1 };
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    IdTCPServer1 = new ReceiveServer(this);
    IdTCPServer1->setObjectName(QStringLiteral("IdTCPServer1"));
    connect(IdTCPServer1, &ReceiveServer::frameReceivedFrom, this, &TserveurFrm::frameArrived);

    // The sheets an earlier run received and nobody reviewed wait in the list again.
    m_inbox = new Inbox(Inbox::DefaultFolder(), this);
    m_inbox->restore();
    for (int row = m_inbox->size() - 1; row >= 0; --row)
        lbInbox->insertItem(0, rowText(*m_inbox, row));
    connect(m_inbox, &Inbox::entryAdded, this, &TserveurFrm::entryAdded);
    connect(m_inbox, &Inbox::fullChanged, this, &TserveurFrm::refuseWhileFull);
    lblInboxState->setText(
        tr("Liste pleine : les tables qui envoient une feuille reçoivent une erreur. "
           "Acceptez ou rejetez des feuilles pour en recevoir d'autres."));
    refuseWhileFull();
}

TserveurFrm::~TserveurFrm() = default;

QStringList TserveurFrm::memoLines() const
{
    // One line per paragraph of the text: a wrapped line stays one line, and the lines are cut
    // by the rule every sheet reader follows (core/TextCodec.h), so the sheet handed on reads as
    // the same sheet read from a file: CR LF, CR and LF each end a line, and a NUL ends the text.
    QStringList lines;
    const auto take = [&lines](const char16_t* b, const char16_t* e) {
        lines.append(QStringView(b, e).toString());
    };
    core::LineSplitter<char16_t, decltype(take)> splitter(take);
    const auto feed = [&splitter](QStringView text) {
        return splitter.feed(text.utf16(), text.utf16() + text.size());
    };
    // Received bytes go in as Memo1 takes them: whole lines decoded a load at a time, never the
    // whole frame at once nor a million paragraphs read back.
    const auto feedReceived = [&](qsizetype from) {
        const QByteArray& bytes = m_received.bytes();
        while (from < bytes.size()) {
            const qsizetype next = skipLines(bytes, from, LinesPerLoad);
            if (!feed(
                    core::FrameLines::decodeText(QByteArrayView(bytes).sliced(from, next - from))))
                return;
            from = next;
        }
    };
    if (!m_memoEdited) {
        feedReceived(0);
    } else {
        bool more = true;
        for (QTextBlock block = Memo1->document()->begin(); more && block.isValid();
             block = block.next()) {
            if (block != Memo1->document()->begin())
                more = feed(u"\n");
            more = more && feed(block.text());
        }
        // The lines not loaded yet follow the text, starting in its last paragraph.
        if (more)
            feedReceived(m_loaded);
    }
    splitter.finish();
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
        if (cbContinuous)
            cbContinuous->setGeometry(right - 172, 44, 156, 18);
    }
    return QDialog::eventFilter(watched, event);
}

void TserveurFrm::FormShow()
{
    // The inbox outlives the showing: sheets not reviewed yet wait for the next one.
    {
        const QSignalBlocker blocker(lbInbox);
        lbInbox->setCurrentRow(-1);
    }
    btnAccept->setEnabled(false);
    btnReject->setEnabled(false);
    clearMemo();
    PortEdit->setText(QString::number(MainPort));
    StartListening();
}

void TserveurFrm::StartListening()
{
    if (m_session) // a new period of listening starts from a clean state
        StopListening();
    const std::optional<qint32> port = core::ParseDecimalInt(PortEdit->text());
    if (!port) {
        showError(core::ConvertError::notAnInteger(PortEdit->text()).message());
        return;
    }
    // Every IPv4 and IPv6 address of the machine; only the low 16 bits of the number are the port.
    m_port = quint16(*port & 0xFFFF);
    if (!IdTCPServer1->listen(m_port)) {
        qCWarning(core::lcNet) << "cannot listen on port" << (*port & 0xFFFF) << "- error"
                               << IdTCPServer1->serverError();
        showError(bindErrorText(IdTCPServer1->serverError()));
        return;
    }
    m_session = true;
    m_port = IdTCPServer1->serverPort(); // the one the system chose, for port 0
    m_tables->start(m_port);
    HostLbl->setText(firstIPv4Address());
    Animate1->start();
    setWindowTitle(tr("écoute réseau active"));
    refuseWhileFull(); // the port is ours: a full inbox closes it again until there is room
}

void TserveurFrm::refuseWhileFull()
{
    const bool refuse = isContinuous() && m_inbox->isFull();
    lblInboxState->setVisible(refuse);
    if (!m_session)
        return;
    // Senders are refused by the system while the inbox is full: their send fails, rather than
    // a sheet nobody has seen giving way. The frames already arriving are still kept.
    if (refuse) {
        IdTCPServer1->closeListener();
    } else if (!IdTCPServer1->isListening() && !IdTCPServer1->listen(m_port)) {
        qCWarning(core::lcNet) << "cannot listen again on port" << m_port << "- error"
                               << IdTCPServer1->serverError();
        showError(bindErrorText(IdTCPServer1->serverError()));
    }
}

void TserveurFrm::StopListening()
{
    m_session = false;
    IdTCPServer1->stop();
    m_tables->stop();
    Animate1->stop();
    setWindowTitle(tr("écoute réseau inactive"));
}

void TserveurFrm::FormClose() { StopListening(); }

bool TserveurFrm::isContinuous() const { return cbContinuous->isChecked(); }

void TserveurFrm::setContinuous(bool on) { cbContinuous->setChecked(on); }

void TserveurFrm::frameArrived(const core::FrameLines& lines, const QString& sender)
{
    if (isContinuous()) {
        m_inbox->add(lines, sender, core::clock().localNow());
        return;
    }
    handOff(lines);
    // One sheet per showing: the first complete one ends the listening.
    StopListening();
}

QString TserveurFrm::rowText(const Inbox& inbox, int row)
{
    const Inbox::Entry& entry = inbox.at(row);
    // A sheet kept from another day says which.
    const QString time = entry.received.date() == core::clock().localNow().date()
        ? entry.received.toString(QStringLiteral("HH:mm:ss"))
        : entry.received.toString(QStringLiteral("dd/MM HH:mm:ss"));
    QString text = QStringLiteral("%1  %2  %3").arg(time, entry.sender, entry.summary.text());
    if (entry.file.isEmpty())
        text += QLatin1String("  ")
            + tr("(non enregistrée : %1)", "a received sheet that could not be written to disk")
                  .arg(entry.storeError);
    return text;
}

void TserveurFrm::entryAdded(int row)
{
    // Adding a row moves the current row's number, not the entry shown.
    const QSignalBlocker blocker(lbInbox);
    lbInbox->insertItem(row, rowText(*m_inbox, row));
}

void TserveurFrm::showEntry(int row)
{
    const bool valid = row >= 0 && row < m_inbox->size();
    btnAccept->setEnabled(valid);
    btnReject->setEnabled(valid);
    if (!valid) {
        clearMemo();
        return;
    }
    try {
        handOff(m_inbox->lines(row));
    } catch (const core::Error& e) {
        clearMemo();
        btnAccept->setEnabled(false);
        showError(e.message());
    }
}

void TserveurFrm::removeEntry(int row)
{
    if (row < 0 || row >= m_inbox->size())
        return;
    m_inbox->remove(row);
    const bool shown = row == lbInbox->currentRow();
    {
        const QSignalBlocker blocker(lbInbox);
        delete lbInbox->takeItem(row);
        if (shown)
            lbInbox->setCurrentRow(-1);
    }
    if (shown)
        showEntry(-1); // nothing is shown until the next entry is chosen
}

void TserveurFrm::acceptEntry()
{
    const int row = lbInbox->currentRow();
    if (row < 0 || row >= m_inbox->size())
        return;
    // What Memo1 shows, the user's edits included, as OK hands it over.
    const QStringList lines = memoLines();
    removeEntry(row);
    Q_EMIT sheetAccepted(lines);
}

void TserveurFrm::rejectEntry() { removeEntry(lbInbox->currentRow()); }

void TserveurFrm::clearMemo()
{
    m_received = core::FrameLines();
    m_loaded = 0;
    m_loading = true;
    Memo1->clear();
    m_loading = false;
    m_memoEdited = false;
    OKbtn->setEnabled(false);
}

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
    QTimer::singleShot(0, this, [this, message] { ShowErrorBox(this, message); });
}

} // namespace printserver
