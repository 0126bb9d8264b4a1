/*
 * Builds the spectator window, a focusless, cursorless copy of the scorer's board for another
 * screen. showSnapshot stores the latest ScoreSnapshot, writes it into the labels and boxes, then
 * calls layoutBoard. layoutBoard sizes and places everything from a ScoreboardScale of the
 * background's current size, and reads the stored snapshot to choose the run font. resizeEvent
 * calls layoutBoard as well. ChooseScreen picks a screen, and open shows the window full screen
 * there or, failing that, as an ordinary window kept behind the scorer.
 */
#include "PublicScreen.h"

#include "BoardWidgets.h"
#include "Feuille2_serie.h"
#include "model/MatchRules.h"
#include "model/ScoreboardScale.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace scoring {

namespace {

// The scorer's colours, so the room sees the same board.
const QColor background = QColor::fromRgba(0xFF23221D);
const QColor azure = QColor::fromRgba(0xFFF0FFFF);
// Index 0 is player 1's colour and index 1 is player 2's; the run box takes the colour of the
// player at the table.
const QColor colours[2] = { QColor::fromRgba(0xFFF4EDED), QColor::fromRgba(0xFFE5E54F) };

// The average is converted by replacing each '.' with the first character of the locale's decimal
// point, so "1.25" becomes "1,25" where the separator is a comma.
QString localAverage(const QString& average)
{
    const QString point = QLocale().decimalPoint();
    QString t = average;
    return point.isEmpty() ? t : t.replace(QLatin1Char('.'), point.at(0));
}

// A missing value shows as an empty label, not as 0.
QString orEmpty(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }

} // namespace

SpectatorWindow::SpectatorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("SpectatorWindow"));
    setWindowTitle(tr("Scorvane — écran public"));
    // Together with the WindowDoesNotAcceptFocus flag, this keeps showing the window from taking
    // focus from the scorer, so key presses keep going to the scorer.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::BlankCursor);
    resize(960, 600);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_background = new ColorBox(QStringLiteral("Fond"), background, 0, this);
    v->addWidget(m_background);

    // Each board label is built the same way: vertically centred and never focused, and bold only
    // for the totals, the innings and the run.
    auto label = [](const QString& name, QWidget* parent, Qt::Alignment align, bool bold) {
        auto* l = new BoardLabel(name, parent);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setFocusPolicy(Qt::NoFocus);
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
        return l;
    };
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        const Qt::Alignment side = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
        // Name, total, clock and extensions sit inside the player's coloured box; the average and
        // the best run sit on the background under it.
        m_box[i] = new ColorBox(QStringLiteral("Rectangle") + n, colours[i], 4, m_background);
        m_name[i] = label(QStringLiteral("Nom%1Lbl").arg(n), m_box[i], side, false);
        m_total[i] = label(QStringLiteral("Total%1Lbl").arg(n), m_box[i], Qt::AlignHCenter, true);
        m_time[i] = label(QStringLiteral("Chrono%1Lbl").arg(n), m_box[i], side, false);
        m_average[i] = label(QStringLiteral("Moyenne%1Lbl").arg(n), m_background, side, false);
        m_best[i] = label(QStringLiteral("Serie%1Lbl").arg(n), m_background, side, false);
        m_average[i]->setTextColor(colours[i]);
        m_best[i]->setTextColor(colours[i]);
        m_extensions[i] = label(QStringLiteral("Extensions%1Lbl").arg(n), m_box[i],
            i == 0 ? Qt::AlignRight : Qt::AlignLeft, false);
        // Hidden until a snapshot with extensions arrives, so until then layoutBoard gives the
        // name the full text width.
        m_extensions[i]->hide();
    }
    m_clock = label(QStringLiteral("lblChronoPoint"), m_background, Qt::AlignHCenter, false);
    m_clock->setTextColor(azure);
    m_innings = label(QStringLiteral("ReprisesLbl"), m_background, Qt::AlignHCenter, true);
    m_innings->setTextColor(azure);
    m_runBox = new ColorBox(QStringLiteral("RectangleSerieLbl"), colours[0], 4, m_background);
    m_run = label(QStringLiteral("lblSerie"), m_runBox, Qt::AlignHCenter, true);
    m_run->setTextColor(Qt::black);
    // The default snapshot is shown at once, so the labels and boxes start filled and laid out.
    showSnapshot(m_snapshot);
}

