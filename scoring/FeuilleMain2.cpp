/*
 * Main scoreboard window: builds the UI, wires the match controller and the match session to the
 * board's labels, and turns clicks and dialogs into session calls. Each session change first
 * publishes the score to the live feed, then redraws names, grid, statistics and extensions;
 * failures and warnings become message boxes. FormCreate runs from the constructor, and
 * FormDestroy from the destructor stores the settings and closes the session before freeing the
 * run counter. Code wrapped in guarded shows a core::Error as an error box instead of propagating
 * it. The screen is kept awake only while the setting is on and play is in progress.
 */
#include "FeuilleMain2.h"

#include "BoardWidgets.h"
#include "Feuille2_serie.h"
#include "MessageBox.h"
#include "ScreenAwake.h"
#include "X11AutoRepeat.h"
#include "core/Convert.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/Stats.h"
#include "model/DataFiles.h"
#include "model/LiveFeed.h"
#include "remote/RemoteBinding.h"
#include "remote/RemoteServer.h"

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
    // Throws notAnInteger on text that ParseDecimalInt rejects. The 32-bit value is widened, so
    // callers can multiply it without overflow.
    const std::optional<qint32> v = core::ParseDecimalInt(text);
    if (!v)
        throw core::ConvertError::notAnInteger(text);
    return *v;
}

} // namespace

TMainFrm::TMainFrm(QWidget* parent)
    : QMainWindow(parent)
    , m_session(std::make_unique<MatchSession>(core::DataFolder()))
{
    initResources();
    setObjectName(QStringLiteral("MainFrm"));
    BuildUi();
    // Turn and clock signals from the controller redraw the players' boxes and clocks; a rollback
    // resyncs the grid and the statistics.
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
    // The feed first: what spectators get is what was saved, before the board repaints.
    connect(m_session.get(), &MatchSession::changed, this, [this] {
        // With no feed running, nothing is published.
        if (Feed)
            Feed->publish(m_session->scoreJson());
    });
    // Connected after the feed, so Qt runs it second on each change.
    connect(m_session.get(), &MatchSession::changed, this, [this] { FeuilleAfterPost(); });
    connect(m_session.get(), &MatchSession::failed, this,
        [this](const QString& message) { ShowError(message); });
    connect(m_session.get(), &MatchSession::warning, this, [this](const QString& message) {
        ShowMessageBox(this, QMessageBox::Warning, tr("Avertissement"), message);
    });
    FormCreate();
    // Key releases are watched application-wide (see eventFilter); a held key repeats as presses
    // only (see X11AutoRepeat.h).
    qApp->installEventFilter(this);
    EnableDetectableAutoRepeat();
}

TMainFrm::~TMainFrm() { FormDestroy(); }

// Shows a core::Error's message and lets the handler end normally; any other exception is not
// caught here.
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
    // The run counter is given the board's run and shot-clock labels and handed to the session.
    // FormDestroy detaches it from the session before deleting it.
    Serie = new TSerie(lblSerie, lblChronoPoint);
    m_session->useRunCounter(Serie);
    BackupBin = m_session->sheetPath();
    TabControl1->tabBar()->hide();

    // The players' colours and the background are read from the boxes as built, and ShowTurn
    // reuses them for the lit and unlit states.
    color1 = Rectangle1->fillColor();
    color2 = Rectangle2->fillColor();
    ColorFond = RectangleFondTab->fillColor();
    Moyenne1Lbl->setTextColor(color1);
    Serie1Lbl->setTextColor(color1);
    Moyenne2Lbl->setTextColor(color2);
    Serie2Lbl->setTextColor(color2);

    fdTime13Max = 500;
    Label1->setText(tr("Backup : ") + BackupBin);
    IsKeyDown = false;

    // A failed load is shown as an error, and creation goes on with the rest of the setup.
    guarded([this] { LoadSettings(); });
    ShowOpenMessages();
    SyncGrid();
    Serie->Reset();
    TabControl1->setCurrentWidget(TabAffichage);
    TabControl1Change();
    RefreshStats();
    // Called with no sender, these two handlers only apply the buttons' current state: neither
    // clock button is unchecked and the pause is not toggled.
    btnClockClick(nullptr);
    imgPauseChronoClick(nullptr);
    Feuille.last();
    StartDiffusion();
    StartRemote();
    // Points typed on the counter are the first sign of play.
    connect(Serie, &TSerie::shown, this, [this] { UpdateScreenAwake(); });
    UpdateScreenAwake();

    connect(TabControl1, &QTabWidget::currentChanged, this, [this] { TabControl1Change(); });
}

