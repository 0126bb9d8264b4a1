#pragma once

#include "ScoreTable.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QFileDialog;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class QWidget;

namespace printserver {

class ReportPreview;
class ScoreReport;
class SheetTreeModel;
class TserveurFrm;

// The print server's main window: print settings, the sheet tree and the report preview.
class TMainFrm : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainFrm)

public:
    explicit TMainFrm(QWidget* parent = nullptr); // runs FormCreate; owns the receive window
    ~TMainFrm() override;

    qint32 port = 50000; // the receive window's listening port

    void FormCreate();
    void LoadSettings();
    void SaveSettings(); // throws core::FileError
    void FormShow();
    bool FormClose(); // false when the settings could not be written: the window stays open
    void btnOpenFileClick();
    QFileDialog* openDialog(); // OpenDialog1, built the first time it is needed
    void OpenFile(const QString& fileName);
    // Returns the node of the last match added, or an invalid index when the lines hold none.
    QModelIndex AddSheetsToTree(const QStringList& lines, bool clear);
    void ExpandToLevel(int level);
    void tvClick();
    void btnPrintClick();
    void WifiBtnClick();
    void btnExportPdfClick();

    // The command line FormShow opens the first argument of. The program's own arguments by
    // default; another program hosting the window (a test) passes none.
    void setArguments(const QStringList& arguments) { fArguments = arguments; }
    // The sheet file named by a command line, or an empty text: the batch form "--pdf OUT FILE"
    // is no file to open in the window.
    static QString SheetArgument(const QStringList& arguments);

    SheetTreeModel* treeModel() const { return m_model; }
    const std::vector<ScoreRow>& memTable() const { return MemTable; } // rows of the last fill
    const ScoreReport* report() const { return m_report.get(); } // null before a fill

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showError(const QString& message);
    void selectAndShow(const QModelIndex& match);

    QString IniFile;
    QStringList fArguments;
    bool fShown = false;

    QWidget* Panel1 = nullptr;
    QToolButton* btnOpenFile = nullptr;
    QToolButton* WifiBtn = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnRefresh = nullptr;
    QToolButton* btnExportPdf = nullptr;
    QLineEdit* TitreEdit1 = nullptr;
    QPlainTextEdit* MemoTitre = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTreeView* tv = nullptr;
    ReportPreview* frxPreview1 = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    TserveurFrm* serveurFrm = nullptr;

    SheetTreeModel* m_model = nullptr;
    std::vector<ScoreRow> MemTable;
    std::unique_ptr<ScoreReport> m_report;
};

} // namespace printserver
