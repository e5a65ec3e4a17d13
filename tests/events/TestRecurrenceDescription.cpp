/*
 * Checks that RecurrenceDescription turns an event's recurrence rule into an English or translated
 * pattern sentence and valid-date text, and that its static fill puts values into a sentence's
 * placeholders. Each case builds its event with the local rule() helper, which fixes a March 2007
 * series from 09:00 to 10:30 and varies only the rule fields. The working-week mask is given to
 * the constructor, or read from settings when it is left out or negative. cleanup runs after every
 * case and releases the language, clears the program folder and settings, and drops any clock, so
 * no case sees another's state.
 */
#include "core/Clock.h"
#include "events/CalendarEvent.h"
#include "events/RecurrenceDescription.h"
#include "l10n/Localization.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

#include "support/Files.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

namespace {
// Builds a recurring event from the raw rule fields in argument order; the times and the
// 2007-03-01 to 2007-03-31 range never change, so every validDateText result can be written out in
// full.
CCalendarEvent rule(int type, int interval, int instance, int dayOfMonth, int mask, int month) {
    CCalendarEvent e;
    e.Subject = QStringLiteral("Series");
    e.EnableRecurrence = true;
    e.StartDateTime = DateTime::fromParts(2007, 3, 1, 9);
    e.EndDateTime = DateTime::fromParts(2007, 3, 1, 10, 30);
    RecurrenceRule& r = e.Recurrence;
    r.RecurrenceType = type;
    r.StartDate = DateTime::fromParts(2007, 3, 1);
    r.EndDate = DateTime::fromParts(2007, 3, 31);
    r.Inteval = interval;
    r.Instance = instance;
    r.DayOfMonth = dayOfMonth;
    r.DayOfWeekMask = mask;
    r.MonthOfYear = month;
    return e;
}
} // namespace

class TestRecurrenceDescription : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void patternText_data();
    void patternText();
    void ordinals();
    void validDateText();
    void workDaysFromSettings();
    void localisedSentences();
    void fill_data();
    void fill();
};

// Settings are wiped here so the WorkDay value written in workDaysFromSettings cannot change the
// pattern text of later cases.
void TestRecurrenceDescription::cleanup() {
    l10n::Release();
    setProgramFolder(QString());
    settings::removeAll();
    Clock::setInstance(nullptr);
}

// The weekday mask has one bit per day from Sunday (1) to Saturday (64), as the rows show: 2|8
// gives Monday,Wednesday. So the working week 62 = 2+4+8+16+32 is Monday to Friday, and 126 adds
// Saturday.
void TestRecurrenceDescription::patternText_data() {
    QTest::addColumn<CCalendarEvent>("event");
    QTest::addColumn<int>("workDays");
    QTest::addColumn<QString>("expected");

    // A daily rule whose mask equals the working week reads as every weekday; with 126 as the
    // working week, the same mask 62 no longer matches and the interval sentence is used instead.
    QTest::newRow("daily on work days") << rule(1, 1, 0, 0, 62, 0) << 62 << "Every weekday";
    QTest::newRow("daily, other working week") << rule(1, 1, 0, 0, 62, 0) << 126 << "Every 1 day(s)";
    QTest::newRow("daily, empty working week") << rule(1, 3, 0, 0, 0, 0) << 0 << "Every 3 day(s)";
    QTest::newRow("daily every 3 days") << rule(1, 3, 0, 0, 0, 0) << 62 << "Every 3 day(s)";
    QTest::newRow("weekly on two days") << rule(2, 2, 0, 0, 2 | 8, 0) << 62 << "Every 2 week(s) at Monday,Wednesday";
    // Days are listed from Sunday onward, whatever order the bits were or-ed in.
    QTest::newRow("weekly on Sunday and Saturday, order of the week")
        << rule(2, 1, 0, 0, 64 | 1, 0) << 126 << "Every 1 week(s) at Sunday,Saturday";
    // The whole week (127), the working week (62) and the weekend (65 = 1+64) are named as one
    // word instead of being listed day by day.
    QTest::newRow("weekly on every day") << rule(2, 1, 0, 0, 127, 0) << 62 << "Every 1 week(s) at day";
    QTest::newRow("weekly on work days") << rule(2, 1, 0, 0, 62, 0) << 62 << "Every 1 week(s) at weekday";
    QTest::newRow("weekly on weekend days") << rule(2, 1, 0, 0, 65, 0) << 62 << "Every 1 week(s) at weekend day";
    // Bit 128 lies past Saturday and is dropped, leaving only Monday.
    QTest::newRow("weekly, bits beyond Saturday ignored")
        << rule(2, 1, 0, 0, 128 | 2, 0) << 62 << "Every 1 week(s) at Monday";
    QTest::newRow("monthly on day 31") << rule(3, 2, 0, 31, 0, 0) << 62 << "At day 31 of every 2 month(s)";
    // Instance 5 reads as last, and the weekday comes from the mask: 32 is Friday.
    QTest::newRow("monthly on the last Friday")
        << rule(4, 1, 5, 0, 32, 0) << 62 << "At the last Friday of every 1 month(s)";
    QTest::newRow("monthly on the first weekday")
        << rule(4, 3, 1, 0, 62, 0) << 62 << "At the first weekday of every 3 month(s)";
    QTest::newRow("yearly on a date") << rule(5, 1, 0, 29, 0, 2) << 62 << "Every year at day 29 of February";
    QTest::newRow("yearly on the fourth Thursday")
        << rule(6, 1, 4, 0, 16, 11) << 62 << "Every year at the fourth Thursday of November";
    // Month 13 has no name, so the sentence ends with an empty month after the trailing space.
    QTest::newRow("yearly, month out of range")
        << rule(6, 1, 2, 0, 2, 13) << 62 << "Every year at the second Monday of ";
    // A type outside 1 to 6 gives an empty sentence.
    QTest::newRow("unknown type") << rule(7, 1, 0, 0, 0, 0) << 62 << "";
}

