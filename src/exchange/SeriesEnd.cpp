/*
 * Turns a recurrence rule's end into the terms other calendar programs use: an exact count, an
 * inclusive last day, endless, or no day at all.
 */
#include "exchange/SeriesEnd.h"

#include "events/CalendarEvent.h"
#include "events/Recurrence.h"

SeriesEnd SeriesEnd::of(const CCalendarEvent& event) {
    const RecurrenceRule& r = event.Recurrence;
    if (!recurrence::nextOccurrenceDay(event, DateTime::invalid()))
        return {Kind::Never, 0, {}};
    if (r.Occurrence > 0) {
        const auto last = recurrence::lastOccurrenceDay(event);
        if (!last)
            return {Kind::Never, 0, {}};
        qint64 count = 0;
        // Counts occurrences up to the last day and stops once past Occurrence; three periods of
        // two days each stop at four, which gives Until.
        recurrence::expand(event, r.StartDate, last->addDays(1), [&](const recurrence::Occurrence&) {
            ++count;
            return count <= r.Occurrence;
        });
        if (count == r.Occurrence)
            return {Kind::Count, r.Occurrence, *last};
        return {Kind::Until, 0, last->date()};
    }
    if (!r.NoEndDate)
        return {Kind::Until, 0, r.EndDate.date().addDays(-1)};
    return {Kind::Endless, 0, {}};
}
