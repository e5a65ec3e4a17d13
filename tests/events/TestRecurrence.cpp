/*
 * Tests the recurrence functions. occurrences and expand turn a CCalendarEvent into dated
 * deliveries over a range; nextOccurrenceDay, nextOccurrence and nextFutureReminder find or move
 * to the next occurrence; lastOccurrenceDay finds the final one; and mayDeliver with reachOf
 * answers quickly whether a range can hold any delivery. Most slots are data driven: each row
 * gives a Rule, which recurring turns into a 09:00 to 10:30 event, and results are compared as
 * YYYY-MM-DD day texts. Some slots check one function against another, and the extreme rows check
 * that odd or huge field values still give valid, ordered and bounded results. Slots that install
 * a FixedClock rely on cleanup to clear the global clock afterwards.
 */
#include "core/Clock.h"
#include "events/CalendarEvent.h"
#include "events/Recurrence.h"

#include "support/TestMain.h"

#include <QStringList>

#include <limits>

// A rule written compactly for the tables: "type start end interval instance occurrence day mask month",
// end "-" for no end date.
struct Rule {
    // As the rows use it: 0 broken, 1 daily, 2 weekly, 3 monthly on a day, 4 monthly on an n-th
    // weekday, 5 yearly on a day, 6 yearly on an n-th weekday.
    int type;
    const char* start;
    const char* end;
    int interval = 1;
    // Which matching day within the month is meant, 5 standing for the last, as the "last Friday"
    // and "second weekday" rows show.
    int instance = 0;
    // Number of periods the series runs, 0 for no count; a period is one interval step, so three
    // weekly periods of two days give six dates.
    int occurrence = 0;
    int dayOfMonth = 0;
    // Day bits: 1 Sunday, 2 Monday, 4 Tuesday, 8 Wednesday, 16 Thursday, 32 Friday, 64 Saturday;
    // 62 is Monday to Friday, 65 the weekend, 127 every day.
    int mask = 0;
    int month = 0;
};
// Lets QTest columns and QFETCH carry a Rule.
Q_DECLARE_METATYPE(Rule)

namespace {
// Parses "YYYY-MM-DD" into that day; a missing part reads as 0 through value() and toInt().
DateTime day(const QString& text) {
    const QStringList parts = text.split(u'-');
    return DateTime::fromParts(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt());
}

DateTime at(const QString& text, int hour, int minute = 0) {
    return day(text).addSeconds(hour * 3600 + minute * 60);
}

QString dayText(const DateTime& value) {
    return value.toIsoString().left(10);
}

// 09:00 to 10:30 on every occurrence, reminder 15 minutes before.
CCalendarEvent recurring(const Rule& rule) {
    CCalendarEvent e;
    e.Subject = QStringLiteral("Series");
    e.StartDateTime = at(QString::fromLatin1(rule.start), 9);
    e.EndDateTime = at(QString::fromLatin1(rule.start), 10, 30);
    e.EnableReminder = true;
    e.EnableRecurrence = true;
    RecurrenceRule& r = e.Recurrence;
    r.RecurrenceType = rule.type;
    r.StartDate = day(QString::fromLatin1(rule.start));
    // Any end text other than "-" is parsed as the end date.
    r.NoEndDate = QByteArray(rule.end) == "-";
    if (!r.NoEndDate)
        r.EndDate = day(QString::fromLatin1(rule.end));
    r.Inteval = rule.interval;
    r.Instance = rule.instance;
    r.Occurrence = rule.occurrence;
    r.DayOfMonth = rule.dayOfMonth;
    r.DayOfWeekMask = rule.mask;
    r.MonthOfYear = rule.month;
    return e;
}

QStringList days(const CCalendarEvent& event, const DateTime& from, const DateTime& to) {
    QStringList result;
    for (const recurrence::Occurrence& o : recurrence::occurrences(event, from, to))
        result << dayText(o.start);
    return result;
}

// Skips empty parts, so list("") is an empty list.
QStringList list(const char* text) {
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}
} // namespace

