/*
 * Turns calendar events into occurrences and answers next, last and reach queries about them. A
 * non-recurring event is clipped to the range and repeated day by day in expandSingle. A recurring
 * event goes through Walker, which converts the RecurrenceRule once into day numbers and period
 * numbers, steps through whole periods by the interval, and offers each matching day to a callback
 * that can stop the walk. occurrenceOnDay then places the event's time of day and duration on each
 * chosen day. reachOf and mayDeliver give a cheap overlap test to run before expanding.
 */
#include "events/Recurrence.h"

#include "core/Clock.h"
#include "events/CalendarEvent.h"

#include <algorithm>
#include <cstdint>

namespace recurrence {
namespace {

constexpr std::int64_t SecondsPerDay = 86400;
// A rule that has produced nothing in this many years never will, as far as anyone waits for it.
constexpr int SearchYears = 400;
constexpr std::int64_t DaysPer400Years = 146097;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    // This rounds toward negative infinity: floorDiv(-1, 12) is -1, whereas -1 / 12 is 0.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

using Civil = DateTime::Civil;

// Day numbers count from 1899-12-30 like DateTime; the walk stays in plain integers for speed.
std::int64_t dayFromCivil(int year, int month, int day) {
    return DateTime::daysFromCivil(year, month, day);
}
Civil civilFromDay(std::int64_t dayNumber) {
    return DateTime::civilFromDays(dayNumber);
}

// Bit of the weekday: Sunday 1 ... Saturday 64 (day 0 was a Saturday).
int weekdayBit(std::int64_t dayNumber) {
    // The double modulo gives 0..6 even for negative day numbers: day 0 gives 6 (bit 64, Saturday)
    // and day 1 gives 0 (bit 1, Sunday).
    return 1 << int(((dayNumber + 6) % 7 + 7) % 7);
}

std::int64_t sundayOf(std::int64_t dayNumber) {
    // This goes back to the Sunday on or before the day; for example, day 0, a Saturday, gives day
    // -6.
    return dayNumber - int(((dayNumber + 6) % 7 + 7) % 7);
}

const std::int64_t FirstDay = dayFromCivil(DateTime::MinYear, 1, 1);
// LastDay + 1 is used throughout as the exclusive end of all representable days.
const std::int64_t LastDay = dayFromCivil(DateTime::MaxYear, 12, 31);

// The rule in day numbers and period numbers, checked once per event.
struct Walker {
    int type = 0;
    std::int64_t startDay = 0;
    bool hasEnd = false;
    std::int64_t endDay = 0; // exclusive
    std::int64_t interval = 1;
    int instance = 0;
    int occurrence = 0;
    int dayOfMonth = 0;
    int mask = 0;
    int monthOfYear = 0;
    std::int64_t startWeek = 0;  // Sunday of the first week
    // For example, March 2024 gives 2024 * 12 + 2.
    std::int64_t startMonth = 0; // year * 12 + month - 1
    int startYear = 0;

    explicit Walker(const RecurrenceRule& rule) {
        type = rule.RecurrenceType;
        startDay = rule.StartDate.dayNumber();
        hasEnd = !rule.NoEndDate;
        // With no end date, the end is one past LastDay, so every representable day lies inside
        // the series.
        endDay = hasEnd ? rule.EndDate.dayNumber() : LastDay + 1;
        interval = std::max(rule.Inteval, 1);
        instance = rule.Instance;
        occurrence = rule.Occurrence;
        dayOfMonth = rule.DayOfMonth;
        mask = rule.DayOfWeekMask;
        monthOfYear = rule.MonthOfYear;
        startWeek = sundayOf(startDay);
        const Civil c = civilFromDay(startDay);
        startMonth = std::int64_t(c.year) * 12 + c.month - 1;
        startYear = c.year;
    }

    // Whole periods (days, weeks, months, years) from the first period to the one holding `day`.
    std::int64_t period(std::int64_t day) const {
        // Weekly counts Sunday-based weeks, so any day in the start's week is period 0. The yearly
        // types count calendar years. For example, a monthly rule starting 2024-01-31 puts
        // 2024-03-01 in period 2.
        switch (type) {
        case RecurrenceRule::Daily:
            return day - startDay;
        case RecurrenceRule::Weekly:
            return (sundayOf(day) - startWeek) / 7;
        case RecurrenceRule::MonthlyByDay:
        case RecurrenceRule::MonthlyByWeekday: {
            const Civil c = civilFromDay(day);
            return std::int64_t(c.year) * 12 + c.month - 1 - startMonth;
        }
        default: {
            const Civil c = civilFromDay(day);
            return c.year - startYear;
        }
        }
    }

