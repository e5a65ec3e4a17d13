#pragma once

#include <cstdint>
#include <optional>

namespace moonpage {

// One day of the Chinese calendar and what falls on it.
struct LunarDate {
    int year = 0;        // the Gregorian year in which this lunar year began
    int month = 0;       // 1-12
    bool leap = false;   // a leap (闰) month repeats the number of the month before it
    int day = 0;         // 1-30
    int monthLength = 0; // 29 or 30
    int festival = -1;   // index into festivalNames, or -1
    int term = -1;       // index into termNames (0 = 小寒), or -1
};

// Gregorian dates from 1900-01-31 (the first lunar new year the tables know) to 2100-12-31.
class LunarCalendar {
public:
    static constexpr int festivalCount = 10;
    static constexpr int termCount = 24;

    static std::optional<LunarDate> fromGregorian(int year, int month, int day);
    // Days since 1899-12-30, the program's day zero.
    static std::optional<LunarDate> fromDayNumber(std::int64_t dayNumber);
    // Index (0 = 小寒) of the solar term on that Gregorian day, or -1.
    static int solarTerm(int year, int month, int day);
    // Day of the month of a term (0 = 小寒, in January, two terms a month); 0 outside the tables.
    static int termDay(int year, int term);

    static std::int64_t dayNumberOf(int year, int month, int day);
    static void civilOf(std::int64_t dayNumber, int& year, int& month, int& day);
};

} // namespace moonpage
