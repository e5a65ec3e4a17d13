/*
 * Drives the events command-line tool through testsupport::runDayloomctl, which returns the exit
 * status with the captured standard output and standard error, and at the end also runs the built
 * executable as a separate process. init gives each test a fresh temporary folder and points the
 * program folder at the build's distribution folder, and cleanup undoes both. The tests pin the
 * exit statuses: 0 on success, 1 when loading fails or no event has the given UID, and 2 for usage
 * errors, where the usage text goes to standard error.
 */
#include "Dayloomctl.h"
#include "ToolRun.h"
#include "platform/Folders.h"

#include "support/Files.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

class TestDayloomctl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void usageErrors_data();
    void usageErrors();
    void help_data();
    void help();
    void listFormat();
    void addShowDelete();
    void loadFailures_data();
    void loadFailures();
    void defaultEventsFile();
    void messagesInTheChosenLanguage();
    void theProgramItself();

private:
    using Result = testsupport::ToolResult;
    Result run(const QStringList& arguments);
    QString fixture(const QByteArray& bytes);

    // Created again before each test and deleted after it, so every test starts with an empty
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {
// Two events in file order. The second subject holds a tab and a newline, and the second event
// runs over into a new year. The times end in Z.
const QByteArray twoEvents = "<CalendarEvents>"
                             "<Event><UID>A</UID><Subject>First</Subject>"
                             "<StartDateTime>2007-03-05T09:30:00Z</StartDateTime>"
                             "<EndDateTime>2007-03-05T10:00:00Z</EndDateTime></Event>"
                             "<Event><UID>B</UID><Subject>Tab\tand\nbreak</Subject>"
                             "<StartDateTime>2026-12-31T23:00:00Z</StartDateTime>"
                             "<EndDateTime>2027-01-01T01:00:00Z</EndDateTime></Event>"
                             "</CalendarEvents>";
}

void TestDayloomctl::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // Points the tool's program folder at the build output for the test. cleanup clears it with an
    // empty string before the temporary folder is deleted.
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR));
}

void TestDayloomctl::cleanup() {
    setProgramFolder(QString());
    m_dir.reset();
}

TestDayloomctl::Result TestDayloomctl::run(const QStringList& arguments) {
    return testsupport::runDayloomctl(arguments);
}

QString TestDayloomctl::fixture(const QByteArray& bytes) {
    // Every call writes to the same file name, so a second fixture in the same test replaces the
    // first one.
    const QString path = m_dir->filePath(QStringLiteral("calendar.xml"));
    // qFatal ends the whole test run, not just the current test.
    if (!testsupport::writeFile(path, bytes))
        qFatal("cannot write fixture");
    return path;
}

void TestDayloomctl::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList{} << QStringLiteral("no command given");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("events"), QStringLiteral("frobnicate")}
                                     << QStringLiteral("unknown command \"events frobnicate\"");
    QTest::newRow("missing uid") << QStringList{QStringLiteral("events"), QStringLiteral("show")}
                                 << QStringLiteral("--uid is required");
    QTest::newRow("uid without value") << QStringList{QStringLiteral("events"), QStringLiteral("show"),
                                                      QStringLiteral("--uid")}
                                       << QStringLiteral("--uid needs a value");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("events"), QStringLiteral("list"),
                                                   QStringLiteral("--all")}
                                    << QStringLiteral("unknown option \"--all\"");
    QTest::newRow("stray word") << QStringList{QStringLiteral("events"), QStringLiteral("list"), QStringLiteral("now")}
                                << QStringLiteral("unexpected argument \"now\"");
    QTest::newRow("bad --now") << QStringList{QStringLiteral("--now"), QStringLiteral("2026-12-12"),
                                              QStringLiteral("events"), QStringLiteral("list")}
                               << QStringLiteral("--now takes YYYY-MM-DDTHH:MM:SS");
    QTest::newRow("bad --lang") << QStringList{QStringLiteral("--lang"), QStringLiteral("zh"), QStringLiteral("events"),
                                               QStringLiteral("list")}
                                << QStringLiteral("--lang takes a language identifier");
    const QStringList add{QStringLiteral("events"), QStringLiteral("add"), QStringLiteral("--subject"),
                          QStringLiteral("S")};
    QTest::newRow("add without end") << (add +
                                         QStringList{QStringLiteral("--start"), QStringLiteral("2026-12-12T10:00")})
                                     << QStringLiteral("--end is required");
    // 30 February does not exist, so this value is rejected even though it has the right shape.
    QTest::newRow("add with a bad start")
        << (add + QStringList{QStringLiteral("--start"), QStringLiteral("2026-02-30T10:00"), QStringLiteral("--end"),
                              QStringLiteral("2026-12-12T11:00")})
        << QStringLiteral("--start is not a date and time: \"2026-02-30T10:00\"");
    QTest::newRow("add ending before it starts")
        << (add + QStringList{QStringLiteral("--start"), QStringLiteral("2026-12-12T10:00"), QStringLiteral("--end"),
                              QStringLiteral("2026-12-12T09:00")})
        << QStringLiteral("Start date should be earlier then end date.");
}

