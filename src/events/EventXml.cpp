/*
 * Converts between one Event element and a CCalendarEvent. read sets defaults, then routes each
 * non-empty element child, by the first letter and then the whole name ignoring case, into the
 * record, with RecurrenceSetting handed to readRule. Text goes through rawText, which avoids a
 * copy when the element has a single text child. fill appends children in a fixed order, writing
 * optional fields only when set and recurrence fields only where the rule type uses them.
 */
#include "events/EventXml.h"

#include "events/CalendarEvent.h"
#include "events/DateTimeText.h"
#include "xml/XmlDocument.h"

#include <QByteArray>

#include <climits>
#include <cstring>
#include <string_view>
#include <strings.h>

namespace EventXml {

namespace {
// The common case, one text child, without a temporary buffer.
std::string_view rawText(const pugi::xml_node& element, QByteArray& scratch) {
    const pugi::xml_node first = element.first_child();
    // A single text or CDATA child is viewed in pugixml's own storage without copying. In any
    // other case the text is collected into `scratch`, and the view then lasts only until the next
    // call that reuses the same scratch.
    if (first && !first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return first.value();
    scratch.clear();
    xml::appendText(element, scratch);
    return {scratch.constData(), std::size_t(scratch.size())};
}

QString text(const pugi::xml_node& element, QByteArray& scratch) {
    const std::string_view raw = rawText(element, scratch);
    // The raw bytes are decoded as UTF-8.
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

bool boolean(std::string_view text) {
    // Only "true", in any case, counts; "1", "yes" and " true" are all false.
    return text.size() == 4 && strncasecmp(text.data(), "true", 4) == 0;
}

// Leading white space, an optional sign, then the leading digits; no digits give 0.
int integer(std::string_view text) {
    // For example, " -42abc" gives -42 and "abc" gives 0. Digits are capped at 2^32, so
    // "99999999999" becomes 4294967296 and is then clamped to INT_MAX.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 32);
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool is(const char* name, const char* field) {
    // Field names compare ignoring case, so "uid" matches "UID".
    return strcasecmp(name, field) == 0;
}

void readRule(const pugi::xml_node& setting, RecurrenceRule& rule, QByteArray& scratch) {
    for (const pugi::xml_node child : setting.children()) {
        // Non-elements and empty elements are skipped, so an empty <EndDate/> leaves the field as
        // it was. Unknown names are ignored, and a later duplicate overwrites an earlier one.
        if (child.type() != pugi::node_element || !child.first_child())
            continue;
        const char* name = child.name();
        // The view is used before the next rawText call, which may reuse the same scratch.
        const std::string_view value = rawText(child, scratch);
        if (is(name, "RecurrenceType"))
            rule.RecurrenceType = integer(value);
        else if (is(name, "StartDate"))
            DateTimeText::read(value, rule.StartDate);
        else if (is(name, "EndDate"))
            DateTimeText::read(value, rule.EndDate);
        else if (is(name, "NoEndDate"))
            rule.NoEndDate = boolean(value);
        else if (is(name, "Inteval"))
            rule.Inteval = integer(value);
        else if (is(name, "Instance"))
            rule.Instance = integer(value);
        else if (is(name, "Occurrence"))
            rule.Occurrence = integer(value);
        else if (is(name, "DayOfMonth"))
            rule.DayOfMonth = integer(value);
        else if (is(name, "DayOfWeekMask"))
            rule.DayOfWeekMask = integer(value);
        else if (is(name, "MonthOfYear"))
            rule.MonthOfYear = integer(value);
    }
}
} // namespace

void read(const pugi::xml_node& element, CCalendarEvent& e, const QString& noSubject) {
    // Defaults are set before the children are read, so a Category or Subject child replaces them.
    e.Category = QStringLiteral("Appointment");
    e.Subject = noSubject;
    QByteArray scratch;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element || !child.first_child())
            continue;
        const char* name = child.name();
        // Dispatch on the first letter, then compare whole names.
        switch (name[0] | 0x20) {
        case 'a':
            if (is(name, "AllDayEvent"))
                e.AllDayEvent = boolean(rawText(child, scratch));
            else if (is(name, "Attachment"))
                e.Attachment = text(child, scratch);
            break;
        case 'c':
            if (is(name, "Category"))
                e.Category = text(child, scratch);
            else if (is(name, "CreateTime"))
                DateTimeText::read(rawText(child, scratch), e.CreateTime);
            break;
        case 'd':
            if (is(name, "Description"))
                e.Description = text(child, scratch);
            break;
        case 'e':
            if (is(name, "EndDateTime"))
                DateTimeText::read(rawText(child, scratch), e.EndDateTime);
            else if (is(name, "EnableReminder"))
                e.EnableReminder = boolean(rawText(child, scratch));
            else if (is(name, "EnableRecurrence"))
                e.EnableRecurrence = boolean(rawText(child, scratch));
            break;
        case 'i':
            if (is(name, "Icon"))
                e.Icon = integer(rawText(child, scratch));
            break;
        case 'l':
            if (is(name, "LastModifyTime"))
                DateTimeText::read(rawText(child, scratch), e.LastModifyTime);
            else if (is(name, "Location"))
                e.Location = text(child, scratch);
            else if (is(name, "ListOnCalendar"))
                e.ListOnCalendar = boolean(rawText(child, scratch));
            else if (is(name, "LargeIcon"))
                e.LargeIcon = boolean(rawText(child, scratch));
            break;
        case 'r':
            if (is(name, "ReminderTime"))
                DateTimeText::read(rawText(child, scratch), e.ReminderTime);
            else if (is(name, "ReminderBefore"))
                e.ReminderBefore = integer(rawText(child, scratch));
            else if (is(name, "ReminderSoundFile"))
                e.ReminderSoundFile = text(child, scratch);
            else if (is(name, "RecurrenceSetting"))
                readRule(child, e.Recurrence, scratch);
            break;
        case 's':
            if (is(name, "Subject"))
                e.Subject = text(child, scratch);
            else if (is(name, "StartDateTime"))
                DateTimeText::read(rawText(child, scratch), e.StartDateTime);
            break;
        case 'u':
            if (is(name, "UID"))
                e.UID = text(child, scratch);
            break;
        default:
            break;
        }
    }
    // The subject is still empty here only when `noSubject` is empty and no Subject child supplied
    // text; the fixed English title then fills it.
    if (e.Subject.isEmpty())
        e.Subject = QStringLiteral("Untitled");
}

namespace {
void appendRaw(pugi::xml_node parent, const char* name, const char* value) {
    // The element gets exactly one text child holding `value`.
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(value);
}
void appendDate(pugi::xml_node parent, const char* name, const DateTime& value) {
    // The 20-character text plus its terminator fills the buffer exactly.
    char buffer[21];
    DateTimeText::write(value, buffer);
    appendRaw(parent, name, buffer);
}
void appendInt(pugi::xml_node parent, const char* name, int value) {
    appendRaw(parent, name, QByteArray::number(value).constData());
}
void appendText(pugi::xml_node parent, const char* name, const QString& value) {
    // The UTF-8 temporary lives until the end of the full expression, so constData stays valid
    // while set_value runs.
    appendRaw(parent, name, value.toUtf8().constData());
}
} // namespace

void fill(pugi::xml_node event, const CCalendarEvent& e) {
    // UID and Subject are always written, even when empty.
    appendText(event, "UID", e.UID);
    appendText(event, "Subject", e.Subject);
    if (!e.Category.isEmpty())
        appendText(event, "Category", e.Category);
    if (!e.Description.isEmpty())
        xml::appendCDataElement(event, "Description", e.Description);
    // The four date-times are always written; an invalid one becomes text that reads back as
    // invalid.
    appendDate(event, "StartDateTime", e.StartDateTime);
    appendDate(event, "EndDateTime", e.EndDateTime);
    appendDate(event, "CreateTime", e.CreateTime);
    appendDate(event, "LastModifyTime", e.LastModifyTime);
    // Flags are written only when true, so reading an event without them leaves the record's
    // default.
    if (e.AllDayEvent)
        appendRaw(event, "AllDayEvent", "true");
    if (!e.Location.isEmpty())
        appendText(event, "Location", e.Location);
    if (!e.Attachment.isEmpty())
        appendText(event, "Attachment", e.Attachment);
    if (e.ListOnCalendar)
        appendRaw(event, "ListOnCalendar", "true");
    // The reminder fields are written only when the reminder is enabled, and they are dropped from
    // the file otherwise.
    if (e.EnableReminder) {
        appendRaw(event, "EnableReminder", "true");
        appendDate(event, "ReminderTime", e.ReminderTime);
        if (!e.ReminderSoundFile.isEmpty())
            appendText(event, "ReminderSoundFile", e.ReminderSoundFile);
        appendInt(event, "ReminderBefore", e.ReminderBefore);
    }
    // LargeIcon is written only together with a non-zero Icon.
    if (e.Icon != 0) {
        appendInt(event, "Icon", e.Icon);
        if (e.LargeIcon)
            appendRaw(event, "LargeIcon", "true");
    }
    if (e.EnableRecurrence) {
        appendRaw(event, "EnableRecurrence", "true");
        const RecurrenceRule& r = e.Recurrence;
        pugi::xml_node rule = event.append_child("RecurrenceSetting");
        appendInt(rule, "RecurrenceType", r.RecurrenceType);
        appendDate(rule, "StartDate", r.StartDate);
        if (r.NoEndDate)
            appendRaw(rule, "NoEndDate", "true");
        else
            appendDate(rule, "EndDate", r.EndDate);
        appendInt(rule, "Inteval", std::max(r.Inteval, 1));
        if (r.Occurrence > 0)
            appendInt(rule, "Occurrence", r.Occurrence);
        if (r.Instance > 0)
            appendInt(rule, "Instance", r.Instance);
        if (r.DayOfWeekMask != 0)
            appendInt(rule, "DayOfWeekMask", r.DayOfWeekMask);
        // DayOfMonth is written only for MonthlyByDay and YearlyByDate, and MonthOfYear only for
        // the two yearly types; the other types read them back as their defaults.
        if (r.RecurrenceType == RecurrenceRule::MonthlyByDay || r.RecurrenceType == RecurrenceRule::YearlyByDate)
            appendInt(rule, "DayOfMonth", r.DayOfMonth);
        if (r.RecurrenceType == RecurrenceRule::YearlyByDate || r.RecurrenceType == RecurrenceRule::YearlyByWeekday)
            appendInt(rule, "MonthOfYear", r.MonthOfYear);
    }
}

} // namespace EventXml