class TestRecurrence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // FixedClock objects live on a slot's stack, so the global instance is cleared after every
    // slot.
    void cleanup() { Clock::setInstance(nullptr); }
    void expansion_data();
    void expansion();
    // Reuses the expansion rows; only rule and from are read.
    void nextAgreesWithExpansion_data() { expansion_data(); }
    void nextAgreesWithExpansion();
    void occurrenceTimes();
    void singleEvents_data();
    void singleEvents();
    void brokenEventsHaveNoOccurrences();
    void nextOccurrence_data();
    void nextOccurrence();
    void nextOccurrenceMovesTheRecord();
    void nextFutureReminder_data();
    void nextFutureReminder();
    void lastOccurrence_data();
    void lastOccurrence();
    void stoppingEarly();
    void extremeRules_data();
    void extremeRules();
};

void TestRecurrence::expansion_data() {
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected");

    // 2007-03-01 is a Thursday.
    QTest::newRow("daily every 2 days") << Rule{1, "2007-03-01", "-", 2} << "2007-03-01"
                                        << "2007-03-08" << list("2007-03-01 2007-03-03 2007-03-05 2007-03-07");
    // Mask 62 drops the weekends of 03-03/04 and 03-10/11, and 03-13 is cut as the range's end
    // day.
    QTest::newRow("daily on weekdays") << Rule{1, "2007-03-01", "-", 1, 0, 0, 0, 62} << "2007-03-01"
                                       << "2007-03-13"
                                       << list("2007-03-01 2007-03-02 2007-03-05 2007-03-06 2007-03-07 2007-03-08 "
                                               "2007-03-09 2007-03-12");
    // A negative mask gives no days at all, not every day.
    QTest::newRow("daily with a negative mask") << Rule{1, "2007-03-01", "-", 1, 0, 0, 0, -1} << "2007-03-01"
                                                << "2007-03-13" << QStringList();
    // The week of Wednesday 03-07 yields only Thursday 03-08, the week of 03-12 is skipped by the
    // interval of 2, and Monday 04-02 falls on the excluded end day.
    QTest::newRow("weekly every 2 weeks, Monday and Thursday, from a Wednesday")
        << Rule{2, "2007-03-07", "-", 2, 0, 0, 0, 2 | 16} << "2007-03-04"
        << "2007-04-02" << list("2007-03-08 2007-03-19 2007-03-22");
    QTest::newRow("weekly: every day of the last week, range starting on a Thursday")
        << Rule{2, "2007-01-01", "-", 1, 0, 0, 0, 127} << "2007-03-08"
        << "2007-03-13" << list("2007-03-08 2007-03-09 2007-03-10 2007-03-11 2007-03-12");
    QTest::newRow("weekly, counted: three weeks of two days")
        << Rule{2, "2007-03-06", "-", 1, 0, 3, 0, 4 | 16} << "2007-03-01"
        << "2007-05-01" << list("2007-03-06 2007-03-08 2007-03-13 2007-03-15 2007-03-20 2007-03-22");
    // Months without a 31st are skipped rather than moved to their last day.
    QTest::newRow("monthly on day 31") << Rule{3, "2007-01-31", "-", 1, 0, 0, 31} << "2007-01-01"
                                       << "2008-01-01"
                                       << list("2007-01-31 2007-03-31 2007-05-31 2007-07-31 2007-08-31 2007-10-31 "
                                               "2007-12-31");
    // The February match lies before the range, so the first delivery is 03-01.
    QTest::newRow("monthly on the 1st, range ending early in its month")
        << Rule{3, "2007-01-01", "-", 1, 0, 0, 1} << "2007-02-23"
        << "2007-04-05" << list("2007-03-01 2007-04-01");
    // February is skipped by the interval, yet the walk must still find 03-01 from a range that
    // starts in it.
    QTest::newRow("monthly every 2 months, range starting in a skipped month")
        << Rule{3, "2007-01-01", "-", 2, 0, 0, 1} << "2007-02-23"
        << "2007-03-05" << list("2007-03-01");
    // Matches fall in January, April, July and October; a range from May keeps only July and
    // October.
    QTest::newRow("monthly every 3 months on the 15th") << Rule{3, "2007-01-15", "-", 3, 0, 0, 15} << "2007-05-01"
                                                        << "2008-01-01" << list("2007-07-15 2007-10-15");
    // Twelve-month steps from April land only on Aprils, which have no 31st, so twenty years
    // deliver nothing.
    QTest::newRow("monthly on day 31 every 12 months from April")
        << Rule{3, "2007-04-30", "-", 12, 0, 0, 31} << "2007-01-01"
        << "2027-01-01" << QStringList();
    QTest::newRow("monthly on the last Friday")
        << Rule{4, "2007-01-01", "-", 1, 5, 0, 0, 32} << "2007-01-01"
        << "2007-07-01" << list("2007-01-26 2007-02-23 2007-03-30 2007-04-27 2007-05-25 2007-06-29");
    QTest::newRow("monthly on the last weekday") << Rule{4, "2007-03-01", "-", 1, 5, 0, 0, 62} << "2007-03-01"
                                                 << "2007-10-01"
                                                 << list("2007-03-30 2007-04-30 2007-05-31 2007-06-29 2007-07-31 "
                                                         "2007-08-31 2007-09-28");
    // Thursday 03-01 is March's first weekday, so the second is 03-02; in April, Monday 04-02 is
    // first and 04-03 second.
    QTest::newRow("monthly on the second weekday") << Rule{4, "2007-03-01", "-", 1, 2, 0, 0, 62} << "2007-03-01"
                                                   << "2007-05-01" << list("2007-03-02 2007-04-03");
    // 03-31 is a Saturday; in April the last weekend day is Sunday 04-29.
    QTest::newRow("monthly on the last weekend day") << Rule{4, "2007-03-01", "-", 1, 5, 0, 0, 65} << "2007-03-01"
                                                     << "2007-05-01" << list("2007-03-31 2007-04-29");
    // Only leap years have the day, so the series skips three years at a time.
    QTest::newRow("yearly on 29 February") << Rule{5, "2008-02-29", "-", 1, 0, 0, 29, 0, 2} << "2008-01-01"
                                           << "2017-01-01" << list("2008-02-29 2012-02-29 2016-02-29");
    // A range beginning on the first occurrence includes it, and 2016 lies past the range.
    QTest::newRow("yearly on 29 February, range from that day")
        << Rule{5, "2008-02-29", "-", 1, 0, 0, 29, 0, 2} << "2008-02-29"
        << "2013-03-01" << list("2008-02-29 2012-02-29");
    QTest::newRow("yearly on 30 February") << Rule{5, "2008-01-01", "-", 1, 0, 0, 30, 0, 2} << "2008-01-01"
                                           << "2020-01-01" << QStringList();
    // Two counted yearly periods from 2007 stop after 2008.
    QTest::newRow("yearly, two years counted") << Rule{5, "2007-03-05", "-", 1, 0, 2, 5, 0, 3} << "2007-01-01"
                                               << "2012-01-01" << list("2007-03-05 2008-03-05");
    QTest::newRow("yearly on the fourth Thursday of November")
        << Rule{6, "2007-01-01", "-", 1, 4, 0, 0, 16, 11} << "2007-01-01"
        << "2009-01-01" << list("2007-11-22 2008-11-27");
    // There is no month 13, so the rule yields nothing.
    QTest::newRow("yearly on the n-th weekday of month 13")
        << Rule{6, "2007-01-01", "-", 1, 1, 0, 0, 2, 13} << "2007-01-01"
        << "2009-01-01" << QStringList();
    // Three periods with interval 2 give 03-01, 03-03 and 03-05, then the count is used up.
    QTest::newRow("daily, three periods of two days") << Rule{1, "2007-03-01", "-", 2, 0, 3} << "2007-02-01"
                                                      << "2007-04-01" << list("2007-03-01 2007-03-03 2007-03-05");
    // The end date itself is not delivered, leaving 03-09 as the last.
    QTest::newRow("end date is exclusive") << Rule{1, "2007-03-01", "2007-03-10"} << "2007-03-08"
                                           << "2007-03-15" << list("2007-03-08 2007-03-09");
    QTest::newRow("range before the series") << Rule{1, "2007-03-01", "-"} << "2007-02-01"
                                             << "2007-03-01" << QStringList();
    QTest::newRow("range after the series") << Rule{1, "2007-03-01", "2007-03-10"} << "2007-03-10"
                                            << "2007-04-01" << QStringList();
    // The range's end day is excluded, so a range from and to 03-05 is empty.
    QTest::newRow("range end on the same day") << Rule{1, "2007-03-01", "-"} << "2007-03-05"
                                               << "2007-03-05" << QStringList();
}

