// The range query of the event store on generated files of 10,000 and 100,000 events (about 40 %
// recurring, all six rule types), for the 42 days of a month view and for a year; the bare recurrence
// walk over the same windows; and libical expanding the same series in the same run. Prints each
// figure, the ratios and the targets.
#include "core/WeekdayMask.h"
#include "events/CalendarEventProviderX.h"
#include "events/EventXml.h"
#include "events/Recurrence.h"
#include "xml/XmlDocument.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "FigureReporter.h"

#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {
// Times the event store's range query for a 42-day month view and a calendar year, the bare
// recurrence expansion over the same windows, and libical expanding RRULE translations of the same
// series. It then prints the times, both expanders' occurrence counts and their ratio. Events for
// each count are generated once by fixture, kept in memory and saved under the folder that main
// sets before any benchmark runs. RatioReporter reads FigureReporter's times and counters back by
// names it builds, so those names must match the registrations.
QTemporaryDir* folder = nullptr;

// A Sunday-to-Saturday month view of June 2026, and the year 2026.
const DateTime viewStart = DateTime::fromParts(2026, 5, 31);
// viewStart is Sunday 31 May, and viewEnd falls 42 days later: 1 day of May, 30 of June and 11 of
// July.
const DateTime viewEnd = DateTime::fromParts(2026, 7, 12);
const DateTime yearStart = DateTime::fromParts(2026, 1, 1);
const DateTime yearEnd = DateTime::fromParts(2027, 1, 1);

int oneWeekday(std::mt19937& random) {
    return 1 << int(random() % 7);
}

// All draws come from the shared generator in a fixed order, so a count and its seed always give
// the same events. Adding or moving a draw here changes every later event.
CCalendarEvent generated(int i, std::mt19937& random) {
    CCalendarEvent e;
    e.UID = QString::asprintf("%08X-1D2C-4B3A-8F9E-%012X", i * 2654435761u, i);
    e.Subject = QStringLiteral("Event number %1 with a subject of ordinary length").arg(i);
    e.Category = QStringLiteral("Appointment");
    const DateTime base = DateTime::fromParts(2020, 1, 1, 7);
    // The start falls on a quarter hour within about six years: random() % 210,240 quarters times
    // 900 seconds. One event in twenty then lasts two days and the rest last an hour.
    e.StartDateTime = base.addSeconds(std::int64_t(random() % (6 * 365 * 24 * 4)) * 900);
    e.EndDateTime = e.StartDateTime.addSeconds(random() % 20 == 0 ? 2 * 86400 : 3600);
    e.CreateTime = e.LastModifyTime = base;
    if (i % 3 == 0) {
        e.EnableReminder = true;
        e.ReminderTime = e.StartDateTime.addSeconds(-900);
        e.Description = QStringLiteral("Bring the documents.\nCall before leaving.");
    }
    // Indices with i % 5 of 0 or 1 recur; 2 to 4 return as single events, which gives two in five.
    if (i % 5 >= 2)
        return e;

    // Two in five recur, the six types in turn.
    e.EnableRecurrence = true;
    RecurrenceRule& r = e.Recurrence;
    // Types cycle over the recurring indices only: i = 0 gives 1, i = 1 gives 2, i = 5 gives 3, i
    // = 6 gives 4, i = 10 gives 5 and i = 11 gives 6, and i = 15 starts again at 1.
    r.RecurrenceType = 1 + (i / 5 * 2 + i % 5) % 6;
    r.StartDate = e.StartDateTime.date();
    // The end draw is 0 to 9. Values 0 to 4 leave the series open, 5 to 8 end it 30 to 3,029 days
    // after its start, and 9 sets an end twenty years out plus an occurrence count of 5 to 204.
    const int end = int(random() % 10);
    r.NoEndDate = end < 5;
    if (end >= 5 && end < 9)
        r.EndDate = r.StartDate.addDays(30 + std::int64_t(random() % 3000));
    else if (end == 9) {
        r.EndDate = r.StartDate.addDays(365 * 20);
        r.Occurrence = 5 + int(random() % 200);
    }
    // One series in four repeats every second or third period; the second draw happens only when
    // the first is 0 mod 4.
    r.Inteval = random() % 4 == 0 ? 2 + int(random() % 2) : 1;
    const int month = 1 + int(random() % 12);
    switch (r.RecurrenceType) {
    case RecurrenceRule::Daily:
        r.DayOfWeekMask = random() % 3 == 0 ? WeekdayMask::DefaultWorkDays : 0;
        break;
    case RecurrenceRule::Weekly:
        // A weekly rule gets one weekday, plus a second one in half the cases; the two can
        // coincide, leaving a single bit.
        r.DayOfWeekMask = oneWeekday(random) | (random() % 2 ? oneWeekday(random) : 0);
        break;
    case RecurrenceRule::MonthlyByDay:
        r.DayOfMonth = 1 + int(random() % 31);
        break;
    case RecurrenceRule::MonthlyByWeekday:
        r.Instance = 1 + int(random() % 5);
        r.DayOfWeekMask = random() % 4 == 0 ? WeekdayMask::DefaultWorkDays : oneWeekday(random);
        break;
    case RecurrenceRule::YearlyByDate:
        r.MonthOfYear = month;
        // The day is drawn from the month's length in 2001, a non-leap year, so a February date
        // never gets the 29th.
        r.DayOfMonth = 1 + int(random() % DateTime::daysInMonth(2001, month));
        break;
    default:
        r.MonthOfYear = month;
        r.Instance = 1 + int(random() % 5);
        r.DayOfWeekMask = oneWeekday(random);
        break;
    }
    return e;
}