void TMainFrm::FormDestroy()
{
    guarded([this] {
        StoreSettings();
        m_session->close();
    });
    Awake.reset(); // the screen may sleep again once the program is gone
    // The session stops using the counter before it is deleted, so nothing reaches a freed TSerie.
    m_session->useRunCounter(nullptr);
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
        BoardLabel* toMake;
        QColor colour;
        bool lit;
    };
    // Once the rules have ended the match nobody is at the table: the winner's box stays lit.
    const MatchState st = EtatMatch();
    const int winner = MatchRules::winner(st);
    // While the match runs, v means player 1 is at the table. Once it is over, only the winner's
    // side is lit, and no side is lit if the winner is neither 1 nor 2.
    const bool lit1 = st.over() ? winner == 1 : v;
    const bool lit2 = st.over() ? winner == 2 : !v;
    const Side sides[2]
        = { { Rectangle1, Nom1Lbl, Total1Lbl, Chrono1Lbl, AFaire1Lbl, color1, lit1 },
              { Rectangle2, Nom2Lbl, Total2Lbl, Chrono2Lbl, AFaire2Lbl, color2, lit2 } };
    for (const Side& side : sides) {
        // A lit box has the player's colour, a 4 px frame and black text; an unlit box has the
        // background colour and text in the player's colour.
        side.box->setFillColor(side.lit ? side.colour : ColorFond);
        side.box->setBorderWidth(side.lit ? 4 : 0);
        // The points still to make are coloured like the rest of the player's box.
        for (BoardLabel* l : { side.name, side.total, side.time, side.toMake })
            if (l)
                l->setTextColor(side.lit ? QColor(Qt::black) : side.colour);
    }
    // The run box takes the colour of the player at the table or, after the match, the winner's
    // colour, else the background. On the background, the result text is drawn light; otherwise it
    // is black.
    const QColor runBox = st.over() ? (winner == 1 ? color1
                                  : winner == 2    ? color2
                                                   : ColorFond)
                                    : (v ? color1 : color2);
    RectangleSerieLbl->setFillColor(runBox);
    if (ResultatLbl)
        ResultatLbl->setTextColor(runBox == ColorFond ? QColor(0xFFF0FFFF) : QColor(Qt::black));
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
    // validateRun records the run; Ended means this run finished the match, so the end is shown.
    if (m_session->validateRun() == MatchController::Validation::Ended)
        ShowMatchEnd();
}

void TMainFrm::btnAddClick(QObject* sender)
{
    // One handler serves both buttons, told apart by sender; any other sender does nothing.
    if (sender == btnAdd)
        Serie->AddValue1();
    else if (sender == btnDec)
        Serie->DecValue1();
}

void TMainFrm::UndoEntry() { m_session->undo(); }

