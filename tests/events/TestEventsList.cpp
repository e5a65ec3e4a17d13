/*
 * Checks how CCalendarEventProviderX delivers events over a date range through GetEventsList.
 * Before each slot, the four-event XML calendar is written to a temporary directory and loaded
 * into a fresh store; the slot then queries through a callback and compares what was delivered.
 * Deliveries follow the file's event order, with each event's deliveries kept together. The type-0
 * event delivers nothing and is dropped from the store, which marks the store dirty so that
 * CleanUp writes the file back. Edits through WriteEvent, DeleteEvent and AddEvent show at the
 * next query, a callback may edit the store while a query runs, and a store that is unloaded
 * delivers nothing.
 */
#include "events/CalendarEventProviderX.h"

#include "support/Files.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

namespace {
// File order: a single three-day event, a weekly series with a reminder, a broken rule, a plain event.
const QByteArray calendar = R"(<?xml version="1.0"?>
<CalendarEvents>
  <Event><UID>trip</UID><Subject>Trip</Subject>
    <StartDateTime>2007-03-04T10:00:00Z</StartDateTime><EndDateTime>2007-03-06T18:00:00Z</EndDateTime></Event>
  <Event><UID>gym</UID><Subject>Gym</Subject>
    <StartDateTime>2007-03-01T19:00:00Z</StartDateTime><EndDateTime>2007-03-01T20:30:00Z</EndDateTime>
    <EnableReminder>true</EnableReminder><ReminderTime>2007-03-01T18:50:00Z</ReminderTime>
    <ReminderBefore>10</ReminderBefore><EnableRecurrence>true</EnableRecurrence>
    <RecurrenceSetting><RecurrenceType>2</RecurrenceType><StartDate>2007-03-01T00:00:00Z</StartDate>
      <NoEndDate>true</NoEndDate><Inteval>1</Inteval><DayOfWeekMask>34</DayOfWeekMask></RecurrenceSetting></Event>
  <Event><UID>broken</UID><Subject>Broken</Subject>
    <StartDateTime>2007-03-05T09:00:00Z</StartDateTime><EndDateTime>2007-03-05T10:00:00Z</EndDateTime>
    <EnableRecurrence>true</EnableRecurrence>
    <RecurrenceSetting><RecurrenceType>0</RecurrenceType><StartDate>2007-03-01T00:00:00Z</StartDate>
      <NoEndDate>true</NoEndDate></RecurrenceSetting></Event>
  <Event><UID>call</UID><Subject>Call</Subject>
    <StartDateTime>2007-03-05T08:00:00Z</StartDateTime><EndDateTime>2007-03-05T08:15:00Z</EndDateTime></Event>
</CalendarEvents>
)";

// Builds a day of March 2007, the month all the fixture events fall in, from year, month and day
// alone.
DateTime day(int d) {
    return DateTime::fromParts(2007, 3, d);
}
} // namespace

class TestEventsList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void deliveriesInOrder();
    void brokenEventsAreDeletedEvenWithoutCallback();
    void changesAreSeenAtTheNextQuery();
    void callbackMayChangeTheStore();
    void unloadedStoreDeliversNothing();

private:
    QStringList query(const DateTime& from, const DateTime& to);

    // Owns the directory that holds the calendar file; cleanup resets the store first, so the
    // store is destroyed while its file still exists.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CCalendarEventProviderX> m_store;
    QString m_path;
};

// QtTest runs this before every slot, so each test starts from the file above with the broken
// event still in the store.
void TestEventsList::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("calendar.xml"));
    QVERIFY(testsupport::writeFile(m_path, calendar));
    m_store = std::make_unique<CCalendarEventProviderX>();
    QVERIFY(m_store->InitData(m_path));
}

void TestEventsList::cleanup() {
    m_store.reset();
    m_dir.reset();
}

// Renders each delivery as UID, start and end, plus the reminder time when enabled; mid(5, 11)
// cuts 2007-03-04T10:00:00 down to 03-04T10:00.
QStringList TestEventsList::query(const DateTime& from, const DateTime& to) {
    QStringList seen;
    m_store->GetEventsList(from, to, [&](const CCalendarEvent& e) {
        QString line =
            e.UID + u' ' + e.StartDateTime.toIsoString().mid(5, 11) + u' ' + e.EndDateTime.toIsoString().mid(5, 11);
        if (e.EnableReminder)
            line += u' ' + e.ReminderTime.toIsoString().mid(5, 11);
        seen << line;
    });
    return seen;
}

void TestEventsList::deliveriesInOrder() {
    // 2007-03-01 is a Thursday; the series runs on Mondays and Fridays.
    const QStringList expected = {
        QStringLiteral("trip 03-04T10:00 03-06T18:00"),
        QStringLiteral("trip 03-05T10:00 03-06T18:00"),
        QStringLiteral("trip 03-06T10:00 03-06T18:00"),
        QStringLiteral("gym 03-02T19:00 03-02T20:30 03-02T18:50"),
        QStringLiteral("gym 03-05T19:00 03-05T20:30 03-05T18:50"),
        QStringLiteral("gym 03-09T19:00 03-09T20:30 03-09T18:50"),
        QStringLiteral("call 03-05T08:00 03-05T08:15"),
    };
    // day(10) is midnight of the 10th, so Friday 03-09 is the last gym delivery; trip is delivered
    // once for each of its three days, and the broken event not at all.
    QCOMPARE(query(day(1), day(10)), expected);
    // Asked again from the kept records: the same.
    QCOMPARE(query(day(1), day(10)), expected);
}

