/*
 * Tests moving events out of and into a CCalendarEventProviderX store: ExportRun writes text, HTML
 * or XML-copy files filtered by category, and ImportRun merges an XML events file into the store
 * and writes a log. init gives each test a fresh temporary directory and store. Fixtures are
 * copied into that directory before a store opens them, so nothing a run saves touches the source
 * data. A FixedClock is installed for the whole case, so the "Create at" line of every import log
 * is predictable. Output files are read back with decode, and cleanup releases the store before
 * the directory goes away.
 */
#include "exchange/ExportRun.h"

#include "EventBuilder.h"
#include "core/Clock.h"
#include "events/CalendarEventProviderX.h"
#include "exchange/EventCategories.h"
#include "exchange/ExportDispatcher.h"
#include "exchange/ImportRun.h"
#include "platform/Folders.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

using namespace testsupport;

// Each slot runs between init and cleanup, so no test sees a store or file left by another.
class TestExchangeRuns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void exportFilter_data();
    void exportFilter();
    void xmlCopyHoldsEveryEvent();
    void exportFailure();
    void exportNeedsLoadedStore();
    void pageChoices();
    void roundTripLosesNothing();
    void importLog();
    void importTwice();
    void importOwnFile();
    void importBadFile_data();
    void importBadFile();
    void importWithoutPath();
    void importWithoutUid();
    void importIntoUnloadedStore();
    void defaultLogPlace();

private:
    // Copies a fixture into the per-test directory and returns the copy's path; qFatal ends the
    // whole run when the copy fails, because every later step would then test the wrong data.
    QString copyFixture(const QString& name);
    QString dataFile(const QString& name) const;
    // Turns an exported or logged file into text; returns a null QString when the bytes lack the
    // two-byte marker, which is also what an absent file gives.
    static QString decode(const QByteArray& bytes);

    // Installed as the global clock in initTestCase, so log headers always carry this fixed
    // moment.
    FixedClock m_clock{at(2026, 12, 12, 10, 0, 0)};
    std::unique_ptr<QTemporaryDir> m_dir;
    // Recreated in init for every test; a test that never calls InitData exercises the
    // unloaded-store paths.
    std::unique_ptr<CCalendarEventProviderX> m_store;
};

// The clock must be installed before any run reads the time; cleanupTestCase clears it again so
// the global never points at a destroyed member.
void TestExchangeRuns::initTestCase() {
    Clock::setInstance(&m_clock);
}

void TestExchangeRuns::cleanupTestCase() {
    Clock::setInstance(nullptr);
}

void TestExchangeRuns::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<CCalendarEventProviderX>();
}

void TestExchangeRuns::cleanup() {
    // Calls CleanUp until referenceCount reaches zero, so a store opened more than once is fully
    // released before destruction.
    while (m_store->referenceCount() > 0)
        m_store->CleanUp();
    // The store is destroyed before the directory, so anything it writes while letting go still
    // lands in a live folder.
    m_store.reset();
    m_dir.reset();
}

// Paths here point at the read-only source fixtures; tests that must not alter them read through
// this and write only through copyFixture.
QString TestExchangeRuns::dataFile(const QString& name) const {
    return QStringLiteral(DAYLOOM_TEST_DATA "/exchange/") + name;
}

QString TestExchangeRuns::copyFixture(const QString& name) {
    const QString path = m_dir->filePath(name);
    if (!writeFile(path, readFile(dataFile(name))))
        qFatal("cannot copy fixture");
    return path;
}

