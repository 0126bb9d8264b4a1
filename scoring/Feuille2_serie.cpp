#include "Feuille2_serie.h"

#include "core/Clock.h"

#include <QLabel>
#include <QTimer>
#include <limits>

namespace scoring {

void TSerie::Stopwatch::start()
{
    if (m_running)
        return;
    m_startedAt = core::clock().monotonicMs();
    m_running = true;
}

void TSerie::Stopwatch::stop()
{
    if (!m_running)
        return;
    m_elapsed += core::clock().monotonicMs() - m_startedAt;
    m_running = false;
}

void TSerie::Stopwatch::reset()
{
    m_elapsed = 0;
    m_running = false;
}

qint64 TSerie::Stopwatch::elapsed() const
{
    return m_elapsed + (m_running ? core::clock().monotonicMs() - m_startedAt : 0);
}

TSerie::TSerie(QLabel* labelSerie, QLabel* labelchrono)
    : lblSerie(labelSerie)
    , lblChrono(labelchrono)
    , Timer(new QTimer(this))
{
    // 900 ms rather than a second, so the seconds never appear to skip.
    Timer->setInterval(900);
    connect(Timer, &QTimer::timeout, this, [this] { ShowElapsed(); });
    setEnabledChrono(false);
}

TSerie::~TSerie() = default;

void TSerie::ShowPoints()
{
    lblSerie->setText(fPoints > 0 ? QString::number(fPoints) : QStringLiteral("--"));
    Q_EMIT shown();
}

void TSerie::SetPoints(qint32 v)
{
    fPoints = v > 0 ? v : 0;
    ShowPoints();
}

void TSerie::AddCharValue(QChar toAdd)
{
    const int d = toAdd.digitValue();
    if (d < 0 || d > 9)
        return;
    // A digit that would take the run past the 32-bit range is ignored rather than wrapping.
    if (fPoints > (std::numeric_limits<qint32>::max() - d) / 10)
        return;
    BankElapsed();
    SetPoints(fPoints * 10 + d);
}

void TSerie::DecCharValue() { SetPoints(fPoints / 10); }

void TSerie::AddValue1()
{
    if (fPoints == std::numeric_limits<qint32>::max())
        return;
    BankElapsed();
    SetPoints(fPoints + 1);
}

void TSerie::DecValue1() { SetPoints(fPoints - 1); }

QString TSerie::msToStrMs(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QString::asprintf("%.2lld:%.2lld", s / 60, s % 60);
}

void TSerie::ShowElapsed()
{
    if (m_countdownMs > 0 && fEnabledChrono) {
        ShowCountdown();
        return;
    }
    lblChrono->setText(msToStrMs(chrono.elapsed()));
    Q_EMIT shown();
}

void TSerie::setCountdown(int seconds, int warningSeconds)
{
    m_countdownMs = qMax(0, seconds) * qint64(1000);
    m_warningMs = qBound(0, warningSeconds, qMax(0, seconds)) * qint64(1000);
    if (m_countdownMs == 0)
        m_extensionMs = 0;
    // A change of the settings is no crossing: only what the clock does from now on sounds.
    m_warningShown = inWarning();
    m_endShown = m_countdownMs > 0 && remainingMs() == 0;
    // The countdown wakes at each change of the seconds shown (see ShowCountdown).
    Timer->setTimerType(m_countdownMs > 0 ? Qt::PreciseTimer : Qt::CoarseTimer);
    if (m_countdownMs == 0) {
        if (Timer->isActive())
            Timer->start(900);
        else
            Timer->setInterval(900);
    }
    if (fEnabledChrono)
        ShowElapsed();
}

qint64 TSerie::remainingMs() const
{
    if (m_countdownMs <= 0)
        return 0;
    return qMax<qint64>(0, m_countdownMs + m_extensionMs - chrono.elapsed());
}

bool TSerie::inWarning() const { return m_countdownMs > 0 && remainingMs() <= m_warningMs; }

bool TSerie::AddExtension()
{
    if (m_countdownMs <= 0 || !fEnabledChrono || m_extensionMs > 0 || remainingMs() == 0)
        return false;
    m_extensionMs = m_countdownMs;
    ShowElapsed();
    return true;
}

void TSerie::RestartCountdown()
{
    m_extensionMs = 0;
    m_warningShown = false;
    m_endShown = false;
}

void TSerie::ShowCountdown()
{
    const qint64 left = remainingMs();
    lblChrono->setText(msToStrMs(remainingSeconds() * 1000));
    const bool warning = inWarning();
    const bool over = left == 0;
    // A warning that holds from the shot's start (a warning as long as the countdown) is no
    // crossing; the end alone sounds when both come at once.
    const bool ranOut = over && !m_endShown;
    const bool warned = !over && warning && !m_warningShown && left < m_countdownMs + m_extensionMs;
    m_warningShown = warning;
    m_endShown = over;
    if (Timer->isActive()) {
        // Woken just after the next change of the seconds shown, so that the warning and the end
        // come on time rather than up to 900 ms late.
        Timer->start(over ? 900 : int((left - 1) % 1000) + 2);
    }
    Q_EMIT shown();
    if (ranOut)
        Q_EMIT timeUp();
    else if (warned)
        Q_EMIT warningReached();
}

qint64 TSerie::elapsedMs() const { return chrono.elapsed(); }

bool TSerie::timerActive() const { return Timer->isActive(); }

int TSerie::timerInterval() const { return Timer->interval(); }

void TSerie::setEnabledChrono(bool v)
{
    fEnabledChrono = v;
    chrono.stop();
    Timer->stop();
    fMilisecondesSerie = 0;
    lblChrono->setText(v ? QStringLiteral("00:00") : QString());
    if (v && m_countdownMs > 0)
        ShowCountdown(); // what is left of the shot, from the time the stopwatch holds
}

bool TSerie::PausedChrono() const { return !chrono.running(); }

void TSerie::setPausedChrono(bool v)
{
    if (!fEnabledChrono)
        return;
    if (v) {
        chrono.stop();
        Timer->stop();
    } else {
        chrono.start();
        Timer->start();
    }
    ShowElapsed();
}

void TSerie::BankElapsed()
{
    if (!fEnabledChrono)
        return;
    const bool wasRunning = !PausedChrono();
    if (wasRunning)
        setPausedChrono(true);
    fMilisecondesSerie += chrono.elapsed();
    chrono.reset();
    RestartCountdown();
    if (wasRunning)
        setPausedChrono(false);
    ShowElapsed();
}

void TSerie::SetZeroChrono(bool TouteSerie)
{
    if (!fEnabledChrono)
        return;
    const bool wasRunning = !PausedChrono();
    if (wasRunning)
        setPausedChrono(true);
    chrono.reset();
    RestartCountdown();
    if (TouteSerie)
        fMilisecondesSerie = 0;
    if (wasRunning)
        setPausedChrono(false);
    ShowElapsed();
}

TEnrSerie TSerie::Reset()
{
    TEnrSerie r;
    r.pointsSerie = fPoints;
    if (fEnabledChrono) {
        const bool wasRunning = !PausedChrono();
        if (wasRunning)
            setPausedChrono(true);
        // No point banked during the run: its duration is the whole time up to the validation.
        if (fMilisecondesSerie == 0)
            fMilisecondesSerie = chrono.elapsed();
        r.msecsSerie = fMilisecondesSerie;
        chrono.reset();
        RestartCountdown();
        fMilisecondesSerie = 0;
        if (wasRunning)
            setPausedChrono(false);
    }
    ShowElapsed();
    SetPoints(0);
    return r;
}

} // namespace scoring
