/*
 * Implements DateTime as a signed count of seconds from 1899-12-30 00:00 plus a validity flag.
 * Values are built through fromParts or fromSeconds, which check the year 100 to 9999 range and
 * return invalid() outside it; the add functions change the seconds and let fromSeconds recheck.
 * Civil fields are recomputed from the day number on every call by the civil-from-days conversion.
 */
#include "core/DateTime.h"

#include <QDateTime>
#include <QString>

#include <cmath>

namespace {
constexpr std::int64_t SecondsPerDay = 86400;
// Day 0 (1899-12-30) lies 25569 days before 1970-01-01, the epoch of the algorithms below,
// which count from 0000-03-01 (719468 days before 1970-01-01).
constexpr std::int64_t EraShift = 719468 - 25569;

// Rounds toward negative infinity, unlike plain division: floorDiv(-1, 86400) is -1, so one second
// before day 0 is day -1 at 23:59:59.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
} // namespace

bool DateTime::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::daysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 has length 0, so fromParts rejects every day for it.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Howard Hinnant's days_from_civil, shifted so that 1899-12-30 is day 0.
std::int64_t DateTime::daysFromCivil(int year, int month, int day) {
    // Years start on 1 March here, putting 29 February last; January and February count with the
    // year before.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, doe 135080, so 584388 + 135080 -
    // 693899 = 25569.
    return era * 146097 + doe - EraShift;
}

DateTime::Civil DateTime::civilFromDays(std::int64_t days) {
    const std::int64_t z = days + EraShift;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 belong to the next calendar year in the March-based count.
    return {int(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second) {
    if (year < MinYear || year > MaxYear || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return invalid();
    DateTime t;
    t.m_seconds = daysFromCivil(year, month, day) * SecondsPerDay + hour * 3600 + minute * 60 + second;
    return t;
}

DateTime DateTime::fromSeconds(std::int64_t secondsSinceDayZero) {
    // Bounds are computed once: the first second of year 100 and the last second of 9999.
    static const std::int64_t lowest = daysFromCivil(MinYear, 1, 1) * SecondsPerDay;
    static const std::int64_t highest = (daysFromCivil(MaxYear, 12, 31) + 1) * SecondsPerDay - 1;
    if (secondsSinceDayZero < lowest || secondsSinceDayZero > highest)
        return invalid();
    DateTime t;
    t.m_seconds = secondsSinceDayZero;
    return t;
}

DateTime DateTime::fromOleDate(double days) {
    // The magnitude cap keeps the day count well inside int64 seconds before fromSeconds checks
    // the real range.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return invalid();
    // OLE dates before day 0 count the day backwards and the time forwards: -1.25 is 1899-12-29 06:00.
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    // Rounds to the nearest second, so a fraction of 0.5 gives 43200.
    const auto secondsOfDay = std::int64_t(std::llround(fraction * SecondsPerDay));
    return fromSeconds(std::int64_t(whole) * SecondsPerDay + secondsOfDay);
}

DateTime DateTime::fromQDateTime(const QDateTime& local) {
    if (!local.isValid())
        return invalid();
    const QDate d = local.date();
    const QTime t = local.time();
    return fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

DateTime DateTime::invalid() {
    DateTime t;
    t.m_valid = false;
    return t;
}

double DateTime::toOleDate() const {
    const std::int64_t days = dayNumber();
    const double fraction = double(secondsOfDay()) / SecondsPerDay;
    // Mirrors fromOleDate: before day 0 the time fraction is subtracted, so day -1 at 06:00 gives
    // -1.25.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime DateTime::toQDateTime() const {
    if (!m_valid)
        return {};
    return QDateTime(QDate(year(), month(), day()), QTime(hour(), minute(), second()));
}

std::int64_t DateTime::dayNumber() const {
    return floorDiv(m_seconds, SecondsPerDay);
}
int DateTime::secondsOfDay() const {
    return int(m_seconds - dayNumber() * SecondsPerDay);
}
int DateTime::year() const {
    return civil().year;
}
int DateTime::month() const {
    return civil().month;
}
int DateTime::day() const {
    return civil().day;
}
int DateTime::hour() const {
    return secondsOfDay() / 3600;
}
int DateTime::minute() const {
    return secondsOfDay() / 60 % 60;
}
int DateTime::second() const {
    return secondsOfDay() % 60;
}

// Adding 7 after the first '%' keeps negative day numbers in 0..6: day -1 gives 5, then 6, a
// Friday.
int DateTime::dayOfWeek() const {
    // Day 0 was a Saturday.
    return int(((dayNumber() + 6) % 7 + 7) % 7) + 1;
}

int DateTime::dayOfYear() const {
    const Civil c = civil();
    return int(dayNumber() - daysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::date() const {
    if (!m_valid)
        return *this;
    // Drops the time of day, keeping the day number.
    return fromSeconds(dayNumber() * SecondsPerDay);
}

DateTime DateTime::firstDayOfMonth() const {
    if (!m_valid)
        return *this;
    const Civil c = civil();
    return fromParts(c.year, c.month, 1);
}

DateTime DateTime::addDays(std::int64_t days) const {
    // The 4,000,000-day cap keeps days * 86400 far from overflow; results past year 9999 still
    // fail in fromSeconds.
    if (!m_valid || days > 4000000 || days < -4000000)
        return invalid();
    return fromSeconds(m_seconds + days * SecondsPerDay);
}

DateTime DateTime::addSeconds(std::int64_t seconds) const {
    if (!m_valid || seconds > SecondsPerDay * 4000000 || seconds < -SecondsPerDay * 4000000)
        return invalid();
    return fromSeconds(m_seconds + seconds);
}

DateTime DateTime::addMonths(int months) const {
    if (!m_valid || months > 200000 || months < -200000)
        return invalid();
    const Civil c = civil();
    // Counts months from year 0 so one floor division carries across years: 2024-01-31 plus 1
    // gives index 24289, year 2024, month 2, day min(31, 29) = 29.
    const std::int64_t index = std::int64_t(c.year) * 12 + (c.month - 1) + months;
    const int y = int(floorDiv(index, 12));
    const int m = int(index - std::int64_t(y) * 12) + 1;
    if (y < MinYear || y > MaxYear)
        return invalid();
    return fromParts(y, m, std::min(c.day, daysInMonth(y, m)));
}

QString DateTime::toIsoString() const {
    if (!m_valid)
        return QStringLiteral("invalid");
    const Civil c = civil();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, hour(), minute(), second());
}
