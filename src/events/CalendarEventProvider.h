#pragma once

#include "core/DateTime.h"
#include "events/CalendarEvent.h"
#include "events/Recurrence.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Receives one event; the record lives only during the call, so a receiver that keeps it copies it.
using EventCallback = std::function<void(const CCalendarEvent&)>;

// A store's decoded events in file order, each with where a range query can find it.
struct StoredEvents {
    explicit StoredEvents(std::vector<CCalendarEvent> decoded);
    std::vector<CCalendarEvent> records;
    std::vector<recurrence::Reach> reach;
};

// The event store's operations, in a fixed order; the XML store and the exporters' stores
// implement them.
class CCalendarEventProvider {
public:
    // Writes the record as a new event unless its UID is already stored.
    virtual bool AddEvent(CCalendarEvent& record);
    // A fresh record for a chosen day: today starts at the next half hour, other days at 08:00.
    virtual std::unique_ptr<CCalendarEvent> NewEvent(const DateTime& day);
    // Takes a reference; the first one loads. An empty path means the user's events file.
    virtual bool InitData(const QString& path = QString()) = 0;
    virtual void RestartWalk() = 0;
    // Saves when changed, drops a reference, unloads at zero.
    virtual void CleanUp() = 0;
    virtual bool IsLoaded() const = 0;
    // Adds the record, or replaces the stored event with its UID; assigns a UID to a new record.
    virtual bool WriteEvent(CCalendarEvent& record) = 0;
    virtual bool DeleteEvent(const CCalendarEvent& record) = 0;
    // Saves to the loaded file, or a copy to another path.
    virtual bool SaveFile(const QString& path = QString()) = 0;
    // Every delivery in [start, end), events in file order: a single event once per day it touches (its
    // start moved to the range start, then day by day), a recurring event once per occurrence day, in date
    // order. Broken events are deleted on the way. An absent callback only walks.
    virtual void GetEventsList(const DateTime& start, const DateTime& end, const EventCallback& callback);
    // Every valid event with a reminder due at `now`.
    virtual void GetDueReminders(const DateTime& now, const EventCallback& callback);
    virtual std::unique_ptr<CCalendarEvent> GetEvent(const QString& uid) = 0;
    virtual std::unique_ptr<CCalendarEvent> NextEvent() = 0;
    virtual ~CCalendarEventProvider() = default;

protected:
    // The stored events in file order, decoded, owned by this store. The snapshot stays whole while the
    // caller holds it, even when the store changes meanwhile. The default decodes afresh through the walk;
    // a store that can keep decoded records between calls returns its copy.
    virtual std::shared_ptr<const StoredEvents> storedEvents();
};

// A new event identity: a GUID in upper-case hexadecimal without braces (36 characters).
QString newEventUid();
