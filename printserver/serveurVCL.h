#pragma once

#include "core/Transfer.h"

#include <QDialog>
#include <QStringList>
#include <map>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTcpServer;
class QTcpSocket;

namespace printserver {

class SearchAnimation;

// The receive window: listens while shown, takes the first sheet that arrives.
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

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void IdTCPServer1Connect();
    void connectionRead(QTcpSocket* connection);
    void dropConnection(QTcpSocket* connection);
    void handOff(const QStringList& lines);
    void showError(const QString& message);

    QWidget* Panel1;
    SearchAnimation* Animate1;
    QLabel* Label1;
    QLabel* HostLbl;
    QLabel* Label2;
    QLineEdit* PortEdit;
    QPushButton* OKbtn;
    QPushButton* BitBtn2;
    QPlainTextEdit* Memo1;
    QTcpServer* IdTCPServer1;
    // Each open connection and its frame so far.
    std::map<QTcpSocket*, core::FrameReader> m_connections;
};

} // namespace printserver