void TestDayloomctl::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Every row also names an events file that does not exist. The last check shows that the usage
    // error is reported before that file is created.
    const Result r =
        run(arguments + QStringList{QStringLiteral("--events"), m_dir->filePath(QStringLiteral("none.xml"))});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("usage: dayloomctl")), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("none.xml"))));
}

void TestDayloomctl::help_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("top") << QStringList{QStringLiteral("--help")} << QStringLiteral("events add --subject S");
    QTest::newRow("events") << QStringList{QStringLiteral("events"), QStringLiteral("--help")}
                            << QStringLiteral("events delete --uid UID");
    // Each help level shows its own text. -h works like --help, and help goes to standard output
    // with status 0.
    QTest::newRow("events list") << QStringList{QStringLiteral("events"), QStringLiteral("list"),
                                                QStringLiteral("--help")}
                                 << QStringLiteral("One line per event in file order");
    QTest::newRow("events add, -h") << QStringList{QStringLiteral("events"), QStringLiteral("add"),
                                                   QStringLiteral("-h")}
                                    << QStringLiteral("[--all-day]");
}

void TestDayloomctl::help() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const Result r = run(arguments);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(expected), qPrintable(r.out));
    QVERIFY(r.out.startsWith(QStringLiteral("usage: dayloomctl")));
    QVERIFY(r.err.isEmpty());
}

void TestDayloomctl::listFormat() {
    const QString path = fixture(twoEvents);
    const Result r = run({QStringLiteral("events"), QStringLiteral("list"), QStringLiteral("--events"), path});
    QCOMPARE(r.status, 0);
    // The columns are UID, start, end and subject, separated by tabs. The trailing Z is not
    // printed, and the tab and newline inside the subject come out as \t and \n, so each event
    // stays on one line.
    QCOMPARE(r.out, QStringLiteral("A\t2007-03-05T09:30:00\t2007-03-05T10:00:00\tFirst\n"
                                   "B\t2026-12-31T23:00:00\t2027-01-01T01:00:00\tTab\\tand\\nbreak\n"));
    QVERIFY(r.err.isEmpty());
}

