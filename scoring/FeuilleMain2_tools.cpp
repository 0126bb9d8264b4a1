// The tools page's innings grid and sending section, and the print hand-off of the tool bar.
#include "FeuilleMain2.h"

#include "BoardWidgets.h"
#include "MessageBox.h"
#include "PrintHandOff.h"
#include "PrintServerPicker.h"
#include "core/Clock.h"
#include "core/Convert.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/Log.h"
#include "core/SheetFormat.h"
#include "core/Transfer.h"
#include "model/Archive.h"
#include "model/DataFiles.h"
#include "model/InningsModel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <memory>

namespace scoring {

namespace {

const char* const SendRefusedHint = QT_TRANSLATE_NOOP("scoring::TMainFrm",
    "Vérifiez que la fenêtre de réception du serveur d'impression est ouverte sur ce port.");

// StringGrid1DrawColumnCell: the first column shows the row's 1-based number.
class RepriseDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == InningsModel::ColReprise) {
            option->text = index.data(InningsModel::InningNumberRole).toString();
            option->features |= QStyleOptionViewItem::HasDisplay;
        }
    }
};

// Shows the wait cursor while a send runs.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(BusyCursor)
};

// The port as typed: optional blanks and sign, decimal digits, 32 bits.
int toPort(const QString& text)
{
    const std::optional<qint32> v = core::ParseDecimalInt(text);
    if (!v)
        throw core::ConvertError::notAnInteger(text);
    return *v;
}

QLabel* label(const QString& name, const QString& text, const QRect& r, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(r);
    return l;
}

} // namespace

