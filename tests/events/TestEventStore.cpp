/*
 * Tests the calendar event store: finding its file, loading and refusing files, sharing one loaded
 * document between nested users, and changing events by UID. It also covers walking the events,
 * saving to the loaded file or a copy, due reminders and the start time of a new event. InitData
 * loads a document or adds a user to the loaded one, and CleanUp removes a user, saving changes
 * and unloading once the last user is gone. Each test runs in a fresh temporary folder set as the
 * program folder; cleanup clears that folder setting and any clock installed for the test.
 */
#include "core/Clock.h"
#include "events/CalendarEventProviderX.h"
#include "platform/Folders.h"

#include "support/Files.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

// Each private slot is one test; init and cleanup run around every one of them.
class TestEventStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fileLocation();
    void missingFileStartsEmpty();
    void badFilesAreRefusedAndKept_data();
    void badFilesAreRefusedAndKept();
    void emptyRootIsAnEmptyFile();
    void nestedUsersShareOneDocument();
    void addAssignsUid();
    void addRefusesKnownUid();
    void writeReplacesInPlace();
    void deleteMissingKeepsDirtyFlag();
    void deleteDuringWalk();
    void saveCopyKeepsDirtyFlag();
    void getEventWithoutUid();
    void uidIsBoundNotPasted_data();
    void uidIsBoundNotPasted();
    void duplicateUidsFirstWins();
    void unusualShapeUsesQueries();
    void deepNesting();
    void failedSaveKeepsChanges();
    void destructorSaves();
    void recordSaveAndDelete();
    void dueReminders();
    void newEventForDay_data();
    void newEventForDay();

private:
    // Writes a fixture under the temporary folder and returns its full path.
    QString write(const QString& name, const QByteArray& bytes);
    // Builds a record for 14 December 2026 from 09:00 to 10:00 with the given subject and UID; an
    // empty UID lets AddEvent assign one.
    static CCalendarEvent event(const QString& subject, const QString& uid = QString());
    // Restarts the store's walk and collects every subject in walk order.
    static QStringList subjects(CCalendarEventProviderX& store);

    // Held by pointer so each init creates a new folder and cleanup deletes it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {
// Three events A, B and C, each a direct child of the root, in that order.
const QByteArray threeEvents = "<?xml version=\"1.0\"?><CalendarEvents>"
                               "<Event><UID>A</UID><Subject>First</Subject></Event>"
                               "<Event><UID>B</UID><Subject>Second</Subject></Event>"
                               "<Event><UID>C</UID><Subject>Third</Subject></Event>"
                               "</CalendarEvents>";
}

// The program folder points into the temporary folder, so a calendar.xml written there can be
// picked up by defaultPath.
void TestEventStore::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    setProgramFolder(m_dir->filePath(QStringLiteral("program")));
}

// Clears the program folder and any clock before the folder is removed.
void TestEventStore::cleanup() {
    setProgramFolder(QString());
    Clock::setInstance(nullptr);
    m_dir.reset();
}

// Stops the run if the fixture cannot be written, since no later check would mean anything.
QString TestEventStore::write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir->filePath(name);
    if (!testsupport::writeFile(path, bytes))
        qFatal("cannot write fixture");
    return path;
}

CCalendarEvent TestEventStore::event(const QString& subject, const QString& uid) {
    CCalendarEvent e;
    e.UID = uid;
    e.Subject = subject;
    e.StartDateTime = DateTime::fromParts(2026, 12, 14, 9);
    e.EndDateTime = DateTime::fromParts(2026, 12, 14, 10);
    return e;
}

// Restarting first means the list always starts from the first event, whatever walk was in
// progress before.
QStringList TestEventStore::subjects(CCalendarEventProviderX& store) {
    QStringList list;
    store.RestartWalk();
    while (const auto record = store.NextEvent())
        list << record->Subject;
    return list;
}

// AppDataFolder is the cleaned XDG_DATA_HOME with a slash added, and the default file is
// Dayloom/calendar.xml below it.
void TestEventStore::fileLocation() {
    const QString appData = QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME")) + u'/';
    QCOMPARE(AppDataFolder(), appData);
    QCOMPARE(CCalendarEventProviderX::defaultPath(), appData + QStringLiteral("Dayloom/calendar.xml"));
    // A calendar.xml beside the program takes precedence.
    const QString besideProgram = write(QStringLiteral("program/calendar.xml"), threeEvents);
    QCOMPARE(CCalendarEventProviderX::defaultPath(), besideProgram);
}

