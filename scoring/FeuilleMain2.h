#pragma once

#include "HeldKeys.h"
#include "core/InningsTable.h"
#include "core/Transfer.h"
#include "model/MatchController.h"
#include "model/MatchRules.h"
#include "model/MatchSession.h"

#include <QColor>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QDialog;
class QDialogButtonBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;
class QPropertyAnimation;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace scoring {

class BoardLabel;
class ColorBox;
class InningsModel;
class LiveFeed;
class RemoteBinding;
class RemotePanel;
class RemoteServer;
class ScreenAwake;
class SpectatorWindow;
class TSerie;
class TonePlayer;
struct ScoreboardScale;

// The scoring application's main window: the scoreboard page and the tools page. Handlers keep
// the names of the events they serve and are public so that tests can drive them.
class TMainFrm : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainFrm)

public:
    explicit TMainFrm(QWidget* parent = nullptr); // runs FormCreate
    ~TMainFrm() override; // runs FormDestroy

    // The match this window shows: it calls the session's actions and draws from its state.
    MatchSession& session() { return *m_session; }
    const MatchSession& session() const { return *m_session; }

private:
    std::unique_ptr<MatchSession> m_session; // first: members below refer to its parts

public:
    // --- Tool bar
    QWidget* HeaderToolBar = nullptr;
    QToolButton* btnStart = nullptr;
    QToolButton* btnAffichTabTools = nullptr;
    QToolButton* btnAffichTabFeuille = nullptr;
    QToolButton* btnClock = nullptr;
    QToolButton* btnClockSum = nullptr;
    QToolButton* btnPrint = nullptr;

    // --- Pages
    QTabWidget* TabControl1 = nullptr;
    QWidget* TabAffichage = nullptr;
    QWidget* TabUtils = nullptr;

    // --- Scoreboard
    ColorBox* RectangleFondTab = nullptr;
    QWidget* LayoutGauche = nullptr;
    QWidget* LayoutDroite = nullptr;
    QWidget* LayoutCentre = nullptr;
    ColorBox* Rectangle1 = nullptr;
    ColorBox* Rectangle2 = nullptr;
    BoardLabel* Nom1Lbl = nullptr;
    BoardLabel* Total1Lbl = nullptr;
    BoardLabel* Chrono1Lbl = nullptr;
    BoardLabel* Moyenne1Lbl = nullptr;
    BoardLabel* Serie1Lbl = nullptr;
    BoardLabel* AutresStatsLbl = nullptr;
    BoardLabel* Nom2Lbl = nullptr;
    BoardLabel* Total2Lbl = nullptr;
    BoardLabel* Chrono2Lbl = nullptr;
    BoardLabel* Moyenne2Lbl = nullptr;
    BoardLabel* Serie2Lbl = nullptr;
    QWidget* LayoutChrono = nullptr;
    QWidget* LayoutImgChrono = nullptr;
    BoardLabel* imgPauseChrono = nullptr;
    BoardLabel* ImgPlayChrono = nullptr;
    BoardLabel* lblChronoPoint = nullptr;
    BoardLabel* ReprisesLbl = nullptr;
    QWidget* LayoutSerieLbl = nullptr;
    ColorBox* RectangleSerieLbl = nullptr;
    BoardLabel* lblSerie = nullptr;
    QToolButton* btnDec = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnSetSerie = nullptr;

    // --- Tools page: the grid column and the sending section are filled by the tools code
    QWidget* LayoutGrid = nullptr;
    QSplitter* Splitter1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* LayoutTelecommande = nullptr;
    QWidget* LayoutWifi = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QRadioButton* RadioPlus = nullptr;
    QRadioButton* RadioMoins = nullptr;
    QRadioButton* RadioOK = nullptr;
    QRadioButton* RadioChrono = nullptr;
    ColorBox* RectTestRemote = nullptr;
    BoardLabel* lblKeyTest = nullptr;
    QPropertyAnimation* ColorAnimation1 = nullptr;
    QPushButton* btnAffecteRemote = nullptr;
    // Innings grid and sending section (FeuilleMain2_tools.cpp)
    QTableView* StringGrid1 = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnAnnulerEdition = nullptr; // takes back the last change typed into the grid
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* EditHost = nullptr;
    QLineEdit* EditPort = nullptr;
    QRadioButton* RadioFeuilleEnCours = nullptr;
    QRadioButton* RadioFeuillesArchive = nullptr;
    QPushButton* btnprintFeuille = nullptr;
    QLabel* EnvoiLbl = nullptr; // confirms the last sheet sent, empty until then
    QPushButton* btnAPropos = nullptr; // the "À propos" box

    // --- Spectator screen and live feed (FeuilleMain2_diffusion.cpp), off unless [DIFFUSION] asks
    QToolButton* btnEcranPublic = nullptr;
    QLineEdit* EditDiffusionAdresse = nullptr;
    QLineEdit* EditDiffusionPort = nullptr;
    QPushButton* btnDiffusion = nullptr;
    QLabel* lblDiffusionUrl = nullptr;
    QLabel* lblDiffusionEtat = nullptr;
    QLabel* lblEcranPublicEtat = nullptr; // where the spectator screen is, or why not on its own
    LiveFeed* Feed = nullptr;
    SpectatorWindow* Spectateur = nullptr;
    int& EcranPublic { m_session->settings().Ecran }; // [DIFFUSION] Ecran

    // --- Match rules (FeuilleMain2_match.cpp), none unless [MATCH] sets a distance or a limit
    QPushButton* btnMatchOutils = nullptr; // the same dialog from the tools page
    BoardLabel* AFaire1Lbl = nullptr; // points player 1 still has to make
    BoardLabel* AFaire2Lbl = nullptr;
    BoardLabel* ResteReprisesLbl = nullptr; // innings left before the limit
    BoardLabel* ResultatLbl = nullptr; // who won, in the current-run box once the match is over
    MatchSettings& Regles { m_session->settings().Match };

    // --- Competition shot clock (FeuilleMain2_clock.cpp), off unless [TEMPS] Decompte is set
    QToolButton* btnExtension = nullptr;
    BoardLabel* Extensions1Lbl = nullptr; // extensions player 1 has left
    BoardLabel* Extensions2Lbl = nullptr;
    QRadioButton* RadioExtension = nullptr;
    int& Decompte { m_session->settings().Decompte }; // seconds per shot; 0: count-up clock
    int& Alerte { m_session->settings().Alerte }; // seconds before 0 where the warning starts
    int& Extensions { m_session->settings().Extensions }; // per player and match
    std::shared_ptr<TonePlayer> Tones; // made only once the countdown is on

    // --- State
    core::InningsTable& Feuille { m_session->table() };
    TSerie* Serie = nullptr;
    QString BackupBin;
    bool IsKeyDown = false;
    // The OK key's repeat filter, on the monotonic clock in milliseconds.
    qint64 fLastTimeKey13 = 0;
    qint64 fdTime13Max = 0;
    QColor ColorFond, color1, color2;

    bool Joueur1() const { return Controller.Joueur1(); }
    void setJoueur1(bool v) { Controller.setJoueur1(v); }
    qint64 Chrono1() const { return Controller.Chrono1(); }
    void setChrono1(qint64 ms) { Controller.setChrono1(ms); }
    qint64 Chrono2() const { return Controller.Chrono2(); }
    void setChrono2(qint64 ms) { Controller.setChrono2(ms); }
    quint16 KeyPlus() const { return fKeyPlus; }
    void setKeyPlus(quint16 k);
    quint16 KeyMoins() const { return fKeyMoins; }
    quint16 KeyOK() const { return fKeyOK; }
    void setKeyOK(quint16 k);
    quint16 KeyChrono() const { return fKeyChrono; }
    quint16 KeyExtension() const { return fKeyExtension; }

    // --- Handlers (sender may be null when called directly)
    void FormCreate();
    void FormDestroy();
    void FormResize();
    void btnSetSerieClick();
    void btnAddClick(QObject* sender);
    void UndoEntry();
    void btnStartClick();
    void lblChronoPointClick();
    void Chrono1LblClick(QObject* sender);
    void btnClockClick(QObject* sender);
    void imgPauseChronoClick(QObject* sender);
    void TabControl1Change();
    void AutresStatsLblClick();
    void btnAffichTabToolsClick(QObject* sender);
    void Nom1LblClick(QObject* sender);

    // Key events as (virtual-key code, character); both may be cleared to stop the press.
    void FormKeyDown(QObject* sender, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void FormKeyUp(QObject* sender, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void RadioPlusKeyDown(
        QObject* sender, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);
    void btnAffecteRemoteClick();

    // The session changed (its file saved): the grid, the statistics, the names, the board.
    void FeuilleAfterPost();
    void RefreshStats();

    // Settings and local files.
    void LoadSettings(); // the tools page and the board from the session's settings
    void SaveSettings(); // the tools page's fields into the session's settings, then the file
    void ArchiveSheet();

    // Tools page and print hand-off.
    void btnDelClick();
    void btnAnnulerEditionClick();
    void btnprintFeuilleClick();
    // How long a send may wait for the print server to take more bytes.
    int SendStallLimitMs = core::SendStallLimitMs;
    void btnPrintClick();
    void SyncGrid(); // the grid follows the table's rows and current row

    // Spectator screen and live feed.
    void BoardChanged(); // the scoreboard's texts changed: the room's screen and the feed follow
    void btnEcranPublicClick();
    void btnDiffusionClick(); // applies the address and port fields
    // Serves the feed on address:port (0: the system's choice); false when it cannot listen.
    bool StartLiveFeed(const QString& address, quint16 port);

    // Match rules and competition shot clock.
    void btnMatchClick(); // the "Match" dialog; confirming it applies and writes the settings
    void btnAProposClick(); // the modal "À propos" box: name, version, licence, Qt
    void btnExtensionClick(); // the player at the table extends the current shot, if he may

    // Asked for the first time a match is in progress; null until then.
    std::unique_ptr<ScreenAwake> Awake;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QButtonGroup* pagesGroup = nullptr; // the group "pages"
    QButtonGroup* remoteGroup = nullptr; // the group "Remote"
    QButtonGroup* wifiGroup = nullptr; // the group "wifi"
    QWidget* LayoutDiffusion = nullptr;
    InningsModel* FeuilleModel = nullptr;
    QAction* actMatch = nullptr; // the "Match" dialog from the tool bar (menu of btnStart)
    // The rules of play on Feuille and Regles, the session's.
    MatchController& Controller { m_session->controller() };
    bool fKey13Seen = false;
    void setKeyMoins(quint16 k);
    void setKeyChrono(quint16 k);
    void setKeyExtension(quint16 k);
    void StopLiveFeed();
    // Match rules.
    MatchState EtatMatch() const; // where the match stands by the table and Regles
    void ShowMatch(); // the points to make and innings left on the scoreboard
    void ShowMatchEnd(); // the modal "Fin du match" box
    // Competition shot clock.
    bool CountdownShown() const; // a countdown is set and the shot clock is on
    void ApplyCountdown(); // the run counter, the board and the tones follow Decompte and Alerte
    void RestoreExtensions(); // every extension back
    void ShowExtensions();
    void ShowShotClock(); // the warning colour
    void PlayWarningTone();
    void PlayEndTone();
    // The default error display: an error box captioned "Erreur" with the message.
    void ShowError(const QString& message);
    // Keeps the screen awake exactly while a match is in progress (MatchController::inProgress),
    // looked at when the running handler is over.
    void UpdateScreenAwake();

    // Runs a handler's body; a core::Error it raises ends it and is shown in the error box.
    void guarded(const std::function<void()>& body);
    // SendSheetLines on a worker thread; returns when it is over, rethrowing its error.
    void SendInBackground(const QString& host, int port, QStringList lines);
    void BuildUi();
    void BuildToolBar();
    void BuildScoreboard();
    void BuildToolsPage();
    void BuildRemoteSection();
    void BuildGridAndSending();
    void ResetKeyTest();
    void ShowTurn(bool joueur1); // colours the board for the player at the table
    void ApplyScreenAwake();
    void ShowChronoImages();
    void LayoutScoreboard();
    void SizeRunButton(QToolButton* b, int side); // square, its icon and its round press shade
    void HandleKeyPress(QObject* sender, QKeyEvent* e);
    void HandleKeyRelease(QObject* sender, QKeyEvent* e);
    // A key event as the window gets it, before any control: true when the press must go no
    // further (a repeat of a key pressed in another window).
    bool FollowHeldKey(QObject* window, QKeyEvent* e);
    void ForgetReleasedKeys();
    void StoreSettings(); // the tools page's fields into the session's settings
    void ShowNames();
    void ShowOpenMessages(); // what went wrong opening the data folder's files
    void BuildDiffusion();
    void StartDiffusion();
    void PublishBoard();
    void ShowDiffusionState();
    void ShowEcranPublicState(bool ownScreen);
    void BuildMatch();
    void LayoutMatch(const ScoreboardScale& s, int boxX, int reprisesBottom);
    void BuildClock();
    void LayoutClock(const ScoreboardScale& s);
    void BuildAbout();
    // "OK" (the default, accepts) and "Annuler" (rejects) for one of the window's dialogs.
    QDialogButtonBox* OkCancelButtons(QDialog& dlg);
    void SetToolsTabOrder();
    void FitToolsPage();
    void UpdateAccessibleNames(); // the board's figures, read with their meaning and player

    HeldKeys m_heldKeys;
    // The press being delivered repeats a held key (whatever the toolkit marks): known by the
    // event and its time stamp, as the window passes the same event on to the control.
    const QKeyEvent* m_repeatEvent = nullptr;
    quint64 m_repeatStamp = 0;
    quint64 m_keyUps = 0; // key-ups seen so far: tells FormKeyDown whether its key came up
    quint16 fKeyPlus = 37;
    quint16 fKeyMoins = 39;
    quint16 fKeyOK = 38;
    quint16 fKeyChrono = 40;
    quint16 fKeyExtension = 0;
    bool m_shownOnce = false;
    int m_namePx = 0; // the names' full size on the board, from its last layout
    bool m_boardPending = false;
    bool m_awakePending = false;
    bool& GarderEcran { m_session->settings().EcranAllume }; // [GENERAL] EcranAllume

public:
    // The phone remote ([TELECOMMANDE] Actif=1; FeuilleMain2_remote.cpp): gone before the session.
    void StartRemote();
    void ShareRemote(); // the live feed (re)started: the remote answers on its port when shared
    std::unique_ptr<RemoteServer> Remote;
    std::unique_ptr<RemoteBinding> m_remoteBinding;
    RemotePanel* m_remotePanel = nullptr;
    QLabel* m_remotePhone = nullptr; // the phone symbol on the board while a phone is paired
    bool m_remoteShared = false; // on the live feed's port
};

} // namespace scoring