void TMainFrm::btnStartClick()
{
    // Any answer but Yes leaves the current data as it is.
    if (ShowMessageBox(this, QMessageBox::Information, tr("Informations"),
            tr("Effacer les données actuelles ?"), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    m_session->newMatch();
}

void TMainFrm::lblChronoPointClick()
{
    if (!Serie->EnabledChrono())
        return;
    // The shot clock is reset only while it is enabled and only after an OK.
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
    // The player's time in whole seconds, split for the two edits. For example, 754 300 ms gives
    // 754 s, shown as 12 minutes and 34 seconds.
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

    // Non-numeric text throws in toInteger and is shown by guarded, and the time is then left
    // unchanged.
    guarded([&] {
        const qint64 m = toInteger(edits[0]->text());
        const qint64 c = toInteger(edits[1]->text());
        // Computed in 64 bits: a long entry is kept rather than wrapped round.
        const qint64 ms = m * 60000 + c * 1000;
        m_session->setTime(first ? 1 : 2, ms);
    });
}

void TMainFrm::btnClockClick(QObject* sender)
{
    // The two clock modes exclude each other: checking one unchecks the other. With no sender, the
    // buttons are left as they are.
    if (sender == btnClock && btnClock->isChecked())
        btnClockSum->setChecked(false);
    else if (sender == btnClockSum && btnClockSum->isChecked())
        btnClock->setChecked(false);
    const bool on = btnClock->isChecked() || btnClockSum->isChecked();
    Serie->setEnabledChrono(on);
    LayoutImgChrono->setVisible(on);
    lblChronoPoint->setVisible(on);
    // The mode is stored as 1 for btnClock, 2 for btnClockSum and 0 for neither. Only mode 2 shows
    // the players' time labels.
    m_session->settings().InChrono = btnClock->isChecked() ? 1 : btnClockSum->isChecked() ? 2 : 0;
    Chrono1Lbl->setVisible(btnClockSum->isChecked());
    Chrono2Lbl->setVisible(btnClockSum->isChecked());
    // A change of mode leaves the clock paused: the play image says so.
    ShowChronoImages();
    LayoutScoreboard();
    BoardChanged();
}

void TMainFrm::imgPauseChronoClick(QObject* sender)
{
    // Only a real click toggles the pause; with no sender, the images just follow the current
    // state.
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
    // The tools tab moves the table to its first row and resyncs the grid. Any other tab derives
    // whose turn it is, takes the keyboard and resets the key test.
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
    // The tag flips between 0 and 1 and is passed to ComputeStats as the choice of statistics for
    // this label.
    AutresStatsLbl->setTag(AutresStatsLbl->tag() == 0 ? 1 : 0);
    RefreshStats();
}

void TMainFrm::btnAffichTabToolsClick(QObject*)
{
    TabControl1->setCurrentWidget(btnAffichTabFeuille->isChecked() ? TabAffichage : TabUtils);
}

void TMainFrm::Nom1LblClick(QObject* sender)
{
    // Only a QLabel sender is handled; anything else is ignored.
    auto* label = qobject_cast<QLabel*>(sender);
    if (!label)
        return;
    // Any label other than Nom2Lbl edits player 1's name.
    const int player = label == Nom2Lbl ? 2 : 1;
    QInputDialog dlg(this);
    dlg.setObjectName(QStringLiteral("NomDlg"));
    dlg.setWindowTitle(tr("Saisir le nom du joueur"));
    dlg.setLabelText(tr("Nom :"));
    dlg.setTextValue(m_session->name(player));
    dlg.setOkButtonText(tr("OK"));
    dlg.setCancelButtonText(tr("Annuler"));
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The text is handed over as typed, even if empty; Annuler leaves the name unchanged.
    m_session->rename(player, dlg.textValue());
}

void TMainFrm::FeuilleAfterPost()
{
    ShowNames();
    SyncGrid();
    RefreshStats();
    ShowExtensions();
}

void TMainFrm::ShowNames()
{
    Nom1Lbl->setText(m_session->name(1));
    Nom2Lbl->setText(m_session->name(2));
}

void TMainFrm::RefreshStats()
{
    // The decimal point is taken from the locale, with '.' used if the locale gives none.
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
    // After FormDestroy the counter is gone, so a check still pending does nothing.
    if (!Serie)
        return;
    const bool active
        = GarderEcran && Controller.inProgress(Serie->Points() != 0, !Serie->PausedChrono());
    // The ScreenAwake object is created on the first active check only. After that it is switched
    // on or off and kept until FormDestroy.
    if (!Awake) {
        if (!active)
            return;
        Awake = std::make_unique<ScreenAwake>();
    }
    Awake->setActive(active);
}

QDialogButtonBox* TMainFrm::OkCancelButtons(QDialog& dlg)
{
    // The buttons are parented to the dialog, which owns them. OK is the default button, so Enter
    // accepts.
    auto* buttons = new QDialogButtonBox(&dlg);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    return buttons;
}

} // namespace scoring
