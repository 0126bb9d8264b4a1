#pragma once

#include "ScoreReport.h"
#include "ScoreTable.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeView;
class QWidget;

namespace printserver {

class LeagueSide;
class ReportPreview;
class ScoreReport;
class SheetTreeModel;
class SheetTreeView;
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
    void cbCompleteClick(); // shows the report of the last fill again, complete or not

    // The tree's search and order, the statistics and the opening of several files at once.
    void edSearchChange(); // edSearch and cbSort: shows the matches that answer the search
    void btnStatsClick(); // "Statistiques" over every match of the tree
    void btnAProposClick(); // the modal "À propos" box: name, version, licence, Qt
    // Merges the matches of every file into the tree, a match present twice shown once; a single
    // file is opened by OpenFile.
    void OpenFiles(const QStringList& fileNames);
    // The sheet files named by a command line (none for a batch form): the first argument, with
    // the further ones only when each of them is an existing file.
    static QStringList SheetArguments(const QStringList& arguments);

    // The command line FormShow opens the first argument of. The program's own arguments by
    // default; another program hosting the window (a test) passes none.
    void setArguments(const QStringList& arguments) { fArguments = arguments; }
    // The sheet file named by a command line, or an empty text: the batch form "--pdf OUT FILE"
    // is no file to open in the window.
    static QString SheetArgument(const QStringList& arguments);

    SheetTreeModel* treeModel() const { return m_model; }
    const std::vector<ScoreRow>& memTable() const { return MemTable; } // rows of the last fill
    const ScoreReport* report() const { return m_report.get(); } // null before a fill
    LeagueSide* league() const { return m_league; } // null unless the settings name a league

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showError(const QString& message);
    // Asks before quitting while the inbox holds sheets; true when the user quits anyway.
    bool quitWithSheetsWaiting();
    void selectAndShow(const QModelIndex& match);
    void showReport(); // the last fill's texts and rows, complete or not as the box says
    void clearSearch();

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
    QPushButton* btnAPropos = nullptr;
    SheetTreeView* tv = nullptr;
    QSplitter* splitTree = nullptr; // between the tree's column and the preview's
    int m_treeWidth = 0; // from the settings; 0 when never chosen
    bool m_treeWidthChosen = false;
    ReportPreview* frxPreview1 = nullptr;
    QCheckBox* cbComplete = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    TserveurFrm* serveurFrm = nullptr;
    LeagueSide* m_league = nullptr;

    QLineEdit* edSearch = nullptr;
    QComboBox* cbSort = nullptr;
    QToolButton* btnStats = nullptr;
    bool m_sortChosen = false; // the user picked an order: a search no longer changes it

    SheetTreeModel* m_model = nullptr;
    std::vector<ScoreRow> MemTable;
    std::unique_ptr<ScoreReport> m_report;
    ReportInput m_shown; // the texts of the last fill (its rows are MemTable)
    QString m_shownDate;
    std::optional<core::MatchRulesItem> m_shownRules;
};

} // namespace printserver
