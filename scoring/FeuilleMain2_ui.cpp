// Building the window's controls and scaling the scoreboard to the window.
#include "FeuilleMain2.h"

#include "BoardWidgets.h"
#include "core/About.h"
#include "core/DeferredIcon.h"
#include "model/ScoreboardScale.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace scoring {

namespace {

const QColor azure = QColor::fromRgba(0xFFF0FFFF);

// QColor::fromRgba reads the value as 0xAARRGGBB, so the top byte is the alpha and every colour
// passed here is given whole, alpha included.
QColor argb(quint32 v) { return QColor::fromRgba(v); }

// A button picture: ":/icons/plus.png" with its smaller copies in icons/48/ and icons/96/,
// read when first drawn, at the size drawn.
QIcon picture(const QString& name)
{
    // The one file name is appended unchanged to each of the three folders, so "plus.png" gives
    // three paths that differ only in their folder.
    return core::DeferredIcon({ QStringLiteral(":/icons/48/") + name,
        QStringLiteral(":/icons/96/") + name, QStringLiteral(":/icons/") + name });
}

// The button used for the tool bar and for the three run buttons on the scoreboard. Its tip is
// also its accessible name, and it never takes the focus.
QToolButton* toolButton(
    const QString& name, const QString& icon, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(picture(icon));
    b->setToolTip(tip);
    b->setAccessibleName(tip); // an icon alone says nothing to a screen reader
    b->setFocusPolicy(Qt::NoFocus); // the scoreboard keeps the keyboard
    // Auto-raise leaves the button flat until the pointer is over it. The tool bar's style sheet
    // also removes its border.
    b->setAutoRaise(true);
    return b;
}

// A bare named widget. The object name is what the style sheet's id selectors, such as
// #HeaderToolBar, match against.
QWidget* container(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

// The order of the builders matters. The tool bar must exist before BuildGridAndSending connects
// btnPrint. Both tab pages must exist before the scoreboard and the tools page fill them. The
// tools page must exist before BuildAbout looks up ScrollBox1 and Label8. The tab order comes
// last, because it chains controls made by every builder.
void TMainFrm::BuildUi()
{
    setWindowTitle(QStringLiteral("Scorvane"));
    // The window opens at this size. The resize event it brings is what first runs FormResize.
    resize(1440, 900);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    auto* v = new QVBoxLayout(central);
    // No margins and no spacing, so the 48-high tool bar sits flush on the tabs.
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    setCentralWidget(central);

    BuildToolBar();
    v->addWidget(HeaderToolBar);

    TabControl1 = new QTabWidget(central);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setDocumentMode(true);
    // The tab bar never takes the keyboard, so keys stay with the scoreboard or the tools page.
    TabControl1->setFocusPolicy(Qt::NoFocus);
    TabAffichage = container(QStringLiteral("TabAffichage"), TabControl1);
    TabUtils = container(QStringLiteral("TabUtils"), TabControl1);
    TabControl1->addTab(TabAffichage, tr("Affichage"));
    TabControl1->addTab(TabUtils, tr("Utilitaires"));
    // With a stretch of 1, the tabs take all the height left under the fixed tool bar.
    v->addWidget(TabControl1, 1);

    BuildScoreboard();
    BuildToolsPage();
    BuildDiffusion();
    BuildMatch();
    BuildClock();
    BuildAbout();
    SetToolsTabOrder();
}

void TMainFrm::BuildToolBar()
{
    HeaderToolBar = container(QStringLiteral("HeaderToolBar"), this);
    HeaderToolBar->setFixedHeight(48);
    HeaderToolBar->setAutoFillBackground(true);
    // The rules are scoped by object name and widget class. They only apply because HeaderToolBar
    // and btnStart are given these exact object names. The :checked rule marks whichever clock or
    // page button is on.
    HeaderToolBar->setStyleSheet(
        QStringLiteral("#HeaderToolBar { background: #ECEFF3; border-bottom: 1px solid #C5CAD3; }"
                       "QToolButton { border: none; border-radius: 6px; }"
                       "QToolButton:hover { background: #DDE3EC; }"
                       "QToolButton:checked { background: #C6D6EE; border: 1px solid #8AA4CC; }"
                       "#btnStart { background: #FFFFFF; border: 1px solid #B8BFCA; font-size: "
                       "15px; padding: 0 6px; }"
                       "#btnStart:hover { background: #F2F5F9; }"));
    auto* h = new QHBoxLayout(HeaderToolBar);
    // A 7-pixel left margin keeps btnStart off the window edge. The right end stays flush.
    h->setContentsMargins(7, 0, 0, 0);
    h->setSpacing(0);

    btnStart = new QToolButton(HeaderToolBar);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setText(tr("Nouveau match"));
    btnStart->setFocusPolicy(Qt::NoFocus);
    // Never narrower than its text and its menu arrow ("Nouveau match" was clipped at 640 wide).
    btnStart->setMinimumHeight(30);
    // A horizontal policy of Minimum lets the button grow but never shrink below its size hint,
    // which covers its text and menu arrow.
    btnStart->setSizePolicy(QSizePolicy::Minimum, btnStart->sizePolicy().verticalPolicy());
    h->addWidget(btnStart);
    // This stretch pushes every following button to the right end of the bar.
    h->addStretch(1);

    btnPrint = toolButton(QStringLiteral("btnPrint"), QStringLiteral("printer.png"),
        tr("Imprimer la feuille"), HeaderToolBar);
    btnClockSum = toolButton(QStringLiteral("btnClockSum"), QStringLiteral("stopwatch-marks.png"),
        tr("Chrono et temps des joueurs"), HeaderToolBar);
    btnClock = toolButton(
        QStringLiteral("btnClock"), QStringLiteral("stopwatch.png"), tr("Chrono"), HeaderToolBar);
    btnAffichTabFeuille = toolButton(QStringLiteral("btnAffichTabFeuille"),
        QStringLiteral("page.png"), tr("Tableau de marque"), HeaderToolBar);
    btnAffichTabTools = toolButton(QStringLiteral("btnAffichTabTools"), QStringLiteral("tools.png"),
        tr("Outils"), HeaderToolBar);
    for (QToolButton* b :
        { btnPrint, btnClockSum, btnClock, btnAffichTabFeuille, btnAffichTabTools }) {
        // 75 wide: with "Nouveau match" whole and "Écran public" the bar still fits 640.
        b->setFixedSize(75, 48);
        // A 34-pixel icon in a 48-high button leaves 7 pixels above and below it.
        b->setIconSize(QSize(34, 34));
    }
    // btnPrint is left out on purpose: it runs an action, while the other four stay checked to
    // show a state.
    for (QToolButton* b : { btnClockSum, btnClock, btnAffichTabFeuille, btnAffichTabTools })
        b->setCheckable(true);
#ifdef Q_OS_WIN
    // On Windows the tools icon is replaced by one fixed 34×34 pixmap taken from its disabled
    // mode.
    btnAffichTabTools->setIcon(QIcon(btnAffichTabTools->icon().pixmap(34, 34, QIcon::Disabled)));
#endif
    // The two gaps of 80 give way first on a narrow screen (640 logical pixels: a 1280-wide screen
    // at a scale of 2), so that every button stays on it.
    auto gap = [] { return new QSpacerItem(80, 0, QSizePolicy::Maximum, QSizePolicy::Minimum); };
    h->addWidget(btnPrint);
    // This gap comes first, and the second one comes after the two clock buttons. Each gap is at
    // most 80 pixels and can shrink to nothing.
    h->addSpacerItem(gap());
    h->addWidget(btnClockSum);
    h->addWidget(btnClock);
    h->addSpacerItem(gap());
    h->addWidget(btnAffichTabFeuille);
    h->addWidget(btnAffichTabTools);

    pagesGroup = new QButtonGroup(this);
    pagesGroup->setObjectName(QStringLiteral("pages"));
    // Exactly one of the two page buttons is checked at a time. Clicking the checked one leaves it
    // checked.
    pagesGroup->setExclusive(true);
    pagesGroup->addButton(btnAffichTabFeuille);
    pagesGroup->addButton(btnAffichTabTools);
    // Matches the tab widget's current page, which is TabAffichage because it was added first.
    btnAffichTabFeuille->setChecked(true);

    connect(btnStart, &QToolButton::clicked, this, [this] { btnStartClick(); });
    // Both clock buttons share one handler. The button itself is passed so the handler can tell
    // the two apart.
    connect(btnClock, &QToolButton::clicked, this, [this] { btnClockClick(btnClock); });
    connect(btnClockSum, &QToolButton::clicked, this, [this] { btnClockClick(btnClockSum); });
    for (QToolButton* b : { btnAffichTabFeuille, btnAffichTabTools })
        connect(b, &QToolButton::clicked, this, [this, b] { btnAffichTabToolsClick(b); });
}

// Builds the scoreboard page. One background box fills the page. Every piece on it is placed by
// absolute geometry in LayoutScoreboard on each resize, not by layouts, so nothing here sets a
// position.
void TMainFrm::BuildScoreboard()
{
    auto* page = new QVBoxLayout(TabAffichage);
    page->setContentsMargins(0, 0, 0, 0);
    RectangleFondTab
        = new ColorBox(QStringLiteral("RectangleFondTab"), argb(0xFF23221D), 0, TabAffichage);
    // Strong focus plus the window's event filter let the scoreboard receive the keys, including
    // those sent by the remote.
    RectangleFondTab->setFocusPolicy(Qt::StrongFocus);
    RectangleFondTab->setAccessibleName(tr("Tableau de marque"));
    RectangleFondTab->installEventFilter(this);
    page->addWidget(RectangleFondTab);
    QWidget* fond = RectangleFondTab;

    // These three columns have no geometry until LayoutScoreboard first runs.
    LayoutGauche = container(QStringLiteral("LayoutGauche"), fond);
    LayoutDroite = container(QStringLiteral("LayoutDroite"), fond);
    LayoutCentre = container(QStringLiteral("LayoutCentre"), fond);

    Rectangle1 = new ColorBox(QStringLiteral("Rectangle1"), argb(0xFFF4EDED), 4, LayoutGauche);
    Rectangle2 = new ColorBox(QStringLiteral("Rectangle2"), argb(0xFFE5E54F), 4, LayoutDroite);

    // Every board label is centred vertically. Only the horizontal alignment and the bold weight
    // vary between them.
    auto label = [](const QString& name, QWidget* parent, Qt::Alignment align, bool bold = false) {
        auto* l = new BoardLabel(name, parent);
        l->setAlignment(align | Qt::AlignVCenter);
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
        return l;
    };
    Nom1Lbl = label(QStringLiteral("Nom1Lbl"), Rectangle1, Qt::AlignLeft);
    Nom1Lbl->setText(tr("Joueur 1"));
    Total1Lbl = label(QStringLiteral("Total1Lbl"), Rectangle1, Qt::AlignHCenter, true);
    Chrono1Lbl = label(QStringLiteral("Chrono1Lbl"), Rectangle1, Qt::AlignLeft);
    Moyenne1Lbl = label(QStringLiteral("Moyenne1Lbl"), LayoutGauche, Qt::AlignLeft);
    Serie1Lbl = label(QStringLiteral("Serie1Lbl"), LayoutGauche, Qt::AlignLeft);
    AutresStatsLbl = label(QStringLiteral("AutresStatsLbl"), LayoutGauche, Qt::AlignLeft);
    AutresStatsLbl->setTextColor(azure);

    Nom2Lbl = label(QStringLiteral("Nom2Lbl"), Rectangle2, Qt::AlignRight);
    Nom2Lbl->setText(tr("Joueur 2"));
    Total2Lbl = label(QStringLiteral("Total2Lbl"), Rectangle2, Qt::AlignHCenter, true);
    Chrono2Lbl = label(QStringLiteral("Chrono2Lbl"), Rectangle2, Qt::AlignRight);
    Moyenne2Lbl = label(QStringLiteral("Moyenne2Lbl"), LayoutDroite, Qt::AlignRight);
    Serie2Lbl = label(QStringLiteral("Serie2Lbl"), LayoutDroite, Qt::AlignRight);

    LayoutChrono = container(QStringLiteral("LayoutChrono"), LayoutCentre);
    LayoutImgChrono = container(QStringLiteral("LayoutImgChrono"), LayoutChrono);
    imgPauseChrono = label(QStringLiteral("imgPauseChrono"), LayoutImgChrono, Qt::AlignHCenter);
    ImgPlayChrono = label(QStringLiteral("ImgPlayChrono"), LayoutImgChrono, Qt::AlignHCenter);
    // The 35×35 pixmaps match the 35×35 squares that LayoutScoreboard gives these two labels.
    imgPauseChrono->setPixmap(picture(QStringLiteral("pause.png")).pixmap(35, 35));
    ImgPlayChrono->setPixmap(picture(QStringLiteral("play.png")).pixmap(35, 35));
    imgPauseChrono->setAccessibleName(tr("pause du chrono"));
    ImgPlayChrono->setAccessibleName(tr("relancer le chrono"));
    lblChronoPoint = label(QStringLiteral("lblChronoPoint"), LayoutChrono, Qt::AlignHCenter);
    lblChronoPoint->setTextColor(azure);

    // The innings count and the current-run box are wider than the middle column: they sit on
    // the background itself so that nothing clips them.
    ReprisesLbl = label(QStringLiteral("ReprisesLbl"), fond, Qt::AlignHCenter, true);
    ReprisesLbl->setTextColor(azure);
    LayoutSerieLbl = container(QStringLiteral("LayoutSerieLbl"), LayoutCentre);
    RectangleSerieLbl
        = new ColorBox(QStringLiteral("RectangleSerieLbl"), argb(0xFFE5E54F), 4, fond);
    // lblSerie sits inside its coloured box. LayoutScoreboard insets it 4 pixels on every side.
    lblSerie = label(QStringLiteral("lblSerie"), RectangleSerieLbl, Qt::AlignHCenter, true);
    lblSerie->setTextColor(Qt::black);

    auto runButton = [this, fond](const QString& name, const QString& icon, const QString& tip) {
        QToolButton* b = toolButton(name, icon, tip, fond);
        SizeRunButton(b, ScoreboardScale::MinButton); // the board's size sets it on each resize
        return b;
    };
    btnDec = runButton(QStringLiteral("btnDec"), QStringLiteral("minus.png"), tr("moins 1"));
    btnAdd = runButton(QStringLiteral("btnAdd"), QStringLiteral("plus.png"), tr("plus 1"));
    btnSetSerie = runButton(
        QStringLiteral("btnSetSerie"), QStringLiteral("tick.png"), tr("valider la série"));

    // Minus and plus share btnAddClick. The clicked button is passed so the handler knows which
    // way to count.
    connect(btnDec, &QToolButton::clicked, this, [this] { btnAddClick(btnDec); });
    connect(btnAdd, &QToolButton::clicked, this, [this] { btnAddClick(btnAdd); });
    connect(btnSetSerie, &QToolButton::clicked, this, [this] { btnSetSerieClick(); });
    connect(Nom1Lbl, &BoardLabel::clicked, this, [this](QObject* s) { Nom1LblClick(s); });
    // Both name labels go to Nom1LblClick, and both clocks to Chrono1LblClick. The sender object
    // is what tells player 1 from player 2.
    connect(Nom2Lbl, &BoardLabel::clicked, this, [this](QObject* s) { Nom1LblClick(s); });
    connect(Chrono1Lbl, &BoardLabel::clicked, this, [this](QObject* s) { Chrono1LblClick(s); });
    connect(Chrono2Lbl, &BoardLabel::clicked, this, [this](QObject* s) { Chrono1LblClick(s); });
    connect(AutresStatsLbl, &BoardLabel::clicked, this, [this] { AutresStatsLblClick(); });
    connect(lblChronoPoint, &BoardLabel::clicked, this, [this] { lblChronoPointClick(); });
    connect(
        imgPauseChrono, &BoardLabel::clicked, this, [this](QObject* s) { imgPauseChronoClick(s); });
    connect(
        ImgPlayChrono, &BoardLabel::clicked, this, [this](QObject* s) { imgPauseChronoClick(s); });
}

// Builds the tools page. A splitter holds the grid column on the left and a scroll area on the
// right. The scroll area stacks the remote, sending and text sections, and BuildMatch,
// BuildDiffusion and BuildAbout add further controls to it.
void TMainFrm::BuildToolsPage()
{
    auto* page = new QHBoxLayout(TabUtils);
    page->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, TabUtils);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(16);
    // Neither pane can be dragged down to zero width. The grid column can still shrink to its
    // 20-pixel minimum.
    Splitter1->setChildrenCollapsible(false);
    page->addWidget(Splitter1);

    // The innings grid and its delete button go into this column.
    LayoutGrid = container(QStringLiteral("LayoutGrid"), Splitter1);
    LayoutGrid->setMinimumWidth(20);
    auto* grid = new QVBoxLayout(LayoutGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    Splitter1->addWidget(LayoutGrid);

    ScrollBox1 = new QScrollArea(Splitter1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    Splitter1->addWidget(ScrollBox1);
    // These are starting proportions. The splitter scales them to its real width, so the grid gets
    // about a quarter of it.
    Splitter1->setSizes({ 329, 1000 });
    // When the window is resized, extra width goes to the scroll area, and the grid keeps its
    // width.
    Splitter1->setStretchFactor(1, 1);

    auto* content = container(QStringLiteral("ScrollBox1Content"), ScrollBox1);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(8, 8, 8, 8);
    ScrollBox1->setWidget(content);

    BuildRemoteSection();
    // LayoutTelecommande is made without a parent. Adding it here reparents it into the scroll
    // content.
    v->addWidget(LayoutTelecommande);

    // The sending section is filled by the tools code.
    LayoutWifi = container(QStringLiteral("LayoutWifi"), content);
    // The sending section places its children by absolute geometry. Its lowest label, EnvoiLbl,
    // ends at y 148 + 19 = 167, hence this fixed height.
    LayoutWifi->setFixedHeight(167);
    v->addWidget(LayoutWifi);

    Label1 = new QLabel(content);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFixedHeight(53);
    // The text can be selected and copied with the mouse, but not edited.
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(Label1);

    Label8 = new QLabel(content);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setTextFormat(Qt::PlainText);
    Label8->setWordWrap(true);
    Label8->setText(
        tr("Scorvane, feuille de match de billard, écrit par l'équipe Scorvane.\n"
           "Ce programme est utilisé à vos propres risques et sous votre seule responsabilité."));
    v->addWidget(Label8);
    // The stretch keeps the sections packed at the top when the area is taller than they are.
    v->addStretch(1);
    // Runs last because it fills LayoutGrid and LayoutWifi, which are created above.
    BuildGridAndSending();
}

void TMainFrm::BuildRemoteSection()
{
    // No parent yet: BuildToolsPage adds the section to its column, which gives it one.
    LayoutTelecommande = container(QStringLiteral("LayoutTelecommande"), nullptr);
    // Children are placed by fixed coordinates. The lowest radio button ends at 145 + 22 = 167,
    // inside the fixed 177.
    LayoutTelecommande->setFixedHeight(177);
    LayoutTelecommande->setMinimumWidth(440);
    QWidget* s = LayoutTelecommande;

    Label2 = new QLabel(tr("Télécommande :"), s);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont heading = Label2->font();
    heading.setPixelSize(20);
    heading.setBold(true);
    heading.setUnderline(true);
    Label2->setFont(heading);
    Label2->setGeometry(0, 0, 440, 30);

    Label3 = new QLabel(tr("Action (code)"), s);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->move(25, 38);
    Label4 = new QLabel(tr("Test touche"), s);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->move(169, 38);

    remoteGroup = new QButtonGroup(this);
    remoteGroup->setObjectName(QStringLiteral("Remote"));
    // Each radio button passes its key presses to the window's event filter. All four join one
    // group, so checking one unchecks the others.
    auto radio = [this, s](const QString& name, const QString& text, int x, int y) {
        auto* r = new QRadioButton(text, s);
        r->setObjectName(name);
        r->setGeometry(x, y, 135, 22);
        r->installEventFilter(this);
        remoteGroup->addButton(r);
        return r;
    };
    RadioPlus = radio(QStringLiteral("RadioPlus"), tr("plus 1"), 32, 69);
    RadioMoins = radio(QStringLiteral("RadioMoins"), tr("moins 1"), 32, 94);
    RadioOK = radio(QStringLiteral("RadioOK"), tr("OK"), 32, 120);
    RadioChrono = radio(QStringLiteral("RadioChrono"), tr("Chrono"), 33, 145);

    RectTestRemote = new ColorBox(QStringLiteral("RectTestRemote"), argb(0xFFE0E0E0), 1, s);
    RectTestRemote->setGeometry(176, 79, 89, 77);
    lblKeyTest = new BoardLabel(QStringLiteral("lblKeyTest"), RectTestRemote);
    lblKeyTest->setAlignment(Qt::AlignCenter);
    lblKeyTest->setGeometry(0, 0, 89, 77);
    lblKeyTest->setPixelSize(22);
    lblKeyTest->setTextColor(Qt::black);
    lblKeyTest->setText(QStringLiteral("0"));

    // Animates the box's "fillColor" property, looked up by name, from the start colour to the end
    // colour over 500 ms. Nothing here starts it.
    ColorAnimation1 = new QPropertyAnimation(RectTestRemote, "fillColor", this);
    ColorAnimation1->setObjectName(QStringLiteral("ColorAnimation1"));
    ColorAnimation1->setStartValue(argb(0xFFFFFFFF));
    ColorAnimation1->setEndValue(argb(0xFFF5DEB3));
    ColorAnimation1->setDuration(500);
    ColorAnimation1->setEasingCurve(QEasingCurve::Linear);

    btnAffecteRemote = new QPushButton(tr("Affecter touche"), s);
    btnAffecteRemote->setObjectName(QStringLiteral("btnAffecteRemote"));
    btnAffecteRemote->setGeometry(288, 95, 137, 44);
    connect(btnAffecteRemote, &QPushButton::clicked, this, [this] { btnAffecteRemoteClick(); });
}

// Skips the work when the button already has this size and a style sheet. The style-sheet test
// makes the first call apply even if the size happens to match. With a side of 40, the icon is 36
// and the pressed highlight has a radius of 20, which makes it a circle.
void TMainFrm::SizeRunButton(QToolButton* b, int side)
{
    if (b->width() == side && b->height() == side && !b->styleSheet().isEmpty())
        return;
    b->setFixedSize(side, side);
    b->setIconSize(QSize(side - 4, side - 4));
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                    "QToolButton:pressed { background: rgba(255,255,255,60); "
                                    "border-radius: %1px; }")
                         .arg(side / 2));
}

void TMainFrm::resizeEvent(QResizeEvent* e)
{
    // The base handler runs first, then the scoreboard and the tools page are refitted to the new
    // size on every window resize.
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TMainFrm::FormResize()
{
    LayoutScoreboard();
    FitToolsPage();
}

// Shrinks only the grid column, and only when the right pane is narrower than its content needs.
// It never widens the grid back.
void TMainFrm::FitToolsPage()
{
    // On a narrow screen (640 logical pixels) the grid column gives way, so that the sections on
    // the right are reached without scrolling sideways.
    QWidget* content = ScrollBox1->widget();
    const int total = Splitter1->width();
    // The splitter has no width before the window is first shown, so there is nothing to fit yet.
    if (!content || total <= 0)
        return;
    const int needed = content->minimumSizeHint().width()
        + ScrollBox1->verticalScrollBar()->sizeHint().width() + 2 * ScrollBox1->frameWidth();
    const QList<int> sizes = Splitter1->sizes();
    const int room = total - Splitter1->handleWidth();
    if (sizes.size() != 2 || sizes.at(1) >= needed)
        return;
    // With a room of 624 and a need of 470, the grid gets 154. With a need of 500 it would get
    // 124, so it is held at 150, and the right pane then gets only 474.
    const int gridW = qMax(150, room - needed);
    Splitter1->setSizes({ gridW, room - gridW });
    // The three columns share what the grid has left, rather than hide "Reprise" or Pts2.
    QHeaderView* header = StringGrid1->horizontalHeader();
    // A grid of 154 with a 1-pixel frame gives (154 − 2) / 3 = 50 per column. The share never
    // drops below 30.
    const int share = qMax(30, (gridW - 2 * StringGrid1->frameWidth()) / 3);
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, share);
}

void TMainFrm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first show activates the window. Later shows after a hide leave the focus where it
    // is.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Without a window manager (a kiosk) nobody else gives the keyboard to the scorer's window,
    // and a spectator screen opened first must not keep it: the remote would do nothing.
    activateWindow();
}

