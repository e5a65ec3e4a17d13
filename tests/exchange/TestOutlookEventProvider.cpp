/*
 * Checks how OutlookEventProvider turns one calendar event into a sequence of automation calls,
 * using a fake connector and fake objects that log each call into a shared Recorder instead of
 * talking to a real application. Each fake object logs its own calls and hands out child objects
 * named "item", "attachments" or "pattern", so the expected lists show which object got which
 * property put or method call, and in what order. The tests compare these logs against fixed
 * lists. They also check that the application object is created once per provider, how failures of
 * the connector or of a single call are reported through lastMessage, and that the reading side of
 * the provider does nothing. A last test drives the same provider through ExportRun over a
 * calendar file.
 */
#include "exchange/OutlookEventProvider.h"

#include "EventBuilder.h"
#include "events/CalendarEventProviderX.h"
#include "exchange/AutomationObject.h"
#include "exchange/EventCategories.h"
#include "exchange/ExportDispatcher.h"
#include "exchange/ExportRun.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Writes down every call as "<object> <kind> <dispatch id> <arguments>" and hands out named
// objects; a call to `failAt` fails.
struct Recorder {
    // Calls from the application and from every child object land here in the order they were
    // made, because all objects share one Recorder by reference.
    QStringList calls;
    // -1 matches none of the dispatch ids the tests expect, so by default no call fails.
    int failAt = -1;
};

// Gives the expected lists one fixed text per argument type: date-times with a space and seconds,
// for example "2007-03-05 09:30:00", and booleans as the words true and false; anything else goes
// through QVariant::toString.
QString argumentText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

// Stands in for any automation object. The name it was created with becomes the first word of each
// logged line, so the log shows whether a put went to the item, the attachments collection or the
// recurrence pattern.
class RecordingObject final : public AutomationObject {
public:
    RecordingObject(QString name, Recorder& recorder) : m_name(std::move(name)), m_recorder(recorder) {}

    // Logs the call before deciding whether it fails, so a failing call is still the last line in
    // the log. Only CreateItem, Attachments and GetRecurrencePattern return a child object; every
    // other call succeeds without one.
    AutomationResult invoke(Call call, int id, const QVariantList& arguments) override {
        // Indexed by the integer value of Call, so this order has to follow the enum's order.
        static const char* const kinds[] = {"call", "get", "put"};
        QStringList args;
        for (const QVariant& a : arguments)
            args << argumentText(a);
        // The id is written as lower-case hex without padding, and trimmed() drops the trailing
        // space when there are no arguments, which gives lines such as "item call 0xf048".
        m_recorder.calls << QStringLiteral("%1 %2 0x%3 %4")
                                .arg(m_name, QString::fromLatin1(kinds[int(call)]))
                                .arg(id, 0, 16)
                                .arg(args.join(u','))
                                .trimmed();
        // Returns before any child is made, so a failing CreateItem or GetRecurrencePattern hands
        // back no object.
        if (id == m_recorder.failAt)
            return AutomationResult::failure(QStringLiteral("The operation failed"));
        const QString child = id == OutlookDispatch::CreateItem             ? QStringLiteral("item")
                              : id == OutlookDispatch::Attachments          ? QStringLiteral("attachments")
                              : id == OutlookDispatch::GetRecurrencePattern ? QStringLiteral("pattern")
                                                                            : QString();
        AutomationResult result{true, {}, {}, nullptr};
        // The child shares this recorder, so its calls go into the same list.
        if (!child.isEmpty())
            result.object = std::make_shared<RecordingObject>(child, m_recorder);
        return result;
    }

private:
    QString m_name;
    Recorder& m_recorder;
};

class RecordingConnector final : public AutomationConnector {
public:
    explicit RecordingConnector(Recorder& recorder) : m_recorder(recorder) {}
    // Logs the requested id, then always succeeds with an object named "application". Calls made
    // on that object are logged under that name.
    AutomationResult create(const QString& id) override {
        m_recorder.calls << "create " + id;
        AutomationResult result{true, {}, {}, nullptr};
        result.object = std::make_shared<RecordingObject>(QStringLiteral("application"), m_recorder);
        return result;
    }

private:
    Recorder& m_recorder;
};

