/*
 * Runs the dayloomctl tool's export and import commands against XML event fixtures and checks exit
 * status, standard output, standard error and the files written. Each test gets a fresh temporary
 * directory from init, copies any fixture the tool may change into it with copy, and passes that
 * copy through --events so the data folder is never modified. Status 2 marks usage errors, 1
 * runtime failures and 0 success. Exported text, HTML and import logs are read back through decode
 * before their contents are searched.
 */
#include "Dayloomctl.h"
#include "ToolRun.h"
#include "platform/Folders.h"

#include "support/Files.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

using namespace testsupport;

class TestExchangeCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void usageErrors_data();
    void usageErrors();
    void exportOneEvent();
    void exportList_data();
    void exportList();
    void exportFailure();
    void exportMissingEvent();
    void importTotals();
    void importBadFile();
    void importDefaultLog();

private:
    using Result = testsupport::ToolResult;
    Result run(const QStringList& arguments);
    // Fixtures are read from the exchange subfolder of the test data folder; paths from here are
    // passed to the tool only as import sources, which it reads but does not write.
    QString data(const QString& name) const { return QStringLiteral(DAYLOOM_TEST_DATA "/exchange/") + name; }
    QString copy(const QString& name);

    // Recreated by init and destroyed by cleanup, so each test starts with an empty folder and its
    // files are removed afterwards.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {
// Accepts only data that starts with the bytes FF FE and reads the rest as 16-bit code units; a
// trailing odd byte is dropped, e.g. 7 bytes give (7 - 2) / 2 = 2 units. Without that prefix it
// returns an empty string, so any contains check on the result fails.
QString decode(const QByteArray& bytes) {
    if (!bytes.startsWith("\xFF\xFE"))
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}
} // namespace

void TestExchangeCommands::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // The tool is pointed at the distribution folder so it can find its own files; cleanup clears
    // it again so later tests start unset.
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR));
}

void TestExchangeCommands::cleanup() {
    setProgramFolder(QString());
    m_dir.reset();
}

TestExchangeCommands::Result TestExchangeCommands::run(const QStringList& arguments) {
    return testsupport::runDayloomctl(arguments);
}

QString TestExchangeCommands::copy(const QString& name) {
    const QString path = m_dir->filePath(name);
    // A failed copy aborts the whole test run instead of one test, since every later check would
    // rely on the copy existing.
    if (!writeFile(path, readFile(data(name))))
        qFatal("cannot copy fixture");
    return path;
}

void TestExchangeCommands::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("export without format") << QStringList{"export", "--out", "x"};
    QTest::newRow("export without out") << QStringList{"export", "--format", "txt"};
    QTest::newRow("unknown format") << QStringList{"export", "--format", "pdf", "--out", "x"};
    QTest::newRow("calendar application is not a file format")
        << QStringList{"export", "--format", "outlook", "--out", "x"};
    QTest::newRow("ics without uid") << QStringList{"export", "--format", "ics", "--out", "x"};
    QTest::newRow("uid with a list format") << QStringList{"export", "--format", "txt", "--out", "x", "--uid", "A"};
    QTest::newRow("categories with ics") << QStringList{"export", "--format", "ics",          "--out",  "x",
                                                        "--uid",  "A",        "--categories", "Holiday"};
    QTest::newRow("import without from") << QStringList{"import"};
    QTest::newRow("import with a stray word") << QStringList{"import", "--from", "x", "extra"};
}

// Every row gets a valid events file first, so the only thing wrong is the option set after it;
// the tool must print usage and write nothing to standard output.
void TestExchangeCommands::usageErrors() {
    QFETCH(QStringList, arguments);
    const Result r = run(QStringList{"--events", copy("categories.xml")} + arguments);
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.contains("usage: dayloomctl"));
}

