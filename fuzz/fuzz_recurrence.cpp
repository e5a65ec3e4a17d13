// Any rule over any range: never crashes, delivers in order inside the range, agrees with the
// next-occurrence walk and never reaches past the series' last day.
#include "events/CalendarEvent.h"
#include "events/Recurrence.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {
// Hands out the input four bytes at a time. A shorter tail is copied into the first bytes of a
// zero value, and once the input is used up it returns 0, so every field below always gets a
// value.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::int32_t next() {
        std::int32_t value = 0;
        const std::size_t n = size < sizeof value ? size : sizeof value;
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
    // Maps the next value onto -span..span. With span 3 the value is taken modulo 7 and 3 is
    // subtracted, so 0 gives -3 and 6 gives 3; used-up input therefore gives -span.
    int small(int span) { return int((std::uint32_t(next()) % std::uint32_t(2 * span + 1))) - span; }
};

DateTime dayFrom(Reader& in) {
    // Mostly ordinary years, now and then the ends of the calendar.
    const int year = 2000 + in.small(150) + (in.small(4) == 4 ? 7999 : 0);
    return DateTime::fromParts(year, 1 + std::abs(in.small(11)), 1 + std::abs(in.small(30)), 0, 0, 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    CCalendarEvent event;
    event.Subject = QStringLiteral("x");
    event.EnableRecurrence = true;
    event.StartDateTime = dayFrom(in).addSeconds(std::abs(in.small(86399)));
    event.EndDateTime = event.StartDateTime.addSeconds(std::abs(in.small(3 * 86400)));
    RecurrenceRule& rule = event.Recurrence;
    rule.RecurrenceType = in.small(7);
    rule.StartDate = event.StartDateTime.date();
    rule.EndDate = dayFrom(in);
    rule.NoEndDate = in.small(1) > 0;
    // One time in seven this is a raw 32-bit value, zero and negatives included, instead of one
    // from -12..12.
    rule.Inteval = in.small(3) == 3 ? in.next() : in.small(12);
    rule.Instance = in.small(6);
    rule.Occurrence = in.small(3) == 3 ? in.next() : in.small(20);
    rule.DayOfMonth = in.small(32);
    rule.DayOfWeekMask = in.small(128);
    rule.MonthOfYear = in.small(13);

    const DateTime from = dayFrom(in);
    const DateTime to = from.addDays(std::abs(in.small(400)));
    // Only the query range has to be valid; the event and its rule stay as drawn.
    if (!from.isValid() || !to.isValid())
        return 0;

    std::optional<DateTime> first;
    std::optional<DateTime> previous;
    recurrence::expand(event, from, to, [&](const recurrence::Occurrence& o) {
        if (!o.start.isValid() || o.start.date() < from.date() || !(o.start.date() < to.date()))
            std::abort();
        if (previous && o.start < *previous)
            std::abort();
        previous = o.start;
        if (!first)
            first = o.start.date();
        return true;
    });
    // When anything was delivered, the next-occurrence walk from the same day must land on the
    // first day delivered, and a known last day must not fall before the last day delivered.
    if (first) {
        const std::optional<DateTime> next = recurrence::nextOccurrenceDay(event, from);
        if (!next || *next != *first)
            std::abort();
        const std::optional<DateTime> last = recurrence::lastOccurrenceDay(event);
        if (last && *last < previous->date())
            std::abort();
    }
    return 0;
}
