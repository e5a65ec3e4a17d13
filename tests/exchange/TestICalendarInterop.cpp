// Another calendar program reading our files must show exactly our occurrences.
#include "exchange/ICalendarWriter.h"

#include "EventBuilder.h"
#include "events/CalendarEventProviderX.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

#include <libical/ical.h>

#include <memory>

using namespace testsupport;

namespace {
using Occurrences = QList<QPair<DateTime, DateTime>>;

// Date-only values carry no time parts, so they are built from year, month and day alone, as the
// store builds all-day starts.
DateTime fromIcal(const icaltimetype& t) {
    return t.is_date ? DateTime::fromParts(t.year, t.month, t.day)
                     : DateTime::fromParts(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Lets unique_ptr free the parsed calendar with libical's own free function, also when a failed
// check returns early.
struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
} // namespace

class TestICalendarInterop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameOccurrences_data();
    void sameOccurrences();

private:
    // Gives the occurrences the store itself computes for an event in a window, as start/end
    // pairs.
    Occurrences ours(const CCalendarEvent& event, const DateTime& from, const DateTime& to);
};

// Opens a throwaway store in its own temporary directory, so every call starts with just this one
// event.
Occurrences TestICalendarInterop::ours(const CCalendarEvent& event, const DateTime& from, const DateTime& to) {
    QTemporaryDir dir;
    CCalendarEventProviderX store;
    if (!store.InitData(dir.filePath(QStringLiteral("calendar.xml"))))
        qFatal("cannot open a store");
    // WriteEvent takes a non-const reference and can fill in fields such as the UID, so the test's
    // own event is never changed.
    CCalendarEvent copy = event;
    if (!store.WriteEvent(copy))
        qFatal("cannot write the event");
    Occurrences list;
    // Pairs are appended in the order the store reports them; QCOMPARE later needs the library
    // iterator to give the same order.
    store.GetEventsList(from, to, [&](const CCalendarEvent& e) { list.append({e.StartDateTime, e.EndDateTime}); });
    // The store is released before the QTemporaryDir removes its folder.
    store.CleanUp();
    return list;
}

// Each row holds a recurring event and how many years, counted from the start of 2007, both sides
// enumerate.
void TestICalendarInterop::sameOccurrences_data() {
    QTest::addColumn<CCalendarEvent>("event");
    // Yearly rules get longer windows so that several occurrences are compared; yearly on 29
    // February over 10 years must give exactly the three leap years in that span.
    QTest::addColumn<int>("years");
    const DateTime mar1 = at(2007, 3, 1);

    // Rows mix the ways a rule can end (end date, period count, none), and weekly and monthly rows
    // start off the rule's own day to test how the first period is counted.
    QTest::newRow("daily every 3 days until an end date")
        << recurring({.type = 1, .startDate = mar1, .endDate = at(2007, 9, 10), .interval = 3}) << 1;
    QTest::newRow("daily every 2 days on weekdays")
        << recurring({.type = 1, .startDate = at(2007, 3, 3), .interval = 2, .mask = 62}) << 1;
    QTest::newRow("daily on weekdays, 7 periods")
        << recurring({.type = 1, .startDate = mar1, .occurrence = 7, .mask = 62}) << 1;
    QTest::newRow("every 2 weeks on Monday and Thursday from a Wednesday")
        << recurring({.type = 2, .startDate = at(2007, 3, 7), .interval = 2, .mask = 2 | 16}) << 1;
    QTest::newRow("weekly on Monday, 3 periods from a Wednesday")
        << recurring({.type = 2, .startDate = at(2007, 3, 7), .occurrence = 3, .mask = 2}) << 1;
    QTest::newRow("weekly on the weekend every 3 weeks until an end date")
        << recurring({.type = 2, .startDate = mar1, .endDate = at(2007, 12, 1), .interval = 3, .mask = 65}) << 1;
    QTest::newRow("monthly on day 31") << recurring({.type = 3, .startDate = at(2007, 1, 15), .dayOfMonth = 31}) << 1;
    QTest::newRow("monthly on day 31, 4 periods")
        << recurring({.type = 3, .startDate = at(2007, 1, 1), .occurrence = 4, .dayOfMonth = 31}) << 1;
    QTest::newRow("every 2 months on day 10 from after the 10th")
        << recurring({.type = 3, .startDate = at(2007, 3, 20), .interval = 2, .dayOfMonth = 10}) << 1;
    // Instance 5 selects the last matching day of the month, which the writer emits as
    // BYSETPOS=-1.
    QTest::newRow("monthly on the last Friday")
        << recurring({.type = 4, .startDate = mar1, .instance = 5, .mask = 32}) << 1;
    QTest::newRow("monthly on the last weekday")
        << recurring({.type = 4, .startDate = mar1, .instance = 5, .mask = 62}) << 1;
    QTest::newRow("monthly on the second Tuesday, 10 times")
        << recurring({.type = 4, .startDate = mar1, .instance = 2, .occurrence = 10, .mask = 4}) << 1;
    QTest::newRow("every 3 months on the first weekend day")
        << recurring({.type = 4, .startDate = mar1, .interval = 3, .instance = 1, .mask = 65}) << 1;
    QTest::newRow("yearly on 29 February")
        << recurring({.type = 5, .startDate = at(2007, 1, 1), .dayOfMonth = 29, .month = 2}) << 10;
    QTest::newRow("yearly on 5 March, 3 periods from after it")
        << recurring({.type = 5, .startDate = at(2007, 4, 1), .occurrence = 3, .dayOfMonth = 5, .month = 3}) << 6;
    QTest::newRow("yearly on the fourth Thursday of November")
        << recurring({.type = 6, .startDate = mar1, .instance = 4, .mask = 16, .month = 11}) << 5;
    QTest::newRow("every 2 years on the last weekend day of March")
        << recurring({.type = 6, .startDate = mar1, .interval = 2, .instance = 5, .mask = 65, .month = 3}) << 8;
    // An all-day variant checks that date-only DTSTART values and exclusions line up with the
    // store.
    CCalendarEvent allDay =
        recurring({.type = 1, .startDate = mar1, .endDate = at(2007, 6, 1), .interval = 2}, 0, 0, 24 * 60);
    allDay.AllDayEvent = true;
    QTest::newRow("all-day every 2 days") << allDay << 1;
    // April has no 31st, and the 12-month interval always lands on April again, so the store never
    // yields an occurrence; both sides must give an empty list.
    QTest::newRow("a rule that never produces a day")
        << recurring({.type = 3, .startDate = at(2007, 4, 1), .interval = 12, .dayOfMonth = 31}) << 3;
}

void TestICalendarInterop::sameOccurrences() {
    QFETCH(CCalendarEvent, event);
    QFETCH(int, years);
    // Text that needs escaping and folding rides along, and must come back whole.
    event.Subject = QStringLiteral("Review; budget, item 2 \\ final");
    // The description holds 40 characters of three bytes each and 90 ASCII letters, so its line
    // must fold, and folds may fall next to multi-byte characters.
    event.Description =
        QStringLiteral("Room 4, floor 2;\nbring notes ") + QString(40, QChar(0x65E5)) + QString(90, u'x');
    // The window is half-open: occurrences that start exactly at `to` are left out on both sides.
    const DateTime from = at(2007, 1, 1);
    const DateTime to = at(2007 + years, 1, 1);

    const QByteArray text = ICalendarWriter().text(event);
    // The writer's bytes are parsed by libical, standing in for another calendar program reading
    // the file.
    std::unique_ptr<icalcomponent, ComponentDeleter> calendar(icalparser_parse_string(text.constData()));
    QVERIFY2(calendar, text.constData());
    // libical records problems as X-LIC-ERROR properties instead of failing, so these are printed
    // before the error count is checked.
    for (icalproperty* p = icalcomponent_get_first_property(calendar.get(), ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(calendar.get(), ICAL_XLICERROR_PROPERTY))
        qWarning("%s", icalproperty_as_ical_string(p));
    QCOMPARE(icalcomponent_count_errors(calendar.get()), 0);
    icalcomponent* vevent = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    QVERIFY(vevent);
    QCOMPARE(icalcomponent_count_errors(vevent), 0);

    QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(vevent)), event.Subject);
    QCOMPARE(QString::fromUtf8(icalcomponent_get_description(vevent)), event.Description);