void SpectatorWindow::showSnapshot(const ScoreSnapshot& s)
{
    m_snapshot = s;
    const bool playersTime = s.clockMode == ScoreSnapshot::ClockMode::ShotAndPlayers;
    // Only a match that is present and over switches the boxes to the winner and the run box to
    // the result.
    const bool over = s.match && s.match->over;
    for (int i = 0; i < 2; ++i) {
        const ScoreSnapshot::Player& p = s.players[std::size_t(i)];
        m_name[i]->setText(p.name);
        m_total[i]->setText(orEmpty(p.total));
        m_time[i]->setText(TSerie::msToStrMs(p.timeMs));
        m_time[i]->setVisible(playersTime);
        m_average[i]->setText(localAverage(p.average));
        // With a best run of 30 and a last run of 12, player 1 shows "30 (12)" and player 2 shows
        // "(12) 30".
        QString best = orEmpty(p.bestRun);
        // As on the scorer's board: the last run outside the best, on the outer side.
        if (p.lastRun)
            best = i == 0 ? best + QStringLiteral(" (%1)").arg(*p.lastRun)
                          : QStringLiteral("(%1) ").arg(*p.lastRun) + best;
        m_best[i]->setText(best);

        // Once the match is over nobody is at the table: the winner's box stays lit.
        const bool atTable = over ? s.match->winner == i + 1 : s.atTable == i + 1;
        // atTable == 1 lights player 1; after the match, a winner value of neither 1 nor 2 lights
        // neither box.
        m_box[i]->setFillColor(atTable ? colours[i] : background);
        m_box[i]->setBorderWidth(atTable ? 4 : 0);
        for (BoardLabel* l : { m_name[i], m_total[i], m_time[i], m_extensions[i] })
            l->setTextColor(atTable ? QColor(Qt::black) : colours[i]);
        // As on the scorer's board: on the name line, at the far side from the name.
        const bool extensions = s.countdown && s.countdown->extensionsPerMatch > 0;
        // The visibility set here decides the name width that layoutBoard computes at the end of
        // this method.
        m_extensions[i]->setVisible(extensions);
        m_extensions[i]->setText(extensions
                ? tr("ext. %1").arg(s.countdown->extensionsLeft[std::size_t(i)])
                : QString());
    }
    if (over) {
        // The result takes the current run's place until a new match.
        const int w = s.match->winner;
        // A winner value other than 1 or 2 leaves the run box in the background colour with azure
        // text.
        m_runBox->setFillColor(w == 1 || w == 2 ? colours[w - 1] : background);
        m_run->setTextColor(w == 1 || w == 2 ? QColor(Qt::black) : azure);
        m_run->setText(MatchRules::resultText(w, s.players[0].name, s.players[1].name));
    } else {
        // Any atTable value other than 2 takes player 1's colour.
        m_runBox->setFillColor(colours[s.atTable == 2 ? 1 : 0]);
        m_run->setTextColor(Qt::black);
        // A run of 0 or less shows "--".
        m_run->setText(s.currentRun > 0 ? QString::number(s.currentRun) : QStringLiteral("--"));
    }
    m_innings->setText(s.innings >= 1 ? QString::number(s.innings) : QStringLiteral("--"));
    const bool clockOn = s.clockMode != ScoreSnapshot::ClockMode::Off;
    m_clock->setVisible(clockOn);
    // A countdown shows what is left of the shot, in the warning colour as on the scorer's board.
    const qint64 seconds = s.countdown ? s.countdown->seconds : s.clockSeconds;
    m_clock->setText(clockOn ? TSerie::msToStrMs(seconds * 1000) : QString());
    m_clock->setTextColor(s.countdown && s.countdown->warning ? ShotClockWarningColour : azure);
    layoutBoard();
}

int SpectatorWindow::ChooseScreen(int screenCount, int ecran, int scorerScreen)
{
    // With fewer than two screens there is no screen apart from the scorer's, so the result is -1.
    if (screenCount < 2)
        return -1;
    // ecran counts from 1, and a value out of range or on the scorer's screen is passed over. For
    // example, with 3 screens and the scorer on 0, ecran 2 gives index 1, while ecran 1 is refused
    // and the loop then gives 1.
    if (ecran >= 1 && ecran <= screenCount && ecran - 1 != scorerScreen)
        return ecran - 1;
    for (int i = 0; i < screenCount; ++i)
        if (i != scorerScreen)
            return i;
    return -1;
}

