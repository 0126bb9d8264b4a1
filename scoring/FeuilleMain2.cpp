#include "FeuilleMain2.h"

#include "BoardWidgets.h"
#include "DataFiles.h"
#include "Feuille2_serie.h"
#include "MessageBox.h"
#include "ScreenAwake.h"
#include "X11AutoRepeat.h"
#include "core/Convert.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/Stats.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The icons live in the static library: its resources must be registered by hand.
static void initResources() { Q_INIT_RESOURCE(scoring); }

namespace scoring {

namespace {

// A typed number: optional blanks and sign, decimal digits, 32 bits.
qint64 toInteger(const QString& text)
{
    const std::optional<qint32> v = core::ParseDecimalInt(text);
    if (!v)
        throw core::ConvertError::notAnInteger(text);
    return *v;
}

} // namespace

TMainFrm::TMainFrm(QWidget* parent)
    : QMainWindow(parent)
{
    initResources();
    setObjectName(QStringLiteral("MainFrm"));
    BuildUi();
    connect(&Controller, &MatchController::Joueur1Changed, this, [this](bool v) { ShowTurn(v); });
    connect(&Controller, &MatchController::Chrono1Changed, this, [this](qint64 ms) {
        Chrono1Lbl->setText(TSerie::msToStrMs(ms));
        BoardChanged();
    });
    connect(&Controller, &MatchController::Chrono2Changed, this, [this](qint64 ms) {
        Chrono2Lbl->setText(TSerie::msToStrMs(ms));
        BoardChanged();
    });
    connect(&Controller, &MatchController::rolledBack, this, [this] {
        SyncGrid();
        RefreshStats();
    });
    Controller.setAfterChange([this] { FeuilleAfterPost(); });
    FormCreate();
    // Key releases are watched application-wide (see eventFilter); a held key repeats as presses
    // only (see X11AutoRepeat.h).
    qApp->installEventFilter(this);
    EnableDetectableAutoRepeat();
}

TMainFrm::~TMainFrm() { FormDestroy(); }

void TMainFrm::guarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (const core::Error& e) {
        ShowError(e.message());
    }
}

void TMainFrm::ShowError(const QString& message) { ShowErrorBox(this, message); }

void TMainFrm::FormCreate()
{
    Serie = new TSerie(lblSerie, lblChronoPoint);
    BackupBin = QDir(core::DataFolder()).filePath(QStringLiteral("FeuilleMatch.bin"));
    TabControl1->tabBar()->hide();

    color1 = Rectangle1->fillColor();
    color2 = Rectangle2->fillColor();
    ColorFond = RectangleFondTab->fillColor();
    Moyenne1Lbl->setTextColor(color1);
    Serie1Lbl->setTextColor(color1);
    Moyenne2Lbl->setTextColor(color2);
    Serie2Lbl->setTextColor(color2);

    fdTime13Max = 500;
    Label1->setText(tr("Sauvegarde : ") + BackupBin);
    IsKeyDown = false;

    guarded([this] { LoadSettings(); });
    Feuille.clear();
    guarded([this] { LoadSheet(); });
    Feuille.setAfterChange([this] { FeuilleAfterPost(); });
    Serie->Reset();
    TabControl1->setCurrentWidget(TabAffichage);
    if (Feuille.rowCount() == 0)
        guarded([this] { Feuille.appendEmptyRow(); });
    TabControl1Change();
    RefreshStats();
    btnClockClick(nullptr);
    imgPauseChronoClick(nullptr);
    Feuille.last();
    StartDiffusion();
    // Points typed on the counter are the first sign of play.
    connect(Serie, &TSerie::shown, this, [this] { UpdateScreenAwake(); });
    UpdateScreenAwake();

    connect(TabControl1, &QTabWidget::currentChanged, this, [this] { TabControl1Change(); });
}

void TMainFrm::FormDestroy()
{
    guarded([this] {
        SaveSettings();
        // The settings file now has the names and times: a hand edit of it before the next start
        // wins over the copy in the sheet file. Without this mark the copy, identical, wins; a
        // sheet file that cannot be written has already been reported at the change that failed.
        try {
            SaveSheet(true);
        } catch (const core::Error&) {
        }
    });
    Feuille.setAfterChange({});
    Awake.reset(); // the screen may sleep again once the program is gone
    delete Serie;
    Serie = nullptr;
}

