/*
 * Turns a recurring event's rule into readable sentences: patternText picks a translated sentence
 * for the recurrence type and fills its placeholders with fill, taking the interval, day names,
 * ordinal and month name from the helpers below. The working-days mask, read from the
 * Calendar/WorkDay setting or passed in, decides when a day mask reads as "weekday" or "weekend
 * day". Day and month names come from formatting a real date with the object's locale, so they
 * follow that locale rather than the language file.
 */
#include "events/RecurrenceDescription.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/WeekdayMask.h"
#include "events/CalendarEvent.h"
#include "l10n/Localization.h"
#include "platform/Settings.h"

namespace {
// WeekdayMask::DefaultWorkDays is passed as the value to use when no setting is stored.
int readWorkDays() {
    return settings::readInt(QStringLiteral("Calendar"), QStringLiteral("WorkDay"), WeekdayMask::DefaultWorkDays);
}
} // namespace

RecurrenceDescription::RecurrenceDescription() : m_workDays(readWorkDays()) {}

RecurrenceDescription::RecurrenceDescription(int workDays, const QLocale& locale)
    : m_workDays(workDays), m_locale(locale) {}

// A negative mask means not read yet; the settings value replaces it on the first call and is kept
// for later calls, which is why this method is not const.
int RecurrenceDescription::workDays() {
    if (m_workDays < 0)
        m_workDays = readWorkDays();
    return m_workDays;
}

// Walks the sentence once, copying characters and replacing each placeholder in order. Example:
// "At day %d of every %d month(s)" with {"15", "2"} gives "At day 15 of every 2 month(s)". A
// placeholder beyond the values still counts but inserts nothing, an unknown one such as %x is
// copied as it is, and a lone % at the end stays.
QString RecurrenceDescription::fill(const QString& sentence, const QStringList& values) {
    QString out;
    out.reserve(sentence.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        const QChar c = sentence.at(i);
        // A percent sign as the last character has nothing after it and is copied.
        if (c != u'%' || i + 1 >= sentence.size()) {
            out.append(c);
            continue;
        }
        const QStringView rest = QStringView(sentence).mid(i + 1);
        qsizetype length = 0;
        // %ls is tested before %s and %d, so both of its characters are consumed together and no
        // stray l is left in the output.
        if (rest.startsWith(u"ls"))
            length = 2;
        else if (rest.startsWith(u'd') || rest.startsWith(u's'))
            length = 1;
        if (length > 0) {
            if (next < values.size())
                out.append(values.at(next));
            ++next;
            i += length;
        } else if (rest.startsWith(u'%')) {
            out.append(u'%');
            ++i;
        } else {
            // Any other character after % is not a placeholder: only the % is copied here, and the
            // next turn of the loop copies the following character.
            out.append(c);
        }
    }
    return out;
}

QString RecurrenceDescription::monthName(int month) const {
    if (month < 1 || month > 12)
        return {};
    // Only the month name is wanted, so any year works; the current one is used, falling back to
    // 2000 when the clock has no valid time, and day 1 exists in every month.
    const DateTime now = Clock::instance().now();
    const int year = now.isValid() ? now.year() : 2000;
    return DateFormat::format(DateTime::fromParts(year, month, 1), u"%B", m_locale);
}

QString RecurrenceDescription::patternText(const CCalendarEvent& event) {
    const RecurrenceRule& r = event.Recurrence;
    const QString interval = QString::number(r.Inteval);
    switch (r.RecurrenceType) {
    case RecurrenceRule::Daily:
        // A daily rule whose day mask equals a non-empty working week reads as "Every weekday";
        // otherwise only the interval is shown and the mask is not described.
        if (r.DayOfWeekMask == workDays() && workDays() != 0)
            return l10n::Text(QStringLiteral("Every weekday"));
        return fill(l10n::Text(QStringLiteral("Every %d day(s)")), {interval});
    case RecurrenceRule::Weekly:
        return fill(l10n::Text(QStringLiteral("Every %d week(s) at %ls")), {interval, weekdayText(event)});
    case RecurrenceRule::MonthlyByDay:
        return fill(l10n::Text(QStringLiteral("At day %d of every %d month(s)")),
                    {QString::number(r.DayOfMonth), interval});
    case RecurrenceRule::MonthlyByWeekday:
        // Values are listed in the order the English sentence uses them, because fill assigns them
        // by position.
        return fill(l10n::Text(QStringLiteral("At the %ls %ls of every %d month(s)")),
                    {ordinalText(event), weekdayText(event), interval});
    case RecurrenceRule::YearlyByDate:
        return fill(l10n::Text(QStringLiteral("Every year at day %d of %ls")),
                    {QString::number(r.DayOfMonth), monthName(r.MonthOfYear)});
    case RecurrenceRule::YearlyByWeekday:
        return fill(l10n::Text(QStringLiteral("Every year at the %ls %ls of %ls")),
                    {ordinalText(event), weekdayText(event), monthName(r.MonthOfYear)});
    default:
        return {};
    }
}

QString RecurrenceDescription::weekdayText(const CCalendarEvent& event) {
    const int mask = event.Recurrence.DayOfWeekMask;
    // Checks run from broadest to narrowest: all seven days first, then the working week, then its
    // complement, which XOR with EveryDay yields; only after that are single day names listed.
    if (mask == WeekdayMask::EveryDay)
        return l10n::Text(QStringLiteral("day"));
    // An empty working week must not turn "no days" into "weekday".
    if (mask != 0 && mask == workDays())
        return l10n::Text(QStringLiteral("weekday"));
    if (mask != 0 && mask == (workDays() ^ WeekdayMask::EveryDay))
        return l10n::Text(QStringLiteral("weekend day"));
    QStringList names;
    // 1 January 2006 was a Sunday.
    const DateTime sunday = DateTime::fromParts(2006, 1, 1);
    // Day 1 is that Sunday itself and day 7 the Saturday after it, so names come out Sunday first,
    // joined by a bare comma with no space.
    for (int day = 1; day <= 7; ++day) {
        if (WeekdayMask::contains(mask, day))
            names << DateFormat::format(sunday.addDays(day - 1), u"%A", m_locale);
    }
    return names.join(u',');
}

QString RecurrenceDescription::ordinalText(const CCalendarEvent& event) const {
    switch (event.Recurrence.Instance) {
    case 1:
        return l10n::Text(QStringLiteral("first"));
    case 2:
        return l10n::Text(QStringLiteral("second"));
    case 3:
        return l10n::Text(QStringLiteral("third"));
    case 4:
        return l10n::Text(QStringLiteral("fourth"));
    case 5:
        // Instance 5 is worded as "last", not "fifth".
        return l10n::Text(QStringLiteral("last"));
    default:
        return {};
    }
}

QString RecurrenceDescription::validDateText(const CCalendarEvent& event) const {
    const RecurrenceRule& r = event.Recurrence;
    // Dates use a fixed year-month-day pattern; the end date is added only for a series that has
    // one, and the times come from the event's own start and end.
    QString text = DateFormat::format(r.StartDate, u"%Y-%m-%d", m_locale);
    if (!r.NoEndDate)
        text += QStringLiteral(" ~ ") + DateFormat::format(r.EndDate, u"%Y-%m-%d", m_locale);
    text += l10n::Text(QStringLiteral("From"));
    text += DateFormat::format(event.StartDateTime, u" %H:%M ", m_locale);
    text += l10n::Text(QStringLiteral("to"));
    text += DateFormat::format(event.EndDateTime, u" %H:%M", m_locale);
    return text;
}
