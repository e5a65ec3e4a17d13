/*
 * Runs dayloomctl's occurrences and next commands against a small calendar written into a
 * temporary folder and compares their tab-separated output exactly. init writes the calendar from
 * the XML below and run always passes --events with its path and a fixed --now of 2007-03-05 at
 * noon, so "today" never depends on the real clock. occurrences prints one line per occurrence
 * with UID, start, end and subject; next prints the start, end and reminder time of the first
 * occurrence from a given day. Usage errors exit with status 2 and runtime failures with status 1.
 */
#include "Dayloomctl.h"
#include "ToolRun.h"
#include "platform/Folders.h"

#include "support/Files.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QTextStream>

namespace {
// A two-day trip, a monthly meeting on the first Monday with a reminder, a yearly birthday without one.
const QByteArray calendar = R"(<CalendarEvents>
  <Event><UID>trip</UID><Subject>Trip	north</Subject>
    <StartDateTime>2007-03-04T10:00:00Z</StartDateTime><EndDateTime>2007-03-05T18:00:00Z</EndDateTime></Event>
  <Event><UID>meeting</UID><Subject>Meeting</Subject>
    <StartDateTime>2007-01-01T09:30:00Z</StartDateTime><EndDateTime>2007-01-01T11:00:00Z</EndDateTime>
    <EnableReminder>true</EnableReminder><ReminderTime>2007-01-01T09:15:00Z</ReminderTime>
    <ReminderBefore>15</ReminderBefore><EnableRecurrence>true</EnableRecurrence>
    <RecurrenceSetting><RecurrenceType>4</RecurrenceType><StartDate>2007-01-01T00:00:00Z</StartDate>
      <EndDate>2007-06-01T00:00:00Z</EndDate><Inteval>1</Inteval><Instance>1</Instance>
      <DayOfWeekMask>2</DayOfWeekMask></RecurrenceSetting></Event>
  <Event><UID>birthday</UID><Subject>Birthday</Subject>
    <StartDateTime>2000-03-05T00:00:00Z</StartDateTime><EndDateTime>2000-03-06T00:00:00Z</EndDateTime>
    <AllDayEvent>true</AllDayEvent><EnableRecurrence>true</EnableRecurrence>
    <RecurrenceSetting><RecurrenceType>5</RecurrenceType><StartDate>2000-03-05T00:00:00Z</StartDate>
      <NoEndDate>true</NoEndDate><Inteval>1</Inteval><DayOfMonth>5</DayOfMonth><MonthOfYear>3</MonthOfYear>
    </RecurrenceSetting></Event>
</CalendarEvents>
)";
} // namespace

// Each test gets a fresh calendar file; missingFile repoints m_path, which init sets back for the
// next test.
class TestRecurrenceCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void occurrences();
    void next_data();
    void next();
    void usageErrors_data();
    void usageErrors();
    void missingFile();

private:
    using Result = testsupport::ToolResult;
    Result run(const QStringList& arguments);

    std::unique_ptr<QTemporaryDir> m_dir;
    // The events file run passes to the tool; it must be set before run is called.
    QString m_path;
};

void TestRecurrenceCommands::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR));
    m_path = m_dir->filePath(QStringLiteral("calendar.xml"));
    QVERIFY(testsupport::writeFile(m_path, calendar));
}

void TestRecurrenceCommands::cleanup() {
    setProgramFolder(QString());
    m_dir.reset();
}

TestRecurrenceCommands::Result TestRecurrenceCommands::run(const QStringList& arguments) {
    // The fixed --now comes before the subcommand, so a next with no --from starts on 2007-03-05.
    return testsupport::runDayloomctl(QStringList{QStringLiteral("--events"), m_path, QStringLiteral("--now"),
                                                  QStringLiteral("2007-03-05T12:00:00")} +
                                      arguments);
}

void TestRecurrenceCommands::occurrences() {
    const Result r = run({QStringLiteral("occurrences"), QStringLiteral("--from"), QStringLiteral("2007-03-01"),
                          QStringLiteral("--to"), QStringLiteral("2007-04-06")});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    // Lines are grouped by event in file order, not sorted by time. The two-day trip gives one
    // line per day, the second running 10:00 to 18:00 on 03-05. The monthly meeting falls on the
    // first Monday of March and April, 03-05 and 04-02. The tab inside the subject is printed as
    // backslash-t so it cannot split a column.
    QCOMPARE(r.out, QStringLiteral("trip\t2007-03-04T10:00:00\t2007-03-05T18:00:00\tTrip\\tnorth\n"
                                   "trip\t2007-03-05T10:00:00\t2007-03-05T18:00:00\tTrip\\tnorth\n"
                                   "meeting\t2007-03-05T09:30:00\t2007-03-05T11:00:00\tMeeting\n"
                                   "meeting\t2007-04-02T09:30:00\t2007-04-02T11:00:00\tMeeting\n"
                                   "birthday\t2007-03-05T00:00:00\t2007-03-06T00:00:00\tBirthday\n"));

    // A range of one day with no occurrences is not an error: status 0 and no output.
    const Result empty = run({QStringLiteral("occurrences"), QStringLiteral("--from"), QStringLiteral("2007-03-06"),
                              QStringLiteral("--to"), QStringLiteral("2007-03-06")});
    QCOMPARE(empty.status, 0);
    QCOMPARE(empty.out, QString());
}