// The saved file and the in-memory events it was written from; the expansion benchmarks read the
// events, and the store benchmarks read the file.
struct Fixture {
    QString path;
    std::vector<CCalendarEvent> events;
};

// Caches one fixture per count in a static map. An empty path marks an entry that operator[] has
// just created, and references stay valid because std::map never moves its elements. Generation
// happens on first use, before the caller's timed loop.
const Fixture& fixture(int count) {
    static std::map<int, Fixture> made;
    Fixture& f = made[count];
    if (!f.path.isEmpty())
        return f;
    std::mt19937 random(count);
    xml::Document document;
    pugi::xml_node root = document.doc().append_child("CalendarEvents");
    for (int i = 0; i < count; ++i) {
        f.events.push_back(generated(i, random));
        EventXml::fill(root.append_child("Event"), f.events.back());
    }
    f.path = folder->filePath(QStringLiteral("calendar-%1.xml").arg(count));
    if (!document.saveFile(f.path))
        std::abort();
    return f;
}

// The store as the program holds it: loaded once, asked again at every render.
void eventsList(benchmark::State& state, const DateTime& from, const DateTime& to) {
    // Loads the store once. One query with an empty callback argument runs before the loop, so the
    // decoding paid by the first query after a load stays out of these figures.
    CCalendarEventProviderX store;
    if (!store.InitData(fixture(int(state.range(0))).path))
        state.SkipWithError("load failed");
    std::size_t deliveries = 0;
    store.GetEventsList(from, to, {});
    for (auto _ : state) {
        deliveries = 0;
        // Each delivered event adds Icon + 1, so its data is read; the sum equals the number of
        // deliveries only when every Icon is 0. The counter keeps the last pass's sum.
        store.GetEventsList(from, to, [&](const CCalendarEvent& e) { deliveries += std::size_t(e.Icon) + 1; });
        benchmark::DoNotOptimize(deliveries);
    }
    state.counters["deliveries"] = double(deliveries);
    store.CleanUp();
}

void BM_EventsList42Days(benchmark::State& state) {
    eventsList(state, viewStart, viewEnd);
}
void BM_EventsListYear(benchmark::State& state) {
    eventsList(state, yearStart, yearEnd);
}

// The first query after a load pays for decoding every event once.
void BM_LoadAndFirstQuery(benchmark::State& state) {
    const QString path = fixture(int(state.range(0))).path;
    for (auto _ : state) {
        CCalendarEventProviderX store;
        store.InitData(path);
        std::size_t deliveries = 0;
        store.GetEventsList(viewStart, viewEnd, [&](const CCalendarEvent&) { ++deliveries; });
        benchmark::DoNotOptimize(deliveries);
        store.CleanUp();
    }
}

// Pointers into the cached fixture's events. They stay valid for the whole run, because the static
// map keeps each fixture and its vector is not changed after generation.
std::vector<const CCalendarEvent*> recurringOf(int count) {
    std::vector<const CCalendarEvent*> series;
    for (const CCalendarEvent& e : fixture(count).events) {
        if (e.EnableRecurrence)
            series.push_back(&e);
    }
    return series;
}

