#pragma once

#include <QString>

#include <map>

namespace league {

// Slows down whoever keeps presenting wrong keys: after a few free failures an address waits,
// twice as long after each further failure, up to a ceiling; a good key clears its record. Time is
// core::clock()'s, so tests move it by hand.
class FailureThrottle final
{
public:
    struct Limits
    {
        int freeFailures = 5;
        qint64 firstDelayMs = 1000;
        qint64 maxDelayMs = 60000;
        qint64 forgetAfterMs = 15 * 60000; // a quiet address starts afresh
        std::size_t maxAddresses = 10000; // beyond, the oldest records are dropped
    };

    FailureThrottle() = default;
    explicit FailureThrottle(const Limits& limits)
        : m_limits(limits)
    {
    }

    // Milliseconds the address must still wait before its key is even looked at; 0: go ahead.
    qint64 waitMs(const QString& address);
    void failed(const QString& address);
    void succeeded(const QString& address);

private:
    struct Record
    {
        int failures = 0;
        qint64 lastMs = 0;
        qint64 blockedUntilMs = 0;
    };
    void forgetOld(qint64 now);

    Limits m_limits;
    std::map<QString, Record> m_records;
};

} // namespace league
