/*
 * Checks the lunar calendar conversion, its name tables and the tag expander against fixed dates.
 * Each *_data slot supplies rows that its partner slot fetches by column name, converts with
 * LunarCalendar::fromGregorian, and compares as LunarDate fields or as expanded text.
 * everyDayIsConsistent instead walks every day number from 1900-01-31 to 2100-12-31 through
 * fromDayNumber and checks that each day fits the one before it. Festival and term indices are
 * turned into text through LunarNames, and q converts those u16string_view results to QString so
 * QTEST can compare them with the row data.
 */
#include "LunarCalendar.h"
#include "LunarNames.h"
#include "TagExpander.h"

#include "support/TestMain.h"

#include <QString>

using moonpage::LunarCalendar;
using moonpage::LunarDate;

// QtTest pairs each *_data slot with the slot of the same name without the suffix and runs that
// slot once per row, so renaming either side loses the data binding.
class TestMoonPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void knownDates_data();
    void knownDates();
    void outsideTheTables_data();
    void outsideTheTables();
    void everyDayIsConsistent();
    void solarTerms_data();
    void solarTerms();
    void names();
    void tags_data();
    void tags();
};

namespace {
// An owning std::u16string is built from the view first, because QString::fromStdU16String takes a
// std::u16string rather than a view.
QString q(const std::u16string_view& s) {
    return QString::fromStdU16String(std::u16string(s));
}
} // namespace

