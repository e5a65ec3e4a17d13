/*
 * Checks DateTime, a date and time counted from day zero (1899-12-30 at midnight) and valid from
 * 0100-01-01 to 9999-12-31 23:59:59. The tests cover building a value from its parts, a sweep
 * against QDate over the whole range, conversion to and from fractional OLE day numbers, weekday
 * numbering, month and day arithmetic, and ordering, including ordering of the invalid value.
 */
#include "core/DateTime.h"

#include "support/TestMain.h"

#include <QDate>

class TestDateTime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultIsDayZero();
    void fromParts_data();
    void fromParts();
    void agreesWithQDateAcrossTheRange();
    void oleDates_data();
    void oleDates();
    void dayOfWeek_data();
    void dayOfWeek();
    void addMonths_data();
    void addMonths();
    void arithmetic();
    void ordering();
};

void TestDateTime::defaultIsDayZero() {
    const DateTime t;
    QVERIFY(t.isValid());
    QCOMPARE(t.toIsoString(), QStringLiteral("1899-12-30T00:00:00"));
    QCOMPARE(t.toOleDate(), 0.0);
}

// The rows test the Gregorian leap rules (1900 is not a leap year, 2000 is) and the range of each
// field, including the year limits 100 and 9999. A value is invalid when any part is out of range.
void TestDateTime::fromParts_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ordinary") << 2007 << 3 << 5 << 9 << 30 << 0 << true;
    QTest::newRow("leap day 2000") << 2000 << 2 << 29 << 0 << 0 << 0 << true;
    QTest::newRow("leap day 2024") << 2024 << 2 << 29 << 23 << 59 << 59 << true;
    QTest::newRow("no leap day 1900") << 1900 << 2 << 29 << 0 << 0 << 0 << false;
    QTest::newRow("no leap day 2007") << 2007 << 2 << 29 << 0 << 0 << 0 << false;
    QTest::newRow("31 April") << 2007 << 4 << 31 << 0 << 0 << 0 << false;
    QTest::newRow("month 0") << 2007 << 0 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("month 13") << 2007 << 13 << 1 << 0 << 0 << 0 << false;
    QTest::newRow("day 0") << 2007 << 1 << 0 << 0 << 0 << 0 << false;
    QTest::newRow("hour 24") << 2007 << 1 << 1 << 24 << 0 << 0 << false;
    QTest::newRow("minute 60") << 2007 << 1 << 1 << 0 << 60 << 0 << false;
    QTest::newRow("second 60") << 2007 << 1 << 1 << 0 << 0 << 60 << false;
    QTest::newRow("first year") << 100 << 1 << 1 << 0 << 0 << 0 << true;
    QTest::newRow("year 99") << 99 << 12 << 31 << 0 << 0 << 0 << false;
    QTest::newRow("last year") << 9999 << 12 << 31 << 23 << 59 << 59 << true;
    QTest::newRow("year 10000") << 10000 << 1 << 1 << 0 << 0 << 0 << false;
}

void TestDateTime::fromParts() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(bool, valid);
    const DateTime t = DateTime::fromParts(year, month, day, hour, minute, second);
    QCOMPARE(t.isValid(), valid);
    // Only a valid value is expected to give back its parts unchanged.
    if (valid) {
        QCOMPARE(t.year(), year);
        QCOMPARE(t.month(), month);
        QCOMPARE(t.day(), day);
        QCOMPARE(t.hour(), hour);
        QCOMPARE(t.minute(), minute);
        QCOMPARE(t.second(), second);
    }
}

