/*
 * Checks DateFormat::format, which expands strftime-style conversions in a pattern for a DateTime,
 * with a '#' flag and names that depend on the locale. Table rows pin the exact output for English
 * and Chinese locales. A sweep over many days compares the numeric conversions with the C
 * library's strftime. Two further tests check that %X never carries a time zone in any locale, and
 * that leaving out the locale uses the default QLocale current at the time of the call.
 */
#include "core/DateFormat.h"
#include "core/DateTime.h"

#include "support/TestMain.h"

#include <QDate>
#include <QScopeGuard>

#include <ctime>

// Lets DateTime be a column type for the data-driven rows of format_data.
Q_DECLARE_METATYPE(DateTime)

namespace {
// Fixed locales rather than the system one, so the expected text does not depend on the machine
// that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale chinese(QLocale::Chinese, QLocale::China);

// Thursday of a leap year, in the afternoon.
const DateTime leapDay = DateTime::fromParts(2024, 2, 29, 13, 5, 9);
// Sunday 1 January: week 1 when weeks start on Sunday, week 0 when they start on Monday.
const DateTime sundayNewYear = DateTime::fromParts(2023, 1, 1);
// Monday 1 January at noon: the other way round.
const DateTime mondayNewYearNoon = DateTime::fromParts(2024, 1, 1, 12);
} // namespace

class TestDateFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
    void numbersAgreeWithCLibrary();
    void timeDropsTheZone_data();
    void timeDropsTheZone();
    void timeHasNoZoneInAnyLocale();
    void defaultLocaleIsTheCurrentDefault();
};