    // Occurrence counts used periods, not days. With interval 2 and occurrence 3, periods 0, 2 and
    // 4 are used, and period 6 gives 6 / 2 = 3, which is used up; a week with three masked days
    // counts once.
    bool usedUp(std::int64_t p) const { return occurrence > 0 && p / interval >= occurrence; }

    // The Instance-th day of the month that matches the mask; 5 always means the last one, whatever the
    // mask, as the editor and the description say. Past the last match, the last match.
    static std::int64_t nthWeekday(int year, int month, int mask, int instance) {
        if (month < 1 || month > 12)
            return -1;
        const std::int64_t first = dayFromCivil(year, month, 1);
        const int length = DateTime::daysInMonth(year, month);
        // This scans back from the month's last day. A mask that matches no weekday gives -1, and
        // the month is then skipped.
        if (instance == 5) {
            for (int i = length - 1; i >= 0; --i) {
                if (mask & weekdayBit(first + i))
                    return first + i;
            }
            return -1;
        }
        std::int64_t found = -1;
        int count = 0;
        // When the instance exceeds the number of matches, the last match is kept; an instance of
        // 0 or below stops at the first match.
        for (int i = 0; i < length; ++i) {
            if (mask & weekdayBit(first + i)) {
                found = first + i;
                if (++count >= instance)
                    break;
            }
        }
        return found;
    }

    static std::int64_t dateIn(int year, int month, int day) {
        // An impossible date, such as day 31 in April, gives -1, so that period is skipped rather
        // than moved to another day.
        if (month < 1 || month > 12 || day < 1 || day > DateTime::daysInMonth(year, month))
            return -1;
        return dayFromCivil(year, month, day);
    }

    // Calls fn(day) for the occurrence days of period p inside [from, to), in order; stops when fn does.
    template <typename Fn> bool producePeriod(std::int64_t p, std::int64_t from, std::int64_t to, Fn&& fn) const {
        // Days outside [from, to) are passed over with true, so only fn itself can stop the walk.
        auto offer = [&](std::int64_t day) { return day < from || day >= to || fn(day); };
        switch (type) {
        case RecurrenceRule::Daily: {
            const std::int64_t day = startDay + p;
            // A mask of 0 takes every day, a positive mask takes only its weekdays, and a negative
            // mask takes none.
            if (mask == 0 || (mask > 0 && (mask & weekdayBit(day))))
                return offer(day);
            return true;
        }
        case RecurrenceRule::Weekly: {
            // Bit i means i days after Sunday, which matches weekdayBit.
            const std::int64_t sunday = startWeek + 7 * p;
            for (int i = 0; i < 7; ++i) {
                if ((mask & (1 << i)) && !offer(sunday + i))
                    return false;
            }
            return true;
        }
        case RecurrenceRule::MonthlyByDay:
        case RecurrenceRule::MonthlyByWeekday: {
            const std::int64_t index = startMonth + p;
            // floorDiv keeps the month in 1..12 even for negative month indexes.
            const int year = int(floorDiv(index, 12));
            const int month = int(index - std::int64_t(year) * 12) + 1;
            if (year > DateTime::MaxYear)
                return true;
            const std::int64_t day = type == RecurrenceRule::MonthlyByDay ? dateIn(year, month, dayOfMonth)
                                                                          : nthWeekday(year, month, mask, instance);
            // A period without such a day produces nothing but lets the walk go on.
            return day < 0 || offer(day);
        }
        case RecurrenceRule::YearlyByDate:
        case RecurrenceRule::YearlyByWeekday: {
            const std::int64_t year = startYear + p;
            if (year > DateTime::MaxYear)
                return true;
            const std::int64_t day = type == RecurrenceRule::YearlyByDate
                                         ? dateIn(int(year), monthOfYear, dayOfMonth)
                                         : nthWeekday(int(year), monthOfYear, mask, instance);
            return day < 0 || offer(day);
        }
        default:
            return true;
        }
    }

    // Every occurrence day in [from, to), in order. The walk goes by whole periods, from the one holding
    // `from` to the one holding the last day before `to`, so a range that starts late in its period still
    // sees the last period's days. Stops when fn returns false.
    template <typename Fn> void walk(std::int64_t from, std::int64_t to, Fn&& fn) const {
        from = std::max(from, startDay);
        to = std::min(to, endDay);
        // Unknown rule types produce nothing.
        if (from >= to || type < RecurrenceRule::Daily || type > RecurrenceRule::YearlyByWeekday)
            return;
        const std::int64_t last = period(to - 1);
        // Straight to the first used period: skipped periods produce nothing.
        std::int64_t p = (period(from) + interval - 1) / interval * interval;
        for (; p <= last; p += interval) {
            if (usedUp(p) || !producePeriod(p, from, to, fn))
                return;
        }
    }