// A one-off event from 09:30 to 11:00 on 2007-03-05, so the expected duration is 90 minutes. Its
// category is cleared so that no category put is expected unless a row sets one.
CCalendarEvent meeting() {
    CCalendarEvent e = single(QStringLiteral("Meeting"), at(2007, 3, 5, 9, 30), at(2007, 3, 5, 11, 0));
    e.Description = QStringLiteral("Agenda");
    e.Location = QStringLiteral("Room 4");
    e.Category.clear();
    return e;
}

// The six calls that every non-recurring row begins with: connecting, creating the item, then
// subject, UID, description and start time, in that order.
const QStringList itemStart = {
    "create Outlook.Application", "application call 0x10a 1",
    "item put 0x37 Meeting",      "item put 0x853b Quorvik-0F8E2A4C-1111-2222-3333-444455556666",
    "item put 0x9100 Agenda",     "item put 0x820d 2007-03-05 09:30:00",
};

} // namespace

class TestOutlookEventProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void callSequence_data();
    void callSequence();
    void twiceMeansTwoAppointments();
    void connectFailure();
    void platformHasNoAutomation();
    void automationError();
    void readsNothing();
    void exportRun();
};

// Each row pairs an event with the complete log expected from one WriteEvent. Recurring rows
// expect 0xf0a4 to return the "pattern" object, so that call is the GetRecurrencePattern dispatch.
// The pattern puts follow it, and the single Save-like call 0xf048 comes last.
void TestOutlookEventProvider::callSequence_data() {
    QTest::addColumn<CCalendarEvent>("event");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("plain event") << meeting()
                                 << itemStart + QStringList{"item put 0x8213 90", "item put 0x8208 Room 4",
                                                            "item put 0x8503 false", "item call 0xf048"};

    // The end is 89 minutes 30 seconds before the start. The expected duration of 89 shows that
    // the difference is taken as a positive number and cut to whole minutes.
    CCalendarEvent backwards = meeting();
    backwards.EndDateTime = at(2007, 3, 5, 8, 0, 30);
    QTest::newRow("end before start gives a positive duration")
        << backwards
        << itemStart +
               QStringList{"item put 0x8213 89", "item put 0x8208 Room 4", "item put 0x8503 false", "item call 0xf048"};

    CCalendarEvent full = meeting();
    // The empty fields between and after the '|' separators produce no Add call. The display name
    // passed to Add is the part after the last '/' or '\', so both path styles give "a.doc" and
    // "b.txt".
    full.Attachment = QStringLiteral("/home/u/a.doc||C:\\docs\\b.txt|");
    full.EnableReminder = true;
    full.ReminderBefore = 30;
    full.ReminderSoundFile = QStringLiteral("/usr/share/sounds/bell.wav");
    full.Category = QStringLiteral("Conference");
    full.AllDayEvent = true;
    // The "item get 0xf815" line hands out the "attachments" object, so 0xf815 is the Attachments
    // dispatch; both Add calls go to that object before the reminder puts.
    QTest::newRow("attachments, reminder with sound, category, all day")
        << full
        << itemStart + QStringList{"item put 0x8213 90",
                                   "item put 0x8208 Room 4",
                                   "item get 0xf815",
                                   "attachments call 0x65 /home/u/a.doc,4,1,a.doc",
                                   "attachments call 0x65 C:\\docs\\b.txt,4,1,b.txt",
                                   "item put 0x8503 true",
                                   "item put 0x8501 30",
                                   "item put 0x851c true",
                                   "item put 0x851f /usr/share/sounds/bell.wav",
                                   "item put 0x851e true",
                                   "item put 0x9001 Conference",
                                   "item put 0x8215 true",
                                   "item call 0xf048"};

    // The expected pattern end is 2008-02-29, one day before the endDate of 2008-03-01, and the
    // type is not passed through unchanged: type 4 is expected as 3 here, while later rows expect
    // type 2 as 1 and type 5 as 5.
    CCalendarEvent lastFriday = recurring({.type = 4,
                                           .startDate = at(2007, 3, 1),
                                           .endDate = at(2008, 3, 1),
                                           .instance = 5,
                                           .occurrence = 6,
                                           .mask = 32});
    lastFriday.Category.clear();
    // Shared start of the recurring rows; recurring() supplies the "Series" subject, the 09:30
    // start and the 60-minute duration these lines expect.
    const QStringList recurringStart = {
        "create Outlook.Application",
        "application call 0x10a 1",
        "item put 0x37 Series",
        "item put 0x853b Quorvik-0F8E2A4C-1111-2222-3333-444455556666",
        "item put 0x9100",
        "item put 0x820d 2007-03-01 09:30:00",
        "item put 0x8213 60",
        "item put 0x8208",
        "item put 0x8503 false",
        "item call 0xf0a4",
    };
    QTest::newRow("monthly on the last Friday, six times")
        << lastFriday
        << recurringStart + QStringList{"pattern put 0x1007 3",
                                        "pattern put 0x1008 2007-03-01 00:00:00",
                                        "pattern put 0x1002 2008-02-29 00:00:00",
                                        "pattern put 0x1009 2007-03-01 09:30:00",
                                        "pattern put 0x100c 2007-03-01 10:30:00",
                                        "pattern put 0x1004 1",
                                        "pattern put 0x1003 5",
                                        "pattern put 0x1005 6",
                                        "pattern put 0x1001 32",
                                        "item call 0xf048"};

    // The mask 2 | 16 is expected unchanged as 18. The expected end, 2007-03-22, lies in the third
    // week counted from the 2007-03-05 start, so the three occurrences are counted in weeks of the
    // chosen days, not as six separate weeks.
    CCalendarEvent twoDays = recurring({.type = 2, .startDate = at(2007, 3, 5), .occurrence = 3, .mask = 2 | 16});
    twoDays.Category.clear();
    QStringList twoDaysStart = recurringStart;
    // Index 5 is the start-time put; only the start date differs from the shared list.
    twoDaysStart[5] = "item put 0x820d 2007-03-05 09:30:00";
    QTest::newRow("three weeks of two days end on their last day, not after six weeks")
        << twoDays
        << twoDaysStart + QStringList{"pattern put 0x1007 1",
                                      "pattern put 0x1008 2007-03-05 00:00:00",
                                      "pattern put 0x1002 2007-03-22 00:00:00",
                                      "pattern put 0x1009 2007-03-05 09:30:00",
                                      "pattern put 0x100c 2007-03-05 10:30:00",
                                      "pattern put 0x1004 1",
                                      "pattern put 0x1001 18",
                                      "item call 0xf048"};

    // With no end date, the expected log puts 0x100b true where the rows with an end date put the
    // 0x1002 end date.
    CCalendarEvent yearly = recurring({.type = 5, .startDate = at(2008, 1, 1), .dayOfMonth = 29, .month = 2});
    yearly.Category.clear();
    QStringList yearlyStart = recurringStart;
    yearlyStart[5] = "item put 0x820d 2008-01-01 09:30:00";
    QTest::newRow("yearly without end") << yearly
                                        << yearlyStart + QStringList{"pattern put 0x1007 5",
                                                                     "pattern put 0x1008 2008-01-01 00:00:00",
                                                                     "pattern put 0x100b true",
                                                                     "pattern put 0x1009 2008-01-01 09:30:00",
                                                                     "pattern put 0x100c 2008-01-01 10:30:00",
                                                                     "pattern put 0x1004 1",
                                                                     "pattern put 0x1000 29",
                                                                     "pattern put 0x1006 2",
                                                                     "item call 0xf048"};
}