// Columns hold the Gregorian date, then the expected lunar year, month, leap flag, day and
// festival name; an empty festival string means the date has none.
void TestMoonPage::knownDates_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("lunarYear");
    QTest::addColumn<int>("lunarMonth");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<int>("lunarDay");
    QTest::addColumn<QString>("festival");

    // New years and the eve before them (2025 to 2029 have no 30th day of the 12th month).
    QTest::newRow("first new year") << 1900 << 1 << 31 << 1900 << 1 << false << 1 << "春节";
    // 1 January 1901 still falls in lunar year 1900 (month 11, day 11), so the lunar year trails
    // the Gregorian one until the lunar new year.
    QTest::newRow("1901 before new year") << 1901 << 1 << 1 << 1900 << 11 << false << 11 << "";
    QTest::newRow("1901 new year") << 1901 << 2 << 19 << 1901 << 1 << false << 1 << "春节";
    // The eve is the last day of the twelfth month whatever its length: a 30th here and in 2024, a
    // 29th in the 2025 and 2026 rows.
    QTest::newRow("1901 eve") << 1901 << 2 << 18 << 1900 << 12 << false << 30 << "除夕";
    QTest::newRow("2024 eve, 30th") << 2024 << 2 << 9 << 2023 << 12 << false << 30 << "除夕";
    QTest::newRow("2024 new year") << 2024 << 2 << 10 << 2024 << 1 << false << 1 << "春节";
    QTest::newRow("2025 eve, 29th") << 2025 << 1 << 28 << 2024 << 12 << false << 29 << "除夕";
    QTest::newRow("2025 new year") << 2025 << 1 << 29 << 2025 << 1 << false << 1 << "春节";
    QTest::newRow("2026 new year") << 2026 << 2 << 17 << 2026 << 1 << false << 1 << "春节";
    QTest::newRow("2026 eve, 29th") << 2026 << 2 << 16 << 2025 << 12 << false << 29 << "除夕";
    QTest::newRow("2099 new year") << 2099 << 1 << 21 << 2099 << 1 << false << 1 << "春节";
    // This is the last day the tables cover, and it is day 1 of a twelfth month, so the walk in
    // everyDayIsConsistent ends partway through a month.
    QTest::newRow("last day") << 2100 << 12 << 31 << 2100 << 12 << false << 1 << "";

    // Leap months and the ordinary months around them.
    QTest::newRow("2020 fourth") << 2020 << 5 << 22 << 2020 << 4 << false << 30 << "";
    // A leap month repeats the number of the month before it with leap set, and its days start
    // again at 1.
    QTest::newRow("2020 leap fourth") << 2020 << 5 << 23 << 2020 << 4 << true << 1 << "";
    QTest::newRow("2020 fifth") << 2020 << 6 << 21 << 2020 << 5 << false << 1 << "";
    QTest::newRow("2023 leap second") << 2023 << 3 << 22 << 2023 << 2 << true << 1 << "";
    QTest::newRow("2023 third") << 2023 << 4 << 20 << 2023 << 3 << false << 1 << "";
    QTest::newRow("2025 leap sixth") << 2025 << 7 << 25 << 2025 << 6 << true << 1 << "";
    QTest::newRow("2025 seventh") << 2025 << 8 << 23 << 2025 << 7 << false << 1 << "";
    QTest::newRow("2033 leap eleventh") << 2033 << 12 << 22 << 2033 << 11 << true << 1 << "";
    // No festival is given inside a leap month, even on a 15th; everyDayIsConsistent checks the
    // same rule for every tabled day.
    QTest::newRow("2033 leap 15th, no festival") << 2034 << 1 << 5 << 2033 << 11 << true << 15 << "";

    // Festivals, including months the widely copied table gets wrong (1996, 2060).
    QTest::newRow("lantern") << 2025 << 2 << 12 << 2025 << 1 << false << 15 << "元宵节";
    QTest::newRow("dragon boat") << 2025 << 5 << 31 << 2025 << 5 << false << 5 << "端午节";
    QTest::newRow("qixi") << 2025 << 8 << 29 << 2025 << 7 << false << 7 << "七夕节";
    QTest::newRow("ghost") << 2025 << 9 << 6 << 2025 << 7 << false << 15 << "中元节";
    QTest::newRow("mid-autumn 2024") << 2024 << 9 << 17 << 2024 << 8 << false << 15 << "中秋节";
    // These 1996 and 2060 rows pin month starts where a commonly copied table differs, so a wrong
    // table entry fails here.
    QTest::newRow("mid-autumn 1996") << 1996 << 9 << 27 << 1996 << 8 << false << 15 << "中秋节";
    QTest::newRow("1996 sixth") << 1996 << 7 << 16 << 1996 << 6 << false << 1 << "";
    QTest::newRow("2060 fourth") << 2060 << 4 << 30 << 2060 << 4 << false << 1 << "";
    QTest::newRow("double ninth") << 2025 << 10 << 29 << 2025 << 9 << false << 9 << "重阳节";
    QTest::newRow("laba") << 2026 << 1 << 26 << 2025 << 12 << false << 8 << "腊八节";
    QTest::newRow("little new year") << 2026 << 2 << 10 << 2025 << 12 << false << 23 << "小年";
    // A day with no festival and no term; the tag rows reuse it for its month 10, day 24.
    QTest::newRow("plain day") << 2026 << 12 << 2 << 2026 << 10 << false << 24 << "";
}

// Only the date columns are fetched, and QTEST looks up each expected column by name. Rows without
// a festival expect LunarNames::festival to return an empty name for the index those days carry.
void TestMoonPage::knownDates() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    const auto lunar = LunarCalendar::fromGregorian(y, m, d);
    // The result converts to false outside the tables, so the fields are read only after this
    // check.
    QVERIFY(lunar);
    QTEST(lunar->year, "lunarYear");
    QTEST(lunar->month, "lunarMonth");
    QTEST(lunar->leap, "leap");
    QTEST(lunar->day, "lunarDay");
    QTEST(q(moonpage::LunarNames::festival(lunar->festival)), "festival");
}

// The rows cover dates before the first tabled new year, after 2100, and impossible Gregorian
// dates; each must give an empty result, not a clamped or wrapped one.
void TestMoonPage::outsideTheTables_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::newRow("before the first new year") << 1900 << 1 << 30;
    QTest::newRow("after 2100") << 2101 << 1 << 1;
    QTest::newRow("31 April") << 2025 << 4 << 31;
    // 2100 is divisible by 100 but not by 400, so it has no 29 February.
    QTest::newRow("29 February 2100") << 2100 << 2 << 29;
    QTest::newRow("month 13") << 2025 << 13 << 1;
    QTest::newRow("day 0") << 2025 << 1 << 0;
}

