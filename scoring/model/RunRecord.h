#pragma once

#include <QtGlobal>

namespace scoring {

// The result of closing a run.
struct TEnrSerie
{
    qint32 pointsSerie = 0;
    qint64 msecsSerie = 0; // 0 when the clock is off
};

} // namespace scoring