// Without file creation, loading a missing path fails and creates nothing; by default it creates
// the file and its missing folders, and the first event is saved to it on CleanUp.
void TestEventStore::missingFileStartsEmpty() {
    const QString path = m_dir->filePath(QStringLiteral("new/folder/calendar.xml"));
    {
        CCalendarEventProviderX store;
        store.setCreateMissingFile(false);
        QVERIFY(!store.InitData(path));
        QVERIFY(!QFile::exists(path));
    }
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(path));
    QVERIFY(QFile::exists(path));
    CCalendarEvent first = event(QStringLiteral("First ever"));
    QVERIFY(store.AddEvent(first));
    store.CleanUp();
    QVERIFY(testsupport::readFile(path).contains("<Subject>First ever</Subject>"));
}

// Each row is a file the store must refuse: no bytes, half a valid file, non-XML text, binary
// bytes, a root other than CalendarEvents, and two roots.
void TestEventStore::badFilesAreRefusedAndKept_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << threeEvents.left(threeEvents.size() / 2);
    QTest::newRow("not XML") << QByteArray("UID,Subject\nA,First\n");
    // The length is passed explicitly so the leading NUL byte stays in the data.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01<CalendarEvents/>", 20);
    QTest::newRow("other root") << QByteArray("<Calendar><Event><UID>A</UID></Event></Calendar>");
    QTest::newRow("two roots") << QByteArray("<CalendarEvents/><CalendarEvents/>");
}

// After a failed load the store holds no user, reports an error, and refuses both adding and
// saving; CleanUp then leaves the file byte for byte as it was.
void TestEventStore::badFilesAreRefusedAndKept() {
    QFETCH(QByteArray, bytes);
    const QString path = write(QStringLiteral("calendar.xml"), bytes);
    {
        CCalendarEventProviderX store;
        QVERIFY(!store.InitData(path));
        QVERIFY(!store.IsLoaded());
        QCOMPARE(store.referenceCount(), 0);
        QVERIFY(!store.lastError().isEmpty());
        CCalendarEvent e = event(QStringLiteral("lost?"));
        QVERIFY(!store.AddEvent(e));
        QVERIFY(!store.SaveFile());
        store.CleanUp();
    }
    QCOMPARE(testsupport::readFile(path), bytes);
}

// A root with no events loads, lists nothing and is not marked as changed.
void TestEventStore::emptyRootIsAnEmptyFile() {
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"), "<CalendarEvents></CalendarEvents>")));
    QVERIFY(subjects(store).isEmpty());
    QVERIFY(!store.isDirty());
}

// Two InitData calls on the same path give two users of one document; the first CleanUp saves but
// keeps it loaded, and the second unloads it.
void TestEventStore::nestedUsersShareOneDocument() {
    const QString path = write(QStringLiteral("c.xml"), threeEvents);
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(path));
    QVERIFY(store.InitData(path));
    QCOMPARE(store.referenceCount(), 2);
    CCalendarEvent added = event(QStringLiteral("Fourth"));
    QVERIFY(store.AddEvent(added));
    store.CleanUp(); // the inner user's clean up saves the change
    QVERIFY(store.IsLoaded());
    QVERIFY(!store.isDirty());
    QVERIFY(testsupport::readFile(path).contains("Fourth"));
    // Changes made on disk now are not seen while the document is held.
    write(QStringLiteral("c.xml"), "<CalendarEvents/>");
    // The held document still has four events though the file now has none.
    QCOMPARE(subjects(store).size(), 4);
    store.CleanUp();
    QVERIFY(!store.IsLoaded());
    // A fresh load reads the rewritten file, which has no events.
    QVERIFY(store.InitData(path));
    QCOMPARE(subjects(store).size(), 0);
    store.CleanUp();
}

// Events added with an empty UID get a new uppercase GUID written back into the passed record, and
// two adds get different UIDs.
void TestEventStore::addAssignsUid() {
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"), threeEvents)));
    CCalendarEvent a = event(QStringLiteral("New"));
    CCalendarEvent b = event(QStringLiteral("New too"));
    QVERIFY(store.AddEvent(a));
    QVERIFY(store.AddEvent(b));
    static const QRegularExpression guid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    QVERIFY2(guid.match(a.UID).hasMatch(), qPrintable(a.UID));
    QVERIFY(a.UID != b.UID);
    QCOMPARE(store.GetEvent(a.UID)->Subject, QStringLiteral("New"));
    QVERIFY(store.isDirty());
}

