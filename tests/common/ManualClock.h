#pragma once

#include "core/Clock.h"

#include <QDateTime>

namespace testing {

// A clock the test moves by hand; installs itself for its lifetime.
class ManualClock final : public core::Clock
{
public:
    explicit ManualClock(QDateTime now = QDateTime(QDate(2024, 12, 14), QTime(16, 58)))
    {
        setLocalNow(now);
        core::setClock(this);
    }
    ~ManualClock() override { core::setClock(nullptr); }

    qint64 monotonicMs() const override { return m_ms; }
    QDateTime localNow() const override { return m_now.addMSecs(m_ms); }

    void advance(qint64 ms) { m_ms += ms; }
    void setLocalNow(const QDateTime& now) { m_now = now.addMSecs(-m_ms); }

private:
    qint64 m_ms = 1000000;
    QDateTime m_now;
};

} // namespace testing
