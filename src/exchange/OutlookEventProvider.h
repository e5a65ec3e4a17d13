#pragma once

#include "events/CalendarEventProvider.h"

#include <QString>

#include <memory>

class AutomationConnector;
class AutomationObject;

// Dispatch identifiers of the calendar application's type library.
namespace OutlookDispatch {
constexpr int CreateItem = 0x10A;
constexpr int Subject = 0x37;
constexpr int Companies = 0x853B;
constexpr int Body = 0x9100;
constexpr int Start = 0x820D;
constexpr int Duration = 0x8213;
constexpr int Location = 0x8208;
constexpr int Attachments = 0xF815;
constexpr int AttachmentsAdd = 0x65;
constexpr int ReminderSet = 0x8503;
constexpr int ReminderMinutesBeforeStart = 0x8501;
constexpr int ReminderOverrideDefault = 0x851C;
constexpr int ReminderSoundFile = 0x851F;
constexpr int ReminderPlaySound = 0x851E;
constexpr int Categories = 0x9001;
constexpr int AllDayEvent = 0x8215;
constexpr int GetRecurrencePattern = 0xF0A4;
constexpr int RecurrenceType = 0x1007;
constexpr int PatternStartDate = 0x1008;
constexpr int PatternEndDate = 0x1002;
constexpr int NoEndDate = 0x100B;
constexpr int StartTime = 0x1009;
constexpr int EndTime = 0x100C;
constexpr int Interval = 0x1004;
constexpr int Instance = 0x1003;
constexpr int Occurrences = 0x1005;
constexpr int DayOfMonth = 0x1000;
constexpr int DayOfWeekMask = 0x1001;
constexpr int MonthOfYear = 0x1006;
constexpr int Save = 0xF048;

constexpr int AppointmentItem = 1;
constexpr int AttachByReference = 4;
} // namespace OutlookDispatch

// An event store whose only working operation is writing: each event becomes an appointment of
// the desktop mail and calendar application, driven through automation. It reads nothing back.
class OutlookEventProvider final : public CCalendarEventProvider {
public:
    static constexpr const char* ProgrammaticId = "Outlook.Application";

    // `connector` is not owned; the platform's when none is given.
    explicit OutlookEventProvider(AutomationConnector* connector = nullptr);
    ~OutlookEventProvider() override;

    // No duplicate test: the application is not read.
    bool AddEvent(CCalendarEvent& record) override;
    // Connects to the application.
    bool InitData(const QString& path = QString()) override;
    void RestartWalk() override {}
    void CleanUp() override {}
    bool IsLoaded() const override { return m_connected; }
    // Creates one appointment.
    bool WriteEvent(CCalendarEvent& record) override;
    bool DeleteEvent(const CCalendarEvent&) override { return false; }
    bool SaveFile(const QString& = QString()) override { return true; }
    void GetEventsList(const DateTime&, const DateTime&, const EventCallback&) override {}
    void GetDueReminders(const DateTime&, const EventCallback&) override {}
    std::unique_ptr<CCalendarEvent> GetEvent(const QString&) override { return nullptr; }
    std::unique_ptr<CCalendarEvent> NextEvent() override { return nullptr; }

    // The message for the user about the last failure (connecting or writing); empty after success.
    QString lastMessage() const { return m_lastMessage; }

    // The name the export run shows as its target.
    static QString targetName();

private:
    bool connect();
    // The automation calls for one appointment; the reason of the first one that fails.
    QString writeAppointment(const CCalendarEvent& record);

    AutomationConnector& m_connector;
    std::shared_ptr<AutomationObject> m_application;
    bool m_connected = false;
    QString m_lastMessage;
};
