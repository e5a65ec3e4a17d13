/*
 * Implements the event store's shared operations on top of each store's primitives: adding,
 * creating fresh records, taking a decoded snapshot, expanding events over a date range and
 * finding due reminders. storedEvents walks the store with RestartWalk and NextEvent, copying each
 * record and computing its recurrence reach once. GetEventsList and GetDueReminders both loop over
 * that snapshot, so deletions made during the loop do not disturb it.
 */
#include "events/CalendarEventProvider.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "events/Recurrence.h"
#include "platform/Trace.h"

#include <QUuid>

QString newEventUid() {
    const QUuid uuid = QUuid::createUuid();
    // A null UUID yields an empty string.
    if (uuid.isNull())
        return {};
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

bool CCalendarEventProvider::AddEvent(CCalendarEvent& record) {
    // Fails when nothing is loaded, or when a non-empty UID is already stored. An empty UID is
    // left for WriteEvent to assign.
    if (!IsLoaded())
        return false;
    if (!record.UID.isEmpty() && GetEvent(record.UID))
        return false;
    return WriteEvent(record);
}

std::unique_ptr<CCalendarEvent> CCalendarEventProvider::NewEvent(const DateTime& day) {
    auto record = std::make_unique<CCalendarEvent>(this);
    const DateTime now = Clock::instance().now();
    // 08:00 applies to any other day, or when the day or the clock is invalid.
    int minutes = 8 * 60;
    if (day.isValid() && now.isValid() && day.date() == now.date()) {
        // Forward to the next half hour; past 23:30 that wraps to 00:00 of the chosen day.
        const int current = now.hour() * 60 + now.minute();
        // For example, 10:17 is 617 + 30 - 17 = 630, which is 10:30. 10:30 becomes 11:00, so an
        // exact half hour moves on. 23:45 gives 1440, which wraps to 0.
        minutes = (current + 30 - now.minute() % 30) % (24 * 60);
    }
    record->StartDateTime = day.date().addSeconds(std::int64_t(minutes) * 60);
    return record;
}

StoredEvents::StoredEvents(std::vector<CCalendarEvent> decoded) : records(std::move(decoded)) {
    // reach[i] always belongs to records[i].
    reach.reserve(records.size());
    for (const CCalendarEvent& record : records)
        reach.push_back(recurrence::reachOf(record));
}

std::shared_ptr<const StoredEvents> CCalendarEventProvider::storedEvents() {
    std::vector<CCalendarEvent> events;
    if (IsLoaded()) {
        // Restarting the walk makes the snapshot begin at the first record, whatever earlier walks
        // left behind.
        RestartWalk();
        while (std::unique_ptr<CCalendarEvent> record = NextEvent())
            events.push_back(*record);
    }
    return std::make_shared<const StoredEvents>(std::move(events));
}

void CCalendarEventProvider::GetEventsList(const DateTime& start, const DateTime& end, const EventCallback& callback) {
    // The range is formatted only when tracing is on.
    if (traceEnabled()) {
        const QLocale c = QLocale::c();
        trace("CCalendarEventProvider::GetEventsList-->StartTime: %s",
              qPrintable(DateFormat::format(start, u"%Y-%m-%d %H:%M", c)));
        trace("CCalendarEventProvider::GetEventsList-->EndTime: %s",
              qPrintable(DateFormat::format(end, u"%Y-%m-%d %H:%M", c)));
    }
    if (!IsLoaded())
        return;
    const std::shared_ptr<const StoredEvents> events = storedEvents();
    // One scratch record carries every delivery; receivers that keep one copy it.
    CCalendarEvent delivery;
    for (std::size_t i = 0; i < events->records.size(); ++i) {
        const CCalendarEvent& stored = events->records[i];
        const recurrence::Reach& reach = events->reach[i];
        // A record whose reach is invalid is deleted through a copy that carries the owner, even
        // when no callback is given.
        if (!reach.valid) {
            CCalendarEvent broken(stored);
            broken.Delete();
            continue;
        }
        // mayDeliver skips the expansion for events that cannot fall in the range.
        if (!callback || !recurrence::mayDeliver(reach, start, end))
            continue;
        bool filled = false;
        recurrence::expand(stored, start, end, [&](const recurrence::Occurrence& occurrence) {
            // The stored fields are copied once per event; later occurrences overwrite only the
            // times.
            if (!filled) {
                delivery = stored;
                filled = true;
            }
            delivery.StartDateTime = occurrence.start;
            delivery.EndDateTime = occurrence.end;
            // A recurring event's reminder is recomputed per occurrence. For example, a 09:00
            // start with ReminderBefore 15 gives 08:45.
            if (stored.EnableRecurrence && stored.EnableReminder)
                delivery.ReminderTime = occurrence.start.addSeconds(-std::int64_t(stored.ReminderBefore) * 60);
            callback(delivery);
            return true;
        });
    }
}

void CCalendarEventProvider::GetDueReminders(const DateTime& now, const EventCallback& callback) {
    if (!IsLoaded())
        return;
    const std::shared_ptr<const StoredEvents> events = storedEvents();
    for (const CCalendarEvent& record : events->records) {
        // Due means now is at or past ReminderTime. Invalid records are skipped here, not deleted.
        if (record.IsValid() && record.EnableReminder && record.ReminderTime.isValid() && now >= record.ReminderTime &&
            callback)
            callback(record);
    }
}