// A UID already in the file is refused without changing anything, and the event order stays as it
// was.
void TestEventStore::addRefusesKnownUid() {
    const QString path = write(QStringLiteral("c.xml"), threeEvents);
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(path));
    CCalendarEvent clash = event(QStringLiteral("Clash"), QStringLiteral("B"));
    QVERIFY(!store.AddEvent(clash));
    QVERIFY(!store.isDirty());
    QCOMPARE(subjects(store),
             (QStringList{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    // An unknown UID is kept, as imported events keep theirs.
    CCalendarEvent imported = event(QStringLiteral("Imported"), QStringLiteral("imported-1"));
    QVERIFY(store.AddEvent(imported));
    QCOMPARE(imported.UID, QStringLiteral("imported-1"));
    QCOMPARE(store.GetEvent(QStringLiteral("imported-1"))->Subject, QStringLiteral("Imported"));
}

// WriteEvent replaces the event with the same UID at its position, here the second, and lookups of
// that and other UIDs still work after repeated replacement.
void TestEventStore::writeReplacesInPlace() {
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"), threeEvents)));
    CCalendarEvent changed = event(QStringLiteral("Second, moved to Tuesday"), QStringLiteral("B"));
    QVERIFY(store.WriteEvent(changed));
    QCOMPARE(subjects(store), (QStringList{QStringLiteral("First"), QStringLiteral("Second, moved to Tuesday"),
                                           QStringLiteral("Third")}));
    QCOMPARE(store.GetEvent(QStringLiteral("B"))->StartDateTime, DateTime::fromParts(2026, 12, 14, 9));
    // Writing again keeps it there, and the store still finds the other events.
    changed.Subject = QStringLiteral("Second again");
    QVERIFY(store.WriteEvent(changed));
    QCOMPARE(store.GetEvent(QStringLiteral("B"))->Subject, QStringLiteral("Second again"));
    QCOMPARE(store.GetEvent(QStringLiteral("C"))->Subject, QStringLiteral("Third"));
    QCOMPARE(subjects(store).indexOf(QStringLiteral("Second again")), 1);
}

// A delete with an unknown or empty UID returns false; it neither marks the store as changed nor
// clears the changed state left by an earlier successful delete.
void TestEventStore::deleteMissingKeepsDirtyFlag() {
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"), threeEvents)));
    QVERIFY(!store.DeleteEvent(event(QStringLiteral("x"), QStringLiteral("nope"))));
    QVERIFY(!store.isDirty());
    QVERIFY(!store.DeleteEvent(event(QStringLiteral("x"))));
    QVERIFY(store.DeleteEvent(event(QStringLiteral("x"), QStringLiteral("A"))));
    QVERIFY(store.isDirty());
    QVERIFY(!store.DeleteEvent(event(QStringLiteral("x"), QStringLiteral("nope"))));
    QVERIFY(store.isDirty());
    QVERIFY(!store.GetEvent(QStringLiteral("A")));
}

// Deleting the current record during a walk does not skip the following ones: all three are seen
// and the file ends empty.
void TestEventStore::deleteDuringWalk() {
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"), threeEvents)));
    store.RestartWalk();
    QStringList seen;
    while (const auto record = store.NextEvent()) {
        seen << record->Subject;
        QVERIFY(record->Delete()); // through the record's own owner
    }
    QCOMPARE(seen.size(), 3);
    QVERIFY(subjects(store).isEmpty());
}

// Saving to another path writes a copy even with no changes and never clears the changed state;
// only saving to the loaded path clears it.
void TestEventStore::saveCopyKeepsDirtyFlag() {
    const QString path = write(QStringLiteral("c.xml"), threeEvents);
    const QString copy = m_dir->filePath(QStringLiteral("copy.xml"));
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(path));
    QVERIFY(store.SaveFile(copy)); // clean: a copy is still written
    QVERIFY(testsupport::readFile(copy).contains("Third"));
    CCalendarEvent added = event(QStringLiteral("Fourth"));
    QVERIFY(store.AddEvent(added));
    QVERIFY(store.SaveFile(copy));
    QVERIFY(testsupport::readFile(copy).contains("Fourth"));
    QVERIFY(store.isDirty());
    QVERIFY(!testsupport::readFile(path).contains("Fourth"));
    QVERIFY(store.SaveFile(path)); // the loaded file
    QVERIFY(!store.isDirty());
    QVERIFY(testsupport::readFile(path).contains("Fourth"));
    // Saved atomically: nothing but the two files in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 2);
}

// Lookups on an unloaded store, or with an empty UID, return nothing; lookups never mark the store
// as changed.
void TestEventStore::getEventWithoutUid() {
    CCalendarEventProviderX store;
    QVERIFY(!store.GetEvent(QStringLiteral("A"))); // not loaded
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"), "<CalendarEvents><Event><UID>A</UID><Subject/></Event>"
                                                          "<Event><UID>B</UID></Event></CalendarEvents>")));
    QVERIFY(!store.GetEvent(QString()));
    QVERIFY(!store.isDirty());
    // Records read by the store get the localised default subject.
    QCOMPARE(store.GetEvent(QStringLiteral("A"))->Subject, QStringLiteral("No subject"));
    // An empty Subject element and a missing one both read as the default subject.
    QCOMPARE(subjects(store), (QStringList{QStringLiteral("No subject"), QStringLiteral("No subject")}));
}