// Worked week numbers for leapDay, which is day 59 of the year counted from 0 and weekday 4: by
// the strftime rule, %U = (59 + 7 − 4) / 7 = 8 with weeks starting on Sunday, and %W = (59 + 7 −
// 3) / 7 = 9 with weeks starting on Monday, where Thursday is 3 days after Monday.
void TestDateFormat::format_data() {
    QTest::addColumn<DateTime>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* name, const DateTime& value, const QString& pattern, const QLocale& locale,
                        const QString& expected) { QTest::newRow(name) << value << pattern << locale << expected; };

    // Every conversion on one date.
    row("%a", leapDay, "%a", english, "Thu");
    row("%A", leapDay, "%A", english, "Thursday");
    row("%b", leapDay, "%b", english, "Feb");
    row("%B", leapDay, "%B", english, "February");
    row("%c", leapDay, "%c", english, "2/29/24 1:05:09 PM");
    row("%d", leapDay, "%d", english, "29");
    row("%H", leapDay, "%H", english, "13");
    row("%I", leapDay, "%I", english, "01");
    row("%j", leapDay, "%j", english, "060");
    row("%m", leapDay, "%m", english, "02");
    row("%M", leapDay, "%M", english, "05");
    row("%p", leapDay, "%p", english, "PM");
    row("%S", leapDay, "%S", english, "09");
    row("%U", leapDay, "%U", english, "08");
    row("%w", leapDay, "%w", english, "4");
    row("%W", leapDay, "%W", english, "09");
    row("%x", leapDay, "%x", english, "2/29/24");
    row("%X", leapDay, "%X", english, "1:05:09 PM");
    row("%y", leapDay, "%y", english, "24");
    row("%Y", leapDay, "%Y", english, "2024");
    // %z and %Z print nothing, and the brackets show that no space or placeholder is left where
    // they were.
    row("%z", leapDay, "[%z]", english, "[]");
    row("%Z", leapDay, "[%Z]", english, "[]");
    row("%%", leapDay, "%%", english, "%");

    // Week numbers, day of year and the 12-hour clock where they turn over.
    row("Sunday 1 Jan", sundayNewYear, "%a %j %U %W %w", english, "Sun 001 01 00 0");
    row("Monday 1 Jan", mondayNewYearNoon, "%a %j %U %W %w", english, "Mon 001 00 01 1");
    row("Saturday", DateTime::fromParts(2024, 1, 6), "%a %A %w", english, "Sat Saturday 6");
    // Both year-end rows are day 366. 2000-12-31 is a Sunday, so %U = (365 + 7 − 0) / 7 = 53 and
    // %W = (365 + 7 − 6) / 7 = 52, while Tuesday 2024-12-31 gives 52 and 53 the other way round.
    row("31 Dec, leap year ending on Sunday", DateTime::fromParts(2000, 12, 31), "%j %U %W %w", english, "366 53 52 0");
    row("31 Dec, leap year ending on Tuesday", DateTime::fromParts(2024, 12, 31), "%j %U %W %w", english,
        "366 52 53 2");
    // The 12-hour clock shows 12 both at midnight (AM) and at noon (PM), not 00.
    row("midnight", sundayNewYear, "%H %I %p", english, "00 12 AM");
    row("noon", mondayNewYearNoon, "%H %I %p", english, "12 12 PM");
    row("last second of a day", DateTime::fromParts(2000, 12, 31, 23, 59, 59), "%H %I %M %S %p", english,
        "23 11 59 59 PM");
    row("midnight %c", sundayNewYear, "%c", english, "1/1/23 12:00:00 AM");
    // %Y is padded to four digits and %y is the year modulo 100, so year 100 gives "00", or "0"
    // with '#'.
    row("earliest year", DateTime::fromParts(100, 1, 1), "%Y %y %#Y %#y", english, "0100 00 100 0");
    row("latest second", DateTime::fromParts(9999, 12, 31, 23, 59, 59), "%Y-%m-%d %H:%M:%S", english,
        "9999-12-31 23:59:59");

    // "#" drops leading zeros, picks the long date, and leaves everything else alone.
    row("# on numbers", DateTime::fromParts(2005, 7, 4, 9, 3, 7), "%#d %#H %#I %#j %#m %#M %#S %#U %#w %#W %#y %#Y",
        english, "4 9 9 185 7 3 7 27 1 27 5 2005");
    // '#' removes only leading zeros, so a value that is zero still prints a single "0".
    row("# on zeros", sundayNewYear, "%#H %#I %#j %#M %#S %#W %#w", english, "0 12 1 0 0 0 0");
    row("# on names and %p", leapDay, "%#a %#A %#b %#B %#p", english, "Thu Thursday Feb February PM");
    row("%#x", leapDay, "%#x", english, "Thursday, February 29, 2024");
    row("%#c", leapDay, "%#c", english, "Thursday, February 29, 2024 1:05:09 PM");
    row("%#X", leapDay, "%#X", english, "1:05:09 PM");
    row("%#z %#%", leapDay, "[%#z%#Z] %#%", english, "[] %");

    // Patterns as skins write them.
    row("month and year", leapDay, "%B - %Y", english, "February - 2024");
    row("ISO-like", leapDay, "%Y-%m-%d %H:%M", english, "2024-02-29 13:05");
    // Literal text after a conversion is copied unchanged, so "%#dth" becomes "29th".
    row("text around", leapDay, "Today is %A, the %#dth.", english, "Today is Thursday, the 29th.");
    row("escaped percent", leapDay, "100%% %%d", english, "100% %d");
    row("no conversions", leapDay, "plain text", english, "plain text");
    row("empty pattern", leapDay, "", english, "");
    row("non-ASCII text", leapDay, u"%Y年%#m月%#d日 ✓"_qs, english, u"2024年2月29日 ✓"_qs);

    // Anything not understood stays as written.
    row("unknown", leapDay, "%Q", english, "%Q");
    row("unknown with #", leapDay, "%#Q", english, "%#Q");
    // An unknown conversion is copied together with its '%', and the scan goes on right after it,
    // so the %d that follows still expands.
    row("unknown then known", leapDay, "%e%d", english, "%e29");
    row("trailing %", leapDay, "%d of 100%", english, "29 of 100%");
    row("trailing %#", leapDay, "%d of 100%#", english, "29 of 100%#");
    row("lone %", leapDay, "%", english, "%");
    // When a '%' is followed by a character stored as two UTF-16 code units, the whole character
    // is kept, not half of it.
    row("% before a surrogate pair", leapDay, u"%😀%d"_qs, english, u"%😀29"_qs);

    // Names and locale formats in Chinese.
    row("zh_CN %a %A", leapDay, "%a %A", chinese, u"周四 星期四"_qs);
    row("zh_CN %b %B", leapDay, "%b %B", chinese, u"2月 二月"_qs);
    row("zh_CN December Sunday", DateTime::fromParts(2023, 12, 31), "%A %a %B %b", chinese,
        u"星期日 周日 十二月 12月"_qs);
    row("zh_CN Saturday", DateTime::fromParts(2024, 1, 6), "%A", chinese, u"星期六"_qs);
    row("zh_CN %p", leapDay, "%p %#p", chinese, u"下午 下午"_qs);
    row("zh_CN %p midnight", sundayNewYear, "%p", chinese, u"上午"_qs);
    row("zh_CN %x %X", leapDay, "%x|%X", chinese, "2024/2/29|13:05:09");
    row("zh_CN %c", leapDay, "%c", chinese, "2024/2/29 13:05:09");
    row("zh_CN %#x", leapDay, "%#x", chinese, u"2024年2月29日星期四"_qs);
    row("zh_CN %#c", leapDay, "%#c", chinese, u"2024年2月29日星期四 13:05:09"_qs);
    // Numeric conversions come out as zero-padded ASCII digits here, just as in English.
    row("zh_CN numbers stay ASCII", leapDay, "%Y-%m-%d %I", chinese, "2024-02-29 01");

    // An invalid value has no text at all, not even the literal parts.
    row("invalid", DateTime::invalid(), "%Y-%m-%d", english, "");
    row("invalid, literal only", DateTime::invalid(), "text", english, "");
}