void TestRecurrence::expansion() {
    QFETCH(Rule, rule);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    // Times of day in the range do not matter: the walk takes whole days.
    const CCalendarEvent event = recurring(rule);
    // For example, a range from 13:45 to 23:59 on 03-05 is empty, while a from day still delivers
    // its 09:00 start though that is before 13:45.
    QCOMPARE(days(event, at(from, 13, 45), at(to, 23, 59)), expected);
    // The quick test that lets a store skip an event never skips one with deliveries.
    QVERIFY(expected.isEmpty() || recurrence::mayDeliver(recurrence::reachOf(event), at(from, 13, 45), at(to, 23, 59)));
}

// For every day of a stretch, the next occurrence is the first that the expansion delivers from that day.
void TestRecurrence::nextAgreesWithExpansion() {
    QFETCH(Rule, rule);
    QFETCH(QString, from);
    const CCalendarEvent event = recurring(rule);
    // The stretch starts 40 days before the row's day and spans 6 × 366 days, enough to hold two
    // leap days for the 29 February rows.
    const DateTime first = day(from).addDays(-40);
    const DateTime far = first.addDays(6 * 366);
    // Expanded once; next only moves forward as d advances, since the deliveries come in order.
    const std::vector<recurrence::Occurrence> all = recurrence::occurrences(event, first, far);
    std::size_t next = 0;
    // A rule without days costs a long search per day; one day shows it finds nothing.
    const DateTime stop = all.empty() ? first.addDays(1) : far.addDays(-366);
    for (DateTime d = first; d < stop; d = d.addDays(1)) {
        // Skips deliveries on days before d; one on d itself counts, because the search goes by
        // day.
        while (next < all.size() && all[next].start.date() < d)
            ++next;
        const std::optional<DateTime> found = recurrence::nextOccurrenceDay(event, d);
        if (next < all.size()) {
            QVERIFY2(found, qPrintable(d.toIsoString()));
            QCOMPARE(dayText(*found), dayText(all[next].start));
        } else if (found) {
            QVERIFY2(*found >= far, qPrintable(d.toIsoString()));
        }
    }
}