void TestMoonPage::outsideTheTables() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QVERIFY(!LunarCalendar::fromGregorian(y, m, d));
}

// Walks every day the tables hold: days count up by one, months are 29 or 30 days, new years
// fall between 21 January and 20 February, one festival-free leap month at most per year, and
// every eve is the day before a new year.
void TestMoonPage::everyDayIsConsistent() {
    // Day numbers count days continuously, so incrementing n steps one Gregorian day at a time
    // with no month arithmetic.
    const std::int64_t first = LunarCalendar::dayNumberOf(1900, 1, 31);
    const std::int64_t last = LunarCalendar::dayNumberOf(2100, 12, 31);
    auto previous = LunarCalendar::fromDayNumber(first);
    QVERIFY(previous);
    int leapMonths = 0, festivals = 0;
    for (std::int64_t n = first + 1; n <= last; ++n) {
        const auto day = LunarCalendar::fromDayNumber(n);
        QVERIFY2(day, qPrintable(QString::number(n)));
        // Inside a month only the day moves: it rises by one while the month and leap flag match
        // the day before.
        if (day->day != 1) {
            QCOMPARE(day->day, previous->day + 1);
            QCOMPARE(day->month, previous->month);
            QCOMPARE(day->leap, previous->leap);
        } else {
            // On a day 1 the previous day closed its month, so it must be a 29th or 30th and equal
            // the monthLength reported for that month.
            QVERIFY(previous->day == 29 || previous->day == 30);
            QCOMPARE(previous->day, previous->monthLength);
            // Only a non-leap first month starts a year. The lunar year must rise by one and equal
            // the Gregorian year of that day, the date must fall between 21 January and 20
            // February, and the day before must carry festival index 9, the eve.
            if (day->month == 1 && !day->leap) {
                int y, m, d;
                LunarCalendar::civilOf(n, y, m, d);
                QCOMPARE(day->year, previous->year + 1);
                QCOMPARE(y, day->year);
                QVERIFY((m == 1 && d >= 21) || (m == 2 && d <= 20));
                QCOMPARE(previous->festival, 9);
                // The leap count is reset at each new year, so a second leap month in one lunar
                // year makes the comparison below fail.
                leapMonths = 0;
            } else if (day->leap) {
                QCOMPARE(day->month, previous->month);
                // A leap month keeps the preceding month's number, and the pre-increment must
                // yield exactly 1.
                QCOMPARE(++leapMonths, 1);
            } else {
                // Any other month start must carry the next month number.
                QCOMPARE(day->month, previous->month + 1);
            }
        }
        // A negative festival index means the day has none; a festival on a leap day fails here.
        if (day->festival >= 0) {
            QVERIFY(!day->leap);
            ++festivals;
        }
        previous = day;
    }
    // Ten a year, less the first 春节 the walk starts on, plus the seven of 2100 before the tables end.
    QCOMPARE(festivals, 200 * 10 - 1 + 7);
}

// Each row names the term expected on that date. The day-before row expects an empty string, so
// each term must fall on a single day.
void TestMoonPage::solarTerms_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("term");
    QTest::newRow("立春 2026") << 2026 << 2 << 4 << "立春";
    QTest::newRow("not the day before") << 2026 << 2 << 3 << "";
    QTest::newRow("春分 2023") << 2023 << 3 << 21 << "春分";
    QTest::newRow("清明 2025") << 2025 << 4 << 4 << "清明";
    QTest::newRow("夏至 2024") << 2024 << 6 << 21 << "夏至";
    QTest::newRow("秋分 2025") << 2025 << 9 << 23 << "秋分";
    QTest::newRow("冬至 2022") << 2022 << 12 << 22 << "冬至";
    QTest::newRow("冬至 2024") << 2024 << 12 << 21 << "冬至";
    QTest::newRow("小寒 1901") << 1901 << 1 << 6 << "小寒";
    QTest::newRow("大寒 2099") << 2099 << 1 << 20 << "大寒";
}

