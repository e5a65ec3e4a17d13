#pragma once

#include "core/DateTime.h"

#include <functional>
#include <optional>
#include <vector>

class CCalendarEvent;

// The occurrences of one event, exactly as the store's range query delivers them. The store and the
// exporters both go through here, so a calendar program reading an export sees what Dayloom shows.
namespace recurrence {

// One delivery of an event. For a recurring event: the occurrence's start and end. For a single event:
// the start moved to the range start or to the day being delivered, and the stored end.
struct Occurrence {
    DateTime start;
    DateTime end;
    friend bool operator==(const Occurrence&, const Occurrence&) = default;
};

// Called once per delivery, in delivery order; returning false stops the walk.
using OccurrenceSink = std::function<bool(const Occurrence&)>;

// Walks the deliveries of one event over [rangeStart, rangeEnd): a single event once per day it touches,
// a recurring event once per occurrence day (days from the date of rangeStart up to but not including the
// date of rangeEnd). An event that fails the validity rule has none.
void expand(const CCalendarEvent& event, const DateTime& rangeStart, const DateTime& rangeEnd,
            const OccurrenceSink& sink);
std::vector<Occurrence> occurrences(const CCalendarEvent& event, const DateTime& rangeStart, const DateTime& rangeEnd);

// The occurrence of a recurring event on `day`: the stored time of day and the stored duration.
Occurrence occurrenceOn(const CCalendarEvent& event, const DateTime& day);
// Moves StartDateTime, EndDateTime and (with a reminder) ReminderTime to the occurrence on `day`.
void moveToDay(CCalendarEvent& record, const DateTime& day);

// The first occurrence day of a recurring event on or after the date of `day` (StartDate when `day` is
// invalid). Nothing for a single event or when the series has no such day; a rule that can never produce
// a day gives up after 400 years.
std::optional<DateTime> nextOccurrenceDay(const CCalendarEvent& event, const DateTime& day);
// Moves a recurring record to its next occurrence on or after `day`; false, record unchanged, when none.
bool nextOccurrence(CCalendarEvent& record, const DateTime& day);
// Moves a recurring record to its next occurrence whose reminder (its start, without a reminder) is still
// ahead of the clock; false, record unchanged, when none.
bool nextFutureReminder(CCalendarEvent& record);

// Where a range query can find deliveries of an event, so a caller holding many events skips the rest without
// walking them. A single event reaches [start, end) in seconds; a series, whole days from its first day to the
// end of its last used period.
struct Reach {
    std::int64_t from = 0;
    std::int64_t to = 0;
    bool byDay = false;
    bool valid = false; // the event passes the validity rule
};
Reach reachOf(const CCalendarEvent& event);
// False only when expand() would deliver nothing for this range.
bool mayDeliver(const Reach& reach, const DateTime& rangeStart, const DateTime& rangeEnd);

// The day of the last occurrence of a series that ends (by EndDate or Occurrence); nothing for a single
// event, a series without end, or one that ends before producing anything.
std::optional<DateTime> lastOccurrenceDay(const CCalendarEvent& event);

} // namespace recurrence