void TestRecurrence::occurrenceTimes() {
    CCalendarEvent event = recurring({1, "2007-03-01", "-"});
    // Each occurrence keeps the event's 16-hour length, so the one starting on 03-05 ends at 01:00
    // on 03-06.
    event.EndDateTime = at(QStringLiteral("2007-03-02"), 1); // through the night
    const auto o = recurrence::occurrences(event, day(QStringLiteral("2007-03-05")), day(QStringLiteral("2007-03-07")));
    QCOMPARE(o.size(), std::size_t(2));
    QCOMPARE(o[0].start, at(QStringLiteral("2007-03-05"), 9));
    QCOMPARE(o[0].end, at(QStringLiteral("2007-03-06"), 1));
    QCOMPARE(o[1].start, at(QStringLiteral("2007-03-06"), 9));
}

void TestRecurrence::singleEvents_data() {
    QTest::addColumn<DateTime>("start");
    QTest::addColumn<DateTime>("end");
    QTest::addColumn<DateTime>("from");
    QTest::addColumn<DateTime>("to");
    QTest::addColumn<QStringList>("starts");

    const QString m1 = QStringLiteral("2007-03-01"), m2 = QStringLiteral("2007-03-02"),
                  m3 = QStringLiteral("2007-03-03"), m10 = QStringLiteral("2007-03-10");
    QTest::newRow("inside the range") << at(m2, 9) << at(m2, 10) << day(m1) << day(m10) << list("2007-03-02T09:00:00");
    // When the range starts inside the event, deliveries start at midnight of each day from the
    // range's first day.
    QTest::newRow("range starts inside a multi-day event")
        << at(m1, 10) << at(m3, 12) << day(m2) << day(m10) << list("2007-03-02T00:00:00 2007-03-03T00:00:00");
    // The event runs from 22:00 on 03-01 to 01:00 on 03-03 and is delivered twice, at 22:00 each
    // time.
    QTest::newRow("one delivery per day touched")
        << at(m1, 22) << at(m3, 1) << day(m1) << day(m10) << list("2007-03-01T22:00:00 2007-03-02T22:00:00");
    // A range ending at noon on 03-02 still delivers that day's 10:00 start.
    QTest::newRow("range ends inside the event")
        << at(m1, 10) << at(m3, 12) << day(m1) << at(m2, 12) << list("2007-03-01T10:00:00 2007-03-02T10:00:00");
    // An event with no positive length delivers nothing.
    QTest::newRow("end equals start") << at(m2, 9) << at(m2, 9) << day(m1) << day(m10) << QStringList();
    QTest::newRow("end before start") << at(m2, 9) << at(m1, 9) << day(m1) << day(m10) << QStringList();
    // Touching the event only at its start or its end gives no delivery.
    QTest::newRow("range ends at the start") << at(m2, 9) << at(m2, 10) << day(m1) << at(m2, 9) << QStringList();
    QTest::newRow("range starts at the end") << at(m2, 9) << at(m2, 10) << at(m2, 10) << day(m10) << QStringList();
    QTest::newRow("before the range") << at(m1, 9) << at(m1, 10) << day(m2) << day(m10) << QStringList();
}