void TMainFrm::BuildGridAndSending()
{
    // --- The innings grid above its delete button
    FeuilleModel = new InningsModel(Feuille, this);
    StringGrid1 = new QTableView(LayoutGrid);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setModel(FeuilleModel);
    StringGrid1->setItemDelegate(new RepriseDelegate(StringGrid1));
    StringGrid1->setAlternatingRowColors(true);
    StringGrid1->setShowGrid(true);
    // Tab leaves the grid for the next control; the arrows move between its cells.
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell changes only through a deliberate edit: a digit typed while the grid merely has the
    // focus (the scorer thinking he is on the scoreboard) must not overwrite a recorded run.
    StringGrid1->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    StringGrid1->verticalHeader()->hide(); // the "Reprise" column numbers the rows
    StringGrid1->setAccessibleName(tr("Reprises de la feuille en cours"));
    // The grid is drawn at one and a half times its design size: rows of 21 become 32.
    QFont font = StringGrid1->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    StringGrid1->setFont(font);
    StringGrid1->horizontalHeader()->setFont(font);
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    StringGrid1->verticalHeader()->setDefaultSectionSize(32);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setSectionsMovable(true);
    StringGrid1->horizontalHeader()->setSectionsClickable(true);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);

    btnDel = new QPushButton(tr("supprimer reprise"), LayoutGrid);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnDel->setFixedHeight(48);
    // A short text: the grid's column is narrow on a small screen.
    btnAnnulerEdition = new QPushButton(tr("Défaire"), LayoutGrid);
    btnAnnulerEdition->setObjectName(QStringLiteral("btnAnnulerEdition"));
    btnAnnulerEdition->setAccessibleName(tr("Annuler la modification"));
    btnAnnulerEdition->setFixedHeight(48);
    btnAnnulerEdition->setEnabled(false);
    if (auto* column = qobject_cast<QVBoxLayout*>(LayoutGrid->layout())) {
        column->addWidget(StringGrid1, 1);
        column->addWidget(btnAnnulerEdition);
        column->addWidget(btnDel);
    }
    connect(FeuilleModel, &InningsModel::lastEditChanged, this, [this] {
        const std::optional<InningsModel::Edit>& e = FeuilleModel->lastEdit();
        btnAnnulerEdition->setEnabled(e.has_value());
        const auto text = [](const std::optional<qint32>& v) {
            return v ? QString::number(*v) : QStringLiteral("-");
        };
        btnAnnulerEdition->setToolTip(e
                ? tr("Reprise %1, %2 : remettre %3 au lieu de %4")
                      .arg(e->row + 1)
                      .arg(e->column == InningsModel::ColPts1 ? m_session->name(1)
                                                              : m_session->name(2),
                          text(e->before), text(e->after))
                : QString());
    });
    connect(btnAnnulerEdition, &QPushButton::clicked, this, [this] { btnAnnulerEditionClick(); });
    auto* undo = new QShortcut(QKeySequence::Undo, StringGrid1);
    undo->setContext(Qt::WidgetShortcut);
    connect(undo, &QShortcut::activated, this, [this] { btnAnnulerEditionClick(); });

    // The grid's row and the table's current row follow each other.
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            if (current.isValid())
                FeuilleModel->setCurrentRow(current.row());
        });
    connect(FeuilleModel, &InningsModel::currentRowMoved, this, [this](int row) {
        QItemSelectionModel* sel = StringGrid1->selectionModel();
        if (row < 0) {
            sel->clear();
            return;
        }
        const int column = qMax(sel->currentIndex().column(), int(InningsModel::ColPts1));
        sel->setCurrentIndex(FeuilleModel->index(row, column),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        StringGrid1->scrollTo(sel->currentIndex());
    });
    // Shown once the editor has closed, not from inside the edit.
    connect(
        FeuilleModel, &InningsModel::editRefused, this, [this](const QString& m) { ShowError(m); },
        Qt::QueuedConnection);
    connect(
        FeuilleModel, &InningsModel::editFailed, this, [this](const QString& m) { ShowError(m); },
        Qt::QueuedConnection);
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });

    // --- The sending section
    QWidget* s = LayoutWifi;
    s->setMinimumWidth(440);
    Label5 = label(
        QStringLiteral("Label5"), tr("Envoi feuille sur réseau wifi"), QRect(0, 0, 440, 30), s);
    QFont heading = Label5->font();
    heading.setPixelSize(20);
    heading.setBold(true);
    heading.setUnderline(true);
    Label5->setFont(heading);
    Label6 = label(QStringLiteral("Label6"), tr("Host serveur :"), QRect(34, 52, 128, 23), s);
    EditHost = new QLineEdit(s);
    EditHost->setObjectName(QStringLiteral("EditHost"));
    EditHost->setGeometry(168, 48, 115, 32);
    Label7 = label(QStringLiteral("Label7"), tr("Port écoute :"), QRect(34, 91, 112, 23), s);
    EditPort = new QLineEdit(QStringLiteral("50000"), s);
    EditPort->setObjectName(QStringLiteral("EditPort"));
    EditPort->setGeometry(168, 87, 115, 32);
    Label6->setBuddy(EditHost); // the edits' accessible names
    Label7->setBuddy(EditPort);
    // The print servers found, above Envoyer: shown only once one is found.
    auto* picker = new PrintServerPicker(EditHost, EditPort,
        QDir(core::DataFolder()).filePath(QStringLiteral("FeuilleMatch.ini")), s);
    picker->setGeometry(288, 32, 137, 30);

    wifiGroup = new QButtonGroup(this);
    wifiGroup->setObjectName(QStringLiteral("wifi"));
    RadioFeuilleEnCours = new QRadioButton(tr("feuille en cours"), s);
    RadioFeuilleEnCours->setObjectName(QStringLiteral("RadioFeuilleEnCours"));
    RadioFeuilleEnCours->setGeometry(34, 127, 166, 19);
    RadioFeuillesArchive = new QRadioButton(tr("archives"), s);
    RadioFeuillesArchive->setObjectName(QStringLiteral("RadioFeuillesArchive"));
    RadioFeuillesArchive->setGeometry(210, 127, 134, 19);
    for (QRadioButton* r : { RadioFeuilleEnCours, RadioFeuillesArchive }) {
        wifiGroup->addButton(r);
        r->installEventFilter(this); // keys pressed on them go to the key test
    }
    RadioFeuilleEnCours->setChecked(true);

    btnprintFeuille = new QPushButton(tr("Envoyer ..."), s);
    btnprintFeuille->setObjectName(QStringLiteral("btnprintFeuille"));
    btnprintFeuille->setGeometry(288, 66, 137, 44);
    connect(btnprintFeuille, &QPushButton::clicked, this, [this] { btnprintFeuilleClick(); });
    EnvoiLbl = label(QStringLiteral("EnvoiLbl"), QString(), QRect(34, 148, 400, 19), s);
    connect(btnPrint, &QToolButton::clicked, this, [this] { btnPrintClick(); });
}

