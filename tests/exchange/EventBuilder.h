/*
 * Test helpers that build CCalendarEvent values. at() shortens DateTime::fromParts, single() makes
 * an Appointment with a fixed UID created at 2007-03-01 12:00, and recurring() turns a Rule record
 * into a recurring event on top of single(). Q_DECLARE_METATYPE lets QTest data columns carry
 * CCalendarEvent.
 */
#pragma once

#include "core/DateTime.h"
#include "events/CalendarEvent.h"

#include <QMetaType>

// Small records for the tables: a one-hour event at 09:30 and its rule set up field by field.
namespace testsupport {

inline DateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return DateTime::fromParts(y, m, d, h, min, s);
}

inline CCalendarEvent single(const QString& subject, const DateTime& start, const DateTime& end) {
    CCalendarEvent e;
    e.UID = QStringLiteral("0F8E2A4C-1111-2222-3333-444455556666");
    e.Subject = subject;
    e.StartDateTime = start;
    e.EndDateTime = end;
    e.CreateTime = at(2007, 3, 1, 12);
    e.LastModifyTime = e.CreateTime;
    e.Category = QStringLiteral("Appointment");
    return e;
}

// Callers fill this with designated initializers, which C++20 requires in declaration order, so
// the field order here must not change.
struct Rule {
    int type;
    DateTime startDate;
    DateTime endDate = DateTime::invalid(); // invalid: no end date
    int interval = 1;
    int instance = 0;
    int occurrence = 0;
    int dayOfMonth = 0;
    int mask = 0;
    int month = 0;
};

// The event starts at the rule's start date plus hour and minute (the defaults 9 and 30 give 34200
// seconds) and lasts lengthMinutes. NoEndDate is set exactly when endDate is invalid, and EndDate
// is then left at its default.
inline CCalendarEvent recurring(const Rule& rule, int hour = 9, int minute = 30, int lengthMinutes = 60) {
    const DateTime start = rule.startDate.date().addSeconds((hour * 60 + minute) * 60);
    CCalendarEvent e = single(QStringLiteral("Series"), start, start.addSeconds(lengthMinutes * 60));
    e.EnableRecurrence = true;
    RecurrenceRule& r = e.Recurrence;
    r.RecurrenceType = rule.type;
    r.StartDate = rule.startDate;
    r.NoEndDate = !rule.endDate.isValid();
    if (rule.endDate.isValid())
        r.EndDate = rule.endDate;
    r.Inteval = rule.interval;
    r.Instance = rule.instance;
    r.Occurrence = rule.occurrence;
    r.DayOfMonth = rule.dayOfMonth;
    r.DayOfWeekMask = rule.mask;
    r.MonthOfYear = rule.month;
    return e;
}

} // namespace testsupport

Q_DECLARE_METATYPE(CCalendarEvent)
