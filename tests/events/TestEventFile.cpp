/*
 * Tests the conversion between calendar events and their XML form. readDateTime and writeDateTime
 * check the date text format in isolation: which strings parse, which are refused, and which yield
 * an invalid value. readFields loads small XML fixtures and checks single fields and their
 * defaults. roundTrip writes a record, serialises it to bytes, parses it again and compares the
 * result with an expected record. writtenShape fixes the element order and the CDATA form of the
 * description.
 */
#include "events/CalendarEvent.h"
#include "events/DateTimeText.h"
#include "events/EventXml.h"
#include "xml/XmlDocument.h"

#include "support/TestMain.h"

#include <QByteArray>

// Lets the three-way read result be stored in a QTest data column and taken back out with QFETCH.
Q_DECLARE_METATYPE(DateTimeText::Result)

class TestEventFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readDateTime_data();
    void readDateTime();
    void writeDateTime_data();
    void writeDateTime();
    void readFields_data();
    void readFields();
    void roundTrip_data();
    void roundTrip();
    void writtenShape();
};

// Each row gives input text, the result DateTimeText::read must return, and the ISO text the
// target field holds afterwards. A Valid row stores the wall-clock time with any zone suffix or
// fraction dropped. A Refused row leaves the field at its default of day 0. An Invalid row turns
// the field into the invalid value.
void TestEventFile::readDateTime_data() {
    using R = DateTimeText::Result;
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<R>("result");
    QTest::addColumn<QString>("value"); // what the field holds afterwards; it starts at day 0

    // Day 0 is the value a default-constructed DateTime holds, so "kept" means the field was not
    // touched.
    const QString kept = QStringLiteral("1899-12-30T00:00:00");
    const QString invalid = QStringLiteral("invalid");
    // The zone is not applied: 09:30 with Z, +08:00 or -05:30 all read back as 09:30.
    QTest::newRow("as written") << QByteArray("2007-03-05T09:30:00Z") << R::Valid
                                << QStringLiteral("2007-03-05T09:30:00");
    QTest::newRow("offset ignored") << QByteArray("2007-03-05T09:30:00+08:00") << R::Valid
                                    << QStringLiteral("2007-03-05T09:30:00");
    QTest::newRow("negative offset") << QByteArray("2007-03-05T09:30:00-05:30") << R::Valid
                                     << QStringLiteral("2007-03-05T09:30:00");
    QTest::newRow("no zone") << QByteArray("2007-03-05T09:30:00") << R::Valid << QStringLiteral("2007-03-05T09:30:00");
    QTest::newRow("fraction dropped") << QByteArray("2007-03-05T09:30:00.987Z") << R::Valid
                                      << QStringLiteral("2007-03-05T09:30:00");
    QTest::newRow("date only") << QByteArray("2007-03-05") << R::Valid << QStringLiteral("2007-03-05T00:00:00");
    QTest::newRow("leap day") << QByteArray("2000-02-29T00:00:00Z") << R::Valid
                              << QStringLiteral("2000-02-29T00:00:00");
    // An offset of +24:60 still parses, while hour 25 or minute 61 in the offset is refused; these
    // two rows and the refused ones below mark the accepted range from both sides.
    QTest::newRow("offset at its limits")
        << QByteArray("2007-03-05T09:30:00+24:60") << R::Valid << QStringLiteral("2007-03-05T09:30:00");

    // Dates whose parts are each in range but do not exist on the calendar are refused rather than
    // invalid, for example 29 February in 2007 and in 1900, which are not leap years, and 31
    // April.
    QTest::newRow("29 February 2007") << QByteArray("2007-02-29T00:00:00Z") << R::Refused << kept;
    QTest::newRow("29 February 1900") << QByteArray("1900-02-29T00:00:00Z") << R::Refused << kept;
    QTest::newRow("31 April") << QByteArray("2007-04-31T00:00:00Z") << R::Refused << kept;
    // Rows from here to the end of the refused group cover text that does not match the fixed
    // layout: short fields, missing seconds, year 0, out-of-range times, extra or leading
    // characters, empty text and plain words.
    QTest::newRow("two-digit year") << QByteArray("07-03-05T09:30:00Z") << R::Refused << kept;
    QTest::newRow("one-digit month") << QByteArray("2007-3-05T09:30:00Z") << R::Refused << kept;
    QTest::newRow("no seconds") << QByteArray("2007-03-05T09:30Z") << R::Refused << kept;
    QTest::newRow("year 0") << QByteArray("0000-03-05T09:30:00Z") << R::Refused << kept;
    QTest::newRow("hour 25") << QByteArray("2007-03-05T25:00:00Z") << R::Refused << kept;
    QTest::newRow("minute 61") << QByteArray("2007-03-05T09:61:00Z") << R::Refused << kept;
    QTest::newRow("second 61") << QByteArray("2007-03-05T09:30:61Z") << R::Refused << kept;
    QTest::newRow("offset hour 25") << QByteArray("2007-03-05T09:30:00+25:00") << R::Refused << kept;
    QTest::newRow("offset minute 61") << QByteArray("2007-03-05T09:30:00+08:61") << R::Refused << kept;
    QTest::newRow("trailing text") << QByteArray("2007-03-05T09:30:00Zx") << R::Refused << kept;
    QTest::newRow("leading space") << QByteArray(" 2007-03-05T09:30:00Z") << R::Refused << kept;
    QTest::newRow("empty") << QByteArray("") << R::Refused << kept;
    QTest::newRow("words") << QByteArray("next tuesday") << R::Refused << kept;

    // Unlike the refused rows, these inputs mark the field invalid; they include month 0 or 13,
    // day 0, hour 24, minute 60, second 60, a signed year and years longer than four digits.
    QTest::newRow("month 0") << QByteArray("2007-00-05T09:30:00Z") << R::Invalid << invalid;
    QTest::newRow("month 13") << QByteArray("2007-13-05T09:30:00Z") << R::Invalid << invalid;
    QTest::newRow("month 13, day 45") << QByteArray("2007-13-45T09:30:00Z") << R::Invalid << invalid;
    QTest::newRow("day 0") << QByteArray("2007-03-00T09:30:00Z") << R::Invalid << invalid;
    QTest::newRow("hour 24") << QByteArray("2007-03-05T24:00:00Z") << R::Invalid << invalid;
    QTest::newRow("minute 60") << QByteArray("2007-03-05T09:60:00Z") << R::Invalid << invalid;
    QTest::newRow("second 60") << QByteArray("2007-03-05T09:30:60Z") << R::Invalid << invalid;
    QTest::newRow("negative year") << QByteArray("-2007-03-05T09:30:00Z") << R::Invalid << invalid;
    QTest::newRow("five-digit year") << QByteArray("12007-03-05T09:30:00Z") << R::Invalid << invalid;
    QTest::newRow("huge year") << QByteArray("99999999999999999999-03-05") << R::Invalid << invalid;
}