void TMainFrm::SyncGrid()
{
    if (FeuilleModel)
        FeuilleModel->sync();
}

void TMainFrm::btnAnnulerEditionClick()
{
    // The hook saves as for any edit; a cell changed since by other means is left alone.
    if (!FeuilleModel->undoLastEdit())
        ShowError(tr("La modification ne peut plus être annulée : la reprise a changé depuis."));
}

void TMainFrm::btnDelClick()
{
    if (Feuille.rowCount() == 0)
        return;
    if (ShowMessageBox(this, QMessageBox::Information, tr("Informations"),
            tr("Supprimer la reprise %1 ?").arg(Feuille.currentRow() + 1),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    guarded([this] { Feuille.deleteCurrent(); });
}

void TMainFrm::btnprintFeuilleClick()
{
    guarded([this] {
        core::SheetLines lines;
        QString refusal;
        if (RadioFeuilleEnCours->isChecked()) {
            if (Feuille.rowCount() == 0) {
                refusal = tr("Feuille en cours vide");
            } else {
                core::SheetToLines(lines, m_session->name(1), m_session->name(2),
                    SheetDateTimeText(core::clock().localNow()), Feuille, SheetRules(Regles));
                SyncGrid(); // rendering left the table, and so the grid, on the last inning
            }
        } else {
            const QString archive = ChangeFileExt(BackupBin, QStringLiteral(".txt"));
            if (QFileInfo::exists(archive))
                lines = core::LoadLinesFromFile(archive);
            else
                refusal = tr("Aucune archive disponible");
        }
        if (!refusal.isEmpty()) {
            ShowError(refusal);
            return;
        }
        const int port = toPort(EditPort->text()); // before any connection
        const qsizetype count = lines.lines.size();
        EnvoiLbl->clear();
        SendInBackground(EditHost->text(), port, std::move(lines.lines));
        // The send went through: the scorer sees it without a box to close.
        EnvoiLbl->setText(
            tr("Feuille envoyée à %1, port %2 (%3 lignes)")
                .arg(EditHost->text(), QString::number(port), QString::number(count)));
        SaveSettings();
    });
}

void TMainFrm::SendInBackground(const QString& host, int port, QStringList lines)
{
    // The send runs on a thread of its own while this one goes on painting the window and
    // running its timers; input waits until the send is over, as it did when the send blocked.
    std::exception_ptr failure;
    const int stallLimitMs = SendStallLimitMs;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            core::detail::SendSheetLines(
                host, port, lines, core::detail::ConnectTimeoutMs, stallLimitMs);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    {
        BusyCursor busy;
        QEventLoop loop;
        connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker->wait(); // also when the application is quitting: the send has time limits
    }
    if (!failure)
        return;
    try {
        std::rethrow_exception(failure);
    } catch (const core::TransferError& e) {
        qCWarning(core::lcNet).noquote()
            << "sending the sheet to" << host << "port" << port << "failed:" << e.message();
        // Nobody listens on that port: most often the receive window of the print server is not
        // open, which the socket error alone does not tell the scorer.
        if (e.message() == core::SocketErrorText(QAbstractSocket::ConnectionRefusedError))
            throw core::TransferError(e.message() + QStringLiteral("\r\n") + tr(SendRefusedHint));
        throw;
    }
}

void TMainFrm::btnPrintClick()
{
    guarded([this] {
        if (Feuille.rowCount() == 0) {
            ShowError(tr("La feuille en cours est vide"));
            return;
        }
        core::SheetLines lines;
        core::SheetToLines(lines, m_session->name(1), m_session->name(2),
            SheetDateTimeText(core::clock().localNow()), Feuille, SheetRules(Regles));
        SyncGrid();
        PrintHandOff::handOff(lines, QFileInfo(BackupBin).absolutePath());
    });
}

} // namespace scoring