// The civil-date arithmetic against Qt's own calendar, day by day in steps, over the whole range.
void TestDateTime::agreesWithQDateAcrossTheRange() {
    const QDate dayZero(1899, 12, 30);
    // The sweep moves in steps of 13 days. Since 13 is not a multiple of 7, the sampled days run
    // through every weekday, and the loop stops before leaving the valid years.
    for (QDate d(100, 1, 1); d.year() <= 9999; d = d.addDays(13)) {
        const DateTime t = DateTime::fromParts(d.year(), d.month(), d.day(), 12);
        QVERIFY2(t.isValid(), qPrintable(d.toString(Qt::ISODate)));
        // dayNumber counts days from 1899-12-30, negative before that date, and must match
        // QDate::daysTo.
        QCOMPARE(t.dayNumber(), dayZero.daysTo(d));
        // QDate numbers the days Monday 1 to Sunday 7, while DateTime numbers them Sunday 1 to
        // Saturday 7, so % 7 + 1 maps Sunday 7 to 1 and Saturday 6 to 7.
        QCOMPARE(t.dayOfWeek(), d.dayOfWeek() % 7 + 1);
        QCOMPARE(t.dayOfYear(), d.dayOfYear());
        // A round trip through the raw seconds must give back the same calendar date.
        const DateTime back = DateTime::fromSeconds(t.seconds());
        QCOMPARE(QDate(back.year(), back.month(), back.day()), d);
    }
}

void TestDateTime::oleDates_data() {
    QTest::addColumn<double>("ole");
    QTest::addColumn<QString>("iso");
    QTest::newRow("day 0") << 0.0 << QStringLiteral("1899-12-30T00:00:00");
    // 2.0 is 1900-01-01 because day 0 is 1899-12-30. The fraction is the time of day, so 2.5 is
    // noon, and the .3958 in 39146.3958 is 9.5/24 of a day, which is 09:30.
    QTest::newRow("1 January 1900") << 2.0 << QStringLiteral("1900-01-01T00:00:00");
    QTest::newRow("noon") << 2.5 << QStringLiteral("1900-01-01T12:00:00");
    QTest::newRow("5 March 2007 09:30") << 39146.395833333336 << QStringLiteral("2007-03-05T09:30:00");
    // Before day 0 the day counts backwards and the time forwards.
    QTest::newRow("before day 0") << -1.25 << QStringLiteral("1899-12-29T06:00:00");
    QTest::newRow("first day") << -657434.0 << QStringLiteral("0100-01-01T00:00:00");
    // One day before the first valid day, 0100-01-01, gives an invalid value, and the ISO string
    // of an invalid value is "invalid".
    QTest::newRow("too early") << -657435.0 << QStringLiteral("invalid");
    // 86399/86400 ≈ 0.9999884259, which is the last second of 9999-12-31.
    QTest::newRow("last second") << 2958465.9999884259 << QStringLiteral("9999-12-31T23:59:59");
}

void TestDateTime::oleDates() {
    QFETCH(double, ole);
    QFETCH(QString, iso);
    const DateTime t = DateTime::fromOleDate(ole);
    QCOMPARE(t.toIsoString(), iso);
    if (t.isValid())
        QVERIFY(qAbs(t.toOleDate() - ole) < 0.5 / 86400);
}

void TestDateTime::dayOfWeek_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("weekday");
    QTest::newRow("day 0 was a Saturday") << QStringLiteral("1899-12-30") << 7;
    QTest::newRow("a Sunday") << QStringLiteral("2026-12-13") << 1;
    QTest::newRow("a Monday") << QStringLiteral("2007-03-05") << 2;
    QTest::newRow("leap day 2024, Thursday") << QStringLiteral("2024-02-29") << 5;
    QTest::newRow("before day 0, Friday") << QStringLiteral("1899-12-29") << 6;
}

void TestDateTime::dayOfWeek() {
    QFETCH(QString, date);
    QFETCH(int, weekday);
    const QDate d = QDate::fromString(date, Qt::ISODate);
    // Using 23:59:59 checks that a late time of day does not move the date onto the next weekday.
    QCOMPARE(DateTime::fromParts(d.year(), d.month(), d.day(), 23, 59, 59).dayOfWeek(), weekday);
}

