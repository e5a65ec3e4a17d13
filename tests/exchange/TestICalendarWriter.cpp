/*
 * Tests ICalendarWriter's iCalendar output for single and recurring events: the RRULE text made
 * from a recurrence, the individual property lines, text escaping, line folding, the file layout
 * and writing to disk. Most tests use a writer built with the Asia/Shanghai zone, so timed single
 * events come out in UTC eight hours behind local time. Line checks unfold the text first, so they
 * compare whole logical lines. Folding is checked on its own against the 75-octet limit and UTF-8
 * boundaries.
 */
#include "exchange/ICalendarWriter.h"

#include "EventBuilder.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace testsupport;

class TestICalendarWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ruleText_data();
    void ruleText();
    void lines_data();
    void lines();
    void escapeText_data();
    void escapeText();
    void folding_data();
    void folding();
    void fileShape();
    void replacesExistingFile();
    void unwritableFile();
};

namespace {
// Shanghai had no daylight saving then, so local times convert to UTC at a fixed offset of eight
// hours.
const QTimeZone shanghai("Asia/Shanghai");

// Undoes folding by removing each CRLF that is followed by a space, then splits into logical lines
// and drops empty ones.
QStringList unfoldedLines(const QByteArray& text) {
    QByteArray unfolded = text;
    unfolded.replace("\r\n ", "");
    return QString::fromUtf8(unfolded).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
} // namespace

// Each row gives an event and the exact RRULE value expected, with an empty string for an event
// that does not repeat.
void TestICalendarWriter::ruleText_data() {
    QTest::addColumn<CCalendarEvent>("event");
    QTest::addColumn<QString>("rule");
    const DateTime thu = at(2007, 3, 1);
    const QString weekdays = QStringLiteral("BYDAY=MO,TU,WE,TH,FR");

    QTest::newRow("single event") << single(QStringLiteral("One"), at(2007, 3, 5, 9), at(2007, 3, 5, 10)) << QString();
    QTest::newRow("daily every 2 days on weekdays keeps BYDAY")
        << recurring({.type = 1, .startDate = thu, .interval = 2, .mask = 62})
        << "FREQ=DAILY;INTERVAL=2;WKST=SU;" + weekdays;
    QTest::newRow("daily every day on weekdays")
        << recurring({.type = 1, .startDate = thu, .mask = 62}) << "FREQ=DAILY;INTERVAL=1;WKST=SU;" + weekdays;
    // The end date is exclusive, so an end on the 10th gives UNTIL at 23:59:59 on the 9th, in
    // floating time with no Z.
    QTest::newRow("end date is exclusive") << recurring({.type = 1, .startDate = thu, .endDate = at(2007, 3, 10)})
                                           << "FREQ=DAILY;INTERVAL=1;WKST=SU;UNTIL=20070309T235959";
    CCalendarEvent allDay = recurring({.type = 1, .startDate = thu, .endDate = at(2007, 3, 10)}, 0, 0, 24 * 60);
    allDay.AllDayEvent = true;
    QTest::newRow("all-day end date is a date") << allDay << "FREQ=DAILY;INTERVAL=1;WKST=SU;UNTIL=20070309";
    // Five periods of "last Friday" give exactly five occurrences, so COUNT=5 is written and the
    // later end date is dropped.
    QTest::newRow("count that equals the occurrences wins over the end date")
        << recurring(
               {.type = 4, .startDate = thu, .endDate = at(2008, 12, 31), .instance = 5, .occurrence = 5, .mask = 32})
        << "FREQ=MONTHLY;INTERVAL=1;WKST=SU;COUNT=5;BYDAY=FR;BYSETPOS=-1";
    QTest::newRow("second Tuesday ten times")
        << recurring({.type = 4, .startDate = thu, .instance = 2, .occurrence = 10, .mask = 4})
        << "FREQ=MONTHLY;INTERVAL=1;WKST=SU;COUNT=10;BYDAY=TU;BYSETPOS=2";
    QTest::newRow("daily counted") << recurring({.type = 1, .startDate = thu, .interval = 2, .occurrence = 3})
                                   << "FREQ=DAILY;INTERVAL=2;WKST=SU;COUNT=3";
    // Three weekly periods from Monday the 5th cover the weeks of the 5th, 12th and 19th, so the
    // last Monday or Thursday is the 22nd; the writer sends UNTIL, not COUNT=3.
    QTest::newRow("three weeks of two days are six occurrences")
        << recurring({.type = 2, .startDate = at(2007, 3, 5), .occurrence = 3, .mask = 2 | 16})
        << "FREQ=WEEKLY;INTERVAL=1;WKST=SU;UNTIL=20070322T235959;BYDAY=MO,TH";
    // With WKST=SU the week that holds Wednesday the 7th starts on the 4th and counts as a period,
    // although its Monday falls before the start; the remaining Mondays are the 12th and 19th,
    // hence UNTIL on the 19th.
    QTest::newRow("a first week before the start day counts as a period")
        << recurring({.type = 2, .startDate = at(2007, 3, 7), .occurrence = 3, .mask = 2})
        << "FREQ=WEEKLY;INTERVAL=1;WKST=SU;UNTIL=20070319T235959;BYDAY=MO";
    // Four periods from January cover January to April; only January and March have a 31st, so
    // UNTIL falls on 31 March.
    QTest::newRow("months without day 31 count as periods")
        << recurring({.type = 3, .startDate = at(2007, 1, 1), .occurrence = 4, .dayOfMonth = 31})
        << "FREQ=MONTHLY;INTERVAL=1;WKST=SU;UNTIL=20070331T235959;BYMONTHDAY=31";
    // Seven counted days run from Thursday the 1st to the 7th, weekend days included, so the last
    // day is the 7th even though BYDAY keeps only weekdays.
    QTest::newRow("counted days include those outside the mask")
        << recurring({.type = 1, .startDate = thu, .occurrence = 7, .mask = 62})
        << "FREQ=DAILY;INTERVAL=1;WKST=SU;UNTIL=20070307T235959;" + weekdays;
    QTest::newRow("29 February") << recurring({.type = 5, .startDate = at(2008, 1, 1), .dayOfMonth = 29, .month = 2})
                                 << "FREQ=YEARLY;INTERVAL=1;WKST=SU;BYMONTHDAY=29;BYMONTH=2";
    QTest::newRow("last weekday of May") << recurring(
                                                {.type = 6, .startDate = thu, .instance = 5, .mask = 62, .month = 5})
                                         << "FREQ=YEARLY;INTERVAL=1;WKST=SU;" + weekdays + ";BYMONTH=5;BYSETPOS=-1";
    // A day-number rule ignores the mask, so no BYDAY is written.
    QTest::newRow("a stray mask does not narrow a day-number rule")
        << recurring({.type = 3, .startDate = thu, .dayOfMonth = 15, .mask = 2})
        << "FREQ=MONTHLY;INTERVAL=1;WKST=SU;BYMONTHDAY=15";
    // A rule with no occurrence is written as COUNT=1; lines_data shows that this one instance
    // also gets an EXDATE.
    QTest::newRow("a rule that never produces a day")
        << recurring({.type = 3, .startDate = at(2007, 4, 1), .interval = 12, .dayOfMonth = 31})
        << "FREQ=MONTHLY;INTERVAL=12;WKST=SU;COUNT=1";
}

void TestICalendarWriter::ruleText() {
    QFETCH(CCalendarEvent, event);
    QFETCH(QString, rule);
    // Only the RRULE value is compared, without the "RRULE:" name.
    QCOMPARE(ICalendarWriter(shanghai).ruleText(event), rule);
}

// Each row lists full lines that must be present and line prefixes that must not start any line.
void TestICalendarWriter::lines_data() {
    QTest::addColumn<CCalendarEvent>("event");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absentPrefixes");

    CCalendarEvent plain = single(QStringLiteral("Dentist"), at(2007, 3, 5, 9, 30), at(2007, 3, 5, 10, 30));
    plain.Category.clear();
    // Local 09:30 in Shanghai is written as 01:30Z, and a cleared category produces no CATEGORIES
    // line at all.
    QTest::newRow("timed single event in UTC")
        << plain
        << QStringList{"DTSTART:20070305T013000Z", "DTEND:20070305T023000Z", "DTSTAMP:20070301T040000Z",
                       "UID:DAYLOOM_30_0F8E2A4C-1111-2222-3333-444455556666",

                       "SUMMARY:Dentist"}
        << QStringList{"CATEGORIES", "DESCRIPTION", "RRULE", "BEGIN:VALARM", "EXDATE"};

    CCalendarEvent allDay = single(QStringLiteral("Holiday"), at(2007, 3, 5), at(2007, 3, 6));
    allDay.AllDayEvent = true;
    // All-day events use VALUE=DATE with no zone conversion, and an event with no category set is
    // written as Appointment.
    QTest::newRow("all-day event keeps its local date")
        << allDay << QStringList{"DTSTART;VALUE=DATE:20070305", "DTEND;VALUE=DATE:20070306", "CATEGORIES:Appointment"}
        << QStringList{"DTSTART:"};

    CCalendarEvent sameDay = single(QStringLiteral("Holiday"), at(2007, 3, 5), at(2007, 3, 5, 23, 59));
    sameDay.AllDayEvent = true;
    // An all-day end on the start day itself is moved to the next date, because DTEND dates are
    // exclusive.
    QTest::newRow("all-day event ending on its own day covers that day")
        << sameDay << QStringList{"DTSTART;VALUE=DATE:20070305", "DTEND;VALUE=DATE:20070306"} << QStringList{};

    // Weekly on Monday from Wednesday the 7th starts at the first Monday, the 12th, in local time
    // without Z, so the RRULE expands from a real occurrence and needs no EXDATE.
    QTest::newRow("recurring event starts at its first occurrence in floating time")
        << recurring({.type = 2, .startDate = at(2007, 3, 7), .mask = 2})
        << QStringList{"DTSTART:20070312T093000", "DTEND:20070312T103000"} << QStringList{"EXDATE"};

    // The only instance that COUNT=1 produces is excluded at once, so other programs show no
    // occurrences.
    QTest::newRow("a rule that never occurs excludes its only instance")
        << recurring({.type = 3, .startDate = at(2007, 4, 1), .interval = 12, .dayOfMonth = 31})
        << QStringList{"DTSTART:20070401T093000", "EXDATE:20070401T093000"} << QStringList{};

    CCalendarEvent reminder = plain;
    reminder.EnableReminder = true;
    // An enabled reminder without a set offset is written as 15 minutes before the start.
    QTest::newRow("reminder") << reminder
                              << QStringList{"BEGIN:VALARM", "TRIGGER:-PT15M", "ACTION:DISPLAY", "DESCRIPTION:Reminder",
                                             "END:VALARM"}
                              << QStringList{};
    // A negative ReminderBefore means after the start, so the trigger loses its minus sign: -5
    // gives PT5M.
    reminder.ReminderBefore = -5;
    QTest::newRow("reminder after the start") << reminder << QStringList{"TRIGGER:PT5M"} << QStringList{};

    CCalendarEvent text = plain;
    text.Subject = QStringLiteral("a,b;c\\d");
    text.Description = QStringLiteral("line one\r\nline two\nthree");
    text.Category = QStringLiteral("Phone,Fax");
    // Commas, semicolons and backslashes are escaped, and every kind of line break becomes \n; the
    // absent prefix checks that no raw line break split the description.
    QTest::newRow("text values escaped") << text
                                         << QStringList{"SUMMARY:a\\,b\\;c\\\\d",
                                                        "DESCRIPTION:line one\\nline two\\nthree",
                                                        "CATEGORIES:Phone\\,Fax"}
                                         << QStringList{"line two"};
}

// Compares against unfolded lines, so folding position cannot affect these checks.
void TestICalendarWriter::lines() {
    QFETCH(CCalendarEvent, event);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absentPrefixes);
    const QStringList lines = unfoldedLines(ICalendarWriter(shanghai).text(event));
    // Each expected line must match a whole logical line exactly, not just a part of one.
    for (const QString& line : present)
        QVERIFY2(lines.contains(line), qPrintable(line + " missing in\n" + lines.join(u'\n')));
    for (const QString& prefix : absentPrefixes) {
        for (const QString& line : lines)
            QVERIFY2(!line.startsWith(prefix), qPrintable(line));
    }
}