bool SpectatorWindow::open(int ecran, QWidget* scorer)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Without a scorer, the primary screen stands in for it. If that screen is not in the list,
    // indexOf gives -1 and any screen can be chosen.
    QScreen* own = scorer ? scorer->screen() : QGuiApplication::primaryScreen();
    const int chosen = ChooseScreen(int(screens.size()), ecran, int(screens.indexOf(own)));
    // No other screen: the window still shows as an ordinary window lowered behind the scorer,
    // which is raised and activated again; false tells the caller it is not full screen.
    if (chosen < 0) {
        show();
        lower();
        if (scorer) {
            scorer->raise();
            scorer->activateWindow();
        }
        return false;
    }
    QScreen* target = screens.at(chosen);
    winId(); // the native window exists, so it can be put on its screen before it shows
    if (QWindow* w = windowHandle())
        w->setScreen(target);
    setGeometry(target->geometry());
    showFullScreen();
    return true;
}

void SpectatorWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // closed is emitted after the base handler, on each close event.
    Q_EMIT closed();
}

void SpectatorWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Each resize, including the switch to full screen, recomputes the layout from the new size.
    layoutBoard();
}

void SpectatorWindow::layoutBoard()
{
    // The scorer's proportions, without the run buttons and the tool bar.
    const int W = m_background->width();
    const int H = m_background->height();
    // All fonts and geometry below come from this scale of the background's current width and
    // height.
    const ScoreboardScale s = ScoreboardScale::compute(W, H);
    const int D = s.D;
    for (int i = 0; i < 2; ++i) {
        for (BoardLabel* l : { m_name[i], m_time[i], m_average[i], m_best[i] })
            l->setPixelSize(s.F);
        m_total[i]->setPixelSize(s.E);
    }
    m_clock->setPixelSize(s.F);
    m_innings->setPixelSize(s.E);
    const bool over = m_snapshot.match && m_snapshot.match->over;
    // A result uses 60% of the run font; for example, a run font of 50 px gives 30 px.
    m_run->setPixelSizeF(over ? s.serieFont * 0.6 : s.serieFont); // a result is longer than a run

    const int inner = 5;
    const int gap = 10;
    const int top = int(s.topMargin);
    const int imgH = 38;
    m_clock->setGeometry(s.A, top + imgH, s.Wc, D);
    // The innings label keeps a 424:159 ratio to the clock's width, capped at the window width and
    // centred; for example, a clock width of 159 gives 424.
    const int inningsW = qMin(W, RoundHalfEven(s.Wc * 424.0 / 159.0));
    m_innings->setGeometry((W - inningsW) / 2, top + imgH + D, inningsW, s.C);
    // The run box sits 20 px above the bottom edge, centred within the clock's column.
    const int boxY = H - 20 - s.C;
    const int boxX = s.A + (s.Wc - s.R) / 2;
    m_runBox->setGeometry(boxX, boxY, s.R, s.C);
    // The run label is inset 4 px on each side within the run box.
    m_run->setGeometry(4, 4, s.R - 8, s.C - 8);

    for (int i = 0; i < 2; ++i) {
        const bool left = i == 0;
        // Player 1's box starts inner px from the left edge and player 2's ends inner px from the
        // right edge; both are boxW wide.
        const int x = left ? 0 : W - s.A;
        const int boxW = s.A - inner;
        m_box[i]->setGeometry(x + (left ? inner : 0), 0, boxW, s.B);
        const int m = 4 + inner;
        const int textW = boxW - 2 * m;
        // The extensions share the name line, with a gap, when shown (see showSnapshot).
        const int extW = textW * 3 / 10;
        const int nameW
            = m_extensions[i]->isVisibleTo(m_box[i]) ? textW - extW - qMax(4, D / 3) : textW;
        m_extensions[i]->setPixelSize(qMax(8, s.F * 7 / 10));
        m_extensions[i]->setGeometry(left ? m + textW - extW : m, m, extW, D);
        m_name[i]->setGeometry(left ? m : m + textW - nameW, m, nameW, D);
        m_time[i]->setGeometry(m, s.B - m - D, textW, D);
        // When the per-player clock is hidden, the total grows down over the clock's line.
        const int totalBottom = m_time[i]->isVisibleTo(m_box[i]) ? s.B - m - D : s.B - m;
        m_total[i]->setGeometry(m, m + D, textW, totalBottom - m - D);
        // Player 1's statistics fill the space left of the run box and player 2's the space right
        // of it, each with a 10 px gap.
        const int statX = left ? inner : boxX + s.R + gap;
        const int statW = left ? boxX - gap - inner : W - inner - statX;
        m_average[i]->setGeometry(statX, s.B + 20, statW, D);
        m_best[i]->setGeometry(statX, s.B + 20 + D, statW, D);
    }
    // Called once both name labels have their final geometry and pixel size.
    FitNamesTogether(m_name[0], m_name[1], s.F);
    // Raised last, so the run box stays above the labels placed on the background.
    m_runBox->raise();
}

} // namespace scoring
