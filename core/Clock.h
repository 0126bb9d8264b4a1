#pragma once

#include <QDateTime>

namespace core {

// The one seam for time: tests install a manual clock.
class Clock
{
public:
    virtual ~Clock();
    virtual qint64 monotonicMs() const = 0;
    virtual QDateTime localNow() const = 0;
};

Clock& clock();
void setClock(Clock* c); // nullptr restores the system clock

} // namespace core