void TestDayloomctl::addShowDelete() {
    // Neither the folder nor the file exists yet, so add must create both.
    const QString path = m_dir->filePath(QStringLiteral("sub/calendar.xml")); // a new file, and its folder
    // --now fixes the clock, so the CreateTime and LastModifyTime that add writes are known in
    // advance.
    const QStringList global{QStringLiteral("--events"), path, QStringLiteral("--now"),
                             QStringLiteral("2026-12-12T13:32:00")};
    Result r =
        run(global + QStringList{QStringLiteral("events"), QStringLiteral("add"), QStringLiteral("--subject"),
                                 QStringLiteral("Mum's birthday 🎂"), QStringLiteral("--start"),
                                 QStringLiteral("2026-12-24"), QStringLiteral("--end"), QStringLiteral("2026-12-25"),
                                 QStringLiteral("--all-day"), QStringLiteral("--category"), QStringLiteral("Birthday"),
                                 QStringLiteral("--description"), QStringLiteral("Cake\nand flowers")});
    QCOMPARE(r.status, 0);
    // add prints only the new event's UID, which is 36 characters long and is used by the later
    // commands.
    const QString uid = r.out.trimmed();
    QCOMPARE(uid.size(), 36);

    // Global options may also follow the command.
    r = run(QStringList{QStringLiteral("events"), QStringLiteral("show"), QStringLiteral("--uid"), uid} + global);
    QCOMPARE(r.status, 0);
    // A date-only --start with --all-day is stored at midnight. The newline in the description is
    // escaped in show's output, as it is in list's.
    for (const QString& line :
         {QStringLiteral("Subject\tMum's birthday 🎂\n"), QStringLiteral("Category\tBirthday\n"),
          QStringLiteral("Description\tCake\\nand flowers\n"), QStringLiteral("StartDateTime\t2026-12-24T00:00:00\n"),
          QStringLiteral("AllDayEvent\ttrue\n"), QStringLiteral("CreateTime\t2026-12-12T13:32:00\n"),
          QStringLiteral("LastModifyTime\t2026-12-12T13:32:00\n")})
        QVERIFY2(r.out.contains(line), qPrintable(r.out));

    r = run(global + QStringList{QStringLiteral("events"), QStringLiteral("list")});
    QCOMPARE(r.out, uid + QStringLiteral("\t2026-12-24T00:00:00\t2026-12-25T00:00:00\tMum's birthday 🎂\n"));

    r = run(global + QStringList{QStringLiteral("events"), QStringLiteral("delete"), QStringLiteral("--uid"), uid});
    QCOMPARE(r.status, 0);
    // A second delete of the same UID finds nothing and exits with 1 and a message, and show of
    // that UID does the same.
    r = run(global + QStringList{QStringLiteral("events"), QStringLiteral("delete"), QStringLiteral("--uid"), uid});
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains(QStringLiteral("There is no event with UID")));
    r = run(global + QStringList{QStringLiteral("events"), QStringLiteral("show"), QStringLiteral("--uid"), uid});
    QCOMPARE(r.status, 1);
    r = run(global + QStringList{QStringLiteral("events"), QStringLiteral("list")});
    QCOMPARE(r.status, 0);
    // With the only event gone, list succeeds and prints nothing at all.
    QCOMPARE(r.out, QString());
}

void TestDayloomctl::loadFailures_data() {
    QTest::addColumn<QByteArray>("bytes"); // a null array: no file at all
    QTest::addColumn<QString>("command");
    QTest::newRow("missing file, list") << QByteArray() << QStringLiteral("list");
    QTest::newRow("missing file, delete") << QByteArray() << QStringLiteral("delete");
    QTest::newRow("not XML, list") << QByteArray("hello") << QStringLiteral("list");
    QTest::newRow("not XML, add") << QByteArray("hello") << QStringLiteral("add");
    // The first 80 bytes of the two-event file, cut off before the document ends.
    QTest::newRow("truncated, delete") << twoEvents.left(80) << QStringLiteral("delete");
}

void TestDayloomctl::loadFailures() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, command);
    // A null array means there is no file, so the path points at a name that does not exist.
    const QString path = bytes.isNull() ? m_dir->filePath(QStringLiteral("none.xml")) : fixture(bytes);
    QStringList arguments{QStringLiteral("--events"), path, QStringLiteral("events"), command};
    if (command == u"delete")
        arguments << QStringLiteral("--uid") << QStringLiteral("A");
    if (command == u"add")
        arguments << QStringLiteral("--subject") << QStringLiteral("S") << QStringLiteral("--start")
                  << QStringLiteral("2026-12-12T10:00") << QStringLiteral("--end")
                  << QStringLiteral("2026-12-12T11:00");
    const Result r = run(arguments);
    QCOMPARE(r.status, 1);
    // A load failure gives the same two-line message on standard error whatever the command, and
    // nothing on standard output.
    QVERIFY2(r.err.startsWith(QStringLiteral("Load calendar data failed.\nContact our technical support if needed.\n")),
             qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    // The failed load leaves the file alone: a missing file is not created, and an existing file
    // keeps its exact bytes, even for add and delete.
    if (bytes.isNull()) {
        QVERIFY(!QFile::exists(path));
    } else {
        QCOMPARE(testsupport::readFile(path), bytes);
    }
}