void TestExchangeCommands::exportOneEvent() {
    const QString out = m_dir->filePath("event.ics");
    const Result r = run({"--events", copy("everyfield.xml"), "export", "--format", "ics", "--out", out, "--uid",
                          "11111111-2222-3333-4444-555555555555"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, "Event(s) have been export to \"" + out + "\" success.\n");
    const QByteArray ics = readFile(out);
    // iCalendar output uses CRLF line endings, so each property is matched with the line breaks
    // around it to be sure it stands on a line of its own.
    QVERIFY(ics.startsWith("BEGIN:VCALENDAR\r\n"));
    QVERIFY(ics.contains("\r\nRRULE:FREQ=MONTHLY;INTERVAL=1;WKST=SU;COUNT=6;BYDAY=FR;BYSETPOS=-1\r\n"));
    // The start time appears without a trailing Z, so the event is written as local time.
    QVERIFY(ics.contains("\r\nDTSTART:20070330T093000\r\n"));
}

void TestExchangeCommands::exportList_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // With no --categories, "Without category" and "A holiday" must appear while "Lower-case
    // holiday" and "Own category" must not; with "Holiday, Day" the uncategorised event drops out
    // and "Own category" comes in.
    QTest::newRow("text, default categories") << "txt" << QStringList{} << QStringList{"Without category", "A holiday"}
                                              << QStringList{"Lower-case holiday", "Own category"};
    QTest::newRow("web page, two categories")
        << "html" << QStringList{"--categories", "Holiday, Day"} << QStringList{"A holiday", "Own category", "<html>"}
        << QStringList{"Without category"};
}

void TestExchangeCommands::exportList() {
    QFETCH(QString, format);
    QFETCH(QStringList, categories);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString out = m_dir->filePath("events." + format);
    // The fixed --now makes the result independent of the day the test runs; the category
    // arguments, possibly none, go last.
    const Result r = run(QStringList{"--events", copy("categories.xml"), "--now", "2026-12-12T10:00:00", "export",
                                     "--format", format, "--out", out} +
                         categories);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, "Event(s) have been export to \"" + out + "\" success.\n");
    // Both list formats are read back through decode, so the file must start with the FF FE prefix
    // or every "present" check fails.
    const QString text = decode(readFile(out));
    for (const QString& piece : present)
        QVERIFY2(text.contains(piece), qPrintable(piece));
    for (const QString& piece : absent)
        QVERIFY2(!text.contains(piece), qPrintable(piece));
}

void TestExchangeCommands::exportFailure() {
    const QString out = m_dir->filePath("taken");
    // Making a directory at the output path causes the write to fail, which must give status 1 and
    // an error naming that path.
    QVERIFY(QDir().mkpath(out));
    const Result r = run({"--events", copy("categories.xml"), "export", "--format", "xml", "--out", out});
    QCOMPARE(r.status, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.startsWith("Error happen when try export event(s) to \"" + out + "\".\n"));
}

void TestExchangeCommands::exportMissingEvent() {
    const Result r = run({"--events", copy("categories.xml"), "export", "--format", "ics", "--out",
                          m_dir->filePath("x.ics"), "--uid", "NOPE"});
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains("NOPE"));
    // A UID that matches no event must stop the export before any file is created.
    QVERIFY(!QFile::exists(m_dir->filePath("x.ics")));
}

void TestExchangeCommands::importTotals() {
    // The events file starts from the empty fixture, so the first import of the five events in
    // categories.xml adds all of them; the second run with the same source then reports 0 imported
    // and 5 not imported.
    const QString events = copy("empty.xml");
    const QString log = m_dir->filePath("log.txt");
    Result r = run({"--events", events, "import", "--from", data("categories.xml"), "--log", log});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, "Total 5 events have been import, 0 events have't import.\n");
    QVERIFY(decode(readFile(log)).contains("Import success: A holiday\r\n"));
    r = run({"--events", events, "import", "--from", data("categories.xml"), "--log", log});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, "Total 0 events have been import, 5 events have't import.\n");
}

void TestExchangeCommands::importBadFile() {
    const QString events = copy("categories.xml");
    const QByteArray before = readFile(events);
    const Result r =
        run({"--events", events, "import", "--from", data("truncated.xml"), "--log", m_dir->filePath("log.txt")});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, "Total 0 events have been import, 0 events have't import.\n");
    QVERIFY(r.err.startsWith("Error happen when try import"));
    // A truncated source still prints zero totals on standard output, but the events file must
    // stay byte-for-byte the same as before the run.
    QCOMPARE(readFile(events), before);
}

void TestExchangeCommands::importDefaultLog() {
    const Result r = run({"--events", copy("empty.xml"), "import", "--from", data("nouid.xml")});
    QCOMPARE(r.status, 0);
    // Without --log the import log is written to Dayloom/importlog.txt under the application data
    // folder.
    QVERIFY(QFile::exists(AppDataFolder() + "Dayloom/importlog.txt"));
}

DAYLOOM_TEST_MAIN(TestExchangeCommands)
#include "TestExchangeCommands.moc"