void TestRecurrenceDescription::patternText() {
    QFETCH(CCalendarEvent, event);
    QFETCH(int, workDays);
    QFETCH(QString, expected);
    RecurrenceDescription description(workDays);
    QCOMPARE(description.patternText(event), expected);
}

// Instances 1 to 5 map to first through last; 0 and 6 fall outside and give null strings.
void TestRecurrenceDescription::ordinals() {
    RecurrenceDescription description(62);
    QStringList words;
    for (int instance = 0; instance <= 6; ++instance)
        words << description.ordinalText(rule(4, 1, instance, 0, 2, 0));
    QCOMPARE(words, (QStringList{QString(), QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                                 QStringLiteral("fourth"), QStringLiteral("last"), QString()}));
}

void TestRecurrenceDescription::validDateText() {
    RecurrenceDescription description(62);
    CCalendarEvent event = rule(1, 1, 0, 0, 0, 0);
    // In English the date range and the time sentence are joined with no separator; setting
    // NoEndDate drops the range's end and the tilde before it.
    QCOMPARE(description.validDateText(event), QStringLiteral("2007-03-01 ~ 2007-03-31From 09:00 to 10:30"));
    event.Recurrence.NoEndDate = true;
    QCOMPARE(description.validDateText(event), QStringLiteral("2007-03-01From 09:00 to 10:30"));
}

// The default constructor takes the working week from the Calendar/WorkDay setting. Before it is
// written the daily mask 126 does not match, so the interval sentence is used; once it is written,
// the same rule reads as every weekday.
void TestRecurrenceDescription::workDaysFromSettings() {
    const CCalendarEvent daily = rule(1, 1, 0, 0, 126, 0);
    QCOMPARE(RecurrenceDescription().patternText(daily), QStringLiteral("Every 1 day(s)"));
    QVERIFY(settings::writeInt(QStringLiteral("Calendar"), QStringLiteral("WorkDay"), 126));
    QCOMPARE(RecurrenceDescription().patternText(daily), QStringLiteral("Every weekday"));
    // A negative mask is read when first needed.
    QCOMPARE(RecurrenceDescription(-1).patternText(daily), QStringLiteral("Every weekday"));
}

// A language file replaces whole sentences, and may put the values in other words around them.
void TestRecurrenceDescription::localisedSentences() {
    // The temporary folder is used as the program folder and holds lang/ plus the language's file
    // name, which l10n::Start then loads.
    QTemporaryDir program;
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language><Dayloom><Text>"
                            "<Item id=\"At the %ls %ls of every %d month(s)\" name=\"%ls%ls，每 %d 个月一次\"/>"
                            "<Item id=\"last\" name=\"最后一个\"/>"
                            "<Item id=\"Every %d day(s)\" name=\"每 %d 天 %ls %d\"/>"
                            "<Item id=\"From\" name=\"，从\"/><Item id=\"to\" name=\"到\"/>"
                            "</Text></Dayloom></Language>\n";
    QVERIFY(testsupport::writeFile(program.filePath(QStringLiteral("lang/") + l10n::FileName(l10n::ChineseSimplified)),
                                   file));
    setProgramFolder(program.path());
    QVERIFY(l10n::Start(l10n::ChineseSimplified));

    // The language file has no entry for weekday names, so the Friday in the expected text comes
    // from this Chinese locale.
    RecurrenceDescription description(62, QLocale(QLocale::Chinese, QLocale::China));
    QCOMPARE(description.patternText(rule(4, 1, 5, 0, 32, 0)), QStringLiteral("最后一个星期五，每 1 个月一次"));
    // A sentence asking for more values than there are gets nothing for them.
    QCOMPARE(description.patternText(rule(1, 2, 0, 0, 0, 0)), QStringLiteral("每 2 天  "));
    // From and to are translated as separate words, so the translated words carry their own
    // punctuation and spacing around the times.
    QCOMPARE(description.validDateText(rule(1, 1, 0, 0, 0, 0)),
             QStringLiteral("2007-03-01 ~ 2007-03-31，从 09:00 到 10:30"));
}

// fill replaces %d and %ls in order with the given strings and turns %% into one percent sign. It
// leaves any other percent sequence as written and does not scan inserted values again.
void TestRecurrenceDescription::fill_data() {
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("in order") << "At day %d of every %d month(s)" << QStringList{"5", "2"}
                              << "At day 5 of every 2 month(s)";
    QTest::newRow("percent sign") << "%d%% of %ls" << QStringList{"50", "days"} << "50% of days";
    // A missing value becomes empty text, and extra values are ignored.
    QTest::newRow("too few values") << "%ls and %ls" << QStringList{"one"} << "one and ";
    QTest::newRow("too many values") << "just %d" << QStringList{"1", "2"} << "just 1";
    QTest::newRow("unknown conversions stay") << "%x %n %l 100%" << QStringList{"1"} << "%x %n %l 100%";
    QTest::newRow("values are not read again") << "%ls" << QStringList{"%d %ls"} << "%d %ls";
}

void TestRecurrenceDescription::fill() {
    QFETCH(QString, sentence);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QCOMPARE(RecurrenceDescription::fill(sentence, values), expected);
}

DAYLOOM_TEST_MAIN(TestRecurrenceDescription)
#include "TestRecurrenceDescription.moc"