void TestRecurrence::singleEvents() {
    QFETCH(DateTime, start);
    QFETCH(DateTime, end);
    QFETCH(DateTime, from);
    QFETCH(DateTime, to);
    QFETCH(QStringList, starts);
    CCalendarEvent event;
    event.Subject = QStringLiteral("Single");
    event.StartDateTime = start;
    event.EndDateTime = end;
    QStringList delivered;
    for (const recurrence::Occurrence& o : recurrence::occurrences(event, from, to)) {
        // Every delivery keeps the event's own end.
        QCOMPARE(o.end, end);
        delivered << o.start.toIsoString();
    }
    QCOMPARE(delivered, starts);
    // For single events the quick test must match the expansion exactly.
    QCOMPARE(recurrence::mayDeliver(recurrence::reachOf(event), from, to), !starts.isEmpty());
}

void TestRecurrence::brokenEventsHaveNoOccurrences() {
    // Type 0 gives neither occurrences nor a next day.
    CCalendarEvent event = recurring({0, "2007-03-01", "-"});
    QVERIFY(
        recurrence::occurrences(event, day(QStringLiteral("2007-01-01")), day(QStringLiteral("2008-01-01"))).empty());
    QVERIFY(!recurrence::nextOccurrenceDay(event, day(QStringLiteral("2007-01-01"))));
    event.Recurrence.RecurrenceType = 1;
    // With a valid type but an empty subject there are still no occurrences.
    event.Subject.clear();
    QVERIFY(
        recurrence::occurrences(event, day(QStringLiteral("2007-01-01")), day(QStringLiteral("2008-01-01"))).empty());
}