    std::optional<std::int64_t> next(std::int64_t from) const {
        from = std::max(from, startDay);
        // This searches 400 years ahead, that is 146097 days, clipped at the last representable
        // day.
        const std::int64_t to = std::min(from + SearchYears / 400 * DaysPer400Years, LastDay + 1);
        std::optional<std::int64_t> found;
        walk(from, to, [&](std::int64_t day) {
            found = day;
            return false;
        });
        return found;
    }

    // The first day past the series: its end date, or the first period the count no longer allows.
    std::int64_t endBound() const {
        std::int64_t to = std::min(endDay, LastDay + 1);
        // Beyond this many periods of any kind the count ends after year 9999.
        constexpr std::int64_t Beyond = 4000000;
        // Without a count, or with a count too large to end inside the date range, only the end
        // date limits the series.
        if (occurrence <= 0 || std::int64_t(occurrence) * interval > Beyond)
            return to;
        // For a monthly rule from January 2024 with occurrence 3 and interval 2, p is 6, and the
        // bound is 2024-07-01, just past the used periods January, March and May.
        const std::int64_t p = std::int64_t(occurrence) * interval;
        switch (type) {
        case RecurrenceRule::Daily:
            return std::min(to, startDay + p);
        case RecurrenceRule::Weekly:
            return std::min(to, startWeek + 7 * p);
        case RecurrenceRule::MonthlyByDay:
        case RecurrenceRule::MonthlyByWeekday: {
            const std::int64_t index = startMonth + p;
            const std::int64_t year = floorDiv(index, 12);
            return year > DateTime::MaxYear ? to : std::min(to, dayFromCivil(int(year), int(index - year * 12) + 1, 1));
        }
        default:
            return startYear + p > DateTime::MaxYear ? to : std::min(to, dayFromCivil(int(startYear + p), 1, 1));
        }
    }