// Calls read on a fresh day-0 field, then compares both the returned result and the field's ISO
// text with the row.
void TestEventFile::readDateTime() {
    QFETCH(QByteArray, text);
    QFETCH(DateTimeText::Result, result);
    QFETCH(QString, value);
    DateTime field;
    // The text is passed as a pointer plus length taken from the QByteArray, so read sees exactly
    // its bytes and never depends on a terminating NUL.
    QCOMPARE(DateTimeText::read({text.constData(), std::size_t(text.size())}, field), result);
    QCOMPARE(field.toIsoString(), value);
}

// Each row pairs a value with the exact text write must produce; the stored time is always
// followed by a literal Z.
void TestEventFile::writeDateTime_data() {
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("local time, fixed Z") << DateTime::fromParts(2007, 3, 5, 9, 30)
                                         << QByteArray("2007-03-05T09:30:00Z");
    // A default DateTime writes as day 0, 1899-12-30 at midnight.
    QTest::newRow("day 0") << DateTime() << QByteArray("1899-12-30T00:00:00Z");
    QTest::newRow("first year") << DateTime::fromParts(100, 1, 1) << QByteArray("0100-01-01T00:00:00Z");
    QTest::newRow("last second") << DateTime::fromParts(9999, 12, 31, 23, 59, 59) << QByteArray("9999-12-31T23:59:59Z");
    // The invalid value writes as year 1 with month and day 0; reading that text back hits the
    // month-0 Invalid case, so the value stays invalid.
    QTest::newRow("invalid") << DateTime::invalid() << QByteArray("0001-00-00T00:00:00Z");
}