// A fresh provider is used for each row, so every log begins with its own "create
// Outlook.Application". On success, lastMessage must stay empty.
void TestOutlookEventProvider::callSequence() {
    QFETCH(CCalendarEvent, event);
    QFETCH(QStringList, calls);
    Recorder recorder;
    RecordingConnector connector(recorder);
    OutlookEventProvider outlook(&connector);
    QVERIFY(outlook.WriteEvent(event));
    QCOMPARE(recorder.calls, calls);
    QVERIFY(outlook.lastMessage().isEmpty());
}

// InitData connects once and both AddEvent calls reuse that application, while each AddEvent
// creates and saves its own item. That gives one create, two CreateItem calls and two saves.
void TestOutlookEventProvider::twiceMeansTwoAppointments() {
    Recorder recorder;
    RecordingConnector connector(recorder);
    OutlookEventProvider outlook(&connector);
    CCalendarEvent e = meeting();
    QVERIFY(outlook.InitData());
    QVERIFY(outlook.IsLoaded());
    QVERIFY(outlook.AddEvent(e));
    QVERIFY(outlook.AddEvent(e));
    QCOMPARE(recorder.calls.count("create Outlook.Application"), 1);
    QCOMPARE(recorder.calls.count("application call 0x10a 1"), 2);
    QCOMPARE(recorder.calls.count("item call 0xf048"), 2);
}

