#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QTimer;

namespace scoring {

// The result of closing a run.
struct TEnrSerie
{
    qint32 pointsSerie = 0;
    qint64 msecsSerie = 0; // 0 when the clock is off
};

// The run being built by the player at the table, and the shot clock: the time since the last
// point. Each point banks the time since the previous one into the run's duration.
class TSerie final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSerie)

public:
    TSerie(QLabel* labelSerie, QLabel* labelchrono);
    ~TSerie() override;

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

Q_SIGNALS:
    // The run or the shot clock shown has changed.
    void shown();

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

    QLabel* lblSerie;
    QLabel* lblChrono;
    qint32 fPoints = 0;
    bool fEnabledChrono = false;
    Stopwatch chrono;
    QTimer* Timer;
    qint64 fMilisecondesSerie = 0;
};

} // namespace scoring
