#pragma once

#include "model/RunCounter.h"

#include <QColor>

class QLabel;

namespace scoring {

// The shot clock in a countdown's warning and at 0: red-orange reads from across the room on the
// dark background and is neither player's colour (off-white, yellow).
inline const QColor ShotClockWarningColour = QColor::fromRgba(0xFFFF5A36);

// The run counter drawn on the scoreboard: the run in one label, the shot clock in another.
class TSerie final : public RunCounter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSerie)

public:
    TSerie(QLabel* labelSerie, QLabel* labelchrono);
    ~TSerie() override;

protected:
    void showPoints(const QString& text) override;
    void showClock(const QString& text) override;

private:
    QLabel* lblSerie;
    QLabel* lblChrono;
};

} // namespace scoring