void TMainFrm::ShowTurn(bool v)
{
    struct Side
    {
        ColorBox* box;
        BoardLabel* name;
        BoardLabel* total;
        BoardLabel* time;
        QColor colour;
    };
    const Side one { Rectangle1, Nom1Lbl, Total1Lbl, Chrono1Lbl, color1 };
    const Side two { Rectangle2, Nom2Lbl, Total2Lbl, Chrono2Lbl, color2 };
    const Side& atTable = v ? one : two;
    const Side& waiting = v ? two : one;

    atTable.box->setFillColor(atTable.colour);
    atTable.box->setBorderWidth(4);
    RectangleSerieLbl->setFillColor(atTable.colour);
    for (BoardLabel* l : { atTable.name, atTable.total, atTable.time })
        l->setTextColor(Qt::black);

    waiting.box->setFillColor(ColorFond);
    waiting.box->setBorderWidth(0);
    for (BoardLabel* l : { waiting.name, waiting.total, waiting.time })
        l->setTextColor(waiting.colour);
    // The points still to make are coloured like the rest of the player's box.
    if (AFaire1Lbl && AFaire2Lbl) {
        (v ? AFaire1Lbl : AFaire2Lbl)->setTextColor(Qt::black);
        (v ? AFaire2Lbl : AFaire1Lbl)->setTextColor(v ? color2 : color1);
    }
    ShowExtensions();
    BoardChanged();
}