void TMainFrm::LayoutScoreboard()
{
    // Resize events that arrive before the scoreboard is built do nothing.
    if (!RectangleFondTab)
        return;
    const int W = RectangleFondTab->width();
    const int H = RectangleFondTab->height();
    // Every size and font on the board comes from this one scale, computed from the background's
    // current size.
    const ScoreboardScale s = ScoreboardScale::compute(W, H);
    const int D = s.D;

    for (BoardLabel* l : { Nom1Lbl, Moyenne1Lbl, Serie1Lbl, Chrono1Lbl, AutresStatsLbl, Nom2Lbl,
             Moyenne2Lbl, Serie2Lbl, Chrono2Lbl, lblChronoPoint })
        l->setPixelSize(s.F);
    for (BoardLabel* l : { Total1Lbl, Total2Lbl, ReprisesLbl })
        l->setPixelSize(s.E);
    lblSerie->setPixelSizeF(s.serieFont);

    const int inner = 5;
    const int gap = 10;
    // Middle column: shot clock under its pause/play image, the innings below, the current run
    // at the bottom. The items follow one another so that none covers another.
    LayoutCentre->setGeometry(s.A, 0, s.Wc, H);
    // The chrono image row (38 high) sits at this offset. The shot clock sits under it at imgH,
    // and the innings label sits under both.
    const int top = int(s.topMargin);
    const int imgH = 38;
    LayoutChrono->setGeometry(0, top, s.Wc, imgH + D);
    LayoutImgChrono->setGeometry(0, 0, s.Wc, imgH);
    for (QWidget* img :
        { static_cast<QWidget*>(imgPauseChrono), static_cast<QWidget*>(ImgPlayChrono) })
        img->setGeometry((s.Wc - 35) / 2, (imgH - 35) / 2, 35, 35);
    lblChronoPoint->setGeometry(0, imgH, s.Wc, D);

    // The label keeps a 424:159 ratio to the middle column, capped at the board width. A column of
    // 159 gives 424, and one of 200 gives 533.33, which rounds to 533. The label is centred on the
    // whole background, since fond is its parent.
    const int reprisesW = qMin(W, RoundHalfEven(s.Wc * 424.0 / 159.0));
    ReprisesLbl->setGeometry((W - reprisesW) / 2, top + imgH + D, reprisesW, s.C);

    const int bottomMargin = 20;
    const int boxY = H - bottomMargin - s.C;
    // The run box is parented to the background, so its x adds the column offset. LayoutSerieLbl,
    // inside LayoutCentre, starts at 0 instead.
    const int boxX = s.A + (s.Wc - s.R) / 2;
    LayoutSerieLbl->setGeometry(0, boxY, s.Wc, s.C);
    RectangleSerieLbl->setGeometry(boxX, boxY, s.R, s.C);
    lblSerie->setGeometry(4, 4, s.R - 8, s.C - 8);

    // The buttons are resized before the positions below are computed, because addX and setX read
    // their widths.
    for (QToolButton* b : { btnDec, btnAdd, btnSetSerie })
        SizeRunButton(b, s.Button);
    const int buttonsY = boxY + int(s.Y);
    const int decX = boxX - qRound(s.X);
    // With a box at 600 that is 240 wide, an offset of 10 and 50-pixel buttons: minus sits at 590,
    // plus at 600 + 250 − 50 = 800, and the tick at 800 + 10 + 50 = 860.
    const int addX = boxX + qRound(s.R + s.X) - btnAdd->width();
    const int setX = addX + qRound(s.X) + btnDec->width();
    btnDec->move(decX, buttonsY);
    btnAdd->move(addX, buttonsY);
    btnSetSerie->move(setX, buttonsY);

    // Side columns: the player's box, then after a gap of 20 the average and the best run.
    struct Column
    {
        QWidget* layout;
        ColorBox* box;
        BoardLabel *name, *total, *time, *average, *best;
        int x;
        bool left;
    };
    const Column columns[2] = {
        { LayoutGauche, Rectangle1, Nom1Lbl, Total1Lbl, Chrono1Lbl, Moyenne1Lbl, Serie1Lbl, 0,
            true },
        { LayoutDroite, Rectangle2, Nom2Lbl, Total2Lbl, Chrono2Lbl, Moyenne2Lbl, Serie2Lbl, W - s.A,
            false },
    };
    for (const Column& c : columns) {
        c.layout->setGeometry(c.x, 0, s.A, H);
        const int boxW = s.A - inner;
        // Each box gives up inner only on the window's outer edge. The left box starts at inner,
        // and the right box starts at 0 and ends inner short of the right edge.
        c.box->setGeometry(c.left ? inner : 0, 0, boxW, s.B);
        // Inside the box: 5 inside the black frame on every side.
        const int m = 4 + inner;
        const int textW = boxW - 2 * m;
        c.name->setGeometry(m, m, textW, D);
        c.time->setGeometry(m, s.B - m - D, textW, D);
        // When the time label is hidden, the total grows down into the time row.
        const int totalBottom = c.time->isVisibleTo(c.box) ? s.B - m - D : s.B - m;
        c.total->setGeometry(m, m + D, textW, totalBottom - m - D);
        // The current-run box overlaps the side columns: the statistics stop short of it.
        const int statX = c.left ? inner : boxX + s.R - c.x + gap;
        const int statW = c.left ? boxX - gap - inner : s.A - inner - statX;
        c.average->setGeometry(statX, s.B + 20, statW, D);
        c.best->setGeometry(statX, s.B + 20 + D, statW, D);
    }
    // Runs along the bottom-left, stopping one gap short of the minus button.
    AutresStatsLbl->setGeometry(inner, H - inner - D, decX - gap - inner, D);
    // The match section is placed from the box's x and the y just below the innings label.
    LayoutMatch(s, boxX, top + imgH + D + s.C);
    LayoutClock(s);
    // The name size is reset to the scale's font each time, before the two names are fitted to
    // each other.
    m_namePx = s.F;
    FitNamesTogether(Nom1Lbl, Nom2Lbl, m_namePx);

    // These four overlap the side columns, so they are raised last to draw above them.
    for (QWidget* w : { static_cast<QWidget*>(RectangleSerieLbl), static_cast<QWidget*>(btnDec),
             static_cast<QWidget*>(btnAdd), static_cast<QWidget*>(btnSetSerie) })
        w->raise();
}