void TestRecurrence::nextOccurrence_data() {
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("expected"); // empty: none

    // Every 2 days for three periods: 03-01, 03-03, 03-05.
    const Rule counted{1, "2007-03-01", "-", 2, 0, 3};
    // The search starts at 18:00 but goes by day, so 03-05 is found though its 09:00 start has
    // passed.
    QTest::newRow("counted: on the last") << counted << "2007-03-05"
                                          << "2007-03-05";
    QTest::newRow("counted: between") << counted << "2007-03-02"
                                      << "2007-03-03";
    QTest::newRow("counted: after the last") << counted << "2007-03-06"
                                             << "";
    // The series starts on 03-20, after March's 15th, so the first match is in April.
    QTest::newRow("before the start date") << Rule{3, "2007-03-20", "-", 1, 0, 0, 15} << "2007-01-01"
                                           << "2007-04-15";
    // An empty from becomes an invalid DateTime, and the search starts at the rule's start date.
    QTest::newRow("no day given starts at the start date") << Rule{1, "2007-03-20", "-"} << ""
                                                           << "2007-03-20";
    QTest::newRow("on the end date") << Rule{1, "2007-03-01", "2007-03-10"} << "2007-03-10"
                                     << "";
    QTest::newRow("the day before the end date") << Rule{1, "2007-03-01", "2007-03-10"} << "2007-03-09"
                                                 << "2007-03-09";
    // The next 25th comes after the end date of 03-20.
    QTest::newRow("end date before the next match") << Rule{3, "2007-03-01", "2007-03-20", 1, 0, 0, 25} << "2007-03-02"
                                                    << "";
    QTest::newRow("monthly on the 1st from late in a month") << Rule{3, "2007-01-01", "-", 1, 0, 0, 1} << "2007-02-23"
                                                             << "2007-03-01";
    // From Friday 03-09 the week of 03-12 is skipped, so Monday 03-19 is next.
    QTest::newRow("skipped week") << Rule{2, "2007-03-07", "-", 2, 0, 0, 0, 2 | 16} << "2007-03-09"
                                  << "2007-03-19";
    // From Saturday 03-31 the next last weekday is Monday 04-30.
    QTest::newRow("last weekday") << Rule{4, "2007-03-01", "-", 1, 5, 0, 0, 62} << "2007-03-31"
                                  << "2007-04-30";
    QTest::newRow("29 February") << Rule{5, "2008-02-29", "-", 1, 0, 0, 29, 0, 2} << "2009-01-01"
                                 << "2012-02-29";
    QTest::newRow("never: 30 February") << Rule{5, "2007-01-01", "-", 1, 0, 0, 30, 0, 2} << "2007-01-01"
                                        << "";
    QTest::newRow("never: day 31 every 12 months from April")
        << Rule{3, "2007-04-30", "-", 12, 0, 0, 31} << "2007-01-01"
        << "";
    // Bit 128 lies outside the seven day bits, so the mask selects no day and nothing is found.
    QTest::newRow("never: a daily mask without days") << Rule{1, "2007-01-01", "-", 1, 0, 0, 0, 128} << "2007-01-01"
                                                      << "";
    // 2100, 2200 and 2300 are not leap years, so the next 29 February on a 100-year step is 2400.
    QTest::newRow("rare: 29 February every 100 years")
        << Rule{5, "2000-02-29", "-", 100, 0, 0, 29, 0, 2} << "2001-01-01"
        << "2400-02-29";
}

void TestRecurrence::nextOccurrence() {
    QFETCH(Rule, rule);
    QFETCH(QString, from);
    QFETCH(QString, expected);
    const std::optional<DateTime> found =
        recurrence::nextOccurrenceDay(recurring(rule), from.isEmpty() ? DateTime::invalid() : at(from, 18));
    QCOMPARE(found ? dayText(*found) : QString(), expected);
}

void TestRecurrence::nextOccurrenceMovesTheRecord() {
    CCalendarEvent event = recurring({2, "2007-03-07", "-", 1, 0, 0, 0, 2});
    event.ReminderBefore = 30;
    // From 03-08 the next Monday is 03-12; start, end and reminder all move to that day, the
    // reminder 30 minutes before 09:00.
    QVERIFY(recurrence::nextOccurrence(event, day(QStringLiteral("2007-03-08"))));
    QCOMPARE(event.StartDateTime, at(QStringLiteral("2007-03-12"), 9));
    QCOMPARE(event.EndDateTime, at(QStringLiteral("2007-03-12"), 10, 30));
    QCOMPARE(event.ReminderTime, at(QStringLiteral("2007-03-12"), 8, 30));

    // None: the record stays as it was.
    event.Recurrence.NoEndDate = false;
    event.Recurrence.EndDate = day(QStringLiteral("2007-03-19"));
    const CCalendarEvent before = event;
    // The next Monday, 03-19, is the excluded end date, so nothing is found and every field stays
    // as it was.
    QVERIFY(!recurrence::nextOccurrence(event, day(QStringLiteral("2007-03-13"))));
    QVERIFY(event.sameFields(before));

    CCalendarEvent single;
    single.Subject = QStringLiteral("Once");
    // An event without recurrence has no next occurrence.
    QVERIFY(!recurrence::nextOccurrence(single, day(QStringLiteral("2007-03-13"))));
}