void TestDateFormat::format() {
    QFETCH(DateTime, value);
    QFETCH(QString, pattern);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);

    QCOMPARE(DateFormat::format(value, pattern, locale), expected);
}

// Day of year, weekday and both week numbers for every day across three decades, against the C
// library fed from QDate: catches slips in the week arithmetic at every kind of year boundary.
void TestDateFormat::numbersAgreeWithCLibrary() {
    const QString pattern = QStringLiteral("%d %H %I %j %m %M %S %U %w %W %y %Y");
    const QDate first(1999, 12, 1);
    const QDate last(2029, 1, 31);
    int step = 0;
    for (QDate d = first; d <= last; d = d.addDays(1), ++step) {
        std::tm parts{};
        parts.tm_year = d.year() - 1900;
        parts.tm_mon = d.month() - 1;
        parts.tm_mday = d.day();
        // Hour, minute and second change from day to day: 7 and 13 share no factor with 60, so
        // over the sweep every hour, minute and second value comes up.
        parts.tm_hour = step % 24;
        parts.tm_min = step * 7 % 60;
        parts.tm_sec = step * 13 % 60;
        // QDate numbers the days Monday 1 to Sunday 7, while struct tm wants Sunday 0 to Saturday
        // 6, so % 7 turns Sunday's 7 into 0. tm_yday counts from 0.
        parts.tm_wday = d.dayOfWeek() % 7;
        parts.tm_yday = d.dayOfYear() - 1;
        char expected[64];
        // Only numeric conversions are used, so strftime's output does not depend on the C
        // library's locale. strftime returns 0 when the text does not fit, and the next check
        // rejects that.
        const std::size_t length = std::strftime(expected, sizeof expected, pattern.toLatin1().constData(), &parts);
        QVERIFY(length > 0);

        const DateTime value =
            DateTime::fromParts(d.year(), d.month(), d.day(), parts.tm_hour, parts.tm_min, parts.tm_sec);
        // The ISO date is put in front of both sides so that a failed comparison names the day it
        // failed on.
        const QString where = d.toString(Qt::ISODate) + QLatin1Char(' ');
        QCOMPARE(where + DateFormat::format(value, pattern, english), where + QLatin1String(expected, length));
    }
}

void TestDateFormat::timeDropsTheZone_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    // Zone last, zone in brackets, zone after a comma, zone first, and quoted text around it.
    QTest::newRow("en_US") << english << "1:05:09 PM";
    QTest::newRow("es_ES") << QLocale(QLocale::Spanish, QLocale::Spain) << "13:05:09";
    QTest::newRow("be_BY") << QLocale(QLocale::Belarusian, QLocale::Belarus) << "13:05:09";
    QTest::newRow("zh_HK") << QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::HongKong)
                           << u"下午1:05:09"_qs;
    QTest::newRow("fr_CA") << QLocale(QLocale::French, QLocale::Canada) << "13 h 05 min 09 s";
}

void TestDateFormat::timeDropsTheZone() {
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);

    // leapDay's time is 13:05:09, and each row expects that time in the locale's own format with
    // the zone part removed.
    QCOMPARE(DateFormat::format(leapDay, u"%X", locale), expected);
}

void TestDateFormat::timeHasNoZoneInAnyLocale() {
    // Covers every locale Qt knows. The checks look for what removing a zone could leave behind:
    // an empty result, a "UTC" label, empty brackets, spaces at either end or a trailing comma.
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        const QString time = DateFormat::format(leapDay, u"%X", locale);
        // Both the locale name and the result go into each failure message, so a failure shows
        // which locale caused it.
        const QString context = locale.name() + QLatin1String(": ") + time;
        QVERIFY2(!time.isEmpty(), qPrintable(context));
        QVERIFY2(!time.contains(QLatin1String("UTC")), qPrintable(context));
        QVERIFY2(!time.contains(QLatin1String("()")) && !time.contains(QLatin1String("[]")), qPrintable(context));
        QVERIFY2(time == time.trimmed() && !time.endsWith(u','), qPrintable(context));
    }
}

void TestDateFormat::defaultLocaleIsTheCurrentDefault() {
    // With no locale argument, the default QLocale at the time of the call is used, and the
    // expected text assumes that default is English.
    QCOMPARE(DateFormat::format(leapDay, u"%A %p"), QStringLiteral("Thursday PM"));

    QLocale::setDefault(chinese);
    // The guard resets the default to English even when a failing QCOMPARE below returns early, so
    // later tests do not run in Chinese.
    const auto restore = qScopeGuard([] { QLocale::setDefault(english); });
    QCOMPARE(DateFormat::format(leapDay, u"%A %p"), u"星期四 下午"_qs);
}

DAYLOOM_TEST_MAIN(TestDateFormat)
#include "TestDateFormat.moc"
