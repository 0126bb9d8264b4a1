#include "MainPrn.h"

#include "PrnSettings.h"
#include "ReportPreview.h"
#include "ScoreReport.h"
#include "SheetTreeModel.h"
#include "serveurVCL.h"

#include "core/Error.h"
#include "core/SheetFormat.h"
#include "core/SheetIndex.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

// The icons live in the static library: their resource has to be registered by hand.
static void initPrintServerResources() { Q_INIT_RESOURCE(printserver); }

namespace printserver {

namespace {

QToolButton* iconButton(
    QWidget* parent, const char* name, const QString& icon, const QString& hint, int left, int top)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(icon));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setGeometry(left, top, 23, 22);
    return b;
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
    setWindowTitle(QStringLiteral("impression feuilles de match"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = new QWidget(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(97);
    column->addWidget(Panel1);

    btnOpenFile = iconButton(Panel1, "btnOpenFile", QStringLiteral(":/icons/open.png"),
        QStringLiteral("ouvrir fichier"), 16, 8);
    WifiBtn = iconButton(Panel1, "WifiBtn", QStringLiteral(":/icons/wifi.png"),
        QStringLiteral("démarrer wifi"), 45, 7);
    btnPrint = iconButton(
        Panel1, "btnPrint", QStringLiteral(":/icons/print.png"), QStringLiteral("imprimer"), 77, 7);
    btnRefresh = iconButton(Panel1, "btnRefresh", QStringLiteral(":/icons/refresh.png"),
        QStringLiteral("raffraichir"), 16, 35);
    btnExportPdf = iconButton(Panel1, "btnExportPdf", QStringLiteral(":/icons/pdf.png"),
        QStringLiteral("exporter PDF"), 45, 35);

    label(Panel1, "Label1", QStringLiteral("Titre :"), 173, 11);
    TitreEdit1 = new QLineEdit(Panel1);
    TitreEdit1->setObjectName(QStringLiteral("TitreEdit1"));
    TitreEdit1->setGeometry(176, 8, 481, 21);

    label(Panel1, "Label2", QStringLiteral("sous titre :"), 173, 36);
    MemoTitre = new QPlainTextEdit(Panel1);
    MemoTitre->setObjectName(QStringLiteral("MemoTitre"));
    MemoTitre->setGeometry(176, 35, 481, 53);
    MemoTitre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    BitBtn1 = new QPushButton(QStringLiteral("&Fermer"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitBtn1->setGeometry(704, 8, 75, 25);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row, 1);

    m_model = new SheetTreeModel(this);
    tv = new QTreeView(client);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setFixedWidth(137);
    tv->setIndentation(19);
    tv->setHeaderHidden(true);
    tv->setUniformRowHeights(true); // rows of one height: a large archive lays out in one pass
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionMode(QAbstractItemView::SingleSelection);
    tv->setModel(m_model);
    row->addWidget(tv);

    frxPreview1 = new ReportPreview(client);
    frxPreview1->setObjectName(QStringLiteral("frxPreview1"));
    row->addWidget(frxPreview1, 1);

    setCentralWidget(client);
    resize(785, 528);

    serveurFrm = new TserveurFrm(this);
    serveurFrm->setObjectName(QStringLiteral("serveurFrm"));

    connect(btnOpenFile, &QToolButton::clicked, this, [this] { btnOpenFileClick(); });
    connect(WifiBtn, &QToolButton::clicked, this, [this] { WifiBtnClick(); });
    connect(btnPrint, &QToolButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnRefresh, &QToolButton::clicked, this, [this] { tvClick(); });
    connect(btnExportPdf, &QToolButton::clicked, this, [this] { btnExportPdfClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    // Any click in the tree fills, not only one on a node's label: a click beside the nodes
    // or on an expand arrow shows the selected match again, with the title as it now reads.
    tv->viewport()->installEventFilter(this);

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
    TitreEdit1->setText(s.titre1);
    MemoTitre->setPlainText(s.titre2);
    port = s.port;
}

void TMainFrm::SaveSettings()
{
    PrnSettings s;
    s.titre1 = TitreEdit1->text();
    s.titre2 = MemoTitre->toPlainText();
    s.port = port;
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

void TMainFrm::FormShow()
{
    const QString fileName = SheetArgument(fArguments);
    if (!fileName.isEmpty())
        OpenFile(fileName);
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
    try {
        SaveSettings();
        return true;
    } catch (const core::Error& e) {
        showError(e.message()); // the window stays open: the settings would be lost otherwise
        return false;
    }
}

QFileDialog* TMainFrm::openDialog()
{
    // Built when first needed: a file dialog costs about as much as the rest of the window.
    if (OpenDialog1)
        return OpenDialog1;
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // The first filter lists only the scoring application's archive, whatever the letter case:
    // Qt's own dialog matches names without regard to case, a desktop's native one may not.
    // The choices read "feuille match" and "tous fichiers", without their patterns.
    OpenDialog1->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    OpenDialog1->setNameFilters({ QStringLiteral("feuille match (feuillematch.txt)"),
        QStringLiteral("tous fichiers (*)") });
    return OpenDialog1;
}

void TMainFrm::btnOpenFileClick()
{
    QFileDialog* dialog = openDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    OpenFile(dialog->selectedFiles().constFirst());
}

void TMainFrm::OpenFile(const QString& fileName)
{
    try {
        // The tree lets go of the file it shows once the new one has opened, before reading it:
        // two large archives are never held at once, and a file that does not open changes
        // nothing.
        core::SheetIndex index = core::SheetIndex::open(fileName, [this] { m_model->clear(); });
        const QModelIndex last = m_model->addIndex(std::move(index), true);
        if (last.isValid())
            selectAndShow(last);
    } catch (const core::Error& e) {
        showError(e.message());
    }
}

QModelIndex TMainFrm::AddSheetsToTree(const QStringList& lines, bool clear)
{
    return m_model->addMatches(core::ParseSheetLines(lines), clear);
}

void TMainFrm::selectAndShow(const QModelIndex& match)
{
    tv->setFocus();
    tv->setCurrentIndex(match);
    tvClick();
    ExpandToLevel(0);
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
    const core::SheetMatch* match = m_model->matchAt(node);
    if (!match || !tv->selectionModel()->isSelected(node))
        return;

    MemTable = BuildScoreRows(match->Runs1, match->Runs2);
    m_report = std::make_unique<ScoreReport>(ReportInput { TitreEdit1->text(),
        MemoTitre->toPlainText(), match->Player1Name, match->Player2Name, MemTable });
    // At full size, from the top left corner of the first page, where the report starts.
    frxPreview1->setReport(m_report.get());
}

void TMainFrm::btnPrintClick()
{
    // Nothing is printed before a match has been shown, nor without a printer.
    if (!m_report || QPrinterInfo::availablePrinterNames().isEmpty())
        return;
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
    m_report->render(printer);
}

void TMainFrm::btnExportPdfClick()
{
    if (!m_report)
        return;
    QFileDialog dialog(this, QStringLiteral("exporter PDF"));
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
    try {
        port = StrToInt(serveurFrm->portText());
    } catch (const core::Error& e) {
        showError(e.message());
    }
}

void TMainFrm::showError(const QString& message)
{
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("Erreur"), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace printserver
