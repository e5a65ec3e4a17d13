#pragma once

#include "core/DateTime.h"

#include <cstdint>

// Every "now" of the program comes from here, so tests and the command-line tool can pin time.
class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time.
    virtual DateTime now() const = 0;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t secondsSinceEpoch() const = 0;

    // The process-wide clock; the system clock unless one was installed.
    static const Clock& instance();
    // Installs a clock (not owned) for the rest of the process or until reset with nullptr.
    static void setInstance(const Clock* clock);
};

class SystemClock final : public Clock {
public:
    DateTime now() const override;
    std::int64_t secondsSinceEpoch() const override;
};

// A clock that stands still at the time it was given; its UTC reading treats local time as UTC.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime now) : m_now(now) {}
    DateTime now() const override { return m_now; }
    std::int64_t secondsSinceEpoch() const override;
    void set(DateTime now) { m_now = now; }
    void advanceSeconds(std::int64_t seconds) { m_now = m_now.addSeconds(seconds); }

private:
    DateTime m_now;
};