QString TestExchangeRuns::decode(const QByteArray& bytes) {
    if (!bytes.startsWith("\xFF\xFE"))
        return {};
    // The length is halved by integer division, so ten bytes give (10 - 2) / 2 = 4 UTF-16 units,
    // and an odd trailing byte is dropped.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// Each row pairs the selected category names with the subjects expected in the export, in file
// order.
void TestExchangeRuns::exportFilter_data() {
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("subjects");
    // Every built-in name selects only three of the five fixture events; the other two carry
    // categories of the user's own.
    QTest::newRow("all nine") << EventCategories::names()
                              << QStringList{"Filed as appointment", "Without category", "A holiday"};
    // An event with no category is exported under "Appointment", alongside the one filed there
    // explicitly.
    QTest::newRow("an event without category counts as an appointment")
        << QStringList{"Appointment"} << QStringList{"Filed as appointment", "Without category"};
    // "Memorial Day" selects nothing, although the fixture has categories that end in "Day", so
    // matching compares whole names.
    QTest::newRow("a name is matched whole") << QStringList{"Memorial Day"} << QStringList{};
    // "Day" and "holiday" select only the events whose categories are exactly those strings, so
    // matching is whole and case-sensitive.
    QTest::newRow("the user's own category")
        << QStringList{"Day", "holiday"} << QStringList{"Own category that ends a listed one", "Lower-case holiday"};
    QTest::newRow("none selected") << QStringList{} << QStringList{};
}

void TestExchangeRuns::exportFilter() {
    QFETCH(QStringList, categories);
    QFETCH(QStringList, subjects);
    QVERIFY(m_store->InitData(copyFixture("categories.xml")));
    const QString out = m_dir->filePath("events.txt");
    QStringList progress;
    ExportRun run(*m_store);
    // The progress callback fires once per exported event, and its subjects must match the
    // expected list in order.
    run.setProgress([&](const ExchangeStep& step) { progress << step.subject; });
    const ExportResult result = run.run(TextFormat, out, categories);
    QVERIFY(result.ok);
    QCOMPARE(result.message, "Event(s) have been export to \"" + out + "\" success.");
    QCOMPARE(result.exported, subjects.size());
    QCOMPARE(progress, subjects);
    const QString text = decode(readFile(out));
    QCOMPARE(text.isNull(), subjects.isEmpty()); // nothing exported, no file
    const QStringList all = {"Filed as appointment", "Without category", "A holiday",
                             "Own category that ends a listed one", "Lower-case holiday"};
    // Every subject must stand on a line of its own if and only if it was expected; this also
    // shows that the unselected ones are absent.
    for (const QString& subject : all)
        QCOMPARE(text.contains("\r\n" + subject + "\r\n"), subjects.contains(subject));
    QVERIFY(!m_store->isDirty()); // the default category went into the copy only
}

// An XML copy ignores the category filter and includes events that have not been saved yet.
void TestExchangeRuns::xmlCopyHoldsEveryEvent() {
    QVERIFY(m_store->InitData(copyFixture("categories.xml")));
    CCalendarEvent added = single("Unsaved", at(2007, 4, 1, 9), at(2007, 4, 1, 10));
    // With its UID cleared, WriteEvent assigns one to `added` itself, and the expected list below
    // reads it back from there.
    added.UID.clear();
    QVERIFY(m_store->WriteEvent(added));
    QVERIFY(m_store->isDirty());

    const QString out = m_dir->filePath("copy.xml");
    const ExportResult result = ExportRun(*m_store).run(XmlCopyFormat, out, {"Holiday"});
    QVERIFY(result.ok);
    CCalendarEventProviderX copy;
    // With file creation off, InitData fails instead of making an empty file when the export wrote
    // nothing.
    copy.setCreateMissingFile(false);
    QVERIFY(copy.InitData(out));
    QStringList uids;
    copy.RestartWalk();
    while (auto e = copy.NextEvent())
        uids << e->UID;
    // The fixture's events come first in file order, and the unsaved one is last.
    QCOMPARE(uids, (QStringList{"A", "B", "C", "D", "E", added.UID}));
    copy.CleanUp();
    QVERIFY(m_store->isDirty()); // the copy is not the events file
}

void TestExchangeRuns::exportFailure() {
    QVERIFY(m_store->InitData(copyFixture("categories.xml")));
    // A folder where the file should go: nothing can be written there.
    const QString out = m_dir->filePath("taken");
    // mkpath makes the output path a directory, so every format's write fails.
    QVERIFY(QDir().mkpath(out));
    // The same failure message, a non-empty reason and a zero count are required from each of the
    // three file formats.
    for (const int format : {int(TextFormat), int(HtmlFormat), int(XmlCopyFormat)}) {
        const ExportResult result = ExportRun(*m_store).run(format, out, EventCategories::names());
        QVERIFY(!result.ok);
        QCOMPARE(result.message, "Error happen when try export event(s) to \"" + out + "\".");
        QVERIFY(!result.reason.isEmpty());
        QCOMPARE(result.exported, 0);
    }
}

// Without InitData the store is unloaded, and the export must report an error rather than write an
// empty file.
void TestExchangeRuns::exportNeedsLoadedStore() {
    const ExportResult result = ExportRun(*m_store).run(TextFormat, m_dir->filePath("x.txt"), {"Appointment"});
    QVERIFY(!result.ok);
    QVERIFY(result.message.startsWith("Error happen"));
}

void TestExchangeRuns::pageChoices() {
    QCOMPARE(ExportRun::formatForChoice(0), int(OutlookFormat));
    QCOMPARE(ExportRun::formatForChoice(1), int(TextFormat));
    QCOMPARE(ExportRun::formatForChoice(2), int(HtmlFormat));
    QCOMPARE(ExportRun::formatForChoice(3), int(XmlCopyFormat));
    // Choices past the last page entry map to 0, not to any format.
    QCOMPARE(ExportRun::formatForChoice(4), 0);
    QCOMPARE(ExportRun::defaultExtension(HtmlFormat), "htm");
    QCOMPARE(EventCategories::names().size(), 9);
}

// Exports every field through an XML copy, imports it into an empty store and compares the two
// from disk.
void TestExchangeRuns::roundTripLosesNothing() {
    QVERIFY(m_store->InitData(copyFixture("everyfield.xml")));
    const QString out = m_dir->filePath("exported.xml");
    QVERIFY(ExportRun(*m_store).run(XmlCopyFormat, out, EventCategories::names()).ok);

    CCalendarEventProviderX target;
    QVERIFY(target.InitData(copyFixture("empty.xml")));
    // The log goes into the temporary directory, so the run never touches the default log place.
    const ImportResult result = ImportRun(target).run(out, m_dir->filePath("log.txt"));
    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(result.imported, 3);
    QCOMPARE(result.refused, 0);
    target.CleanUp();

    // Read both files afresh: the imported events must equal the originals field by field.
    CCalendarEventProviderX reread;
    // Rereads empty.xml from disk, so the comparison covers what the import saved, not the
    // target's memory.
    QVERIFY(reread.InitData(m_dir->filePath("empty.xml")));
    m_store->RestartWalk();
    int compared = 0;
    while (auto original = m_store->NextEvent()) {
        const auto imported = reread.GetEvent(original->UID);
        QVERIFY(imported);
        QVERIFY2(imported->sameFields(*original), qPrintable(original->Subject));
        ++compared;
    }
    // Checks that the loop ran over all three events, so an empty walk cannot pass.
    QCOMPARE(compared, 3);
    reread.CleanUp();
}

// Checks the success message, the totals line and the exact log text, with one success line per
// event in file order.
void TestExchangeRuns::importLog() {
    QVERIFY(m_store->InitData(copyFixture("empty.xml")));
    const QString log = m_dir->filePath("log.txt");
    const ImportResult result = ImportRun(*m_store).run(dataFile("categories.xml"), log);
    QVERIFY(result.ok);
    QCOMPARE(result.logPath, log);
    // The message quotes the source path and asks whether to open the log.
    QCOMPARE(result.message, "\"" + dataFile("categories.xml") +
                                 "\" have been import to events data success.\nClick \"Yes\" to view the log file.");
    QCOMPARE(result.totalsLine, "Total 5 events have been import, 0 events have't import.");
    QCOMPARE(decode(readFile(log)), "Dayloom import log\r\nCreate at: 2026-12-12 10:00:00\r\n\r\n"
                                    "Import success: Filed as appointment\r\n"
                                    "Import success: Without category\r\n"
                                    "Import success: A holiday\r\n"
                                    "Import success: Own category that ends a listed one\r\n"
                                    "Import success: Lower-case holiday\r\n"
                                    "\r\n\r\nTotal 5 events have been import, 0 events have't import.\r\n");
    // Saved at once, not only when the store lets go.
    QVERIFY(!m_store->isDirty());
    // The imported subjects are already in the store's file right after the run.
    QVERIFY(readFile(m_dir->filePath("empty.xml")).contains("Lower-case holiday"));
}

// A second import of the same file finds every UID present and refuses all five events.
void TestExchangeRuns::importTwice() {
    QVERIFY(m_store->InitData(copyFixture("empty.xml")));
    const QString log = m_dir->filePath("log.txt");
    QCOMPARE(ImportRun(*m_store).run(dataFile("categories.xml"), log).imported, 5);
    const ImportResult second = ImportRun(*m_store).run(dataFile("categories.xml"), log);
    QVERIFY(second.ok);
    QCOMPARE(second.imported, 0);
    QCOMPARE(second.refused, 5);
    const QString text = decode(readFile(log));
    // Each refused event gets its own "Hasnot been import(Maybe already exist)" line, and the log
    // still ends with the totals.
    QCOMPARE(text.count("Hasnot been import(Maybe already exist): "), 5);
    QVERIFY(text.endsWith("Total 0 events have been import, 5 events have't import.\r\n"));
}

// Importing the store's own file refuses every event as already present and leaves the file
// byte-for-byte as it was.
void TestExchangeRuns::importOwnFile() {
    const QString own = copyFixture("categories.xml");
    QVERIFY(m_store->InitData(own));
    const QByteArray before = readFile(own);
    const ImportResult result = ImportRun(*m_store).run(own, m_dir->filePath("log.txt"));
    QVERIFY(result.ok);
    QCOMPARE(result.imported, 0);
    QCOMPARE(result.refused, 5);
    QCOMPARE(readFile(own), before);
}

// Covers a file that fails to parse and a path that does not exist; both must end in the same
// error.
void TestExchangeRuns::importBadFile_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("truncated XML") << "truncated.xml";
    QTest::newRow("missing file") << "no-such-file.xml";
}