// Checks the written text, then reads it back into a fresh field to confirm each written form
// survives a round trip.
void TestEventFile::writeDateTime() {
    QFETCH(DateTime, value);
    QFETCH(QByteArray, text);
    QCOMPARE(DateTimeText::write(value), text);
    DateTime back;
    // The read result is not checked here; only the value that comes back is compared.
    DateTimeText::read({text.constData(), std::size_t(text.size())}, back);
    QCOMPARE(back, value); // an invalid value stays invalid
}

namespace {
// Parses the fixture bytes and reads the document root into a new record, with "No subject"
// supplied as the default subject.
CCalendarEvent readEvent(const QByteArray& eventXml) {
    xml::Document document;
    const xml::LoadStatus status = document.loadBytes(eventXml);
    if (!status.ok)
        qFatal("fixture does not parse: %s", qPrintable(status.message));
    CCalendarEvent record;
    EventXml::read(document.root(), record, QStringLiteral("No subject"));
    return record;
}
} // namespace

// Each row holds an XML fixture and a list of Field=value pairs; only the fields named in a row
// are checked.
void TestEventFile::readFields_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("expected"); // "Field=value;..." of the fields checked

    // With only a UID present, Subject takes the default passed to read, Category becomes
    // Appointment, ReminderBefore 15 and Inteval 1.
    QTest::newRow("defaults") << QByteArray("<Event><UID>a</UID></Event>")
                              << QStringLiteral("Subject=No subject;Category=Appointment;ReminderBefore=15;Inteval=1");
    QTest::newRow("empty subject element")
        << QByteArray("<Event><Subject></Subject></Event>") << QStringLiteral("Subject=No subject");
    QTest::newRow("blank subject element")
        << QByteArray("<Event><Subject>   </Subject></Event>") << QStringLiteral("Subject=No subject");
    QTest::newRow("names ignore case") << QByteArray(
                                              "<Event><subject>Lunch</subject><CATEGORY>Birthday</CATEGORY></Event>")
                                       << QStringLiteral("Subject=Lunch;Category=Birthday");
    QTest::newRow("TRUE is true") << QByteArray("<Event><AllDayEvent>TRUE</AllDayEvent></Event>")
                                  << QStringLiteral("AllDayEvent=1");
    // Boolean fields accept the word true in any case; the digit 1 does not count, so AllDayEvent
    // reads as 0.
    QTest::newRow("1 is false") << QByteArray("<Event><AllDayEvent>1</AllDayEvent></Event>")
                                << QStringLiteral("AllDayEvent=0");
    // Integers take their leading digits and an optional minus sign, then stop at the first other
    // character.
    QTest::newRow("integers read leading digits")
        << QByteArray("<Event><Icon>12abc</Icon><ReminderBefore>-30</ReminderBefore></Event>")
        << QStringLiteral("Icon=12;ReminderBefore=-30");
    QTest::newRow("integer without digits is 0")
        << QByteArray("<Event><ReminderBefore>soon</ReminderBefore></Event>") << QStringLiteral("ReminderBefore=0");
    // A value beyond the int range reads as 2147483647, the int maximum, rather than wrapping.
    QTest::newRow("huge integer saturates")
        << QByteArray("<Event><Icon>99999999999999999999</Icon></Event>") << QStringLiteral("Icon=2147483647");
    // Here 29 February 2007 is refused, so StartDateTime keeps its day-0 default.
    QTest::newRow("refused date keeps default")
        << QByteArray("<Event><StartDateTime>2007-02-29T00:00:00Z</StartDateTime></Event>")
        << QStringLiteral("StartDateTime=1899-12-30T00:00:00");
    // Hour 24 gives the Invalid result, so StartDateTime becomes the invalid value.
    QTest::newRow("unreal date is invalid")
        << QByteArray("<Event><StartDateTime>2007-03-05T24:00:00Z</StartDateTime></Event>")
        << QStringLiteral("StartDateTime=invalid");
    // Unknown elements are skipped, and the text of nested child elements is joined into the
    // field, so Tea<b>!</b> reads as Tea!.
    QTest::newRow("unknown elements ignored")
        << QByteArray("<Event><Colour>red</Colour><Subject>Tea<b>!</b></Subject></Event>")
        << QStringLiteral("Subject=Tea!");
    // Values inside RecurrenceSetting are read as stored, including Inteval 0, and unknown child
    // elements there are skipped.
    QTest::newRow("rule") << QByteArray("<Event><EnableRecurrence>true</EnableRecurrence><RecurrenceSetting>"
                                        "<RecurrenceType>3</RecurrenceType><DayOfMonth>31</DayOfMonth>"
                                        "<Inteval>0</Inteval><NoEndDate>true</NoEndDate><Unknown>1</Unknown>"
                                        "</RecurrenceSetting></Event>")
                          << QStringLiteral("EnableRecurrence=1;RecurrenceType=3;DayOfMonth=31;Inteval=0;NoEndDate=1");
    // CDATA content is taken verbatim, keeping the newline and the angle brackets.
    QTest::newRow("description in CDATA")
        << QByteArray("<Event><Description><![CDATA[line 1\nline <2>]]></Description></Event>")
        << QStringLiteral("Description=line 1\nline <2>");
}

