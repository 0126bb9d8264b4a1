#pragma once

#include "core/Transfer.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace printserver {

class Inbox;
class ReceiveServer;
class SearchAnimation;
class TablesPanel;

// The receive window: listens while shown, takes the first sheet that arrives. In continuous
// mode it goes on listening and keeps every sheet in an inbox, to be accepted or rejected.
class TserveurFrm : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TserveurFrm)

public:
    explicit TserveurFrm(QWidget* parent = nullptr);
    ~TserveurFrm() override;

    int MainPort = 50000; // the main window's `port`, put into PortEdit at every showing
    QStringList memoLines() const; // the text of Memo1 cut into lines, as it stands
    QString portText() const; // the text of PortEdit

    // Run by showing and hiding the window; public like every handler of the program.
    void FormShow();
    void StartListening();
    void StopListening();
    void FormClose();
    bool isListening() const;
    ReceiveServer* server() const { return IdTCPServer1; }

    // Continuous reception: off by default; the main window keeps it in its settings.
    bool isContinuous() const;
    void setContinuous(bool on);

    // The sheets waiting in continuous reception, on disk in the data folder.
    Inbox& inbox() const { return *m_inbox; }
    void acceptEntry(); // Accepter: hands the shown entry to the main window
    void rejectEntry(); // Rejeter: forgets the shown entry

Q_SIGNALS:
    // An inbox entry accepted: its lines, as memoLines() gives them.
    void sheetAccepted(const QStringList& lines);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handOff(const core::FrameLines& lines);
    void frameArrived(const core::FrameLines& lines, const QString& sender);
    void entryAdded(int row);
    void refuseWhileFull();
    static QString rowText(const Inbox& inbox, int row);
    void showEntry(int row);
    void removeEntry(int row);
    void clearMemo();
    void showError(const QString& message);
    // A large sheet is put into Memo1 a slice at a time, as the user moves towards its end.
    bool hasUnloadedLines() const;
    void loadLines(qsizetype count);
    void loadAllLines();
    void loadMoreWhenNearTheEnd();
    void memoChanged(int position, int removed, int added);

    QWidget* Panel1;
    SearchAnimation* Animate1;
    QLabel* Label1;
    QLabel* HostLbl;
    QLabel* Label2;
    QLineEdit* PortEdit;
    QPushButton* OKbtn;
    QPushButton* BitBtn2;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* cbContinuous = nullptr;
    QWidget* InboxPanel;
    QListWidget* lbInbox;
    QPushButton* btnAccept;
    QPushButton* btnReject;
    QLabel* lblInboxState; // says why senders are refused, when they are
    ReceiveServer* IdTCPServer1;
    TablesPanel* m_tables; // the tables heard while listening
    Inbox* m_inbox = nullptr; // in the order of lbInbox's rows
    quint16 m_port = 0; // where the current period of listening listens
    bool m_session = false; // a period of listening is under way, the listener open or not
    // The received sheet stays the truth for Memo1 until the user changes the text: Memo1 then
    // holds the part loaded so far, and m_loaded is where the rest starts in its bytes.
    core::FrameLines m_received;
    qsizetype m_loaded = 0;
    bool m_memoEdited = false;
    bool m_loading = false; // Memo1 is being filled by the window, not edited by the user
    bool m_loadQueued = false;
};

} // namespace printserver