// Each UID holds quote or bracket characters that would change the meaning of a query expression
// if inserted into its text.
void TestEventStore::uidIsBoundNotPasted_data() {
    QTest::addColumn<QString>("uid");
    QTest::newRow("double quote") << QStringLiteral("a\"] | //Event[\"");
    QTest::newRow("single quote") << QStringLiteral("it's");
    QTest::newRow("brackets") << QStringLiteral("x] or [1=1");
    QTest::newRow("both quotes") << QStringLiteral("\"'\"");
}

// Runs add, lookup and delete with the tricky UID on both fixtures, checking that ordinary UIDs
// are still found around it.
void TestEventStore::uidIsBoundNotPasted() {
    QFETCH(QString, uid);
    // Both the index and the query fallback (a file of unusual shape) must treat the UID as a value.
    const QByteArray unusual =
        QByteArray(threeEvents)
            .replace("<CalendarEvents>", "<CalendarEvents><Group><Event><UID>g</UID></Event></Group>");
    for (const QByteArray& fixture : {threeEvents, unusual}) {
        const QString path = write(QStringLiteral("c.xml"), fixture);
        CCalendarEventProviderX store;
        QVERIFY(store.InitData(path));
        QVERIFY(!store.GetEvent(uid));
        CCalendarEvent e = event(QStringLiteral("Tricky"), uid);
        QVERIFY(store.AddEvent(e));
        QCOMPARE(store.GetEvent(uid)->Subject, QStringLiteral("Tricky"));
        QCOMPARE(store.GetEvent(QStringLiteral("A"))->Subject, QStringLiteral("First"));
        QVERIFY(store.DeleteEvent(e));
        QVERIFY(!store.GetEvent(uid));
        QVERIFY(store.GetEvent(QStringLiteral("C")));
    }
}

// The second event holds two UID elements, E and D; lookups by D go to the first event in file
// order that holds D.
void TestEventStore::duplicateUidsFirstWins() {
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"),
                                 "<CalendarEvents><Event><UID>D</UID><Subject>one</Subject></Event>"
                                 "<Event><UID>E</UID><UID>D</UID><Subject>two</Subject></Event>"
                                 "<Event><UID>D</UID><Subject>three</Subject></Event></CalendarEvents>")));
    QCOMPARE(store.GetEvent(QStringLiteral("D"))->Subject, QStringLiteral("one"));
    // Only the UID of the passed record matters for a delete; the subject is empty here.
    QVERIFY(store.DeleteEvent(event(QString(), QStringLiteral("D"))));
    QCOMPARE(store.GetEvent(QStringLiteral("D"))->Subject, QStringLiteral("two"));
    QCOMPARE(store.GetEvent(QStringLiteral("E"))->Subject, QStringLiteral("two"));
    CCalendarEvent replaced = event(QStringLiteral("two, replaced"), QStringLiteral("D"));
    QVERIFY(store.WriteEvent(replaced));
    // The replaced event is written with one UID, so the extra E disappears with the old element.
    QVERIFY(!store.GetEvent(QStringLiteral("E"))); // the replacement holds one UID only
    QCOMPARE(store.GetEvent(QStringLiteral("D"))->Subject, QStringLiteral("two, replaced"));
    QVERIFY(store.DeleteEvent(replaced));
    // With both earlier D events gone, the third one is found.
    QCOMPARE(store.GetEvent(QStringLiteral("D"))->Subject, QStringLiteral("three"));
}