// Builds a map from field names to the record's values as text, then checks each pair in the row's
// list against it.
void TestEventFile::readFields() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, expected);
    const CCalendarEvent e = readEvent(xml);
    const RecurrenceRule& r = e.Recurrence;
    // Booleans appear as 0 or 1 through QString::number, and dates as ISO text, so they match the
    // forms used in the rows.
    const QHash<QString, QString> actual{
        {QStringLiteral("Subject"), e.Subject},
        {QStringLiteral("Category"), e.Category},
        {QStringLiteral("Description"), e.Description},
        {QStringLiteral("ReminderBefore"), QString::number(e.ReminderBefore)},
        {QStringLiteral("Icon"), QString::number(e.Icon)},
        {QStringLiteral("AllDayEvent"), QString::number(e.AllDayEvent)},
        {QStringLiteral("StartDateTime"), e.StartDateTime.toIsoString()},
        {QStringLiteral("EnableRecurrence"), QString::number(e.EnableRecurrence)},
        {QStringLiteral("RecurrenceType"), QString::number(r.RecurrenceType)},
        {QStringLiteral("DayOfMonth"), QString::number(r.DayOfMonth)},
        {QStringLiteral("Inteval"), QString::number(r.Inteval)},
        {QStringLiteral("NoEndDate"), QString::number(r.NoEndDate)},
    };
    // Everything after the first '=' is taken as the value, so a value may itself contain '='; a
    // value holding ';' cannot be written in this list form.
    for (const QString& pair : expected.split(u';')) {
        const QString field = pair.section(u'=', 0, 0);
        QVERIFY2(actual.contains(field), qPrintable(field));
        // The check above fails with the field's name when a row names a field the map does not
        // hold.
        QCOMPARE(actual.value(field), pair.section(u'=', 1));
    }
}

