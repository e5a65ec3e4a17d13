#include "events/CalendarEventProvider.h"

#include "core/Clock.h"
#include "platform/Trace.h"

#include <QUuid>

QString newEventUid() {
    const QUuid uuid = QUuid::createUuid();
    if (uuid.isNull())
        return {};
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

bool CCalendarEventProvider::AddEvent(CCalendarEvent& record) {
    if (!IsLoaded())
        return false;
    if (!record.UID.isEmpty() && GetEvent(record.UID))
        return false;
    return WriteEvent(record);
}

std::unique_ptr<CCalendarEvent> CCalendarEventProvider::NewEvent(const DateTime& day) {
    auto record = std::make_unique<CCalendarEvent>(this);
    const DateTime now = Clock::instance().now();
    int minutes = 8 * 60;
    if (day.isValid() && now.isValid() && day.date() == now.date()) {
        // Forward to the next half hour; past 23:30 that wraps to 00:00 of the chosen day.
        const int current = now.hour() * 60 + now.minute();
        minutes = (current + 30 - now.minute() % 30) % (24 * 60);
    }
    record->StartDateTime = day.date().addSeconds(std::int64_t(minutes) * 60);
    return record;
}

void CCalendarEventProvider::GetEventsList(const DateTime& start, const DateTime& end, const EventCallback&) {
    trace("CCalendarEventProvider::GetEventsList-->%s .. %s", qPrintable(start.toIsoString()),
          qPrintable(end.toIsoString()));
}

void CCalendarEventProvider::GetDueReminders(const DateTime& now, const EventCallback& callback) {
    if (!IsLoaded())
        return;
    RestartWalk();
    while (std::unique_ptr<CCalendarEvent> record = NextEvent()) {
        if (record->IsValid() && record->EnableReminder && record->ReminderTime.isValid() &&
            now >= record->ReminderTime && callback)
            callback(*record);
    }
}