void TMainFrm::btnSetSerieClick()
{
    // After the end of the match nothing more is recorded until a new match, or an undo that
    // reopens it; the run typed stays on the counter.
    if (!Controller.canValidate()) {
        ShowMessageBox(this, QMessageBox::Information, tr("Fin du match"),
            tr("Le match est terminé : « Nouveau match » pour en commencer un autre."),
            QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    guarded([this] {
        const TEnrSerie run = Serie->Reset();
        MatchController::Validation done {};
        try {
            done = Controller.validate(run);
        } catch (const core::Error&) {
            // The run goes back to the counter: validating again records it once.
            Serie->Reopen(run);
            throw;
        }
        if (done == MatchController::Validation::Ended)
            ShowMatchEnd();
    });
}

void TMainFrm::btnAddClick(QObject* sender)
{
    if (sender == btnAdd)
        Serie->AddValue1();
    else if (sender == btnDec)
        Serie->DecValue1();
}

void TMainFrm::UndoEntry()
{
    guarded([this] { Controller.undo(); });
}

void TMainFrm::btnStartClick()
{
    if (ShowMessageBox(this, QMessageBox::Information, tr("Informations"),
            tr("Effacer les données actuelles ?"), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    guarded([this] {
        // The sheet file says "being archived" before the archive is written: whatever the
        // moment of a kill, the next start knows whether the archive holds this match.
        const QString archive = ChangeFileExt(BackupBin, QStringLiteral(".txt"));
        const QFileInfo info(archive);
        SaveSheet(false, info.exists() ? info.size() : -1);
        try {
            ArchiveSheet();
        } catch (const core::Error&) {
            try {
                SaveSheet();
            } catch (const core::Error&) {
                // The mark alone is harmless: the archive's size says nothing was written.
            }
            throw;
        }
        // The archive holds the match: the new sheet stands even when saving it fails, as the
        // next start would empty the sheet anyway.
        Serie->Reset();
        RestoreExtensions();
        Controller.newMatch();
    });
}

void TMainFrm::lblChronoPointClick()
{
    if (!Serie->EnabledChrono())
        return;
    if (ShowMessageBox(this, QMessageBox::Question, tr("Confirmer"),
            tr("Remettre à zéro le chrono en cours"), QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Ok)
        == QMessageBox::Ok)
        Serie->SetZeroChrono(false);
}

void TMainFrm::Chrono1LblClick(QObject* sender)
{
    if (!Serie->EnabledChrono())
        return;
    const bool first = sender == Chrono1Lbl;
    const qint64 s = (first ? Chrono1() : Chrono2()) / 1000;

    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("DureeDlg"));
    dlg.setWindowTitle(tr("Modifier la durée"));
    auto* layout = new QVBoxLayout(&dlg);
    QLineEdit* edits[2] = {};
    const QString prompts[2] = { tr("minutes"), tr("secondes") };
    // The edits keep their French names in every language: tests and tools find them by name.
    const QString names[2] = { QStringLiteral("minutes"), QStringLiteral("secondes") };
    const qint64 values[2] = { s / 60, s % 60 };
    for (int i = 0; i < 2; ++i) {
        auto* prompt = new QLabel(prompts[i], &dlg);
        layout->addWidget(prompt);
        edits[i] = new QLineEdit(QString::number(values[i]), &dlg);
        edits[i]->setObjectName(names[i]);
        prompt->setBuddy(edits[i]); // the edit's accessible name
        edits[i]->setMaxLength(255);
        edits[i]->selectAll();
        layout->addWidget(edits[i]);
    }
    layout->addWidget(OkCancelButtons(dlg));
    edits[0]->setFocus();
    if (dlg.exec() != QDialog::Accepted)
        return;

    guarded([&] {
        const qint64 m = toInteger(edits[0]->text());
        const qint64 c = toInteger(edits[1]->text());
        // Computed in 64 bits: a long entry is kept rather than wrapped round.
        const qint64 ms = m * 60000 + c * 1000;
        if (first)
            setChrono1(ms);
        else
            setChrono2(ms);
        SaveSheet();
    });
}

void TMainFrm::btnClockClick(QObject* sender)
{
    if (sender == btnClock && btnClock->isChecked())
        btnClockSum->setChecked(false);
    else if (sender == btnClockSum && btnClockSum->isChecked())
        btnClock->setChecked(false);
    const bool on = btnClock->isChecked() || btnClockSum->isChecked();
    Serie->setEnabledChrono(on);
    LayoutImgChrono->setVisible(on);
    lblChronoPoint->setVisible(on);
    Chrono1Lbl->setVisible(btnClockSum->isChecked());
    Chrono2Lbl->setVisible(btnClockSum->isChecked());
    // A change of mode leaves the clock paused: the play image says so.
    ShowChronoImages();
    LayoutScoreboard();
    BoardChanged();
}

void TMainFrm::imgPauseChronoClick(QObject* sender)
{
    if (sender)
        Serie->setPausedChrono(!Serie->PausedChrono());
    ShowChronoImages();
}

void TMainFrm::ShowChronoImages()
{
    const bool paused = Serie->PausedChrono();
    imgPauseChrono->setVisible(!paused);
    ImgPlayChrono->setVisible(paused);
    BoardChanged();
    UpdateScreenAwake();
}

void TMainFrm::TabControl1Change()
{
    if (TabControl1->currentWidget() == TabUtils) {
        Feuille.first();
        SyncGrid();
        return;
    }
    Controller.deriveTurn();
    // The scoreboard itself takes the keyboard, so every press reaches FormKeyDown unchanged.
    RectangleFondTab->setFocus();
    ResetKeyTest();
}

void TMainFrm::AutresStatsLblClick()
{
    AutresStatsLbl->setTag(AutresStatsLbl->tag() == 0 ? 1 : 0);
    RefreshStats();
}

void TMainFrm::btnAffichTabToolsClick(QObject*)
{
    TabControl1->setCurrentWidget(btnAffichTabFeuille->isChecked() ? TabAffichage : TabUtils);
}

void TMainFrm::Nom1LblClick(QObject* sender)
{
    auto* label = qobject_cast<QLabel*>(sender);
    if (!label)
        return;
    QInputDialog dlg(this);
    dlg.setObjectName(QStringLiteral("NomDlg"));
    dlg.setWindowTitle(tr("Saisir le nom du joueur"));
    dlg.setLabelText(tr("Nom :"));
    dlg.setTextValue(label->text());
    dlg.setOkButtonText(tr("OK"));
    dlg.setCancelButtonText(tr("Annuler"));
    if (dlg.exec() != QDialog::Accepted)
        return;
    label->setText(dlg.textValue());
    BoardChanged();
    // The sheet file carries the names, so that a crash does not bring back the old ones.
    guarded([this] { SaveSheet(); });
}

void TMainFrm::FeuilleAfterPost()
{
    if (Controller.batching())
        return; // the change in progress saves once, when it is whole
    SyncGrid();
    RefreshStats();
    SaveSheet();
}

void TMainFrm::RefreshStats()
{
    const QString point = QLocale().decimalPoint();
    const core::StatTexts t = core::ComputeStats(
        Feuille, AutresStatsLbl->tag() != 0, point.isEmpty() ? QLatin1Char('.') : point.at(0));
    Total1Lbl->setText(t.Total1);
    Moyenne1Lbl->setText(t.Moyenne1);
    Serie1Lbl->setText(t.Serie1);
    Total2Lbl->setText(t.Total2);
    Moyenne2Lbl->setText(t.Moyenne2);
    Serie2Lbl->setText(t.Serie2);
    ReprisesLbl->setText(t.Reprises);
    AutresStatsLbl->setText(t.AutresStats);
    ShowMatch();
    BoardChanged();
    UpdateScreenAwake();
}

void TMainFrm::UpdateScreenAwake()
{
    // Looked at once the handler is over: a validation empties the counter before the table
    // holds the run, and the screen must not be let go and asked for again in between.
    if (m_awakePending)
        return;
    m_awakePending = true;
    QTimer::singleShot(0, this, [this] {
        m_awakePending = false;
        ApplyScreenAwake();
    });
}

void TMainFrm::ApplyScreenAwake()
{
    if (!Serie)
        return;
    const bool active
        = GarderEcran && Controller.inProgress(Serie->Points() != 0, !Serie->PausedChrono());
    if (!Awake) {
        if (!active)
            return;
        Awake = std::make_unique<ScreenAwake>();
    }
    Awake->setActive(active);
}

QDialogButtonBox* TMainFrm::OkCancelButtons(QDialog& dlg)
{
    auto* buttons = new QDialogButtonBox(&dlg);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    return buttons;
}

} // namespace scoring