// Calls recurrence::expand on each recurring event, with a callback that counts each occurrence
// and returns true. No store or file is involved, so this is the walk alone.
void expansion(benchmark::State& state, const DateTime& from, const DateTime& to) {
    const std::vector<const CCalendarEvent*> series = recurringOf(int(state.range(0)));
    std::size_t occurrences = 0;
    for (auto _ : state) {
        occurrences = 0;
        for (const CCalendarEvent* e : series)
            recurrence::expand(*e, from, to, [&](const recurrence::Occurrence&) {
                ++occurrences;
                return true;
            });
        benchmark::DoNotOptimize(occurrences);
    }
    state.counters["occurrences"] = double(occurrences);
}

void BM_Expand42Days(benchmark::State& state) {
    expansion(state, viewStart, viewEnd);
}
void BM_ExpandYear(benchmark::State& state) {
    expansion(state, yearStart, yearEnd);
}

// The same series as RRULEs, with the first occurrence as DTSTART and the last as UNTIL.
struct IcalSeries {
    icalrecurrencetype rule;
    icaltimetype start;
};

// Bit d of the mask maps to names[d], with bit 0 as Sunday: mask 34 (bits 1 and 5) gives "MO,FR",
// and mask 0 gives an empty string.
std::string byDay(int mask) {
    static const char* names[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    std::string days;
    for (int d = 0; d < 7; ++d) {
        if (mask & (1 << d))
            days += (days.empty() ? "" : ",") + std::string(names[d]);
    }
    return days;
}

icaltimetype icalTime(const DateTime& t) {
    icaltimetype v = icaltime_null_time();
    v.year = t.year();
    v.month = t.month();
    v.day = t.day();
    v.hour = t.hour();
    v.minute = t.minute();
    v.second = t.second();
    return v;
}

// Translates each recurring event into an RRULE string and a start time. Events for which
// nextOccurrenceDay, given an invalid time, returns nothing are skipped, so libical can get fewer
// series than the store holds.
std::vector<IcalSeries> icalSeriesOf(int count) {
    std::vector<IcalSeries> out;
    for (const CCalendarEvent* e : recurringOf(count)) {
        const RecurrenceRule& r = e->Recurrence;
        const std::optional<DateTime> first = recurrence::nextOccurrenceDay(*e, DateTime::invalid());
        if (!first)
            continue;
        std::string text;
        const std::string interval = ";INTERVAL=" + std::to_string(r.Inteval);
        // Instance 5 becomes BYSETPOS=-1, the last match in the period, while 1 to 4 pass through
        // unchanged. The string is appended only for the two by-weekday types.
        const std::string setpos = ";BYSETPOS=" + std::to_string(r.Instance == 5 ? -1 : r.Instance);
        switch (r.RecurrenceType) {
        case RecurrenceRule::Daily:
            text = "FREQ=DAILY" + interval + (r.DayOfWeekMask > 0 ? ";BYDAY=" + byDay(r.DayOfWeekMask) : "");
            break;
        case RecurrenceRule::Weekly:
            // WKST=SU matches byDay's Sunday-first bit order, which matters for weekly rules with
            // an INTERVAL above 1.
            text = "FREQ=WEEKLY" + interval + ";WKST=SU;BYDAY=" + byDay(r.DayOfWeekMask);
            break;
        case RecurrenceRule::MonthlyByDay:
            text = "FREQ=MONTHLY" + interval + ";BYMONTHDAY=" + std::to_string(r.DayOfMonth);
            break;
        case RecurrenceRule::MonthlyByWeekday:
            text = "FREQ=MONTHLY" + interval + ";BYDAY=" + byDay(r.DayOfWeekMask) + setpos;
            break;
        case RecurrenceRule::YearlyByDate:
            text = "FREQ=YEARLY" + interval + ";BYMONTH=" + std::to_string(r.MonthOfYear) +
                   ";BYMONTHDAY=" + std::to_string(r.DayOfMonth);
            break;
        default:
            text = "FREQ=YEARLY" + interval + ";BYMONTH=" + std::to_string(r.MonthOfYear) +
                   ";BYDAY=" + byDay(r.DayOfWeekMask) + setpos;
            break;
        }
        // UNTIL lies 86,399 seconds past the returned last occurrence day, so a later time on that
        // day still falls before it. Stripping '-' and ':' gives the basic form, for example
        // 2030-03-04T23:59:59 becomes 20300304T235959. Open series get no UNTIL.
        if (const std::optional<DateTime> last = recurrence::lastOccurrenceDay(*e)) {
            const DateTime until = last->addSeconds(86399);
            text += ";UNTIL=" + until.toIsoString().remove(u'-').remove(u':').toStdString();
        }
        IcalSeries s;
        s.rule = icalrecurrencetype_from_string(text.c_str());
        // DTSTART is the start of the first occurrence rather than the event's own start, so
        // libical and the store begin from the same instance.
        s.start = icalTime(recurrence::occurrenceOn(*e, *first).start);
        out.push_back(s);
    }
    return out;
}

// Counts the occurrences of each series dated on or after from and before to, comparing dates
// only; a null iterator skips the series. When the window opens after DTSTART, the iterator is set
// to begin at the window. The walk stops at the first date on or after the window end, or when
// libical returns the null time.
std::size_t icalExpand(const std::vector<IcalSeries>& series, const DateTime& from, const DateTime& to) {
    const icaltimetype windowStart = icalTime(from);
    const icaltimetype windowEnd = icalTime(to);
    std::size_t occurrences = 0;
    for (const IcalSeries& s : series) {
        icalrecur_iterator* it = icalrecur_iterator_new(s.rule, s.start);
        if (!it)
            continue;
        if (icaltime_compare(windowStart, s.start) > 0)
            icalrecur_iterator_set_start(it, windowStart);
        for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
            if (icaltime_compare_date_only(t, windowEnd) >= 0)
                break;
            if (icaltime_compare_date_only(t, windowStart) >= 0)
                ++occurrences;
        }
        icalrecur_iterator_free(it);
    }
    return occurrences;
}

