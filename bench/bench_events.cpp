// The events store against the floor of a plain pugixml parse-and-read of the same file,
// on generated files of 1,000, 10,000 and 100,000 events. Prints each figure and the ratios.
#include "events/CalendarEventProviderX.h"
#include "events/EventXml.h"
#include "xml/XmlDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "FigureReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

namespace {
// Times the event store's load-and-walk, save and UID lookup on generated files, next to a plain
// pugixml parse of the same file, and prints the ratios once all runs finish. main must set folder
// before any benchmark runs, since every generated file is written there. RatioReporter reads
// FigureReporter's times by keys such as BM_PlainParseAndRead/10000, so those keys must match the
// registered names and arguments.
QTemporaryDir* folder = nullptr;

// The last twelve hex digits are i itself, so distinct non-negative indices give distinct UIDs,
// and the lookup benchmark can rebuild any event's UID from its index.
QString uidOf(int i) {
    return QString::asprintf("%08X-1D2C-4B3A-8F9E-%012X", i * 2654435761u, i);
}

// A year-spread mix of events as a user's file would have them: a third with reminders and
// descriptions, a quarter recurring.
QString fileWith(int count) {
    // There is one file per count, reused once made; each benchmark calls this before its timed
    // loop, so generation is never timed.
    const QString path = folder->filePath(QStringLiteral("calendar-%1.xml").arg(count));
    if (QFile::exists(path))
        return path;
    xml::Document document;
    pugi::xml_node root = document.doc().append_child("CalendarEvents");
    std::mt19937 random(count);
    const DateTime base = DateTime::fromParts(2020, 1, 1, 8);
    for (int i = 0; i < count; ++i) {
        CCalendarEvent e;
        e.UID = uidOf(i);
        e.Subject = QStringLiteral("Event number %1 with a subject of ordinary length").arg(i);
        e.Category = QStringLiteral("Business");
        // Each event starts on a whole hour within about six years of the base: random() % 52,560
        // hours times 3,600 seconds. The generator is seeded with count, so a given count always
        // gives the same file.
        e.StartDateTime = base.addSeconds(std::int64_t(random() % (6 * 365 * 24)) * 3600);
        e.EndDateTime = e.StartDateTime.addSeconds(3600);
        e.CreateTime = e.LastModifyTime = base;
        if (i % 3 == 0) {
            e.Description = QStringLiteral("Bring the documents.\nCall before leaving.");
            e.EnableReminder = true;
            e.ReminderTime = e.StartDateTime.addSeconds(-900);
            e.Location = QStringLiteral("Room 4");
        }
        if (i % 4 == 0) {
            e.EnableRecurrence = true;
            e.Recurrence.RecurrenceType = RecurrenceRule::Weekly;
            e.Recurrence.StartDate = e.StartDateTime.date();
            e.Recurrence.NoEndDate = true;
            // One weekday bit, cycling with i: i = 4 gives 1 << 4 = 16, and i = 8 gives 1 << 1 =
            // 2.
            e.Recurrence.DayOfWeekMask = 1 << (i % 7);
        }
        EventXml::fill(root.append_child("Event"), e);
    }
    if (!document.saveFile(path))
        std::abort();
    return path;
}

// The floor: pugixml parses the file and each event's fields are decoded into a record with the
// least work that still touches every value.
struct PlainRecord {
    QString uid, subject, category, description, location;
    int numbers = 0;
    // Up to four 20-character date strings with their terminators, zeroed so unused slots read
    // empty.
    char dates[4][21] = {};
};

// Fields are told apart by their first one or two letters. Any other field counts as a date when
// its text is exactly 20 characters and fewer than four dates are kept; otherwise its text is
// added to numbers through atoi, which gives 0 for text that is not a number.
void plainParseAndRead(const QString& path, std::vector<PlainRecord>& out) {
    pugi::xml_document doc;
    doc.load_file(path.toLocal8Bit().constData(), pugi::parse_default);
    out.clear();
    for (const pugi::xml_node event : doc.document_element().children("Event")) {
        PlainRecord& r = out.emplace_back();
        int date = 0;
        for (const pugi::xml_node field : event.children()) {
            const char* name = field.name();
            const char* value = field.child_value();
            if (name[0] == 'U')
                r.uid = QString::fromUtf8(value);
            else if (name[0] == 'S' && name[1] == 'u')
                r.subject = QString::fromUtf8(value);
            else if (name[0] == 'C' && name[1] == 'a')
                r.category = QString::fromUtf8(value);
            else if (name[0] == 'D')
                r.description = QString::fromUtf8(value);
            else if (name[0] == 'L' && name[1] == 'o')
                r.location = QString::fromUtf8(value);
            else if (std::strlen(value) == 20 && date < 4)
                std::memcpy(r.dates[date++], value, 21);
            else
                r.numbers += std::atoi(value);
        }
    }
}

void BM_PlainParseAndRead(benchmark::State& state) {
    const QString path = fileWith(int(state.range(0)));
    std::vector<PlainRecord> records;
    for (auto _ : state) {
        plainParseAndRead(path, records);
        benchmark::DoNotOptimize(records.data());
    }
}

// Each pass builds a fresh store, loads the file and pulls records until NextEvent returns an
// empty one, adding subject lengths so every record is read; CleanUp falls inside the timing.
void BM_StoreLoadAndWalk(benchmark::State& state) {
    const QString path = fileWith(int(state.range(0)));
    for (auto _ : state) {
        CCalendarEventProviderX store;
        store.InitData(path);
        int n = 0;
        while (const auto record = store.NextEvent())
            n += record->Subject.size();
        benchmark::DoNotOptimize(n);
        store.CleanUp();
    }
}

// Works on its own copy so the shared file stays as generated; the old copy is removed first
// because QFile::copy does not overwrite an existing file.
void BM_StoreSave(benchmark::State& state) {
    const QString path = fileWith(int(state.range(0)));
    const QString copy = folder->filePath(QStringLiteral("saved.xml"));
    QFile::remove(copy);
    QFile::copy(path, copy);
    CCalendarEventProviderX store;
    store.InitData(copy);
    CCalendarEvent e;
    e.UID = uidOf(7);
    for (auto _ : state) {
        // Fetching event 7 and lengthening its subject happen with the clock stopped, so only
        // SaveFile is timed.
        state.PauseTiming();
        const auto record = store.GetEvent(e.UID);
        e = *record;
        e.Subject += u'.';
        store.WriteEvent(e); // dirty, so the save writes
        state.ResumeTiming();
        if (!store.SaveFile())
            state.SkipWithError("save failed");
    }
    store.CleanUp();
}

void BM_StoreLookupByUid(benchmark::State& state) {
    const int count = int(state.range(0));
    const QString path = fileWith(count);
    CCalendarEventProviderX store;
    store.InitData(path);
    std::vector<QString> uids;
    // Indices (i * 7919) mod count spread the 1,024 lookups over the file: at count 1,000, i = 1
    // gives 919 and i = 2 gives 15,838 % 1,000 = 838.
    for (int i = 0; i < 1024; ++i)
        uids.push_back(uidOf(int((i * 7919u) % unsigned(count))));
    std::size_t i = 0;
    for (auto _ : state) {
        // i++ & 1023 cycles through the 1,024 UIDs without a division.
        const auto record = store.GetEvent(uids[i++ & 1023]);
        benchmark::DoNotOptimize(record.get());
    }
    store.CleanUp();
}

BENCHMARK(BM_PlainParseAndRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreLoadAndWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreSave)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreLookupByUid)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Collects the times, then prints the ratios to the floor and to the targets.
class RatioReporter : public FigureReporter {
public:
    // A benchmark left out by a filter has no entry, so operator[] yields 0 and its ratio prints
    // as 0, inf or nan. Lookup times are held in ms and are multiplied by 1,000 to print
    // microseconds.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nratios and targets\n");
        for (const char* n : {"1000", "10000", "100000"}) {
            const std::string arg = n;
            const double floor = m_ms["BM_PlainParseAndRead/" + arg];
            const double load = m_ms["BM_StoreLoadAndWalk/" + arg];
            std::printf("  %6s events: load+walk %8.2f ms = %.2f x plain parse-and-read (%.2f ms)\n", n, load,
                        load / floor, floor);
            std::printf("  %6s events: save %8.2f ms, lookup by UID %.3f us\n", n, m_ms["BM_StoreSave/" + arg],
                        m_ms["BM_StoreLookupByUid/" + arg] * 1000);
        }
        std::printf(
            "  targets at 10,000: load+walk <= 30 ms, save <= 50 ms, lookup <= 10 us; 100,000 load+walk <= 400 ms\n");
    }
};
} // namespace

// dir must outlive RunSpecifiedBenchmarks, because folder points at it; its files are removed when
// main returns.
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