void TMainFrm::UpdateAccessibleNames()
{
    // A bare "19" or "00:00" says nothing to a screen reader: each figure is read with its
    // meaning and, on a player's side, his name.
    const QString names[2] = { m_session->name(1), m_session->name(2) };
    // Skips labels that are null and writes only when the name changes. An empty label is read as
    // its meaning alone: "Total, Joueur 1" becomes "Total, Joueur 1 : 19" once the label shows 19.
    const auto name = [](BoardLabel* l, const QString& meaning) {
        if (!l)
            return;
        const QString n = l->text().isEmpty() ? meaning : tr("%1 : %2").arg(meaning, l->text());
        if (l->accessibleName() != n)
            l->setAccessibleName(n);
    };
    struct PlayerFigures
    {
        BoardLabel *total, *average, *best, *time, *toMake, *extensions;
    };
    const PlayerFigures sides[2] = {
        { Total1Lbl, Moyenne1Lbl, Serie1Lbl, Chrono1Lbl, AFaire1Lbl, Extensions1Lbl },
        { Total2Lbl, Moyenne2Lbl, Serie2Lbl, Chrono2Lbl, AFaire2Lbl, Extensions2Lbl },
    };
    for (int i = 0; i < 2; ++i) {
        const PlayerFigures& p = sides[i];
        const QString& player = names[i];
        name(p.total, tr("Total, %1").arg(player));
        name(p.average, tr("Moyenne générale, %1").arg(player));
        name(p.best, tr("Meilleure série (dernière série), %1").arg(player));
        name(p.time, tr("Temps de jeu, %1").arg(player));
        name(p.toMake, tr("Points à faire, %1").arg(player));
        name(p.extensions, tr("Extensions restantes, %1").arg(player));
    }
    name(ReprisesLbl, tr("Reprises"));
    name(lblSerie, tr("Série en cours"));
    name(lblChronoPoint, tr("Chrono du coup"));
    name(AutresStatsLbl, tr("Moyenne des deux joueurs"));
    name(ResteReprisesLbl, tr("Reprises restantes"));
    name(ResultatLbl, tr("Résultat"));
}

