/*
 * Keeps the process-wide clock, falling back to a built-in system clock, and converts the fixed
 * clock's day-0 seconds to Unix seconds.
 */
#include "core/Clock.h"

#include <QDateTime>

namespace {
const SystemClock systemClock;
const Clock* installed = nullptr;
constexpr std::int64_t UnixEpochSeconds = std::int64_t(25569) * 86400;
} // namespace

const Clock& Clock::instance() {
    return installed ? *installed : systemClock;
}

void Clock::setInstance(const Clock* clock) {
    installed = clock;
}

DateTime SystemClock::now() const {
    return DateTime::fromQDateTime(QDateTime::currentDateTime());
}

std::int64_t SystemClock::secondsSinceEpoch() const {
    return QDateTime::currentSecsSinceEpoch();
}

std::int64_t FixedClock::secondsSinceEpoch() const {
    // Subtracts the 25569 days from day 0 to 1970-01-01: a FixedClock at 1970-01-02 00:00 reads
    // 86400.
    return m_now.seconds() - UnixEpochSeconds;
}
