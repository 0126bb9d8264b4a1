/*
 * Keeps one Record per address and times everything on core::clock()'s monotonic milliseconds:
 * failed counts a failure and may set a block, waitMs reports what is left of it, succeeded erases
 * the record, and forgetOld trims the map once it is full.
 */
#include "FailureThrottle.h"

#include "core/Clock.h"

#include <algorithm>
#include <vector>

namespace league {

qint64 FailureThrottle::waitMs(const QString& address)
{
    const auto it = m_records.find(address);
    if (it == m_records.end())
        return 0;
    // Clamped to 0 once the block has passed; an address with no record never waits.
    return std::max<qint64>(0, it->second.blockedUntilMs - core::clock().monotonicMs());
}

void FailureThrottle::failed(const QString& address)
{
    const qint64 now = core::clock().monotonicMs();
    if (m_records.size() >= m_limits.maxAddresses)
        forgetOld(now);
    Record& r = m_records[address];
    // A record quiet longer than forgetAfterMs starts again from zero, dropping its old block too.
    if (r.failures > 0 && now - r.lastMs > m_limits.forgetAfterMs)
        r = Record();
    ++r.failures;
    r.lastMs = now;
    const int over = r.failures - m_limits.freeFailures;
    if (over > 0) {
        qint64 delay = m_limits.firstDelayMs;
        // With the defaults the sixth failure waits 1000 ms, the seventh 2000, the eighth 4000; at
        // the twelfth the doubling reaches 64000, cut to 60000.
        for (int i = 1; i < over && delay < m_limits.maxDelayMs; ++i)
            delay *= 2;
        r.blockedUntilMs = now + std::min(delay, m_limits.maxDelayMs);
    }
}

void FailureThrottle::succeeded(const QString& address) { m_records.erase(address); }

void FailureThrottle::forgetOld(qint64 now)
{
    std::erase_if(m_records, [&](const auto& entry) {
        return now - entry.second.lastMs > m_limits.forgetAfterMs
            && entry.second.blockedUntilMs <= now;
    });
    // Still full (a flood of addresses): the least recent half goes.
    if (m_records.size() >= m_limits.maxAddresses) {
        std::vector<qint64> times;
        for (const auto& [address, record] : m_records)
            times.push_back(record.lastMs);
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        const qint64 median = times[times.size() / 2];
        // Everything at or below the median lastMs goes, so at least half the records leave, more
        // when times tie.
        std::erase_if(m_records, [&](const auto& entry) { return entry.second.lastMs <= median; });
    }
}

} // namespace league
