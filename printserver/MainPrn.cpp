#include "MainPrn.h"

#include "Inbox.h"
#include "LeagueSide.h"
#include "MessageBox.h"
#include "PrnSettings.h"
#include "ReportPreview.h"
#include "ScoreReport.h"
#include "SheetTreeModel.h"
#include "SheetTreeView.h"
#include "StatsFrm.h"
#include "WindowPlacement.h"
#include "serveurVCL.h"

#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/SheetFormat.h"
#include "core/SheetIndex.h"
#include "widgets/AboutBox.h"
#include "widgets/DeferredIcon.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

// The icons live in the static library: their resource has to be registered by hand.
static void initPrintServerResources() { Q_INIT_RESOURCE(printserver); }

namespace printserver {

namespace {

QToolButton* iconButton(
    QWidget* parent, const char* name, const QString& icon, const QString& hint, int left, int top)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(widgets::DeferredIcon({ icon })); // read when first drawn
    b->setToolTip(hint);
    b->setAccessibleName(hint); // an icon alone says nothing to a screen reader
    b->setAutoRaise(true);
    b->setGeometry(left, top, 23, 22);
    return b;
}

// Three bars of a chart, drawn rather than shipped: the statistics have no picture of their own.
QIcon statsIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x30, 0x30, 0x30));
    painter.drawLine(1, 15, 15, 15);
    const struct
    {
        int left, height;
        QColor colour;
    } bars[] = { { 2, 7, QColor(0x2e, 0x7d, 0x32) }, { 7, 12, QColor(0x15, 0x65, 0xc0) },
        { 12, 9, QColor(0xef, 0x6c, 0x00) } };
    for (const auto& bar : bars)
        painter.fillRect(bar.left, 15 - bar.height, 3, bar.height, bar.colour);
    return QIcon(pixmap);
}

// Wide enough for a match's date and a long name under it, and for the sort box's longest choice.
int DefaultTreeWidth(const QTreeView* tv, const QComboBox* sort)
{
    const QFontMetrics metrics(tv->font());
    const int text = std::max(metrics.horizontalAdvance(QStringLiteral("21/11/2026 19:00")),
        tv->indentation() + metrics.horizontalAdvance(QStringLiteral("Émile Vandenbroucke")));
    return std::max(
        { 137, tv->indentation() + text + 2 * tv->frameWidth() + 24, sort->sizeHint().width() });
}

// The labels end just left of the edits whatever the width of the font that stands in for Tahoma.
QLabel* label(QWidget* parent, const char* name, const QString& text, int right, int top)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->adjustSize();
    l->move(right - l->width(), top);
    return l;
}

} // namespace

TMainFrm::TMainFrm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFrm"));
    FormCreate();
}

TMainFrm::~TMainFrm() = default;

