#pragma once

#include "RunRecord.h"

#include <QObject>
#include <QString>

class QTimer;

namespace scoring {

// The run being built by the player at the table, and the shot clock: the time since the last
// point. Each point banks the time since the previous one into the run's duration. What it shows
// goes through showPoints and showClock, which a view overrides to draw them.
class RunCounter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunCounter)

public:
    explicit RunCounter(QObject* parent = nullptr);
    ~RunCounter() override;

    void AddCharValue(QChar toAdd);
    void DecCharValue();
    void AddValue1();
    void DecValue1();
    static QString msToStrMs(qint64 ms);
    void SetZeroChrono(bool TouteSerie);
    TEnrSerie Reset();
    // Puts back a run that Reset closed but that could not be recorded: the next Reset returns
    // its points and its banked time again.
    void Reopen(const TEnrSerie& run)
    {
        fMilisecondesSerie = fEnabledChrono ? run.msecsSerie : 0;
        SetPoints(run.pointsSerie);
    }

    qint32 Points() const { return fPoints; }
    void setPoints(qint32 v) { SetPoints(v); }
    bool EnabledChrono() const { return fEnabledChrono; }
    void setEnabledChrono(bool v);
    bool PausedChrono() const;
    void setPausedChrono(bool v);

    // For tests and the scoreboard: the stopwatch and the banked time of the run.
    qint64 elapsedMs() const;
    qint64 bankedMs() const { return fMilisecondesSerie; }
    bool timerActive() const;
    int timerInterval() const;

    // Competition countdown: the shot clock counts down from `seconds`, restarting wherever the
    // count-up clock restarts; 0 switches it off (the count-up clock). The warning starts
    // `warningSeconds` before 0.
    void setCountdown(int seconds, int warningSeconds);
    bool countdownOn() const { return m_countdownMs > 0; }
    // Time left of the current shot, never below 0; 0 while the countdown is off.
    qint64 remainingMs() const;
    // Whole seconds shown: rounded up, so that 0 means the time is over.
    qint64 remainingSeconds() const { return (remainingMs() + 999) / 1000; }
    bool inWarning() const;
    // An extension adds the countdown once more to the current shot: refused (false) while the
    // countdown or the clock is off, once the time is over, or when the shot had one already.
    bool AddExtension();
    bool extensionUsed() const { return m_extensionMs > 0; }
    // The timer's handler: shows the clock and notices the warning and the end.
    void Tick() { ShowElapsed(); }

Q_SIGNALS:
    // The run or the shot clock shown has changed.
    void shown();
    // The countdown went into its warning, or reached 0; each once per crossing.
    void warningReached();
    void timeUp();

protected:
    // The texts of the run ("--" for none) and of the shot clock (empty while it is off).
    virtual void showPoints(const QString& text) { Q_UNUSED(text) }
    virtual void showClock(const QString& text) { Q_UNUSED(text) }

private:
    // A monotonic stopwatch in whole milliseconds, read through core::clock().
    class Stopwatch
    {
    public:
        void start();
        void stop();
        void reset();
        qint64 elapsed() const;
        bool running() const { return m_running; }

    private:
        qint64 m_elapsed = 0;
        qint64 m_startedAt = 0;
        bool m_running = false;
    };

    void ShowPoints();
    void SetPoints(qint32 v);
    void ShowElapsed();
    void BankElapsed();
    void RestartCountdown();
    void ShowCountdown();

    qint32 fPoints = 0;
    bool fEnabledChrono = false;
    Stopwatch chrono;
    QTimer* Timer;
    qint64 fMilisecondesSerie = 0;
    qint64 m_countdownMs = 0;
    qint64 m_warningMs = 0;
    qint64 m_extensionMs = 0; // added to the current shot by an extension
    bool m_warningShown = false; // the crossings already signalled for the current shot
    bool m_endShown = false;
};

} // namespace scoring