void TestRecurrence::nextFutureReminder_data() {
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("expected"); // start of the occurrence, empty: none

    // Daily at 09:00 from 2007-03-01 until 2007-03-10 (exclusive).
    QTest::newRow("reminder ahead today") << "2007-03-05T08:00" << true << 15 << "2007-03-05T09:00:00";
    // The 08:45 reminder has passed at 08:50, so the 6th is next.
    QTest::newRow("reminder passed today") << "2007-03-05T08:50" << true << 15 << "2007-03-06T09:00:00";
    // A reminder exactly at now is not ahead.
    QTest::newRow("reminder exactly now") << "2007-03-05T08:45" << true << 15 << "2007-03-06T09:00:00";
    // 2940 minutes before: the 03-07 reminder falls on 03-05 08:00, which is now, so 03-08 is the
    // first with its reminder still ahead.
    QTest::newRow("reminder two days ahead passed")
        << "2007-03-05T08:00" << true << 2 * 24 * 60 + 60 << "2007-03-08T09:00:00";
    // Without a reminder the start itself must still be ahead.
    QTest::newRow("no reminder: start ahead") << "2007-03-05T08:50" << false << 15 << "2007-03-05T09:00:00";
    QTest::newRow("no reminder: started") << "2007-03-05T09:00" << false << 15 << "2007-03-06T09:00:00";
    QTest::newRow("before the series") << "2007-02-01T12:00" << true << 15 << "2007-03-01T09:00:00";
    // 03-09 is the series' last day, since the end date is exclusive.
    QTest::newRow("last one passed") << "2007-03-09T10:00" << true << 15 << "";
    QTest::newRow("series over") << "2007-04-01T00:00" << true << 15 << "";
}

void TestRecurrence::nextFutureReminder() {
    QFETCH(QString, now);
    QFETCH(bool, reminder);
    QFETCH(int, before);
    QFETCH(QString, expected);
    // Reads "YYYY-MM-DDTHH:MM" into the fixed now.
    FixedClock clock(at(now.left(10), now.mid(11, 2).toInt(), now.mid(14, 2).toInt()));
    Clock::setInstance(&clock);
    CCalendarEvent event = recurring({1, "2007-03-01", "2007-03-10"});
    event.EnableReminder = reminder;
    event.ReminderBefore = before;
    const bool found = recurrence::nextFutureReminder(event);
    QCOMPARE(found ? event.StartDateTime.toIsoString() : QString(), expected);
    // Moving the record also sets the reminder to start minus ReminderBefore minutes.
    if (found && reminder)
        QCOMPARE(event.ReminderTime, event.StartDateTime.addSeconds(-before * 60));
}

void TestRecurrence::lastOccurrence_data() {
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QString>("expected");

    QTest::newRow("counted days") << Rule{1, "2007-03-01", "-", 2, 0, 3} << "2007-03-05";
    QTest::newRow("end date") << Rule{1, "2007-03-01", "2007-03-10"} << "2007-03-09";
    // Three weeks of Tuesday and Thursday from 03-06 end on Thursday 03-22.
    QTest::newRow("counted weeks of two days") << Rule{2, "2007-03-06", "-", 1, 0, 3, 0, 4 | 16} << "2007-03-22";
    // The end date 03-14 comes before the count runs out, cutting off 03-15.
    QTest::newRow("count and earlier end date")
        << Rule{2, "2007-03-06", "2007-03-14", 1, 0, 3, 0, 4 | 16} << "2007-03-13";
    QTest::newRow("last Friday until July") << Rule{4, "2007-01-01", "2007-07-01", 1, 5, 0, 0, 32} << "2007-06-29";
    // Three periods from January include February, which has no 31st, so the last is 03-31.
    QTest::newRow("counted months on day 31") << Rule{3, "2007-01-31", "-", 1, 0, 3, 31} << "2007-03-31";
    // Five yearly periods cover 2008 to 2012, and only 2008 and 2012 have the day.
    QTest::newRow("counted years on 29 February") << Rule{5, "2008-02-29", "-", 1, 0, 5, 29, 0, 2} << "2012-02-29";
    QTest::newRow("no end") << Rule{1, "2007-03-01", "-"} << "";
    // The first 15th after the start is 04-15, past the end date.
    QTest::newRow("ends before the first") << Rule{3, "2007-03-20", "2007-04-10", 1, 0, 0, 15} << "";
}

void TestRecurrence::lastOccurrence() {
    QFETCH(Rule, rule);
    QFETCH(QString, expected);
    const std::optional<DateTime> last = recurrence::lastOccurrenceDay(recurring(rule));
    QCOMPARE(last ? dayText(*last) : QString(), expected);
}