namespace {
// Builds a record with every field set to a value other than its default, so a field that is
// dropped on write or read shows up in the round trip.
CCalendarEvent fullEvent() {
    CCalendarEvent e;
    e.UID = QStringLiteral("5F0C8E52-3D1B-4E0A-9C61-6B0C2E1D9A77");
    // The subject mixes XML-special characters with non-ASCII text, so a round trip proves they
    // are escaped and decoded.
    e.Subject = QStringLiteral("Dentist <Dr. Wu> & \"friends\" 牙医");
    // The description holds the ]]> sequence that ends a CDATA section, once alone and once run
    // into extra brackets; it must still come back unchanged.
    e.Description = QStringLiteral("Bring the card.\nA tricky ]]> marker, and ]]]]>>.");
    e.StartDateTime = DateTime::fromParts(2007, 3, 5, 9, 30);
    e.EndDateTime = DateTime::fromParts(2007, 3, 5, 10, 15);
    e.CreateTime = DateTime::fromParts(2007, 3, 1, 8, 0, 1);
    e.LastModifyTime = DateTime::fromParts(2007, 3, 2, 8, 0, 2);
    e.Location = QStringLiteral("Main St. 5");
    e.Attachment = QStringLiteral("|a.doc|b.txt");
    e.ListOnCalendar = true;
    e.EnableReminder = true;
    e.ReminderTime = DateTime::fromParts(2007, 3, 5, 9, 15);
    e.ReminderBefore = 15;
    e.ReminderSoundFile = QStringLiteral("/usr/share/sounds/bell.wav");
    e.Category = QStringLiteral("Business");
    e.AllDayEvent = true;
    e.Icon = 3;
    e.LargeIcon = true;
    e.EnableRecurrence = true;
    // A yearly-by-date rule with day and month set, so both are written in the rule element.
    e.Recurrence.RecurrenceType = RecurrenceRule::YearlyByDate;
    e.Recurrence.StartDate = DateTime::fromParts(2007, 3, 5);
    e.Recurrence.EndDate = DateTime::fromParts(2020, 1, 1);
    e.Recurrence.Inteval = 2;
    e.Recurrence.Occurrence = 4;
    e.Recurrence.DayOfMonth = 5;
    e.Recurrence.MonthOfYear = 3;
    return e;
}
} // namespace

// Lets whole records be stored in QTest data columns.
Q_DECLARE_METATYPE(CCalendarEvent)

void TestEventFile::roundTrip_data() {
    // Each row pairs the record to write with the record expected after reading it back, since
    // some fields are clamped, defaulted or left out when written.
    QTest::addColumn<CCalendarEvent>("written");
    QTest::addColumn<CCalendarEvent>("expected");

    const CCalendarEvent full = fullEvent();
    // The full record comes back unchanged.
    QTest::newRow("every field") << full << full;

    CCalendarEvent plain;
    plain.UID = QStringLiteral("x");
    plain.Subject = QStringLiteral("Plain");
    CCalendarEvent plainBack = plain;
    plainBack.Category = QStringLiteral("Appointment"); // an empty category comes back as the default
    QTest::newRow("defaults") << plain << plainBack;

    // A weekly rule with no end: Inteval 0, a day-of-week mask and an end flag, to see which rule
    // fields are dropped and how Inteval is clamped.
    CCalendarEvent weekly = full;
    weekly.Recurrence.RecurrenceType = RecurrenceRule::Weekly;
    weekly.Recurrence.DayOfWeekMask = 42;
    weekly.Recurrence.Inteval = 0;
    weekly.Recurrence.NoEndDate = true;
    CCalendarEvent weeklyBack = weekly;
    weeklyBack.Recurrence.Inteval = 1;          // at least 1
    weeklyBack.Recurrence.DayOfMonth = 0;       // not written for a weekly rule
    weeklyBack.Recurrence.MonthOfYear = 0;      // nor this
    weeklyBack.Recurrence.EndDate = DateTime(); // not written when there is no end
    QTest::newRow("weekly rule") << weekly << weeklyBack;

    // With the reminder turned off and no icon, the reminder fields and LargeIcon are not written,
    // so they come back as defaults.
    CCalendarEvent noReminder = full;
    noReminder.EnableReminder = false;
    noReminder.Icon = 0;
    CCalendarEvent noReminderBack = noReminder;
    noReminderBack.ReminderTime = DateTime();
    noReminderBack.ReminderSoundFile.clear();
    // ReminderBefore reads back as its default of 15.
    noReminderBack.ReminderBefore = 15;
    noReminderBack.LargeIcon = false; // only written with an icon
    // Set only on the written record, after the expected copy was taken, so the expected 15 shows
    // the written 60 was not stored.
    noReminder.ReminderBefore = 60;
    QTest::newRow("reminder fields only with a reminder") << noReminder << noReminderBack;

    // With recurrence off, no rule element is written, so the whole rule comes back as a default
    // RecurrenceRule.
    CCalendarEvent single = full;
    single.EnableRecurrence = false;
    CCalendarEvent singleBack = single;
    singleBack.Recurrence = RecurrenceRule();
    QTest::newRow("rule only when recurring") << single << singleBack;

    // Builds on the plain row, so its expected Category of Appointment carries over.
    CCalendarEvent broken = plain;
    broken.StartDateTime = DateTime::invalid();
    CCalendarEvent brokenBack = plainBack;
    brokenBack.StartDateTime = DateTime::invalid();
    QTest::newRow("invalid date stays invalid") << broken << brokenBack;
}