void TestExchangeRuns::importBadFile() {
    QFETCH(QString, file);
    const QString own = copyFixture("categories.xml");
    QVERIFY(m_store->InitData(own));
    const QByteArray before = readFile(own);
    const QString log = m_dir->filePath("log.txt");
    const QString bad = dataFile(file);
    const ImportResult result = ImportRun(*m_store).run(bad, log);
    // A bad source fails the run as a whole, with zero counts, not an import of only part of it.
    QVERIFY(!result.ok);
    QCOMPARE(result.message,
             "Error happen when try import \"" + bad + "\".\nPlease make sure the file is a valid events data..");
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(result.imported, 0);
    QCOMPARE(result.refused, 0);
    // Even on failure the log is written, with its header, no event lines and zero totals.
    QCOMPARE(decode(readFile(log)), "Dayloom import log\r\nCreate at: 2026-12-12 10:00:00\r\n\r\n"
                                    "\r\n\r\nTotal 0 events have been import, 0 events have't import.\r\n");
    // CleanUp comes before the byte comparison, so a save made while letting go would also be
    // caught.
    m_store->CleanUp();
    QCOMPARE(readFile(own), before);
    // The source must be left alone; the missing-file row passes because that file never appears.
    QVERIFY(!QFile::exists(bad) || readFile(bad) == readFile(dataFile(file)));
}