void TestRecurrenceCommands::next_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");

    const QString uid = QStringLiteral("--uid"), from = QStringLiteral("--from");
    // At the fixed now of 12:00 the 09:30 meeting on 03-05 has already begun, yet it is returned,
    // so the search covers the whole starting day. The reminder column is 09:15, 15 minutes before
    // the start.
    QTest::newRow("today by default") << QStringList{uid, QStringLiteral("meeting")} << 0
                                      << "2007-03-05T09:30:00\t2007-03-05T11:00:00\t2007-03-05T09:15:00\n";
    QTest::newRow("from a later day") << QStringList{uid, QStringLiteral("meeting"), from, QStringLiteral("2007-03-06")}
                                      << 0 << "2007-04-02T09:30:00\t2007-04-02T11:00:00\t2007-04-02T09:15:00\n";
    // The series ends on 2007-06-01; the May meeting on 05-07 lies before --from and June's first
    // Monday, 06-04, lies after the end, so nothing is found and status is 1.
    QTest::newRow("after the series") << QStringList{uid, QStringLiteral("meeting"), from, QStringLiteral("2007-05-08")}
                                      << 1 << "";
    // The birthday has no reminder, so the third column is empty; from 2008-03-06 the next yearly
    // date is 2009-03-05.
    QTest::newRow("without a reminder") << QStringList{uid, QStringLiteral("birthday"), from,
                                                       QStringLiteral("2008-03-06")}
                                        << 0 << "2009-03-05T00:00:00\t2009-03-06T00:00:00\t\n";
    QTest::newRow("single event ahead") << QStringList{uid, QStringLiteral("trip"), from, QStringLiteral("2007-03-04")}
                                        << 0 << "2007-03-04T10:00:00\t2007-03-05T18:00:00\t\n";
    // The trip is still running on 03-05 but began on 03-04, so from 03-05 it is not found: a
    // single event counts only from its start.
    QTest::newRow("single event past") << QStringList{uid, QStringLiteral("trip"), from, QStringLiteral("2007-03-05")}
                                       << 1 << "";
}

void TestRecurrenceCommands::next() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    const Result r = run(QStringList{QStringLiteral("next")} + arguments);
    QCOMPARE(r.status, status);
    QCOMPARE(r.out, out);
    // A next that finds nothing still writes nothing to standard error; only the status tells the
    // caller.
    QCOMPARE(r.err, QString());
}

void TestRecurrenceCommands::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString occurrences = QStringLiteral("occurrences"), next = QStringLiteral("next");
    const QString from = QStringLiteral("--from"), to = QStringLiteral("--to");
    QTest::newRow("occurrences without --to")
        << QStringList{occurrences, from, QStringLiteral("2007-03-01")} << 2 << "--to is required";
    // --from and --to take a plain date; a value with a time or a day that does not exist, like 30
    // February, is rejected with the value quoted.
    QTest::newRow("occurrences with a time")
        << QStringList{occurrences, from, QStringLiteral("2007-03-01T10:00"), to, QStringLiteral("2007-03-02")} << 2
        << "--from is not a date: \"2007-03-01T10:00\"";
    QTest::newRow("occurrences on 30 February")
        << QStringList{occurrences, from, QStringLiteral("2007-03-01"), to, QStringLiteral("2007-02-30")} << 2
        << "--to is not a date: \"2007-02-30\"";
    // Equal dates are allowed, as occurrences shows, but --to before --from is a usage error.
    QTest::newRow("occurrences backwards")
        << QStringList{occurrences, from, QStringLiteral("2007-03-02"), to, QStringLiteral("2007-03-01")} << 2
        << "--to is earlier than --from";
    QTest::newRow("next without --uid") << QStringList{next} << 2 << "--uid is required";
    QTest::newRow("next with a bad day") << QStringList{next, QStringLiteral("--uid"), QStringLiteral("meeting"), from,
                                                        QStringLiteral("5.3.2007")}
                                         << 2 << "--from is not a date: \"5.3.2007\"";
    // An unknown UID is a runtime failure, status 1, not a usage error.
    QTest::newRow("next of an unknown event") << QStringList{next, QStringLiteral("--uid"), QStringLiteral("nobody")}
                                              << 1 << "There is no event with UID \"nobody\".";
}

void TestRecurrenceCommands::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    const Result r = run(arguments);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(r.out, QString());
}

void TestRecurrenceCommands::missingFile() {
    // The path is changed before run so the tool is given a file that does not exist.
    m_path = m_dir->filePath(QStringLiteral("none.xml"));
    const Result r = run({QStringLiteral("occurrences"), QStringLiteral("--from"), QStringLiteral("2007-03-01"),
                          QStringLiteral("--to"), QStringLiteral("2007-03-02")});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Load calendar data failed.")), qPrintable(r.err));
    // A failed load must not create the missing events file.
    QVERIFY(!QFile::exists(m_path));
}

DAYLOOM_TEST_MAIN(TestRecurrenceCommands)
#include "TestRecurrenceCommands.moc"