void TestEventStore::unusualShapeUsesQueries() {
    // Events below other elements are listed, but only direct children of CalendarEvents are found by UID.
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"),
                                 "<CalendarEvents><Archive><Event><UID>old</UID><Subject>Archived</Subject></Event>"
                                 "</Archive><Event><UID>A</UID><Subject>First</Subject></Event></CalendarEvents>")));
    QCOMPARE(subjects(store), (QStringList{QStringLiteral("Archived"), QStringLiteral("First")}));
    QVERIFY(!store.GetEvent(QStringLiteral("old")));
    QCOMPARE(store.GetEvent(QStringLiteral("A"))->Subject, QStringLiteral("First"));
    CCalendarEvent added = event(QStringLiteral("Added"));
    QVERIFY(store.AddEvent(added));
    QCOMPARE(subjects(store).last(), QStringLiteral("Added"));
}

// The UID text "x" lies 100000 elements deep, and is found because text of nested elements is
// joined, as in the Tea!-style read.
void TestEventStore::deepNesting() {
    // Deeper than any stack: the file loads, and reading and saving it does not recurse.
    const int depth = 100000;
    const QByteArray deep = QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth);
    const QString path = write(QStringLiteral("c.xml"), "<CalendarEvents><Event><UID>" + deep +
                                                            "</UID><Subject>Deep</Subject></Event></CalendarEvents>");
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(path));
    QCOMPARE(store.GetEvent(QStringLiteral("x"))->Subject, QStringLiteral("Deep"));
    QCOMPARE(subjects(store), QStringList{QStringLiteral("Deep")});
    CCalendarEvent added = event(QStringLiteral("Shallow"));
    QVERIFY(store.AddEvent(added));
    // The save writes the deep event back, and the reload lists both events in order.
    store.CleanUp();
    QVERIFY(!store.isDirty());
    QVERIFY(store.InitData(path));
    QCOMPARE(subjects(store), (QStringList{QStringLiteral("Deep"), QStringLiteral("Shallow")}));
    store.CleanUp();
}

// The file's folder is removed before CleanUp so the save fails; the store then stays loaded and
// marked as changed, with an error message.
void TestEventStore::failedSaveKeepsChanges() {
    const QString folder = m_dir->filePath(QStringLiteral("gone"));
    const QString path = write(QStringLiteral("gone/c.xml"), threeEvents);
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(path));
    CCalendarEvent added = event(QStringLiteral("Precious"));
    QVERIFY(store.AddEvent(added));
    QVERIFY(QDir(folder).removeRecursively());
    store.CleanUp(); // the save fails: the change must not be dropped with the document
    QVERIFY(store.isDirty());
    QVERIFY(store.IsLoaded());
    QVERIFY(!store.lastError().isEmpty());
    QVERIFY(QDir().mkpath(folder));
    // With the folder back, InitData takes up the document still held in memory instead of reading
    // the file.
    QVERIFY(store.InitData(path)); // the kept document, not the disk
    QCOMPARE(store.GetEvent(added.UID)->Subject, QStringLiteral("Precious"));
    // This CleanUp saves, so the document is unloaded and the added event is in the file.
    store.CleanUp();
    QVERIFY(!store.IsLoaded());
    QVERIFY(testsupport::readFile(path).contains("Precious"));
}

// The store goes out of scope without a CleanUp, and the deletion of B still reaches the file.
void TestEventStore::destructorSaves() {
    const QString path = write(QStringLiteral("c.xml"), threeEvents);
    {
        CCalendarEventProviderX store;
        QVERIFY(store.InitData(path));
        QVERIFY(store.DeleteEvent(event(QString(), QStringLiteral("B"))));
    }
    QVERIFY(!testsupport::readFile(path).contains("Second"));
    QVERIFY(testsupport::readFile(path).contains("Third"));
}

// Save on a record needs an owner store and a non-empty subject; once it succeeds the record has a
// UID the store can find.
void TestEventStore::recordSaveAndDelete() {
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"), threeEvents)));
    CCalendarEvent record = event(QStringLiteral("Via the record"));
    QVERIFY(!record.Save()); // no owner
    record.setOwner(&store);
    record.Subject.clear();
    QVERIFY(!record.Save()); // fails the validity rule
    record.Subject = QStringLiteral("Via the record");
    QVERIFY(record.Save());
    const auto stored = store.GetEvent(record.UID);
    QVERIFY(stored);
    // Copying the record found by the store keeps its owner pointer, so Delete on the copy reaches
    // the same store.
    CCalendarEvent copy = *stored; // a copy keeps the owner
    QCOMPARE(copy.owner(), &store);
    QVERIFY(copy.Delete());
    QVERIFY(!store.GetEvent(record.UID));
}

