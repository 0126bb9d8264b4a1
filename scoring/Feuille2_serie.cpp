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
    lblChrono->setText(msToStrMs(chrono.elapsed()));
    Q_EMIT shown();
}

qint64 TSerie::elapsedMs() const { return chrono.elapsed(); }

bool TSerie::timerActive() const { return Timer->isActive(); }

void TSerie::setEnabledChrono(bool v)
{
    fEnabledChrono = v;
    chrono.stop();
    Timer->stop();
    fMilisecondesSerie = 0;
    lblChrono->setText(v ? QStringLiteral("00:00") : QString());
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
        fMilisecondesSerie = 0;
        if (wasRunning)
            setPausedChrono(false);
    }
    ShowElapsed();
    SetPoints(0);
    return r;
}

} // namespace scoring