void TestExchangeRuns::importWithoutPath() {
    QVERIFY(m_store->InitData(copyFixture("empty.xml")));
    const QString log = m_dir->filePath("log.txt");
    const ImportResult result = ImportRun(*m_store).run(QString(), log);
    QVERIFY(!result.ok);
    QCOMPARE(result.message, "Please select a data file.");
    // An empty path is rejected before any log file is created.
    QVERIFY(!QFile::exists(log));
}

// An event without a UID is given a fresh one, so importing it again adds a second copy.
void TestExchangeRuns::importWithoutUid() {
    QVERIFY(m_store->InitData(copyFixture("empty.xml")));
    const ImportResult result = ImportRun(*m_store).run(dataFile("nouid.xml"), m_dir->filePath("log.txt"));
    QCOMPARE(result.imported, 1);
    m_store->RestartWalk();
    const auto e = m_store->NextEvent();
    QVERIFY(e);
    // The generated UID is 36 characters long.
    QCOMPARE(e->UID.size(), 36);
    // A second import adds it again: without an identity it cannot be recognised.
    QCOMPARE(ImportRun(*m_store).run(dataFile("nouid.xml"), m_dir->filePath("log.txt")).imported, 1);
}

// Without InitData nothing is imported, yet the run still refuses and logs each of the five events
// one by one.
void TestExchangeRuns::importIntoUnloadedStore() {
    const QString log = m_dir->filePath("log.txt");
    const ImportResult result = ImportRun(*m_store).run(dataFile("categories.xml"), log);
    QCOMPARE(result.imported, 0);
    QCOMPARE(result.refused, 5);
    QCOMPARE(decode(readFile(log)).count("Hasnot been import(Maybe already exist): "), 5);
}

// Without a log argument, run writes importlog.txt in a subfolder of AppDataFolder() and reports
// that path.
void TestExchangeRuns::defaultLogPlace() {
    QVERIFY(m_store->InitData(copyFixture("empty.xml")));
    const ImportResult result = ImportRun(*m_store).run(dataFile("nouid.xml"));
    QCOMPARE(result.logPath, AppDataFolder() + "Dayloom/importlog.txt");
    QVERIFY(decode(readFile(result.logPath)).startsWith("Dayloom import log\r\n"));
}

DAYLOOM_TEST_MAIN(TestExchangeRuns)
#include "TestExchangeRuns.moc"