void TestDateTime::addMonths_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("to");
    // addMonths keeps the day of the month where the target month has it and otherwise clamps it
    // to the last day, and the result is at midnight. For example, 31 January plus one month is 29
    // February in 2024 and 28 February in 2023.
    QTest::newRow("clamped to leap February")
        << QStringLiteral("2024-01-31T10:15:00") << 1 << QStringLiteral("2024-02-29T00:00:00");
    QTest::newRow("clamped to February") << QStringLiteral("2023-01-31T10:15:00") << 1
                                         << QStringLiteral("2023-02-28T00:00:00");
    QTest::newRow("backwards") << QStringLiteral("2024-03-31T00:00:00") << -1 << QStringLiteral("2024-02-29T00:00:00");
    QTest::newRow("across the year") << QStringLiteral("2026-12-12T08:00:00") << 1
                                     << QStringLiteral("2027-01-12T00:00:00");
    QTest::newRow("back across the year")
        << QStringLiteral("2027-01-12T08:00:00") << -13 << QStringLiteral("2025-12-12T00:00:00");
    QTest::newRow("whole years") << QStringLiteral("2024-02-29T00:00:00") << 12
                                 << QStringLiteral("2025-02-28T00:00:00");
    QTest::newRow("zero drops the time") << QStringLiteral("2026-12-12T08:00:00") << 0
                                         << QStringLiteral("2026-12-12T00:00:00");
    // A result after 9999-12-31 is invalid rather than wrapped round or clamped.
    QTest::newRow("out of range") << QStringLiteral("9999-12-01T00:00:00") << 1 << QStringLiteral("invalid");
}

void TestDateTime::addMonths() {
    QFETCH(QString, from);
    QFETCH(int, months);
    QFETCH(QString, to);
    const QDateTime q = QDateTime::fromString(from, Qt::ISODate);
    QCOMPARE(DateTime::fromQDateTime(q).addMonths(months).toIsoString(), to);
}

void TestDateTime::arithmetic() {
    const DateTime t = DateTime::fromParts(2026, 12, 31, 23, 30, 15);
    QCOMPARE(t.addDays(1).toIsoString(), QStringLiteral("2027-01-01T23:30:15"));
    QCOMPARE(t.addDays(-365).toIsoString(), QStringLiteral("2025-12-31T23:30:15"));
    // 23:30:15 plus 29 minutes 45 seconds (1785 s) is exactly midnight, crossing into the next day
    // and the next year.
    QCOMPARE(t.addSeconds(29 * 60 + 45).toIsoString(), QStringLiteral("2027-01-01T00:00:00"));
    QCOMPARE(t.date().toIsoString(), QStringLiteral("2026-12-31T00:00:00"));
    QCOMPARE(t.firstDayOfMonth().toIsoString(), QStringLiteral("2026-12-01T00:00:00"));
    QCOMPARE(t.secondsOfDay(), 23 * 3600 + 30 * 60 + 15);
    // A million one-day steps land exactly: whole seconds, no drift.
    DateTime walk = DateTime::fromParts(100, 1, 1, 7, 7, 7);
    // 2,900,000 days from 0100-01-01 is about 7,940 years, which stays within the valid range. The
    // repeated one-day steps must equal a single large step and keep the time at 07:07:07.
    for (int i = 0; i < 2900000; ++i)
        walk = walk.addDays(1);
    QCOMPARE(walk.toIsoString(), DateTime::fromParts(100, 1, 1, 7, 7, 7).addDays(2900000).toIsoString());
    QCOMPARE(walk.secondsOfDay(), 7 * 3600 + 7 * 60 + 7);
    QVERIFY(!DateTime::invalid().addDays(1).isValid());
    // Adding beyond the last valid day gives an invalid result, just as adding to an invalid value
    // does.
    QVERIFY(!DateTime::fromParts(9999, 12, 31).addDays(1).isValid());
}

void TestDateTime::ordering() {
    const DateTime a = DateTime::fromParts(2026, 12, 12, 8);
    const DateTime b = a.addSeconds(1);
    QVERIFY(a < b);
    QVERIFY(a == DateTime::fromParts(2026, 12, 12, 8));
    // An invalid value orders before every valid one and equals another invalid value. It is not
    // equal to the default value, which is the valid day zero.
    QVERIFY(DateTime::invalid() < a);
    QVERIFY(DateTime::invalid() == DateTime::invalid());
    QVERIFY(DateTime::invalid() != DateTime());
}

DAYLOOM_TEST_MAIN(TestDateTime)
#include "TestDateTime.moc"