void TestRecurrence::stoppingEarly() {
    const CCalendarEvent event = recurring({1, "2007-03-01", "-"});
    int calls = 0;
    // The walk goes on while the callback returns true; the third call returns false and is the
    // last.
    recurrence::expand(event, day(QStringLiteral("2007-03-01")), day(QStringLiteral("2008-03-01")),
                       [&](const recurrence::Occurrence&) { return ++calls < 3; });
    QCOMPARE(calls, 3);
}

void TestRecurrence::extremeRules_data() {
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<int>("reminderBefore");

    const int huge = std::numeric_limits<int>::max();
    QTest::newRow("huge interval, daily") << Rule{1, "2007-03-01", "-", huge} << 15;
    QTest::newRow("huge interval, monthly") << Rule{4, "2007-03-01", "-", huge, 5, 0, 0, 127} << 15;
    QTest::newRow("huge count, weekly") << Rule{2, "2007-03-01", "-", huge, 0, huge, 0, 127} << 15;
    QTest::newRow("huge count, yearly") << Rule{6, "2007-03-01", "-", 3, huge, huge, 0, huge, 2} << 15;
    QTest::newRow("last days of the calendar") << Rule{1, "9999-12-20", "-"} << 15;
    // Reminder offsets here and in the next row reach both ends of int's range.
    QTest::newRow("last month of the calendar") << Rule{3, "9999-12-01", "-", 1, 0, 0, 31} << -huge;
    QTest::newRow("first days of the calendar, weekly") << Rule{2, "0100-01-01", "-", 1, 0, 0, 0, 1} << huge;
    QTest::newRow("negative fields") << Rule{5, "2007-03-01", "-", 1, -5, -3, -7, -1, 2} << -1;
    QTest::newRow("month beyond December") << Rule{6, "2007-03-01", "-", 1, 1, 0, 0, 2, huge} << 15;
    QTest::newRow("end before start") << Rule{1, "2007-03-01", "2007-02-01"} << 15;
}

// Rules no editor writes but a file may hold: the walk stays in the calendar, in order, and ends.
void TestRecurrence::extremeRules() {
    QFETCH(Rule, rule);
    QFETCH(int, reminderBefore);
    FixedClock clock(at(QStringLiteral("2007-03-05"), 12));
    Clock::setInstance(&clock);
    CCalendarEvent event = recurring(rule);
    event.ReminderBefore = reminderBefore;
    // Two ranges per rule: 0100-01-01 to 9999-12-31, and ten days before to 400 days after the
    // rule's start.
    for (const auto& [from, to] : {std::pair{day(QStringLiteral("0100-01-01")), day(QStringLiteral("9999-12-31"))},
                                   std::pair{day(QString::fromLatin1(rule.start)).addDays(-10),
                                             day(QString::fromLatin1(rule.start)).addDays(400)}}) {
        DateTime previous = DateTime::invalid();
        recurrence::expand(event, from, to, [&](const recurrence::Occurrence& o) {
            // On failure QVERIFY returns from the function it is in, so it sits in a void lambda
            // called at once, inside the callback that must return bool.
            [&] {
                QVERIFY(o.start.isValid());
                // previous begins invalid and holds the last delivery's date, so dates must
                // strictly increase.
                QVERIFY(previous < o.start.date());
                QVERIFY(o.start.date() >= from.date() && o.start.date() < to.date());
            }();
            previous = o.start.date();
            // Stops on a failure or once a delivery is 800 days past from, so the whole-calendar
            // range ends early.
            return !QTest::currentTestFailed() && o.start < from.addDays(800);
        });
        // A failure inside the callback is only recorded, so the slot leaves here.
        if (QTest::currentTestFailed())
            return;
    }
    // Whatever the other searches return for the same rule must be a valid date.
    const std::optional<DateTime> next = recurrence::nextOccurrenceDay(event, day(QStringLiteral("2007-01-01")));
    QVERIFY(!next || next->isValid());
    const std::optional<DateTime> last = recurrence::lastOccurrenceDay(event);
    QVERIFY(!last || last->isValid());
    CCalendarEvent moved = event;
    if (recurrence::nextFutureReminder(moved))
        QVERIFY(moved.StartDateTime.isValid());
}

DAYLOOM_TEST_MAIN(TestRecurrence)
#include "TestRecurrence.moc"
