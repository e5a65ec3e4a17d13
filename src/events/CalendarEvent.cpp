/*
 * Implements an event's record-level rules. Delete and Save forward to the owning provider, and
 * Save goes ahead only after IsValid passes. sameFields compares every data field and ignores the
 * owner. An event without an owner can be neither saved nor deleted.
 */
#include "events/CalendarEvent.h"

#include "events/CalendarEventProvider.h"

bool CCalendarEvent::Delete() {
    return m_owner && m_owner->DeleteEvent(*this);
}

bool CCalendarEvent::Save() {
    if (!IsValid() || !m_owner)
        return false;
    return m_owner->WriteEvent(*this);
}

bool CCalendarEvent::IsValid() const {
    if (Subject.isEmpty() || !StartDateTime.isValid() || !EndDateTime.isValid())
        return false;
    // A non-recurring event needs only a subject and valid times.
    if (!EnableRecurrence)
        return true;
    const RecurrenceRule& r = Recurrence;
    // The type must be Daily through YearlyByWeekday; the default of -1 fails.
    if (r.RecurrenceType < RecurrenceRule::Daily || r.RecurrenceType > RecurrenceRule::YearlyByWeekday)
        return false;
    // The end date is required unless NoEndDate is set, and the interval must be at least 1.
    if (!r.StartDate.isValid() || (!r.NoEndDate && !r.EndDate.isValid()) || r.Inteval < 1)
        return false;
    switch (r.RecurrenceType) {
    // Daily has no further fields, so it reaches the default case and passes.
    case RecurrenceRule::MonthlyByDay:
        return r.DayOfMonth >= 1 && r.DayOfMonth <= 31;
    case RecurrenceRule::YearlyByDate:
        return r.MonthOfYear >= 1 && r.MonthOfYear <= 12;
    case RecurrenceRule::MonthlyByWeekday:
    case RecurrenceRule::YearlyByWeekday:
        // Instance is checked only from below; any non-zero weekday mask passes.
        return r.Instance >= 1 && r.DayOfWeekMask >= 1;
    case RecurrenceRule::Weekly:
        return r.DayOfWeekMask >= 1;
    default:
        return true;
    }
}

bool CCalendarEvent::sameFields(const CCalendarEvent& o) const {
    return UID == o.UID && Subject == o.Subject && Description == o.Description && StartDateTime == o.StartDateTime &&
           EndDateTime == o.EndDateTime && CreateTime == o.CreateTime && LastModifyTime == o.LastModifyTime &&
           Location == o.Location && Attachment == o.Attachment && ListOnCalendar == o.ListOnCalendar &&
           EnableReminder == o.EnableReminder && ReminderTime == o.ReminderTime && ReminderBefore == o.ReminderBefore &&
           ReminderSoundFile == o.ReminderSoundFile && EnableRecurrence == o.EnableRecurrence &&
           Category == o.Category && AllDayEvent == o.AllDayEvent && Recurrence == o.Recurrence && Icon == o.Icon &&
           LargeIcon == o.LargeIcon;
}