void TestEventsList::brokenEventsAreDeletedEvenWithoutCallback() {
    QVERIFY(m_store->GetEvent(QStringLiteral("broken")));
    // An empty callback still walks the store, and the broken event is removed even though the
    // range lies after every event.
    m_store->GetEventsList(day(20), day(21), {});
    QVERIFY(!m_store->GetEvent(QStringLiteral("broken")));
    // Being dirty is what makes CleanUp save the store back to m_path.
    QVERIFY(m_store->isDirty());
    m_store->CleanUp();
    const QByteArray saved = testsupport::readFile(m_path);
    QVERIFY(!saved.contains("Broken"));
    QVERIFY(saved.contains("Gym"));
}

void TestEventsList::changesAreSeenAtTheNextQuery() {
    // Three deliveries, for trip, gym and call; the broken event on the same day yields none.
    QCOMPARE(query(day(5), day(6)).size(), 3);

    // The record from GetEvent is edited and then stored with WriteEvent, and the next query sees
    // the new times.
    auto call = m_store->GetEvent(QStringLiteral("call"));
    call->StartDateTime = DateTime::fromParts(2007, 3, 5, 12);
    call->EndDateTime = DateTime::fromParts(2007, 3, 5, 13);
    QVERIFY(m_store->WriteEvent(*call));
    QVERIFY(query(day(5), day(6)).contains(QStringLiteral("call 03-05T12:00 03-05T13:00")));

    QVERIFY(m_store->DeleteEvent(*call));
    CCalendarEvent added(m_store.get());
    added.Subject = QStringLiteral("Added");
    added.UID = QStringLiteral("added");
    added.StartDateTime = DateTime::fromParts(2007, 3, 5, 7);
    added.EndDateTime = DateTime::fromParts(2007, 3, 5, 7, 30);
    QVERIFY(m_store->AddEvent(added));
    // The added event is delivered after the older ones, and trip starts at 03-05T00:00, the
    // range's start, because the range begins inside it.
    QCOMPARE(query(day(5), day(6)), (QStringList{QStringLiteral("trip 03-05T00:00 03-06T18:00"),
                                                 QStringLiteral("gym 03-05T19:00 03-05T20:30 03-05T18:50"),
                                                 QStringLiteral("added 03-05T07:00 03-05T07:30")}));

    // Another program's change shows after the last user let go and the file is loaded again.
    m_store->CleanUp();
    QByteArray changed = testsupport::readFile(m_path);
    changed.replace("<Subject>Added</Subject>", "<Subject>Renamed</Subject>");
    changed.replace("<UID>added</UID>", "<UID>renamed</UID>");
    QVERIFY(testsupport::writeFile(m_path, changed));
    // InitData on the same path reloads the file edited outside the store, so the new UID is
    // delivered.
    QVERIFY(m_store->InitData(m_path));
    QVERIFY(query(day(5), day(6)).contains(QStringLiteral("renamed 03-05T07:00 03-05T07:30")));
}

void TestEventsList::callbackMayChangeTheStore() {
    QStringList seen;
    m_store->GetEventsList(day(1), day(10), [&](const CCalendarEvent& e) {
        seen << e.UID;
        if (e.UID == QStringLiteral("trip"))
            m_store->DeleteEvent(e);
        if (e.UID == QStringLiteral("gym")) {
            CCalendarEvent copy = e;
            copy.Subject = QStringLiteral("Gym moved");
            m_store->WriteEvent(copy);
        }
    });
    // The query goes on over what was stored when it began.
    QCOMPARE(seen.count(QStringLiteral("trip")), 3);
    QCOMPARE(seen.count(QStringLiteral("gym")), 3);
    QCOMPARE(seen.last(), QStringLiteral("call"));
    // The delete and the write made from inside the callback take effect once the query is over.
    QVERIFY(!m_store->GetEvent(QStringLiteral("trip")));
    QCOMPARE(m_store->GetEvent(QStringLiteral("gym"))->Subject, QStringLiteral("Gym moved"));
}

void TestEventsList::unloadedStoreDeliversNothing() {
    // Never given a file through InitData.
    CCalendarEventProviderX store;
    int calls = 0;
    store.GetEventsList(day(1), day(10), [&](const CCalendarEvent&) { ++calls; });
    QCOMPARE(calls, 0);
    // After CleanUp the fixture store is unloaded too.
    m_store->CleanUp();
    m_store->GetEventsList(day(1), day(10), [&](const CCalendarEvent&) { ++calls; });
    QCOMPARE(calls, 0);
}

DAYLOOM_TEST_MAIN(TestEventsList)
#include "TestEventsList.moc"
