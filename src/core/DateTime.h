#pragma once

#include <QtGlobal>

#include <compare>
#include <cstdint>

class QDateTime;
class QString;

// A local wall-clock date and time with one-second resolution and a valid/invalid
// state, on the scale of OLE automation dates (day 0 = 1899-12-30 00:00:00).
// All arithmetic is in whole seconds on a proleptic Gregorian calendar: no time
// zone, no floating drift, no C library local-time conversion.
class DateTime {
public:
    static constexpr int MinYear = 100;
    static constexpr int MaxYear = 9999;

    // Valid, day 0.
    constexpr DateTime() = default;

    // Invalid when any part is out of range (year 100..9999, month 1..12, day 1..length
    // of the month, hour 0..23, minute and second 0..59).
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime fromSeconds(std::int64_t secondsSinceDayZero);
    static DateTime fromOleDate(double days);
    static DateTime fromQDateTime(const QDateTime& local);
    static DateTime invalid();

    bool isValid() const { return m_valid; }
    std::int64_t seconds() const { return m_seconds; }
    double toOleDate() const;
    QDateTime toQDateTime() const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // 1 = Sunday ... 7 = Saturday.
    int dayOfWeek() const;
    // 1 = 1 January.
    int dayOfYear() const;
    int secondsOfDay() const;
    // Whole days since day 0 (floor), for day-by-day walks.
    std::int64_t dayNumber() const;

    DateTime date() const;
    DateTime firstDayOfMonth() const;
    DateTime addDays(std::int64_t days) const;
    DateTime addSeconds(std::int64_t seconds) const;
    // Day clamped to the target month's length, time set to 00:00:00.
    DateTime addMonths(int months) const;

    // "YYYY-MM-DDTHH:MM:SS", or "invalid"; for diagnostics and the command-line tool.
    QString toIsoString() const;

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    // Day numbers (days since 1899-12-30, as dayNumber()) and civil dates, both ways; any year, so
    // walks over day numbers can run in plain integers.
    struct Civil {
        int year, month, day;
    };
    static std::int64_t daysFromCivil(int year, int month, int day);
    static Civil civilFromDays(std::int64_t days);

    friend bool operator==(const DateTime&, const DateTime&) = default;
    // Invalid values order before every valid one.
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        if (a.m_valid != b.m_valid)
            return a.m_valid ? std::strong_ordering::greater : std::strong_ordering::less;
        return a.m_seconds <=> b.m_seconds;
    }

private:
    Civil civil() const { return civilFromDays(dayNumber()); }

    std::int64_t m_seconds = 0;
    bool m_valid = true;
};