// The button is created without a parent. Inserting it just after Label8, left-aligned and ahead
// of the final stretch, gives it one.
void TMainFrm::BuildAbout()
{
    btnAPropos = new QPushButton(tr("À propos"));
    btnAPropos->setObjectName(QStringLiteral("btnAPropos"));
    connect(btnAPropos, &QPushButton::clicked, this, [this] { btnAProposClick(); });
    if (QWidget* content = ScrollBox1->widget())
        if (auto* column = qobject_cast<QVBoxLayout*>(content->layout()))
            column->insertWidget(column->indexOf(Label8) + 1, btnAPropos, 0, Qt::AlignLeft);
}

void TMainFrm::btnAProposClick()
{
    // Opened as a modal box. Plain text stops the about text from being read as rich text.
    QMessageBox box(QMessageBox::Information, core::AboutTitle(),
        core::AboutText(tr("Feuille de match de billard carambole, tenue à la table.")),
        QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AProposBox"));
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.exec();
}

// The tools page is read column by column, each from top to bottom: the grid, then the remote,
// match, sending and broadcast sections.
void TMainFrm::SetToolsTabOrder()
{
    // Tab goes to the controls; the area scrolls by itself to the one that has the focus.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    // The grid column comes first, then the right column from top to bottom. The chain runs to
    // btnAPropos, the last control.
    QWidget* const order[] = { StringGrid1, btnAnnulerEdition, btnDel, RadioPlus, RadioMoins,
        RadioOK, RadioChrono, btnAffecteRemote, btnMatchOutils, EditHost, EditPort,
        RadioFeuilleEnCours, RadioFeuillesArchive, btnprintFeuille, EditDiffusionAdresse,
        EditDiffusionPort, btnDiffusion, btnAPropos };
    // Each control is chained to the one before it, so Tab from order[i − 1] goes to order[i].
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

} // namespace scoring