void TMainFrm::FormCreate()
{
    initPrintServerResources();
    setWindowTitle(tr("impression feuilles de match"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = new QWidget(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(97);
    column->addWidget(Panel1);

    btnOpenFile = iconButton(
        Panel1, "btnOpenFile", QStringLiteral(":/icons/open.png"), tr("ouvrir fichier"), 16, 8);
    WifiBtn = iconButton(
        Panel1, "WifiBtn", QStringLiteral(":/icons/wifi.png"), tr("démarrer wifi"), 45, 7);
    btnPrint = iconButton(
        Panel1, "btnPrint", QStringLiteral(":/icons/print.png"), tr("imprimer"), 77, 7);
    btnRefresh = iconButton(
        Panel1, "btnRefresh", QStringLiteral(":/icons/refresh.png"), tr("rafraîchir"), 16, 35);
    btnExportPdf = iconButton(
        Panel1, "btnExportPdf", QStringLiteral(":/icons/pdf.png"), tr("exporter PDF"), 45, 35);

    QLabel* titre = label(Panel1, "Label1", tr("Titre :"), 173, 11);
    TitreEdit1 = new QLineEdit(Panel1);
    TitreEdit1->setObjectName(QStringLiteral("TitreEdit1"));
    titre->setBuddy(TitreEdit1); // the edit's accessible name
    TitreEdit1->setGeometry(176, 8, 481, 21);

    QLabel* sousTitre = label(Panel1, "Label2", tr("sous titre :"), 173, 36);
    MemoTitre = new QPlainTextEdit(Panel1);
    MemoTitre->setObjectName(QStringLiteral("MemoTitre"));
    sousTitre->setBuddy(MemoTitre);
    MemoTitre->setGeometry(176, 35, 481, 53);
    MemoTitre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the next control: a TAB in the printed sub-title is never wanted.
    MemoTitre->setTabChangesFocus(true);

    BitBtn1 = new QPushButton(tr("&Fermer"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitBtn1->setGeometry(704, 8, 75, 25);
    btnAPropos = new QPushButton(tr("À propos"), Panel1);
    btnAPropos->setObjectName(QStringLiteral("btnAPropos"));
    btnAPropos->setGeometry(704, 36, 75, 25);

    // The tree and the preview share the width; the user moves the line between them, and the
    // tree keeps its width at the next start.
    splitTree = new QSplitter(Qt::Horizontal, client);
    splitTree->setObjectName(QStringLiteral("splitTree"));
    splitTree->setChildrenCollapsible(false);
    column->addWidget(splitTree, 1);

    // The search field and the order sit above the tree, in its column.
    auto* treePanel = new QWidget(splitTree);
    treePanel->setObjectName(QStringLiteral("treePanel"));
    auto* treeColumn = new QVBoxLayout(treePanel);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    treeColumn->setSpacing(0);
    edSearch = new QLineEdit(treePanel);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(tr("Rechercher un joueur ou une date"));
    edSearch->setToolTip(edSearch->placeholderText());
    edSearch->setAccessibleName(edSearch->placeholderText());
    edSearch->setClearButtonEnabled(true);
    treeColumn->addWidget(edSearch);
    cbSort = new QComboBox(treePanel);
    cbSort->setObjectName(QStringLiteral("cbSort"));
    cbSort->addItems(
        { tr("ordre d'ouverture"), tr("plus récents d'abord"), tr("plus anciens d'abord") });
    // Never narrower than its longest choice: the column cannot be made to cut it.
    cbSort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbSort->setAccessibleName(tr("Ordre des matchs"));
    treeColumn->addWidget(cbSort);
    btnStats = iconButton(Panel1, "btnStats", QString(), tr("Statistiques"), 77, 35);
    btnStats->setText(tr("Statistiques"));
    btnStats->setIcon(statsIcon());

    m_model = new SheetTreeModel(this);
    tv = new SheetTreeView(treePanel);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setIndentation(19);
    tv->setHeaderHidden(true);
    tv->setUniformRowHeights(true); // rows of one height: a large archive lays out in one pass
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->setModel(m_model);
    tv->setAccessibleName(tr("Matchs"));
    treeColumn->addWidget(tv, 1);
    m_league = LeagueSide::create(PrnSettingsPath(), treePanel, treeColumn);

    // The preview under its tool bar, which also holds the complete-sheet option.
    auto* previewPanel = new QWidget(splitTree);
    previewPanel->setObjectName(QStringLiteral("previewPanel"));
    auto* previewColumn = new QVBoxLayout(previewPanel);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(0);
    frxPreview1 = new ReportPreview(previewPanel);
    frxPreview1->setObjectName(QStringLiteral("frxPreview1"));
    frxPreview1->setAccessibleName(tr("Aperçu du rapport"));
    QToolBar* previewBar = frxPreview1->createToolBar(previewPanel);
    previewBar->addSeparator();
    cbComplete = new QCheckBox(tr("Feuille complète"), previewBar);
    cbComplete->setObjectName(QStringLiteral("cbComplete"));
    cbComplete->setToolTip(tr("date, résultat, moyennes, numéros de page et signatures"));
    previewBar->addWidget(cbComplete);
    previewColumn->addWidget(previewBar);
    previewColumn->addWidget(frxPreview1, 1);
    splitTree->addWidget(treePanel);
    splitTree->addWidget(previewPanel);
    splitTree->setStretchFactor(0, 0);
    splitTree->setStretchFactor(1, 1); // a wider window widens the preview
    splitTree->setSizes({ DefaultTreeWidth(tv, cbSort), 1000 });
    connect(splitTree, &QSplitter::splitterMoved, this, [this] { m_treeWidthChosen = true; });

    // Tab follows the window's layout: the buttons, the titles, Fermer and À propos, then the
    // tree's column and the preview's.
    QWidget* const tabOrder[]
        = { btnOpenFile, WifiBtn, btnPrint, btnRefresh, btnExportPdf, btnStats, TitreEdit1,
              MemoTitre, BitBtn1, btnAPropos, edSearch, cbSort, tv, cbComplete, frxPreview1 };
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    setCentralWidget(client);
    // A share of the screen; a geometry saved at the last close replaces it (LoadSettings).
    resize(InitialWindowSize(screen() ? screen()->availableGeometry().size() : QSize()));

    serveurFrm = new TserveurFrm(this);
    serveurFrm->setObjectName(QStringLiteral("serveurFrm"));
    // A sheet accepted from the continuous reception's inbox joins the tree as OK's does.
    connect(serveurFrm, &TserveurFrm::sheetAccepted, this, [this](const QStringList& lines) {
        const QModelIndex last = AddSheetsToTree(lines, false);
        if (last.isValid())
            selectAndShow(last);
        if (m_league)
            m_league->record(lines);
    });

    connect(btnOpenFile, &QToolButton::clicked, this, [this] { btnOpenFileClick(); });
    connect(WifiBtn, &QToolButton::clicked, this, [this] { WifiBtnClick(); });
    connect(btnPrint, &QToolButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnRefresh, &QToolButton::clicked, this, [this] { tvClick(); });
    connect(btnExportPdf, &QToolButton::clicked, this, [this] { btnExportPdfClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    connect(btnAPropos, &QPushButton::clicked, this, &TMainFrm::btnAProposClick);
    connect(cbComplete, &QCheckBox::clicked, this, [this] { cbCompleteClick(); });
    // Any click in the tree fills, not only one on a node's label: a click beside the nodes
    // or on an expand arrow shows the selected match again, with the title as it now reads.
    tv->viewport()->installEventFilter(this);
    connect(edSearch, &QLineEdit::textChanged, this, [this] { edSearchChange(); });
    connect(cbSort, &QComboBox::activated, this, [this] {
        m_sortChosen = true;
        edSearchChange();
    });
    connect(btnStats, &QToolButton::clicked, this, [this] { btnStatsClick(); });

    // A test executable's own arguments are no sheet files.
    if (QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
        == QLatin1String("ScorvanePrn"))
        fArguments = QCoreApplication::arguments();

    IniFile = PrnSettingsPath();
    LoadSettings();
}

void TMainFrm::LoadSettings()
{
    const PrnSettings s = PrnSettings::load(IniFile);
    s.showIn(this); // the titles, the report's and the receive window's check boxes
    port = s.port;
    RestoreWindowGeometry(*this, s.geometry);
    m_treeWidth = s.treeWidth;
    if (m_treeWidth > 0) {
        QList<int> sizes = splitTree->sizes();
        const int total = std::max(sizes.value(0) + sizes.value(1), m_treeWidth + 1);
        splitTree->setSizes({ m_treeWidth, total - m_treeWidth });
    }
}

void TMainFrm::SaveSettings()
{
    PrnSettings s;
    s.readFrom(this);
    s.port = port;
    s.geometry = saveGeometry();
    // Written once the user has moved it; until then the default follows the font.
    s.treeWidth = m_treeWidthChosen ? splitTree->sizes().value(0) : m_treeWidth;
    s.save(IniFile);
}

QString TMainFrm::SheetArgument(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1) == QLatin1String("--pdf"))
        return {};
    return arguments.at(1);
}

void TMainFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (fShown)
        return;
    fShown = true;
    // Once the window is on screen, so that an error about the file shows over it.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

QStringList TMainFrm::SheetArguments(const QStringList& arguments)
{
    const QString first = SheetArgument(arguments);
    if (first.isEmpty())
        return {};
    // Further arguments join the first only when every one of them is a file: a launcher that
    // appends anything else to the sheet's path still opens that sheet alone, as it always did.
    const QStringList further = arguments.mid(2);
    if (further.isEmpty() || !std::all_of(further.cbegin(), further.cend(), [](const QString& a) {
            return QFileInfo(a).isFile();
        }))
        return { first };
    return arguments.mid(1);
}

void TMainFrm::FormShow()
{
    const QStringList fileNames = SheetArguments(fArguments);
    if (fileNames.size() == 1)
        OpenFile(fileNames.constFirst());
    else if (fileNames.size() > 1)
        OpenFiles(fileNames);
    if (fileNames.size() == 1 && m_league)
        m_league->recordHandOff(fileNames.constFirst()); // a table's hand-off goes to the league
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tv->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        tvClick(); // the press has already moved the selection
    return QMainWindow::eventFilter(watched, event);
}

void TMainFrm::closeEvent(QCloseEvent* event) { event->setAccepted(FormClose()); }

bool TMainFrm::FormClose()
{
    if (!quitWithSheetsWaiting())
        return false;
    try {
        SaveSettings();
        return true;
    } catch (const core::Error& e) {
        showError(e.message()); // the window stays open: the settings would be lost otherwise
        return false;
    }
}

bool TMainFrm::quitWithSheetsWaiting()
{
    const Inbox& inbox = serveurFrm->inbox();
    const int waiting = inbox.size() + inbox.pending();
    if (waiting == 0)
        return true;
    int unstored = 0;
    for (int row = 0; row < inbox.size(); ++row)
        unstored += inbox.at(row).file.isEmpty() ? 1 : 0;
    QString text = waiting == 1
        ? tr("1 feuille reçue attend dans la liste de la réception continue, à accepter ou "
             "rejeter.")
        : tr("%1 feuilles reçues attendent dans la liste de la réception continue, à accepter "
             "ou rejeter.")
              .arg(waiting);
    text += QStringLiteral("\r\n");
    if (unstored == 0 && waiting == 1)
        text += tr("Elle sera encore dans la liste au prochain démarrage.");
    else if (unstored == 0)
        text += tr("Elles seront encore dans la liste au prochain démarrage.");
    else if (waiting == 1)
        text += tr("Elle n'a pas pu être enregistrée : elle sera perdue.");
    else if (unstored == 1)
        text += tr("L'une d'elles n'a pas pu être enregistrée : elle sera perdue.");
    else
        text += tr("%1 d'entre elles n'ont pas pu être enregistrées : elles seront perdues.")
                    .arg(unstored);
    text += QStringLiteral("\r\n") + tr("Quitter quand même ?");
    return ShowMessageBox(this, QMessageBox::Question, tr("Feuilles en attente"), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QFileDialog* TMainFrm::openDialog()
{
    // Built when first needed: a file dialog costs about as much as the rest of the window.
    if (OpenDialog1)
        return OpenDialog1;
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
    OpenDialog1->setDirectory(
        core::DataFolder()); // where the scoring application keeps its archive
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // The first filter lists only the scoring application's archive, whatever the letter case:
    // Qt's own dialog matches names without regard to case, a desktop's native one may not.
    // The choices read "feuille match" and "tous fichiers", without their patterns.
    OpenDialog1->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    OpenDialog1->setNameFilters(
        { tr("feuille match (feuillematch.txt)"), tr("tous fichiers (*)") });
    return OpenDialog1;
}

void TMainFrm::btnOpenFileClick()
{
    QFileDialog* dialog = openDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QStringList files = dialog->selectedFiles();
    if (files.size() == 1)
        OpenFile(files.constFirst());
    else
        OpenFiles(files);
}

void TMainFrm::OpenFile(const QString& fileName)
{
    try {
        // The tree lets go of the file it shows once the new one has opened, before reading it:
        // two large archives are never held at once, and a file that does not open changes
        // nothing.
        core::SheetIndex index = core::SheetIndex::open(fileName, [this] {
            clearSearch();
            m_model->setHideDuplicates(false);
            m_model->clear();
        });
        const QModelIndex last = m_model->addIndex(std::move(index), true);
        if (last.isValid())
            selectAndShow(last);
    } catch (const core::Error& e) {
        showError(e.message());
    }
}

QModelIndex TMainFrm::AddSheetsToTree(const QStringList& lines, bool clear)
{
    QList<core::SheetMatch> matches = core::ParseSheetLines(lines);
    if (matches.isEmpty() && !clear)
        return {};
    // The matches added are shown and selected: a search that would hide them is ended.
    clearSearch();
    m_model->addMatches(std::move(matches), clear);
    return m_model->lastShown();
}

void TMainFrm::OpenFiles(const QStringList& fileNames)
{
    std::vector<core::SheetIndex> indexes;
    for (const QString& fileName : fileNames) {
        try {
            indexes.push_back(core::SheetIndex::open(fileName));
        } catch (const core::Error& e) {
            showError(e.message()); // the other files are still merged
        }
    }
    if (indexes.empty())
        return;
    clearSearch();
    m_model->clear();
    m_model->setHideDuplicates(true);
    for (core::SheetIndex& index : indexes)
        m_model->addIndex(std::move(index), false);
    const QModelIndex last = m_model->lastShown();
    if (last.isValid())
        selectAndShow(last);
}

void TMainFrm::clearSearch()
{
    const QSignalBlocker blockSearch(edSearch);
    const QSignalBlocker blockSort(cbSort);
    edSearch->clear();
    if (!m_sortChosen)
        cbSort->setCurrentIndex(0);
    m_model->setView(QString(), SheetTreeModel::Order(cbSort->currentIndex()));
}

void TMainFrm::edSearchChange()
{
    const QString query = edSearch->text().trimmed();
    if (!m_sortChosen) {
        // Until the user picks an order, a search lists the newest matches first.
        const QSignalBlocker block(cbSort);
        cbSort->setCurrentIndex(query.isEmpty() ? 0 : 1);
    }
    const int current = m_model->matchRow(tv->currentIndex());
    const bool wasSelected = tv->selectionModel()->isSelected(tv->currentIndex());
    m_model->setView(query, SheetTreeModel::Order(cbSort->currentIndex()));
    ExpandToLevel(0);
    // The match shown stays current when it still answers the search; the report is left as is.
    const QModelIndex again = current < 0 ? QModelIndex() : m_model->matchIndex(current);
    if (again.isValid()) {
        tv->selectionModel()->setCurrentIndex(again,
            wasSelected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
        tv->scrollTo(again);
    }
}

void TMainFrm::btnStatsClick()
{
    // Read through the files' indexes, a match at a time; what still does not fit is said.
    try {
        TStatsFrm stats([this](const core::MatchVisitor& visit) { m_model->forEachMatch(visit); },
            PrintedTitle(TitreEdit1->text()), this);
        stats.exec();
    } catch (const std::bad_alloc&) {
        ShowErrorBox(this, OutOfMemoryText());
    }
}

void TMainFrm::selectAndShow(const QModelIndex& match)
{
    // Expanded first: making the match current lays the tree out to show it, and the layout
    // after the expansion is then the only one.
    ExpandToLevel(0);
    tv->setFocus();
    tv->setCurrentIndex(match);
    tvClick();
}

void TMainFrm::ExpandToLevel(int level)
{
    // Resetting the view forgets every expansion and puts off its layout until it is needed, so
    // that expanding thousands of matches costs one layout instead of one each. The reset also
    // forgets the selection, which is put back afterwards.
    QItemSelectionModel* selection = tv->selectionModel();
    const QModelIndex current = selection->currentIndex();
    const QModelIndexList selected = selection->selectedIndexes();
    tv->reset();

    // A large tree's matches are expanded as they come into view: the same tree on screen,
    // without an expanded state per match to build now and to free at the next open.
    if (level == 0 && m_model->rowCount() > SheetTreeView::EagerMatches) {
        tv->expandMatchesInView();
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        for (const QModelIndex& index : selected)
            selection->select(index, QItemSelectionModel::Select);
        return;
    }

    // Nodes deeper than `level` stay collapsed from the reset: only the shallower ones are visited.
    const auto expandUnder
        = [this, level](const QModelIndex& parent, int depth, auto& self) -> void {
        if (depth > level)
            return;
        const int rows = m_model->rowCount(parent);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex node = m_model->index(r, 0, parent);
            tv->expand(node);
            self(node, depth + 1, self);
        }
    };
    expandUnder(QModelIndex(), 0, expandUnder);

    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    for (const QModelIndex& index : selected)
        selection->select(index, QItemSelectionModel::Select);
}

void TMainFrm::tvClick()
{
    const QModelIndex node = tv->currentIndex();
    const int row = m_model->matchRow(node);
    if (row < 0 || !tv->selectionModel()->isSelected(node))
        return;

    // The runs as numbers: a long match's report builds no text per run.
    const core::SheetMatch match = m_model->header(row);
    MemTable = BuildScoreRows(m_model->runNumbers(row));
    m_shown = ReportInput { PrintedTitle(TitreEdit1->text()),
        PrintedSubTitle(MemoTitre->toPlainText()), match.Player1Name, match.Player2Name, {} };
    m_shownDate = match.MatchDate;
    m_shownRules = match.Rules;
    showReport();
}

void TMainFrm::showReport()
{
    ReportInput input = m_shown;
    input.rows = MemTable;
    std::optional<CompleteSheet> complete;
    if (cbComplete->isChecked()) {
        const QString point = locale().decimalPoint();
        complete = CompleteSheet { m_shownDate, point.isEmpty() ? QLatin1Char('.') : point.front(),
            m_shownRules };
    }
    m_report = std::make_unique<ScoreReport>(std::move(input), std::move(complete));
    // From the top left corner of the first page, where the report starts.
    frxPreview1->setReport(m_report.get());
}

void TMainFrm::cbCompleteClick()
{
    // The same fill, with or without the result: the title typed since shows at the next fill.
    if (m_report)
        showReport();
}

void TMainFrm::btnPrintClick()
{
    // Nothing is printed before a match has been shown.
    if (!m_report)
        return;
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        showError(NoPrinterText());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    // The report prints whole: no page range to offer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!m_report->render(printer))
        showError(PrintNotStartedText());
}

void TMainFrm::btnExportPdfClick()
{
    if (!m_report)
        return;
    QFileDialog dialog(this, tr("exporter PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        m_report->exportPdf(dialog.selectedFiles().constFirst());
    } catch (const core::Error& e) {
        showError(e.message());
    }
}

void TMainFrm::WifiBtnClick()
{
    serveurFrm->MainPort = port;
    if (serveurFrm->exec() != QDialog::Accepted)
        return;
    const QModelIndex last = AddSheetsToTree(serveurFrm->memoLines(), false);
    if (!last.isValid())
        return; // no header line received: nothing changes, the port included
    selectAndShow(last);
    if (m_league)
        m_league->record(serveurFrm->memoLines());
    try {
        port = StrToInt(serveurFrm->portText());
    } catch (const core::Error& e) {
        showError(e.message());
    }
}

void TMainFrm::showError(const QString& message) { ShowErrorBox(this, message); }

void TMainFrm::btnAProposClick()
{
    widgets::ShowAboutBox(
        this, tr("Serveur d'impression des feuilles de match de billard carambole."));
}

} // namespace printserver
