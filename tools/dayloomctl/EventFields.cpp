/*
 * Converts event values to and from the text the events commands print and read. oneLine escapes
 * tabs and line breaks so each value fits in one tab-separated record. parseDateTime accepts a
 * date with an optional time. describe builds the name-tab-value listing that events show prints.
 */
#include "EventFields.h"

#include "core/DateTime.h"
#include "events/CalendarEvent.h"

#include <QRegularExpression>

namespace EventFields {

QString dateTime(const DateTime& value) {
    return value.toIsoString();
}

QString oneLine(const QString& text) {
    QString line = text;
    // Each control character becomes two characters; a tab, for example, becomes a backslash
    // followed by t.
    line.replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"));
    return line;
}

DateTime parseDateTime(const QString& text) {
    // Compiled once because it is static. A time group that is absent captures an empty string,
    // which toInt turns into 0, so a date alone becomes 00:00:00 and a time without seconds gets
    // :00. The pattern checks only the digit counts, not the ranges of month, day or hour.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return DateTime::invalid();
    return DateTime::fromParts(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                               m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
}

QString describe(const CCalendarEvent& e) {
    auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    const RecurrenceRule& r = e.Recurrence;
    QString lines;
    auto add = [&lines](const char* name, const QString& value) {
        lines += QLatin1String(name) + u'\t' + oneLine(value) + u'\n';
    };
    add("UID", e.UID);
    add("Subject", e.Subject);
    add("Category", e.Category);
    add("Description", e.Description);
    add("StartDateTime", dateTime(e.StartDateTime));
    add("EndDateTime", dateTime(e.EndDateTime));
    add("CreateTime", dateTime(e.CreateTime));
    add("LastModifyTime", dateTime(e.LastModifyTime));
    add("AllDayEvent", flag(e.AllDayEvent));
    add("Location", e.Location);
    add("Attachment", e.Attachment);
    add("ListOnCalendar", flag(e.ListOnCalendar));
    add("EnableReminder", flag(e.EnableReminder));
    add("ReminderTime", dateTime(e.ReminderTime));
    add("ReminderBefore", QString::number(e.ReminderBefore));
    add("ReminderSoundFile", e.ReminderSoundFile);
    add("Icon", QString::number(e.Icon));
    add("LargeIcon", flag(e.LargeIcon));
    add("EnableRecurrence", flag(e.EnableRecurrence));
    // The recurrence fields are printed only when recurrence is enabled, so the number of lines
    // differs between records.
    if (e.EnableRecurrence) {
        add("RecurrenceType", QString::number(r.RecurrenceType));
        add("StartDate", dateTime(r.StartDate));
        add("EndDate", dateTime(r.EndDate));
        add("NoEndDate", flag(r.NoEndDate));
        add("Inteval", QString::number(r.Inteval));
        add("Instance", QString::number(r.Instance));
        add("Occurrence", QString::number(r.Occurrence));
        add("DayOfMonth", QString::number(r.DayOfMonth));
        add("DayOfWeekMask", QString::number(r.DayOfWeekMask));
        add("MonthOfYear", QString::number(r.MonthOfYear));
    }
    return lines;
}

} // namespace EventFields
