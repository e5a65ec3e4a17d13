#pragma once

#include "events/CalendarEventProviderX.h"

struct CommandContext;

// Opens the events file for one command and lets go of it (saving changes) at the end.
// A file that cannot be loaded is reported in the program's words.
class EventsSession {
public:
    enum class Mode { OpenExisting, CreateIfMissing };
    EventsSession(CommandContext& context, Mode mode);
    ~EventsSession();
    EventsSession(const EventsSession&) = delete;
    EventsSession& operator=(const EventsSession&) = delete;

    bool ok() const { return m_ok; }
    CCalendarEventProviderX& store() { return m_store; }
    // Writes the changes now; reports a failure and returns false.
    bool save();
    // Reports that no event has this UID; returns the exit status for it.
    int noSuchEvent(const QString& uid);

private:
    CommandContext& m_context;
    CCalendarEventProviderX m_store;
    bool m_ok = false;
};
