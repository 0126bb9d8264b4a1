// The competition shot clock: the countdown's settings applied to the run counter, its warning
// colour and tones, the players' extensions with their board button and remote key, and the
// tool-bar entry of the "Match" dialog.
#include "FeuilleMain2.h"

#include "BoardWidgets.h"
#include "Feuille2_serie.h"
#include "TonePlayer.h"
#include "model/ScoreboardScale.h"

#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include <utility>

namespace scoring {

namespace {

const QColor azure = QColor::fromRgba(0xFFF0FFFF);

} // namespace

void TMainFrm::BuildClock()
{
    // The tool bar has no room for another full button on a 640-wide screen: "Match" is in the
    // menu of "Nouveau match", the button it belongs with.
    auto* menu = new QMenu(btnStart);
    menu->setObjectName(QStringLiteral("menuStart"));
    actMatch = menu->addAction(tr("Règles du match…"));
    actMatch->setObjectName(QStringLiteral("actMatch"));
    connect(actMatch, &QAction::triggered, this, [this] { btnMatchClick(); });
    btnStart->setMenu(menu);
    btnStart->setPopupMode(QToolButton::MenuButtonPopup);
    btnStart->setToolTip(tr("Nouveau match ; la flèche : règles du match"));

    // Beside the pause/play image, so that it shows and hides with the shot clock.
    btnExtension = new QToolButton(LayoutImgChrono);
    btnExtension->setObjectName(QStringLiteral("btnExtension"));
    btnExtension->setAccessibleName(tr("Extension"));
    btnExtension->setToolTip(tr("Extension : le temps du coup en cours est prolongé"));
    btnExtension->setFocusPolicy(Qt::NoFocus); // the scoreboard keeps the keyboard
    btnExtension->setStyleSheet(QStringLiteral(
        "QToolButton { color: #F0FFFF; background: transparent; border: 1px solid #F0FFFF;"
        " border-radius: 6px; padding: 0 4px; }"
        "QToolButton:pressed { background: rgba(255,255,255,60); }"));
    btnExtension->hide();
    connect(btnExtension, &QToolButton::clicked, this, [this] { btnExtensionClick(); });

    // Extensions left: on the name line of each box, at the far side from the name.
    Extensions1Lbl = new BoardLabel(QStringLiteral("Extensions1Lbl"), Rectangle1);
    Extensions1Lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Extensions1Lbl->setAccessibleName(tr("Extensions restantes du joueur 1"));
    Extensions2Lbl = new BoardLabel(QStringLiteral("Extensions2Lbl"), Rectangle2);
    Extensions2Lbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Extensions2Lbl->setAccessibleName(tr("Extensions restantes du joueur 2"));
    Extensions1Lbl->hide();
    Extensions2Lbl->hide();

    // The remote's fifth action, under the other four.
    RadioExtension = new QRadioButton(tr("Extension"), LayoutTelecommande);
    RadioExtension->setObjectName(QStringLiteral("RadioExtension"));
    RadioExtension->setAccessibleName(tr("Extension"));
    RadioExtension->setGeometry(33, 170, 135, 22);
    RadioExtension->installEventFilter(this);
    remoteGroup->addButton(RadioExtension);
    RadioExtension->hide();
}

void TMainFrm::setKeyExtension(quint16 k)
{
    fKeyExtension = k;
    RadioExtension->setText(tr("Extension (%1)").arg(k));
}

bool TMainFrm::CountdownShown() const { return m_session->countdownShown(); }

void TMainFrm::ApplyCountdown()
{
    Serie->setCountdown(Decompte, Alerte);
    // Only a countdown ever opens the audio device.
    if (Decompte > 0 && !Tones)
        Tones = std::shared_ptr<TonePlayer>(TonePlayer::create());
    connect(Serie, &TSerie::shown, this, &TMainFrm::ShowShotClock, Qt::UniqueConnection);
    connect(Serie, &TSerie::warningReached, this, &TMainFrm::PlayWarningTone, Qt::UniqueConnection);
    connect(Serie, &TSerie::timeUp, this, &TMainFrm::PlayEndTone, Qt::UniqueConnection);
    // The remote's fifth action is learnt only where it can act.
    RadioExtension->setVisible(Decompte > 0);
    LayoutTelecommande->setFixedHeight(Decompte > 0 ? 202 : 177);
    btnExtension->setText(tr("+%1 s").arg(Decompte));
    ShowExtensions();
    ShowShotClock();
    LayoutScoreboard();
}

void TMainFrm::PlayWarningTone()
{
    if (Tones)
        Tones->play(TonePlayer::Tone::Warning);
}

void TMainFrm::PlayEndTone()
{
    if (Tones)
        Tones->play(TonePlayer::Tone::End);
}

void TMainFrm::ShowShotClock()
{
    const QColor c = CountdownShown() && Serie->inWarning() ? ShotClockWarningColour : azure;
    if (lblChronoPoint->textColor() != c)
        lblChronoPoint->setTextColor(c);
}

void TMainFrm::btnExtensionClick() { m_session->takeExtension(); }

void TMainFrm::RestoreExtensions()
{
    m_session->restoreExtensions();
    ShowExtensions();
}

void TMainFrm::ShowExtensions()
{
    if (!Extensions1Lbl)
        return;
    Extensions1Lbl->setText(tr("ext. %1").arg(m_session->extensionsLeft(1)));
    Extensions2Lbl->setText(tr("ext. %1").arg(m_session->extensionsLeft(2)));
    // Coloured like the name beside it: black at the table, the player's colour otherwise.
    Extensions1Lbl->setTextColor(Nom1Lbl->textColor());
    Extensions2Lbl->setTextColor(Nom2Lbl->textColor());
    const bool shown = CountdownShown() && Extensions > 0;
    if (Extensions1Lbl->isHidden() == shown || btnExtension->isHidden() == shown)
        LayoutScoreboard(); // shows or hides them, and makes room on the name lines
    BoardChanged();
}

void TMainFrm::LayoutClock(const ScoreboardScale& s)
{
    if (!btnExtension)
        return;
    // Right of the 35-pixel pause/play image, in the row above the shot clock.
    const int imgH = LayoutImgChrono->height();
    const int x = s.Wc / 2 + 35 / 2 + 6;
    const int buttonW = qMax(0, qMin(s.Wc - x - 2, 90));
    btnExtension->setGeometry(x, 2, buttonW, qMax(0, imgH - 4));
    // The whole text, never clipped: smaller type first, then without its unit ("+40").
    const QString full = tr("+%1 s").arg(Decompte);
    const QString shortText = QStringLiteral("+%1").arg(Decompte);
    const int start = qMax(8, qMin(imgH / 2, 18));
    // Asks the button itself (its style's frame and padding included) what the text needs.
    const auto fits = [&](const QString& t, int px) {
        QFont probe = btnExtension->font();
        probe.setPixelSize(px);
        btnExtension->setFont(probe);
        btnExtension->setText(t);
        return btnExtension->sizeHint().width() <= buttonW;
    };
    QString text = shortText;
    int buttonPx = 8;
    for (int p = start; p >= 12 && text != full; --p)
        if (fits(full, p)) {
            text = full;
            buttonPx = p;
        }
    for (int p = start; p >= 8 && text != full && buttonPx == 8; --p)
        if (fits(shortText, p))
            buttonPx = p;
    QFont f = btnExtension->font();
    f.setPixelSize(buttonPx);
    btnExtension->setFont(f);
    btnExtension->setText(text);

    // Shown while the countdown is: the clock modes switch it on and off with the clock.
    const bool shown = CountdownShown() && Extensions > 0;
    btnExtension->setVisible(shown);
    Extensions1Lbl->setVisible(shown);
    Extensions2Lbl->setVisible(shown);
    const int px = qMax(8, s.F * 7 / 10);
    const int m = 4 + 5;
    const int textW = s.A - 5 - 2 * m;
    // A gap keeps a long name, drawn smaller to fit, from reading as one with the figure.
    const int extW = textW * 3 / 10;
    const int nameW = shown ? textW - extW - qMax(4, s.D / 3) : textW;
    Extensions1Lbl->setPixelSize(px);
    Extensions2Lbl->setPixelSize(px);
    // Player 2's box is the mirror image: the figure on the left, the name on the right.
    Nom1Lbl->setGeometry(m, m, nameW, s.D);
    Extensions1Lbl->setGeometry(m + textW - extW, m, extW, s.D);
    Nom2Lbl->setGeometry(m + textW - nameW, m, nameW, s.D);
    Extensions2Lbl->setGeometry(m, m, extW, s.D);
}

} // namespace scoring