// The term index goes through LunarNames::term, and a day without a term must map to an empty
// string.
void TestMoonPage::solarTerms() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    const auto lunar = LunarCalendar::fromGregorian(y, m, d);
    QVERIFY(lunar);
    QTEST(q(moonpage::LunarNames::term(lunar->term)), "term");
}

// Year-cycle names are checked at 1984, 1900 and 2026, and zodiac names at two consecutive years.
// Months 11 and 12 have their own forms, and a leap month gets a prefix.
void TestMoonPage::names() {
    using moonpage::LunarNames;
    QCOMPARE(q(LunarNames::sexagenaryYear(2026)), QStringLiteral("丙午"));
    QCOMPARE(q(LunarNames::sexagenaryYear(1984)), QStringLiteral("甲子"));
    QCOMPARE(q(LunarNames::sexagenaryYear(1900)), QStringLiteral("庚子"));
    QCOMPARE(q(LunarNames::zodiac(2026)), QStringLiteral("马"));
    QCOMPARE(q(LunarNames::zodiac(2025)), QStringLiteral("蛇"));
    const QStringList months = {"正月", "二月", "三月", "四月", "五月", "六月",
                                "七月", "八月", "九月", "十月", "冬月", "腊月"};
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(q(LunarNames::month(m, false)), months[m - 1]);
    QCOMPARE(q(LunarNames::month(6, true)), QStringLiteral("闰六月"));
    const QStringList days = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
                              "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
                              "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
    for (int d = 1; d <= 30; ++d)
        QCOMPARE(q(LunarNames::day(d)), days[d - 1]);
    // Day numbers outside 1 to 30 give an empty string rather than failing.
    QCOMPARE(q(LunarNames::day(0)), QString());
    QCOMPARE(q(LunarNames::day(31)), QString());
}

// Every row expands its format for a date with no icon folder. %Y adds a year suffix, %m and %d
// give names, and %y %M %D %L give numbers, with %L 1 for a leap month. %C prefers the festival,
// then the term, then the day name.
void TestMoonPage::tags_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tray line") << 2026 << 12 << 2 << "\n农历%Y %m %d"
                               << "\n农历丙午年 十月 廿四";
    QTest::newRow("leap month") << 2025 << 7 << 25 << "%m%d"
                                << "闰六月初一";
    QTest::newRow("cycle and animal") << 2026 << 12 << 2 << "%G %Z"
                                      << "丙午 马";
    QTest::newRow("numbers") << 2025 << 7 << 25 << "%y-%M-%D-%L"
                             << "2025-6-1-1";
    QTest::newRow("festival and term") << 2026 << 2 << 4 << "[%F][%T]"
                                       << "[][立春]";
    QTest::newRow("cell: festival first") << 2025 << 1 << 29 << "%C"
                                          << "春节";
    QTest::newRow("cell: term") << 2026 << 2 << 4 << "%C"
                                << "立春";
    QTest::newRow("cell: day") << 2026 << 12 << 2 << "%C"
                               << "廿四";
    // %% becomes one percent sign, while %q is no tag and a final % has no letter after it, so
    // both are copied unchanged.
    QTest::newRow("percent and unknown tags") << 2026 << 12 << 2 << "100%% %q %"
                                              << "100% %q %";
    QTest::newRow("no icon folder") << 2025 << 1 << 29 << "<%I>"
                                    << "<>";
    QTest::newRow("empty") << 2026 << 12 << 2 << ""
                           << "";
}

void TestMoonPage::tags() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(QString, format);
    const auto lunar = LunarCalendar::fromGregorian(y, m, d);
    QVERIFY(lunar);
    // The second constructor argument is an empty string; the no-icon-folder row depends on it.
    const moonpage::TagExpander expander(*lunar, std::u16string());
    QTEST(q(expander.expand(format.toStdU16String())), "expected");
}

DAYLOOM_TEST_MAIN(TestMoonPage)
#include "TestMoonPage.moc"
