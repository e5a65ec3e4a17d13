/*
 * Converts between Gregorian dates, the program's day numbers and days of the Chinese calendar
 * read from packed tables. dayNumberOf and civilOf are inverses of each other. fromGregorian
 * checks a date through both and passes its number to fromDayNumber. fromDayNumber finds the lunar
 * year by its new-year day, walks its months, and adds the festival and, through solarTerm and
 * termDay, the solar term.
 */
#include "LunarCalendar.h"

#include "LunarTables.h"

namespace moonpage {

namespace {

constexpr int lastGregorianYear = firstYear + termYearCount - 1;

int monthCount(std::uint32_t word) {
    return ((word >> 13) & 0xF) ? 13 : 12;
}

// A set bit i gives month i 30 days and a clear one 29, so a twelve-month year runs 348 to 360
// days and a thirteen-month year 377 to 390.
int yearLength(std::uint32_t word) {
    int days = 0;
    for (int i = 0; i < monthCount(word); ++i)
        days += (word >> i) & 1 ? 30 : 29;
    return days;
}

// 1 January of that year plus the 0-63 day offset held in bits 17-22 of the year's word.
std::int64_t newYearDay(int index) {
    return LunarCalendar::dayNumberOf(firstYear + index, 1, 1) + ((lunarYears[index] >> 17) & 0x3F);
}

// The festivals that fall on a fixed day of an ordinary (not leap) month; 除夕 is found apart.
struct FixedFestival {
    int month, day, index;
};
constexpr FixedFestival fixedFestivals[] = {
    {1, 1, 0}, {1, 15, 1}, {5, 5, 2}, {7, 7, 3}, {7, 15, 4}, {8, 15, 5}, {9, 9, 6}, {12, 8, 7}, {12, 23, 8},
};
constexpr int newYearsEve = 9;

} // namespace

// Years start in March so that the leap day comes last. (1970, 1, 1) becomes year 1969, era 4, yoe
// 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 + 25569 = 25569.
std::int64_t LunarCalendar::dayNumberOf(int year, int month, int day) {
    // Days from civil, shifted so that 1899-12-30 is day 0.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;
}

// The inverse of dayNumberOf: 25569 gives doe 135080, yoe 369, doy 306 and mp 10, and so (1970, 1,
// 1). mp 10 and 11 are January and February of the following year.
void LunarCalendar::civilOf(std::int64_t dayNumber, int& year, int& month, int& day) {
    const std::int64_t z = dayNumber - 25569 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int LunarCalendar::termDay(int year, int term) {
    if (year < firstYear || year > lastGregorianYear || term < 0 || term >= termCount)
        return 0;
    return termBaseDay[term] + int((termYears[year - firstYear] >> (2 * term)) & 3);
}

int LunarCalendar::solarTerm(int year, int month, int day) {
    if (month < 1 || month > 12)
        return -1;
    for (int term = 2 * (month - 1); term < 2 * month; ++term) {
        if (termDay(year, term) == day)
            return term;
    }
    return -1;
}

std::optional<LunarDate> LunarCalendar::fromGregorian(int year, int month, int day) {
    if (year < firstYear || year > lastGregorianYear || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const std::int64_t number = dayNumberOf(year, month, day);
    int y, m, d;
    civilOf(number, y, m, d);
    // dayNumberOf rolls an impossible day forward, so a 31st of April comes back from civilOf as
    // the 1st of May and is refused.
    if (y != year || m != month || d != day) // 31 April and the like
        return std::nullopt;
    return fromDayNumber(number);
}

std::optional<LunarDate> LunarCalendar::fromDayNumber(std::int64_t dayNumber) {
    if (dayNumber < newYearDay(0) || dayNumber > dayNumberOf(lastGregorianYear, 12, 31))
        return std::nullopt;
    // The loop then steps forward to the last year that begins on or before dayNumber.
    int index = int((dayNumber - newYearDay(0)) / 385); // no lunar year is longer: never past the right one
    while (index + 1 < lunarYearCount && newYearDay(index + 1) <= dayNumber)
        ++index;
    const std::uint32_t word = lunarYears[index];
    const int leapMonth = int((word >> 13) & 0xF);
    std::int64_t offset = dayNumber - newYearDay(index);
    if (offset >= yearLength(word)) // past the end of the last year the tables hold
        return std::nullopt;

    LunarDate result;
    result.year = firstYear + index;
    for (int i = 0; i < monthCount(word); ++i) {
        const int length = (word >> i) & 1 ? 30 : 29;
        if (offset < length) {
            // The leap month follows the month whose number it repeats.
            result.leap = leapMonth != 0 && i == leapMonth;
            // With leap month 4, i 0-3 are months 1-4, i 4 is leap month 4, and i 5 is month 5.
            result.month = leapMonth == 0 || i < leapMonth ? i + 1 : i;
            result.day = int(offset) + 1;
            result.monthLength = length;
            break;
        }
        offset -= length;
    }

    if (!result.leap) {
        for (const FixedFestival& f : fixedFestivals) {
            if (f.month == result.month && f.day == result.day)
                result.festival = f.index;
        }
    }
    // The last day of the year, whatever the length of its twelfth month.
    const bool lastDay = index + 1 < lunarYearCount ? newYearDay(index + 1) == dayNumber + 1
                                                    : dayNumber + 1 == newYearDay(index) + yearLength(word);
    if (lastDay)
        result.festival = newYearsEve;

    int y, m, d;
    civilOf(dayNumber, y, m, d);
    result.term = solarTerm(y, m, d);
    return result;
}

} // namespace moonpage
