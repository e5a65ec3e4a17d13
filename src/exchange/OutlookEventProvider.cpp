/*
 * Writes calendar events into the calendar application through an automation connection. connect()
 * creates the application object once and keeps it. WriteEvent, which AddEvent also uses, connects
 * if needed and passes the event to writeAppointment. That method creates an appointment item,
 * sets its properties and recurrence pattern, and saves it. The Calls helper routes every
 * automation call through one error slot, so after the first failure all later calls are skipped
 * and only that error is returned. Failures go to the trace and leave a localised sentence in
 * m_lastMessage; success clears it.
 */
#include "exchange/OutlookEventProvider.h"

#include "events/CalendarEvent.h"
#include "events/RecurrenceDescription.h"
#include "exchange/AutomationObject.h"
#include "exchange/SeriesEnd.h"
#include "l10n/Localization.h"
#include "platform/Trace.h"

#include <QDateTime>

namespace D = OutlookDispatch;

namespace {

QVariant date(const DateTime& value) {
    return value.toQDateTime();
}

// Daily, and any type not listed, maps to 0.
int outlookRecurrenceType(int type) {
    switch (type) {
    case RecurrenceRule::Weekly:
        return 1;
    case RecurrenceRule::MonthlyByDay:
        return 2;
    case RecurrenceRule::MonthlyByWeekday:
        return 3;
    case RecurrenceRule::YearlyByDate:
        return 5;
    case RecurrenceRule::YearlyByWeekday:
        return 6;
    default:
        return 0;
    }
}

QString fileName(const QString& path) {
    // Both separators count, so C:\dir/a.txt gives a.txt. With neither present, both lookups give
    // -1 and the whole path is returned.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

// Runs the calls in order and keeps the first failure.
class Calls {
public:
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // A null object counts as a failed call, so an object missing from an earlier step records an
    // error instead of being dereferenced.
    void put(AutomationObject* object, int id, const QVariant& value) {
        if (ok())
            check(object ? object->put(id, value) : none());
    }
    std::shared_ptr<AutomationObject> object(AutomationObject* on, AutomationObject::Call call, int id,
                                             const QVariantList& arguments = {}) {
        if (!ok())
            return nullptr;
        AutomationResult result = on ? on->invoke(call, id, arguments) : none();
        // A call that reports success but returns no object becomes a failure, so the returned
        // pointer is non-null whenever ok() holds.
        if (result.ok && !result.object)
            result = AutomationResult::failure(QStringLiteral("Call 0x%1 gave no object").arg(id, 0, 16));
        check(result);
        return ok() ? result.object : nullptr;
    }
    void method(AutomationObject* object, int id, const QVariantList& arguments = {}) {
        if (ok())
            check(object ? object->method(id, arguments) : none());
    }

private:
    static AutomationResult none() { return AutomationResult::failure(QStringLiteral("No object to call")); }
    void check(const AutomationResult& result) {
        if (!result.ok)
            m_error = result.error.isEmpty() ? QStringLiteral("Automation call failed") : result.error;
    }
    QString m_error;
};

} // namespace

OutlookEventProvider::OutlookEventProvider(AutomationConnector* connector)
    : m_connector(connector ? *connector : AutomationConnector::platform()) {}

OutlookEventProvider::~OutlookEventProvider() = default;

QString OutlookEventProvider::targetName() {
    return QStringLiteral("Microsoft Outlook");
}

bool OutlookEventProvider::AddEvent(CCalendarEvent& record) {
    return WriteEvent(record);
}

bool OutlookEventProvider::InitData(const QString&) {
    return connect();
}

bool OutlookEventProvider::connect() {
    // Later calls reuse the kept m_application and create nothing new.
    if (m_connected)
        return true;
    const AutomationResult result = m_connector.create(QString::fromLatin1(ProgrammaticId));
    if (!result.ok || !result.object) {
        const QString reason = result.error.isEmpty() ? QStringLiteral("No object was created") : result.error;
        trace("OutlookEventProvider::connect->%s", qPrintable(reason));
        m_lastMessage = RecurrenceDescription::fill(l10n::String(32880), {reason});
        return false;
    }
    m_application = result.object;
    m_connected = true;
    m_lastMessage.clear();
    return true;
}

bool OutlookEventProvider::WriteEvent(CCalendarEvent& record) {
    if (!connect())
        return false;
    const QString error = writeAppointment(record);
    if (!error.isEmpty()) {
        trace("OutlookEventProvider::WriteEvent->%s", qPrintable(error));
        // The detailed error goes only to the trace; the message for the user names the target.
        m_lastMessage = RecurrenceDescription::fill(l10n::String(32882), {targetName()});
        return false;
    }
    m_lastMessage.clear();
    return true;
}

QString OutlookEventProvider::writeAppointment(const CCalendarEvent& e) {
    using Call = AutomationObject::Call;
    Calls calls;
    // If creating the item fails, appointment is null and every later call is skipped, so the
    // creation error is the one returned.
    const auto item = calls.object(m_application.get(), Call::Method, D::CreateItem, {D::AppointmentItem});
    AutomationObject* appointment = item.get();
    calls.put(appointment, D::Subject, e.Subject);
    // Tags the appointment with the event's identity.
    calls.put(appointment, D::Companies, QStringLiteral("Quorvik-") + e.UID);
    calls.put(appointment, D::Body, e.Description);
    calls.put(appointment, D::Start, date(e.StartDateTime));
    // Whole minutes between start and end: 09:00 to 10:30 gives 90. Integer division drops
    // leftover seconds, and qAbs turns an end before the start into a positive length.
    const qint64 minutes = (e.EndDateTime.seconds() - e.StartDateTime.seconds()) / 60;
    calls.put(appointment, D::Duration, qAbs(minutes));
    calls.put(appointment, D::Location, e.Location);

    std::shared_ptr<AutomationObject> attachments;
    // Attachment holds '|'-separated paths, with empty pieces skipped. The attachments collection
    // is fetched once, on the first path, and each path is added by reference under its bare file
    // name.
    const QStringList pieces = e.Attachment.split(u'|', Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        if (!attachments)
            attachments = calls.object(appointment, Call::PropertyGet, D::Attachments);
        calls.method(attachments.get(), D::AttachmentsAdd, {piece, D::AttachByReference, 1, fileName(piece)});
    }

    calls.put(appointment, D::ReminderSet, e.EnableReminder);
    if (e.EnableReminder)
        calls.put(appointment, D::ReminderMinutesBeforeStart, e.ReminderBefore);
    // A sound file overrides the default reminder sound whether or not a reminder is enabled.
    if (!e.ReminderSoundFile.isEmpty()) {
        calls.put(appointment, D::ReminderOverrideDefault, true);
        calls.put(appointment, D::ReminderSoundFile, e.ReminderSoundFile);
        calls.put(appointment, D::ReminderPlaySound, true);
    }
    if (!e.Category.isEmpty())
        calls.put(appointment, D::Categories, e.Category);
    if (e.AllDayEvent)
        calls.put(appointment, D::AllDayEvent, true);

    if (e.EnableRecurrence) {
        const RecurrenceRule& r = e.Recurrence;
        // The application counts occurrences and ends on an inclusive day; our rule counts periods
        // and ends before EndDate, so the series is given by its real end where the two differ.
        const SeriesEnd end = SeriesEnd::of(e);
        const auto pattern = calls.object(appointment, Call::Method, D::GetRecurrencePattern);
        AutomationObject* p = pattern.get();
        calls.put(p, D::RecurrenceType, outlookRecurrenceType(r.RecurrenceType));
        calls.put(p, D::PatternStartDate, date(r.StartDate));
        // A series ending by date gets its real last day. Otherwise EndDate, which our rule
        // excludes, becomes the day before, so an EndDate on the 11th ends on the 10th. A series
        // with no end sets NoEndDate.
        if (end.kind == SeriesEnd::Kind::Until)
            calls.put(p, D::PatternEndDate, date(end.lastDay));
        else if (!r.NoEndDate)
            calls.put(p, D::PatternEndDate, date(r.EndDate.date().addDays(-1)));
        else
            calls.put(p, D::NoEndDate, true);
        calls.put(p, D::StartTime, date(e.StartDateTime));
        calls.put(p, D::EndTime, date(e.EndDateTime));
        calls.put(p, D::Interval, r.Inteval);
        // Values outside these ranges are not sent, leaving the pattern's own value in place.
        if (r.Instance >= 1 && r.Instance <= 5)
            calls.put(p, D::Instance, r.Instance);
        // The count is skipped when a real last day was given, so the pattern carries only one
        // kind of end.
        if (r.Occurrence > 0 && end.kind != SeriesEnd::Kind::Until)
            calls.put(p, D::Occurrences, r.Occurrence);
        if (r.DayOfMonth >= 1 && r.DayOfMonth <= 31)
            calls.put(p, D::DayOfMonth, r.DayOfMonth);
        if (r.DayOfWeekMask > 0)
            calls.put(p, D::DayOfWeekMask, r.DayOfWeekMask);
        if (r.MonthOfYear >= 1 && r.MonthOfYear <= 12)
            calls.put(p, D::MonthOfYear, r.MonthOfYear);
    }
    // Save runs only if every earlier call succeeded; the returned string is empty on success.
    calls.method(appointment, D::Save);
    return calls.error();
}