void TestICalendarWriter::escapeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Dentist at 9:30"
                           << "Dentist at 9:30";
    QTest::newRow("separators") << "a,b;c"
                                << "a\\,b\\;c";
    QTest::newRow("backslash") << "C:\\dir"
                               << "C:\\\\dir";
    // CRLF counts as one break, so "a\r\nb" gives a single \n and not two.
    QTest::newRow("line breaks of every kind") << "a\r\nb\nc\rd"
                                               << "a\\nb\\nc\\nd";
    QTest::newRow("empty") << ""
                           << "";
}

void TestICalendarWriter::escapeText() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(ICalendarWriter::escapeText(text), escaped);
}

// Rows sit around the 75-octet limit and use characters of one, three and four UTF-8 bytes.
void TestICalendarWriter::folding_data() {
    QTest::addColumn<QString>("content");
    QTest::newRow("short") << "SUMMARY:short";
    // "SUMMARY:" is 8 bytes, so 67 more make exactly 75 and must stay on one line; 68 more must
    // fold.
    QTest::newRow("exactly 75") << "SUMMARY:" + QString(67, u'x');
    QTest::newRow("76") << "SUMMARY:" + QString(68, u'x');
    QTest::newRow("long ASCII") << "DESCRIPTION:" + QString(400, u'a');
    QTest::newRow("multi-byte characters") << "SUMMARY:" + QString(120, QChar(0x65E5));
    // Each of these characters is four UTF-8 bytes and a surrogate pair in QString, so a fold must
    // never split one.
    QTest::newRow("characters outside the BMP") << "SUMMARY:" + QString::fromUcs4(U"\U0001F600").repeated(60);
}

