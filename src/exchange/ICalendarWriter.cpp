/*
 * Renders one calendar event as a complete iCalendar file holding a single VEVENT. text() picks
 * how times are stated: local dates for all-day events, floating local time for recurring ones,
 * and UTC through the writer's zone for single timed ones. It then adds the RRULE that ruleText()
 * builds from the recurrence rule and its SeriesEnd, plus an optional alarm. Every content line
 * passes through addLine, which encodes it as UTF-8, folds it at 75 octets and ends it with CR LF.
 * writeFile goes through QSaveFile, so the target is replaced only on a complete commit.
 */
#include "exchange/ICalendarWriter.h"

#include "core/Clock.h"
#include "core/DateTime.h"
#include "core/WeekdayMask.h"
#include "events/CalendarEvent.h"
#include "events/Recurrence.h"
#include "exchange/SeriesEnd.h"

#include <QDateTime>
#include <QIODevice>
#include <QSaveFile>

#include <optional>

namespace {

// The limit counts octets, not characters, which is why fold() works on the UTF-8 bytes.
constexpr qsizetype MaxLineOctets = 75;

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString dateText(const DateTime& d) {
    // The year is padded to four digits and the month and day to two, so the fifth of March in
    // year 2024 gives 20240305.
    return QStringLiteral("%1%2%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(d.month()), twoDigits(d.day()));
}

// Floating: a wall-clock time that stays put whatever the reader's zone or daylight saving.
QString floatingText(const DateTime& d) {
    return dateText(d) + u'T' + twoDigits(d.hour()) + twoDigits(d.minute()) + twoDigits(d.second());
}

// The days an all-day event covers, as the calendar shows them: one for each day its start,
// stepped a day at a time, stays before its end; at least one.
DateTime allDayEnd(const DateTime& start, const DateTime& end) {
    // Start and end both at 10:00 a day apart span 86400 s and give one day. An end at 10:01 gives
    // 86460 s, which rounds up to two days. An end at or before the start still gives one day. The
    // returned date is exclusive, as DTEND;VALUE=DATE expects.
    const std::int64_t span = end.seconds() - start.seconds();
    const std::int64_t days = span <= 0 ? 1 : (span + 86399) / 86400;
    return start.date().addDays(days);
}

bool usesWeekdays(int type) {
    return type == RecurrenceRule::Daily || type == RecurrenceRule::Weekly ||
           type == RecurrenceRule::MonthlyByWeekday || type == RecurrenceRule::YearlyByWeekday;
}

QString frequency(int type) {
    switch (type) {
    case RecurrenceRule::Weekly:
        return QStringLiteral("WEEKLY");
    case RecurrenceRule::MonthlyByDay:
    case RecurrenceRule::MonthlyByWeekday:
        return QStringLiteral("MONTHLY");
    case RecurrenceRule::YearlyByDate:
    case RecurrenceRule::YearlyByWeekday:
        return QStringLiteral("YEARLY");
    default:
        return QStringLiteral("DAILY");
    }
}

// Bit 0 picks the first two-letter code, bit 1 the next, and so on up to bit 6, so a mask with
// bits 0 and 2 set yields SU,TU.
QString weekdayCodes(int mask) {
    static const char codes[] = "SUMOTUWETHFRSA";
    QStringList days;
    for (int bit = 0; bit < 7; ++bit) {
        if (mask & (1 << bit))
            days << QString::fromLatin1(codes + 2 * bit, 2);
    }
    return days.join(u',');
}

// The set position of the Instance-th match. 5 means the last one; a higher number finds the
// last match in months too short for it, which the last position matches in the common case.
int setPosition(int instance, int mask) {
    // With a two-day mask, instance 9 exceeds 4*2=8 and becomes -1, while instance 7 stays 7.
    if (instance == 5)
        return -1;
    if (instance > 5 && 4 * WeekdayMask::count(mask) < instance)
        return -1;
    return instance;
}

std::optional<DateTime> firstOccurrence(const CCalendarEvent& event) {
    // Asks for the first occurrence day with an invalid date as the reference. An empty result
    // makes text() treat the series as never occurring.
    const auto day = recurrence::nextOccurrenceDay(event, DateTime::invalid());
    if (!day)
        return std::nullopt;
    return recurrence::occurrenceOn(event, *day).start;
}

QString endPart(const CCalendarEvent& event, const SeriesEnd& end) {
    switch (end.kind) {
    case SeriesEnd::Kind::Count:
        return QStringLiteral(";COUNT=%1").arg(end.count);
    case SeriesEnd::Kind::Until:
        // UNTIL is inclusive and, like DTSTART, a date for all-day events and floating otherwise.
        return QStringLiteral(";UNTIL=") +
               (event.AllDayEvent ? dateText(end.lastDay) : floatingText(end.lastDay.addSeconds(86399)));
    case SeriesEnd::Kind::Never:
    case SeriesEnd::Kind::Endless:
        break;
    }
    // Never and Endless add no end part; ruleText returns before reaching this for Never.
    return {};
}

void addLine(QByteArray& out, const QString& line) {
    out += ICalendarWriter::fold(line.toUtf8());
    out += "\r\n";
}

} // namespace

QString ICalendarWriter::escapeText(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' || c == u';' || c == u',') {
            out += u'\\';
            out += c;
        } else if (c == u'\r') {
            // A CR LF pair counts as one break: "a\r\nb" becomes a, a literal backslash-n, then b.
            out += QStringLiteral("\\n");
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray ICalendarWriter::fold(const QByteArray& line) {
    if (line.size() <= MaxLineOctets)
        return line;
    QByteArray out;
    qsizetype pos = 0;
    qsizetype room = MaxLineOctets;
    while (pos < line.size()) {
        // The first piece may hold 75 octets and each later one 74, because of its leading space.
        // A 160-octet line therefore gives pieces of 75, 74 and 11.
        qsizetype cut = std::min(line.size(), pos + room);
        // Back up to the start of a UTF-8 sequence (continuation bytes are 10xxxxxx).
        while (cut < line.size() && cut > pos && (static_cast<unsigned char>(line.at(cut)) & 0xC0) == 0x80)
            --cut;
        // The back-up reaches pos only when every byte after pos up to the cut is a continuation
        // byte, which valid UTF-8 cannot produce within 74 bytes. The cut then falls at full width
        // so the loop still advances.
        if (cut == pos)
            cut = std::min(line.size(), pos + room);
        if (pos > 0)
            out += "\r\n ";
        out += line.mid(pos, cut - pos);
        pos = cut;
        room = MaxLineOctets - 1; // the leading space of a continuation line counts
    }
    return out;
}

QString ICalendarWriter::utcStamp(const DateTime& local) const {
    // An invalid time, such as an unset creation time, falls back to the clock's current time. The
    // local fields are rebuilt in m_zone, so that zone's daylight-saving rules decide the UTC
    // offset.
    const DateTime value = local.isValid() ? local : Clock::instance().now();
    const QDateTime zoned(QDate(value.year(), value.month(), value.day()),
                          QTime(value.hour(), value.minute(), value.second()), m_zone);
    const QDateTime utc = zoned.toUTC();
    return utc.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

QString ICalendarWriter::ruleText(const CCalendarEvent& event) const {
    if (!event.EnableRecurrence)
        return {};
    const RecurrenceRule& r = event.Recurrence;
    const int type = r.RecurrenceType;
    // WKST=SU fixes the week start, so rules with an interval above one expand in the same way in
    // every reader.
    QString rule = QStringLiteral("FREQ=") + frequency(type) + QStringLiteral(";INTERVAL=%1;WKST=SU").arg(r.Inteval);
    // A rule that produces no day would make readers reject or guess: one plain instance, excluded
    // by an EXDATE, says "never".
    const SeriesEnd end = SeriesEnd::of(event);
    if (end.kind == SeriesEnd::Kind::Never)
        return rule + QStringLiteral(";COUNT=1");
    rule += endPart(event, end);
    // BYDAY is added only for types that use weekdays; a MonthlyByDay rule ignores any mask it
    // carries.
    if (r.DayOfWeekMask > 0 && usesWeekdays(type))
        rule += QStringLiteral(";BYDAY=") + weekdayCodes(r.DayOfWeekMask);
    if (r.DayOfMonth > 0 && (type == RecurrenceRule::MonthlyByDay || type == RecurrenceRule::YearlyByDate))
        rule += QStringLiteral(";BYMONTHDAY=%1").arg(r.DayOfMonth);
    if (r.MonthOfYear > 0 && (type == RecurrenceRule::YearlyByDate || type == RecurrenceRule::YearlyByWeekday))
        rule += QStringLiteral(";BYMONTH=%1").arg(r.MonthOfYear);
    if (r.Instance > 0 && (type == RecurrenceRule::MonthlyByWeekday || type == RecurrenceRule::YearlyByWeekday))
        rule += QStringLiteral(";BYSETPOS=%1").arg(setPosition(r.Instance, r.DayOfWeekMask));
    return rule;
}

QByteArray ICalendarWriter::text(const CCalendarEvent& event) const {
    QByteArray out;
    addLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    addLine(out, QStringLiteral("PRODID:-//Quorvik//Dayloom 4.1//"));
    addLine(out, QStringLiteral("VERSION:2.0"));
    addLine(out, QStringLiteral("METHOD:PUBLISH"));
    addLine(out, QStringLiteral("BEGIN:VEVENT"));

    DateTime start = event.StartDateTime;
    DateTime end = event.EndDateTime;
    bool neverOccurs = false;
    if (event.EnableRecurrence) {
        // The standard counts DTSTART as an occurrence, so it must be the first real one.
        const auto first = firstOccurrence(event);
        neverOccurs = !first;
        // When the series never occurs, the rule's start date supplies DTSTART; the EXDATE written
        // further down then removes that single COUNT=1 instance.
        const recurrence::Occurrence o =
            recurrence::occurrenceOn(event, first ? *first : event.Recurrence.StartDate.date());
        start = o.start;
        end = o.end;
    }
    QString startText;
    if (event.AllDayEvent) {
        startText = QStringLiteral(";VALUE=DATE:") + dateText(start);
        addLine(out, QStringLiteral("DTSTART") + startText);
        addLine(out, QStringLiteral("DTEND;VALUE=DATE:") + dateText(allDayEnd(start, end)));
    } else {
        if (end < start)
            end = start; // a negative length means nothing to another program
        // Recurring timed events stay floating so each occurrence keeps its wall-clock time across
        // daylight-saving changes, while a single event is pinned through utcStamp.
        if (event.EnableRecurrence) {
            startText = u':' + floatingText(start);
            addLine(out, QStringLiteral("DTSTART") + startText);
            addLine(out, QStringLiteral("DTEND:") + floatingText(end));
        } else {
            startText = u':' + utcStamp(start);
            addLine(out, QStringLiteral("DTSTART") + startText);
            addLine(out, QStringLiteral("DTEND:") + utcStamp(end));
        }
    }
    addLine(out, QStringLiteral("TRANSP:OPAQUE"));
    addLine(out, QStringLiteral("SEQUENCE:0"));
    // The UID is escaped so a semicolon or comma in it cannot split the value.
    addLine(out, QStringLiteral("UID:DAYLOOM_30_") + escapeText(event.UID));
    // DTSTAMP comes from the creation time; an unset one becomes the current time in utcStamp.
    addLine(out, QStringLiteral("DTSTAMP:") + utcStamp(event.CreateTime));
    if (!event.Category.isEmpty())
        addLine(out, QStringLiteral("CATEGORIES:") + escapeText(event.Category));
    // Readers refuse an empty TEXT value, so an event without description has no such line.
    if (!event.Description.isEmpty())
        addLine(out, QStringLiteral("DESCRIPTION:") + escapeText(event.Description));
    addLine(out, QStringLiteral("SUMMARY:") + escapeText(event.Subject));
    addLine(out, QStringLiteral("PRIORITY:5"));
    addLine(out, QStringLiteral("CLASS:PUBLIC"));
    if (event.EnableRecurrence) {
        addLine(out, QStringLiteral("RRULE:") + ruleText(event));
        // The EXDATE reuses DTSTART's exact form, value type included, so it matches that one
        // instance.
        if (neverOccurs)
            addLine(out, QStringLiteral("EXDATE") + startText);
    }
    if (event.EnableReminder) {
        const int before = event.ReminderBefore;
        addLine(out, QStringLiteral("BEGIN:VALARM"));
        // A ReminderBefore of 15 gives -PT15M, firing before the start; -10 gives PT10M, firing
        // after it. The widening to qint64 keeps the negation of the smallest int from
        // overflowing.
        addLine(out, before >= 0 ? QStringLiteral("TRIGGER:-PT%1M").arg(before)
                                 : QStringLiteral("TRIGGER:PT%1M").arg(-qint64(before)));
        addLine(out, QStringLiteral("ACTION:DISPLAY"));
        addLine(out, QStringLiteral("DESCRIPTION:Reminder"));
        addLine(out, QStringLiteral("END:VALARM"));
    }
    addLine(out, QStringLiteral("END:VEVENT"));
    addLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

bool ICalendarWriter::write(const CCalendarEvent& event, QIODevice& device) const {
    const QByteArray bytes = text(event);
    // A short write counts as a failure.
    return device.write(bytes) == bytes.size();
}

bool ICalendarWriter::writeFile(const CCalendarEvent& event, const QString& path, QString* error) const {
    QSaveFile file(path);
    // commit() is reached only when open and write both succeed. Otherwise the QSaveFile is
    // discarded on destruction and the old file stays.
    if (!file.open(QIODevice::WriteOnly) || !write(event, file) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