void TestOutlookEventProvider::connectFailure() {
    // A connector that fails every create, so the provider never gets an application object.
    struct Refusing final : AutomationConnector {
        AutomationResult create(const QString&) override {
            return AutomationResult::failure(QStringLiteral("Class not registered"));
        }
    } refusing;
    OutlookEventProvider outlook(&refusing);
    QVERIFY(!outlook.InitData());
    QVERIFY(!outlook.IsLoaded());
    CCalendarEvent e = meeting();
    // Writing after a failed InitData still fails.
    QVERIFY(!outlook.WriteEvent(e));
    // The connector's own reason is appended to the fixed text, followed by a full stop.
    QCOMPARE(outlook.lastMessage(), "Initialize Microsoft Outlook application failed.\nMake sure you have outlook "
                                    "2000 or higher installed.\nClass not registered.");
}

// A provider built without a connector is expected to fail InitData, with a message that names the
// ProgID in quotes.
void TestOutlookEventProvider::platformHasNoAutomation() {
    OutlookEventProvider outlook;
    QVERIFY(!outlook.InitData());
    QVERIFY(outlook.lastMessage().startsWith("Initialize Microsoft Outlook application failed."));
    QVERIFY(outlook.lastMessage().contains("\"Outlook.Application\""));
}

void TestOutlookEventProvider::automationError() {
    Recorder recorder;
    // The Location put is the one that fails, so the writing has to stop right after it.
    recorder.failAt = OutlookDispatch::Location;
    RecordingConnector connector(recorder);
    OutlookEventProvider outlook(&connector);
    CCalendarEvent e = meeting();
    QVERIFY(!outlook.WriteEvent(e));
    // A failed call gets this generic export message rather than the automation object's own text.
    QCOMPARE(outlook.lastMessage(), "Error happen when try export event(s) to \"Microsoft Outlook\".");
    QCOMPARE(recorder.calls.last(), "item put 0x8208 Room 4"); // nothing after the failure, no Save
}

// The provider only writes. Delete, lookup and iteration all fail or deliver nothing, and SaveFile
// reports success. The log holding only the create from InitData shows that none of these calls
// touches the application.
void TestOutlookEventProvider::readsNothing() {
    Recorder recorder;
    RecordingConnector connector(recorder);
    OutlookEventProvider outlook(&connector);
    QVERIFY(outlook.InitData());
    CCalendarEvent e = meeting();
    QVERIFY(!outlook.DeleteEvent(e));
    QVERIFY(outlook.SaveFile());
    QVERIFY(!outlook.GetEvent(e.UID));
    QVERIFY(!outlook.NextEvent());
    int delivered = 0;
    outlook.GetEventsList(at(2007, 1, 1), at(2008, 1, 1), [&](const CCalendarEvent&) { ++delivered; });
    QCOMPARE(delivered, 0);
    QCOMPARE(recorder.calls, QStringList{"create Outlook.Application"});
}

// Copies the categories fixture into a temporary directory so the store can load it from a
// writable path, then exports with the categories Appointment and Holiday selected.
void TestOutlookEventProvider::exportRun() {
    QTemporaryDir dir;
    const QString path = dir.filePath("calendar.xml");
    QVERIFY(writeFile(path, readFile(DAYLOOM_TEST_DATA "/exchange/categories.xml")));
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(path));

    Recorder recorder;
    RecordingConnector connector(recorder);
    ExportRun run(store);
    run.setConnector(&connector);
    ExportResult result = run.run(OutlookFormat, QString(), {"Appointment", "Holiday"});
    QVERIFY(result.ok);
    QCOMPARE(result.exported, 3);
    QCOMPARE(result.message, "Event(s) have been export to \"Microsoft Outlook\" success.");
    // One save for each exported event.
    QCOMPARE(recorder.calls.count("item call 0xf048"), 3);
    // The exported copy of an event without category carries the default one.
    QVERIFY(recorder.calls.contains("item put 0x9001 Appointment"));

    // Without the application the run ends with the reason for it, once.
    result = ExportRun(store).run(OutlookFormat, QString(), {"Appointment"});
    // A run without a connector fails before exporting anything.
    QVERIFY(!result.ok);
    QVERIFY(result.message.startsWith("Initialize Microsoft Outlook application failed."));
    QCOMPARE(result.exported, 0);
    store.CleanUp();
}

DAYLOOM_TEST_MAIN(TestOutlookEventProvider)
#include "TestOutlookEventProvider.moc"