void TestICalendarWriter::folding() {
    QFETCH(QString, content);
    const QByteArray folded = ICalendarWriter::fold(content.toUtf8());
    // Splitting on \n and then dropping any trailing \r recovers each physical line.
    const QList<QByteArray> pieces = folded.split('\n');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QByteArray piece = pieces[i];
        if (piece.endsWith('\r'))
            piece.chop(1);
        // The limit counts the leading space of a continuation line too.
        QVERIFY2(piece.size() <= 75, piece.constData());
        if (i > 0)
            QVERIFY(piece.startsWith(' '));
        // Every piece is whole UTF-8 on its own.
        QVERIFY(QString::fromUtf8(piece).toUtf8() == piece);
    }
    // Removing every CRLF-plus-space must give back the original content exactly, so folding adds
    // no other bytes.
    QByteArray unfolded = folded;
    unfolded.replace("\r\n ", "");
    QCOMPARE(QString::fromUtf8(unfolded), content);
}

// The 300-character description forces folding, so the checks below cover continuation lines too.
void TestICalendarWriter::fileShape() {
    CCalendarEvent e = single(QStringLiteral("Long"), at(2007, 3, 5, 9, 30), at(2007, 3, 5, 10, 30));
    e.Description = QString(300, u'd') + u'\n' + QString(10, u'e');
    const QByteArray text = ICalendarWriter(shanghai).text(e);
    // The header lines must come first and in this order, with the event opening right after them.
    QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\nPRODID:-//Quorvik//Dayloom 4.1//\r\nVERSION:2.0\r\nMETHOD:PUBLISH\r\n"
                            "BEGIN:VEVENT\r\n"));
    QVERIFY(text.endsWith("END:VEVENT\r\nEND:VCALENDAR\r\n"));
    // Every line break must be CRLF; a bare \n would make the two counts differ.
    QCOMPARE(text.count('\n'), text.count("\r\n"));
    // The output must not begin with that three-byte marker.
    QVERIFY(!text.startsWith("\xEF\xBB\xBF"));
    // The properties must appear in this order; searching with a leading CRLF matches only names
    // that start a line, never text inside a value or on a continuation line.
    const QStringList order = {"DTSTART",    "DTEND",       "TRANSP",  "SEQUENCE", "UID",  "DTSTAMP",
                               "CATEGORIES", "DESCRIPTION", "SUMMARY", "PRIORITY", "CLASS"};
    qsizetype last = -1;
    for (const QString& name : order) {
        const qsizetype at = text.indexOf("\r\n" + name.toUtf8());
        QVERIFY2(at > last, qPrintable(name));
        last = at;
    }
}

// A longer file already at the path must be replaced completely, so none of its 5000 bytes may
// remain after the shorter output.
void TestICalendarWriter::replacesExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("event.ics"));
    QVERIFY(writeFile(path, QByteArray(5000, 'z')));
    const CCalendarEvent e = single(QStringLiteral("One"), at(2007, 3, 5, 9), at(2007, 3, 5, 10));
    QString error;
    QVERIFY(ICalendarWriter(shanghai).writeFile(e, path, &error));
    QCOMPARE(readFile(path), ICalendarWriter(shanghai).text(e));
}

void TestICalendarWriter::unwritableFile() {
    QTemporaryDir dir;
    const CCalendarEvent e = single(QStringLiteral("One"), at(2007, 3, 5, 9), at(2007, 3, 5, 10));
    QString error;
    // A path inside folders that do not exist makes writeFile return false and fill in an error
    // message.
    QVERIFY(!ICalendarWriter().writeFile(e, dir.filePath(QStringLiteral("missing/folder/event.ics")), &error));
    QVERIFY(!error.isEmpty());
}

DAYLOOM_TEST_MAIN(TestICalendarWriter)
#include "TestICalendarWriter.moc"
