#include "RunCounter.h"

#include "core/Clock.h"

#include <QTimer>
#include <limits>

namespace scoring {

void RunCounter::Stopwatch::start()
{
    if (m_running)
        return;
    m_startedAt = core::clock().monotonicMs();
    m_running = true;
}

void RunCounter::Stopwatch::stop()
{
    if (!m_running)
        return;
    m_elapsed += core::clock().monotonicMs() - m_startedAt;
    m_running = false;
}

void RunCounter::Stopwatch::reset()
{
    m_elapsed = 0;
    m_running = false;
}

qint64 RunCounter::Stopwatch::elapsed() const
{
    return m_elapsed + (m_running ? core::clock().monotonicMs() - m_startedAt : 0);
}

RunCounter::RunCounter(QObject* parent)
    : QObject(parent)
    , Timer(new QTimer(this))
{
    // 900 ms rather than a second, so the seconds never appear to skip.
    Timer->setInterval(900);
    connect(Timer, &QTimer::timeout, this, [this] { ShowElapsed(); });
    setEnabledChrono(false);
}

RunCounter::~RunCounter() = default;

void RunCounter::ShowPoints()
{
    showPoints(fPoints > 0 ? QString::number(fPoints) : QStringLiteral("--"));
    Q_EMIT shown();
}

void RunCounter::SetPoints(qint32 v)
{
    fPoints = v > 0 ? v : 0;
    ShowPoints();
}

void RunCounter::AddCharValue(QChar toAdd)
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

void RunCounter::DecCharValue() { SetPoints(fPoints / 10); }

void RunCounter::AddValue1()
{
    if (fPoints == std::numeric_limits<qint32>::max())
        return;
    BankElapsed();
    SetPoints(fPoints + 1);
}

void RunCounter::DecValue1() { SetPoints(fPoints - 1); }

QString RunCounter::msToStrMs(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QString::asprintf("%.2lld:%.2lld", s / 60, s % 60);
}

void RunCounter::ShowElapsed()
{
    if (m_countdownMs > 0 && fEnabledChrono) {
        ShowCountdown();
        return;
    }
    showClock(msToStrMs(chrono.elapsed()));
    Q_EMIT shown();
}

void RunCounter::setCountdown(int seconds, int warningSeconds)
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

qint64 RunCounter::remainingMs() const
{
    if (m_countdownMs <= 0)
        return 0;
    return qMax<qint64>(0, m_countdownMs + m_extensionMs - chrono.elapsed());
}

bool RunCounter::inWarning() const { return m_countdownMs > 0 && remainingMs() <= m_warningMs; }

bool RunCounter::AddExtension()
{
    if (m_countdownMs <= 0 || !fEnabledChrono || m_extensionMs > 0 || remainingMs() == 0)
        return false;
    m_extensionMs = m_countdownMs;
    ShowElapsed();
    return true;
}

void RunCounter::RestartCountdown()
{
    m_extensionMs = 0;
    m_warningShown = false;
    m_endShown = false;
}

void RunCounter::ShowCountdown()
{
    const qint64 left = remainingMs();
    showClock(msToStrMs(remainingSeconds() * 1000));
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

qint64 RunCounter::elapsedMs() const { return chrono.elapsed(); }

bool RunCounter::timerActive() const { return Timer->isActive(); }

int RunCounter::timerInterval() const { return Timer->interval(); }

void RunCounter::setEnabledChrono(bool v)
{
    fEnabledChrono = v;
    chrono.stop();
    Timer->stop();
    fMilisecondesSerie = 0;
    showClock(v ? QStringLiteral("00:00") : QString());
    if (v && m_countdownMs > 0)
        ShowCountdown(); // what is left of the shot, from the time the stopwatch holds
}

bool RunCounter::PausedChrono() const { return !chrono.running(); }

void RunCounter::setPausedChrono(bool v)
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

void RunCounter::BankElapsed()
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

void RunCounter::SetZeroChrono(bool TouteSerie)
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

TEnrSerie RunCounter::Reset()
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