// GetDueReminders calls back for each event whose reminder is on and due at or before now, in file
// order.
void TestEventStore::dueReminders() {
    CCalendarEventProviderX store;
    QVERIFY(store.InitData(write(QStringLiteral("c.xml"), "<CalendarEvents/>")));
    auto add = [&](const QString& subject, bool enabled, DateTime at) {
        CCalendarEvent e = event(subject);
        e.EnableReminder = enabled;
        e.ReminderTime = at;
        QVERIFY(store.AddEvent(e));
    };
    const DateTime now = DateTime::fromParts(2026, 12, 14, 8, 45);
    add(QStringLiteral("due"), true, now);
    add(QStringLiteral("overdue"), true, now.addDays(-1));
    // One second after now is not yet due.
    add(QStringLiteral("later"), true, now.addSeconds(1));
    add(QStringLiteral("no reminder"), false, now.addDays(-1));
    // Its reminder is on and due, but the invalid end time keeps it out of the due list.
    CCalendarEvent broken = event(QStringLiteral("broken"));
    broken.EndDateTime = DateTime::invalid();
    broken.EnableReminder = true;
    broken.ReminderTime = now;
    QVERIFY(store.AddEvent(broken));
    QStringList due;
    store.GetDueReminders(now, [&](const CCalendarEvent& e) { due << e.Subject; });
    QCOMPARE(due, (QStringList{QStringLiteral("due"), QStringLiteral("overdue")}));
    // An empty callback is accepted without calling anything.
    store.GetDueReminders(now, {}); // an absent callback is allowed
}

// Each row gives the clock's time, the day asked for, and the expected start of the new event.
void TestEventStore::newEventForDay_data() {
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("start");
    // For today the start is the next half hour strictly after now: 10:07:31 gives 10:30, and
    // 10:30 exactly gives 11:00.
    QTest::newRow("today 10:07") << QStringLiteral("2026-12-12T10:07:31") << QStringLiteral("2026-12-12")
                                 << QStringLiteral("2026-12-12T10:30:00");
    QTest::newRow("today 10:30") << QStringLiteral("2026-12-12T10:30:00") << QStringLiteral("2026-12-12")
                                 << QStringLiteral("2026-12-12T11:00:00");
    QTest::newRow("today 10:59") << QStringLiteral("2026-12-12T10:59:59") << QStringLiteral("2026-12-12")
                                 << QStringLiteral("2026-12-12T11:00:00");
    // Rounding 23:45 up passes midnight, and the start becomes 00:00 on the same date rather than
    // the next day.
    QTest::newRow("today 23:45") << QStringLiteral("2026-12-12T23:45:00") << QStringLiteral("2026-12-12")
                                 << QStringLiteral("2026-12-12T00:00:00");
    // For any other day the start is 08:00.
    QTest::newRow("another day") << QStringLiteral("2026-12-12T10:07:00") << QStringLiteral("2026-12-24")
                                 << QStringLiteral("2026-12-24T08:00:00");
}

// Installs a fixed clock, asks for a new event on the day at 17:05, and checks that the time of
// day passed in has no effect on the start.
void TestEventStore::newEventForDay() {
    QFETCH(QString, now);
    QFETCH(QString, day);
    QFETCH(QString, start);
    FixedClock clock(DateTime::fromQDateTime(QDateTime::fromString(now, Qt::ISODate)));
    Clock::setInstance(&clock);
    CCalendarEventProviderX store;
    const QDate d = QDate::fromString(day, Qt::ISODate);
    // The record comes back owned by the store, with no UID and a default end time; it is not
    // added to the file.
    const auto record = store.NewEvent(DateTime::fromParts(d.year(), d.month(), d.day(), 17, 5));
    QCOMPARE(record->StartDateTime.toIsoString(), start);
    QCOMPARE(record->owner(), &store);
    QVERIFY(record->UID.isEmpty());
    QCOMPARE(record->EndDateTime, DateTime());
}

DAYLOOM_TEST_MAIN(TestEventStore)
#include "TestEventStore.moc"