    std::optional<std::int64_t> last() const {
        // With neither a count nor an end date, the series has no last day.
        if (occurrence <= 0 && !hasEnd)
            return std::nullopt;
        const std::int64_t to = endBound();
        if (to <= startDay || type < RecurrenceRule::Daily || type > RecurrenceRule::YearlyByWeekday)
            return std::nullopt;
        // Backwards by used periods; the first period holding a day answers.
        for (std::int64_t p = period(to - 1) / interval * interval; p >= 0; p -= interval) {
            std::optional<std::int64_t> latest;
            // Passing startDay as `from` drops days in the first period that fall before the
            // start, and since days arrive in order, the last one seen is the latest.
            producePeriod(p, startDay, to, [&](std::int64_t day) {
                latest = day;
                return true;
            });
            if (latest)
                return latest;
        }
        return std::nullopt;
    }
};

DateTime dayToDateTime(std::int64_t day) {
    // The result is midnight of that day.
    return DateTime::fromSeconds(day * SecondsPerDay);
}

bool recurs(const CCalendarEvent& event) {
    return event.EnableRecurrence && event.IsValid();
}

void expandSingle(const CCalendarEvent& event, const DateTime& rangeStart, const DateTime& rangeEnd,
                  const OccurrenceSink& sink) {
    const DateTime end = event.EndDateTime;
    DateTime start = event.StartDateTime;
    // The range must overlap the event, with both ends counted as inclusive.
    if (rangeStart > end || rangeEnd < start)
        return;
    if (start < rangeStart)
        start = rangeStart;
    // Each step reports the same end, with the start moving by a day. For example, an event from
    // Monday 10:00 to Wednesday 12:00 gives starts on Monday, Tuesday and Wednesday at 10:00 when
    // the whole week is asked for.
    while (start.isValid() && start < rangeEnd && start < end) {
        if (!sink({start, end}))
            return;
        start = start.addDays(1);
    }
}

} // namespace

namespace {
Occurrence occurrenceOnDay(const CCalendarEvent& event, std::int64_t day) {
    // This keeps the start's time of day and the event's duration; a start at 09:30 with one
    // hour's length, placed on day d, gives d 09:30 to d 10:30.
    const std::int64_t start = day * SecondsPerDay + event.StartDateTime.secondsOfDay();
    return {DateTime::fromSeconds(start),
            DateTime::fromSeconds(start + event.EndDateTime.seconds() - event.StartDateTime.seconds())};
}
} // namespace

Occurrence occurrenceOn(const CCalendarEvent& event, const DateTime& day) {
    if (!day.isValid())
        return {DateTime::invalid(), DateTime::invalid()};
    return occurrenceOnDay(event, day.dayNumber());
}

void moveToDay(CCalendarEvent& record, const DateTime& day) {
    const Occurrence occurrence = occurrenceOn(record, day);
    record.StartDateTime = occurrence.start;
    record.EndDateTime = occurrence.end;
    if (record.EnableReminder)
        record.ReminderTime = occurrence.start.addSeconds(-std::int64_t(record.ReminderBefore) * 60);
}

void expand(const CCalendarEvent& event, const DateTime& rangeStart, const DateTime& rangeEnd,
            const OccurrenceSink& sink) {
    // A null sink or any invalid input produces nothing.
    if (!sink || !rangeStart.isValid() || !rangeEnd.isValid() || !event.IsValid())
        return;
    if (!event.EnableRecurrence) {
        expandSingle(event, rangeStart, rangeEnd, sink);
        return;
    }
    const Walker walker(event.Recurrence);
    // The walk takes whole days, so the range becomes [day of rangeStart, day of rangeEnd).
    walker.walk(rangeStart.dayNumber(), rangeEnd.dayNumber(),
                [&](std::int64_t day) { return sink(occurrenceOnDay(event, day)); });
}

std::vector<Occurrence> occurrences(const CCalendarEvent& event, const DateTime& rangeStart, const DateTime& rangeEnd) {
    std::vector<Occurrence> result;
    expand(event, rangeStart, rangeEnd, [&](const Occurrence& occurrence) {
        result.push_back(occurrence);
        return true;
    });
    return result;
}

std::optional<DateTime> nextOccurrenceDay(const CCalendarEvent& event, const DateTime& day) {
    if (!recurs(event))
        return std::nullopt;
    const Walker walker(event.Recurrence);
    const std::optional<std::int64_t> found =
        walker.next(day.isValid() ? day.dayNumber() : event.Recurrence.StartDate.dayNumber());
    if (!found)
        return std::nullopt;
    return dayToDateTime(*found);
}

bool nextOccurrence(CCalendarEvent& record, const DateTime& day) {
    const std::optional<DateTime> found = nextOccurrenceDay(record, day);
    if (!found)
        return false;
    moveToDay(record, *found);
    return true;
}

bool nextFutureReminder(CCalendarEvent& record) {
    const DateTime now = Clock::instance().now();
    if (!now.isValid() || !recurs(record))
        return false;
    // The first day whose occurrence reminds (or starts) after now, and never before today.
    const std::int64_t lead = record.EnableReminder ? std::int64_t(record.ReminderBefore) * 60 : 0;
    // This is the first day d with d * 86400 + start time - lead after now. For example, with a
    // start at 09:00, a 15-minute lead and now at 08:50 on day 100, the reminder at 08:45 has
    // passed, and this gives day 101.
    const std::int64_t threshold =
        floorDiv(now.seconds() + lead - record.StartDateTime.secondsOfDay(), SecondsPerDay) + 1;
    // The day is never earlier than today and is kept inside the representable days.
    const std::int64_t from = std::clamp(std::max(threshold, now.dayNumber()), FirstDay, LastDay + 1);
    if (from > LastDay)
        return false;
    return nextOccurrence(record, dayToDateTime(from));
}

Reach reachOf(const CCalendarEvent& event) {
    Reach reach;
    reach.valid = event.IsValid();
    if (!reach.valid)
        return reach;
    if (!event.EnableRecurrence) {
        reach.from = event.StartDateTime.seconds();
        reach.to = event.EndDateTime.seconds();
        return reach;
    }
    const Walker walker(event.Recurrence);
    reach.byDay = true;
    // For a recurring event, the reach is kept in day numbers as [startDay, endBound).
    reach.from = walker.startDay;
    reach.to = walker.endBound();
    return reach;
}

bool mayDeliver(const Reach& reach, const DateTime& rangeStart, const DateTime& rangeEnd) {
    if (!reach.valid || !rangeStart.isValid() || !rangeEnd.isValid())
        return false;
    if (reach.byDay)
        return std::max(reach.from, rangeStart.dayNumber()) < std::min(reach.to, rangeEnd.dayNumber());
    return std::max(reach.from, rangeStart.seconds()) < std::min(reach.to, rangeEnd.seconds());
}

std::optional<DateTime> lastOccurrenceDay(const CCalendarEvent& event) {
    if (!recurs(event))
        return std::nullopt;
    const std::optional<std::int64_t> found = Walker(event.Recurrence).last();
    if (!found)
        return std::nullopt;
    return dayToDateTime(*found);
}

} // namespace recurrence