    // Each of libical's occurrences gets the same length as DTEND minus DTSTART, because RRULE
    // expansion yields only start times.
    const icaltimetype dtstart = icalcomponent_get_dtstart(vevent);
    const icaltimetype dtend = icalcomponent_get_dtend(vevent);
    const std::int64_t length = fromIcal(dtend).seconds() - fromIcal(dtstart).seconds();
    icalproperty* rrule = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY);
    QVERIFY(rrule);
    QList<DateTime> excluded;
    // EXDATE values are collected so that excluded starts can be skipped below; a rule that never
    // occurs relies on this to come out empty.
    for (icalproperty* p = icalcomponent_get_first_property(vevent, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(vevent, ICAL_EXDATE_PROPERTY))
        excluded << fromIcal(icalproperty_get_exdate(p));

    Occurrences theirs;
    // The iterator expands the RRULE from DTSTART, and DTSTART itself counts as the first
    // occurrence.
    icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(rrule), dtstart);
    QVERIFY(it);
    for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
        const DateTime start = fromIcal(t);
        // Starts come in ascending order, so the first one at or past `to` ends the loop; for
        // rules without COUNT or UNTIL this break is the only thing that ends it.
        if (start >= to)
            break;
        // Starts before the window are skipped instead of ending the loop, because DTSTART can
        // fall before `from`.
        if (start >= from && !excluded.contains(start))
            theirs.append({start, start.addSeconds(length)});
    }
    icalrecur_iterator_free(it);

    const Occurrences expected = ours(event, from, to);
    // On a mismatch both lists are printed before QCOMPARE, which shows only the first differing
    // entry.
    if (theirs != expected) {
        for (const auto& o : theirs)
            qInfo("theirs %s", qPrintable(o.first.toIsoString()));
        for (const auto& o : expected)
            qInfo("ours   %s", qPrintable(o.first.toIsoString()));
    }
    QCOMPARE(theirs, expected);
}

DAYLOOM_TEST_MAIN(TestICalendarInterop)
#include "TestICalendarInterop.moc"