void TestDayloomctl::defaultEventsFile() {
    const QString expected = AppDataFolder() + QStringLiteral("Dayloom/calendar.xml");
    // Without --events the tool uses calendar.xml in a folder under AppDataFolder(), and "events
    // path" prints that path.
    Result r = run({QStringLiteral("events"), QStringLiteral("path")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, expected + u'\n');
    // The user's own file starts empty on first use.
    r = run({QStringLiteral("events"), QStringLiteral("list")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QString());
    // Unlike a missing file named with --events, the missing default file is created by list
    // rather than reported as a load failure.
    QVERIFY(QFile::exists(expected));
    r = run({QStringLiteral("events"), QStringLiteral("add"), QStringLiteral("--subject"), QStringLiteral("S"),
             QStringLiteral("--start"), QStringLiteral("2026-12-12T10:00"), QStringLiteral("--end"),
             QStringLiteral("2026-12-12T11:00:30")});
    QCOMPARE(r.status, 0);
    QVERIFY(QFile::exists(expected));
    // The file is removed so that the next run again starts without a default file.
    QFile::remove(expected);
}

void TestDayloomctl::messagesInTheChosenLanguage() {
    const QStringList arguments{QStringLiteral("--events"), m_dir->filePath(QStringLiteral("none.xml")),
                                QStringLiteral("events"), QStringLiteral("list")};
    // --lang takes a numeric identifier: 2052 gives the Chinese text of the load-failure message
    // and 1033 the English text, while "zh" is rejected as a usage error.
    Result r = run(QStringList{QStringLiteral("--lang"), QStringLiteral("2052")} + arguments);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.startsWith(QStringLiteral("加载日历数据失败")), qPrintable(r.err));
    r = run(QStringList{QStringLiteral("--lang"), QStringLiteral("1033")} + arguments);
    QVERIFY(r.err.startsWith(QStringLiteral("Load calendar data failed.")));
}

// The real executable: exit statuses through main, and the trace only when asked for.
void TestDayloomctl::theProgramItself() {
    const QString program = QStringLiteral(DAYLOOM_DIST_DIR "/dayloomctl");
    // The test is skipped, not failed, when the executable has not been built.
    if (!QFile::exists(program))
        QSKIP("dayloomctl is not built");
    const QString path = fixture(twoEvents);
    // The command runs once without and once with DAYLOOM_TRACE=1 in the environment, and the
    // trace line on standard error must appear only in the traced run.
    for (const bool traced : {false, true}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (traced)
            environment.insert(QStringLiteral("DAYLOOM_TRACE"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("--events"), path, QStringLiteral("events"), QStringLiteral("show"),
                                QStringLiteral("--uid"), QStringLiteral("Z")});
        // Each run waits up to 30 seconds for the process to exit.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        const QByteArray err = process.readAllStandardError();
        QVERIFY(err.contains("There is no event with UID \"Z\"."));
        QCOMPARE(err.contains("CCalendarEventProviderX --> I init data, nRefCount=1"), traced);
    }
    QProcess process;
    process.start(program, {QStringLiteral("--events"), path, QStringLiteral("events"), QStringLiteral("list")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // The two-event fixture is listed as two lines.
    QCOMPARE(process.readAllStandardOutput().count('\n'), 2);
    // The same QProcess is used again after it has finished. "events" with no subcommand is a
    // usage error, so the exit code is 2.
    process.start(program, {QStringLiteral("events")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 2);
}

DAYLOOM_TEST_MAIN(TestDayloomctl)
#include "TestDayloomctl.moc"