// Translation happens once, before the loop. Each pass creates and frees one iterator per series,
// so that cost belongs to libical's figure.
void icalExpansion(benchmark::State& state, const DateTime& from, const DateTime& to) {
    const std::vector<IcalSeries> series = icalSeriesOf(int(state.range(0)));
    std::size_t occurrences = 0;
    for (auto _ : state) {
        occurrences = icalExpand(series, from, to);
        benchmark::DoNotOptimize(occurrences);
    }
    state.counters["occurrences"] = double(occurrences);
}

void BM_Libical42Days(benchmark::State& state) {
    icalExpansion(state, viewStart, viewEnd);
}
void BM_LibicalYear(benchmark::State& state) {
    icalExpansion(state, yearStart, yearEnd);
}

BENCHMARK(BM_EventsList42Days)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventsListYear)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndFirstQuery)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Expand42Days)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libical42Days)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandYear)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibicalYear)->Arg(10000)->Unit(benchmark::kMillisecond);

class RatioReporter : public FigureReporter {
public:
    // Missing entries in m_ms or in the counters read as 0 through operator[]. The two occurrence
    // counts are printed side by side so the two expanders' results can be compared along with
    // their times.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nratios and targets\n");
        for (const char* n : {"10000", "100000"}) {
            const std::string arg = n;
            std::printf("  %6s events: GetEventsList 42 days %7.3f ms, a year %7.3f ms; load + first query %8.2f ms\n",
                        n, m_ms["BM_EventsList42Days/" + arg], m_ms["BM_EventsListYear/" + arg],
                        m_ms["BM_LoadAndFirstQuery/" + arg]);
        }
        for (const char* span : {"42Days", "Year"}) {
            const std::string ours = std::string("BM_Expand") + span + "/10000";
            const std::string ical = std::string("BM_Libical") + span + "/10000";
            std::printf("   10000 events, expansion %-6s: ours %7.3f ms, libical %8.3f ms, libical / ours = %.1f x; "
                        "occurrences %.0f and %.0f\n",
                        span, m_ms[ours], m_ms[ical], m_ms[ical] / m_ms[ours], counter(ours, "occurrences"),
                        counter(ical, "occurrences"));
        }
        std::printf("  targets: 42 days <= 5 ms at 10,000 and <= 50 ms at 100,000; a year <= 10 ms at 10,000; "
                    "pure expansion of 42 days <= 2 ms at 10,000\n");
    }
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