// Writes the record under a CalendarEvents root, turns the document into bytes and parses them
// into a second document, so only what the bytes hold can come back.
void TestEventFile::roundTrip() {
    QFETCH(CCalendarEvent, written);
    QFETCH(CCalendarEvent, expected);
    xml::Document document;
    pugi::xml_node root = document.doc().append_child("CalendarEvents");
    EventXml::fill(root.append_child("Event"), written);
    // Through bytes, as the file would go.
    xml::Document reread;
    QVERIFY(reread.loadBytes(document.toBytes()).ok);
    CCalendarEvent back;
    EventXml::read(reread.root().child("Event"), back, QStringLiteral("No subject"));
    // On failure the message shows the written XML.
    QVERIFY2(back.sameFields(expected), document.toBytes().constData());
}

// Checks the element names of a full record in written order, then the names inside the rule
// element, the CDATA form of Description and the text of StartDateTime.
void TestEventFile::writtenShape() {
    xml::Document document;
    EventXml::fill(document.doc().append_child("Event"), fullEvent());
    QByteArray names;
    // Names are joined with a trailing space after each, which the expected strings below follow.
    for (const pugi::xml_node child : document.root().children())
        names += QByteArray(child.name()) + ' ';
    QCOMPARE(names, QByteArray("UID Subject Category Description StartDateTime EndDateTime CreateTime LastModifyTime "
                               "AllDayEvent Location Attachment ListOnCalendar EnableReminder ReminderTime "
                               "ReminderSoundFile ReminderBefore Icon LargeIcon EnableRecurrence RecurrenceSetting "));
    QByteArray ruleNames;
    for (const pugi::xml_node child : document.root().child("RecurrenceSetting").children())
        ruleNames += QByteArray(child.name()) + ' ';
    // For this yearly-by-date rule the list holds no DayOfWeekMask and no NoEndDate.
    QCOMPARE(ruleNames, QByteArray("RecurrenceType StartDate EndDate Inteval Occurrence DayOfMonth MonthOfYear "));
    // The description is written as a CDATA section, not as escaped text.
    QCOMPARE(document.root().child("Description").first_child().type(), pugi::node_cdata);
    // The local 09:30 start is written with a fixed Z suffix and no offset applied.
    QCOMPARE(QByteArray(document.root().child("StartDateTime").text().get()), QByteArray("2007-03-05T09:30:00Z"));
}

DAYLOOM_TEST_MAIN(TestEventFile)
#include "TestEventFile.moc"
