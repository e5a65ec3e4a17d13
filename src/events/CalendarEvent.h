#pragma once

#include "core/DateTime.h"

#include <QString>

class CCalendarEventProvider;

// How an event repeats. Field names are the element names of the events file.
struct RecurrenceRule {
    enum Type { Daily = 1, Weekly = 2, MonthlyByDay = 3, MonthlyByWeekday = 4, YearlyByDate = 5, YearlyByWeekday = 6 };

    int RecurrenceType = -1;
    DateTime StartDate;
    DateTime EndDate; // exclusive: no occurrence on this day or later
    bool NoEndDate = false;
    int Inteval = 1;
    int Instance = 0;   // 1 first ... 4 fourth, 5 last
    int Occurrence = 0; // 0 unlimited, else the number of used periods
    int DayOfMonth = 0;
    int DayOfWeekMask = 0;
    int MonthOfYear = 0;

    friend bool operator==(const RecurrenceRule&, const RecurrenceRule&) = default;
};

// One appointment, birthday, holiday or reminder. Copying copies every field and the owner.
class CCalendarEvent {
public:
    CCalendarEvent() = default;
    explicit CCalendarEvent(CCalendarEventProvider* owner) : m_owner(owner) {}
    CCalendarEvent(const CCalendarEvent&) = default;
    CCalendarEvent& operator=(const CCalendarEvent&) = default;
    virtual ~CCalendarEvent() = default;

    // Asks the owning store to delete the event with this UID.
    virtual bool Delete();
    // Refuses a record that fails the validity rule; otherwise asks the owning store to write it.
    virtual bool Save();

    // Subject present, start and end valid; for a recurring event, a complete rule.
    bool IsValid() const;

    CCalendarEventProvider* owner() const { return m_owner; }
    void setOwner(CCalendarEventProvider* owner) { m_owner = owner; }

    // Every field but the owner.
    bool sameFields(const CCalendarEvent& other) const;

    QString UID;
    QString Subject;
    QString Description;
    DateTime StartDateTime;
    DateTime EndDateTime;
    DateTime CreateTime;
    DateTime LastModifyTime;
    QString Location;
    QString Attachment;
    bool ListOnCalendar = false;
    bool EnableReminder = false;
    DateTime ReminderTime;
    int ReminderBefore = 15;
    QString ReminderSoundFile;
    bool EnableRecurrence = false;
    QString Category;
    bool AllDayEvent = false;
    RecurrenceRule Recurrence;
    int Icon = 0;
    bool LargeIcon = false;

private:
    CCalendarEventProvider* m_owner = nullptr;
};
