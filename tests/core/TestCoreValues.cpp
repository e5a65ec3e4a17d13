/*
 * Checks two small value types: reading six-digit hex colour text into a Colour and writing it
 * back, and testing and counting days in weekday masks. The colour cases run as data rows, where
 * -1 in the value column marks text that must not parse.
 */
#include "core/Colour.h"
#include "core/WeekdayMask.h"

#include "support/TestMain.h"

class TestCoreValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colourFromHex_data();
    void colourFromHex();
    void weekdayMask();
};

void TestCoreValues::colourFromHex_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: not a colour
    QTest::newRow("red is the low byte") << QStringLiteral("FF0000") << 0x0000FF;
    QTest::newRow("blue is the high byte") << QStringLiteral("0000ff") << 0xFF0000;
    QTest::newRow("teal key colour") << QStringLiteral("008080") << 0x808000;
    QTest::newRow("with #") << QStringLiteral("#102030") << 0x302010;
    QTest::newRow("padded") << QStringLiteral(" 102030 ") << 0x302010;
    QTest::newRow("too short") << QStringLiteral("FFF") << -1;
    QTest::newRow("too long") << QStringLiteral("FF000000") << -1;
    QTest::newRow("not hex") << QStringLiteral("GGGGGG") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestCoreValues::colourFromHex() {
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<Colour> colour = Colour::fromHex(text);
    QCOMPARE(colour.has_value(), value >= 0);
    if (colour) {
        QCOMPARE(int(colour->value), value);
        // toHex gives back the six digits in upper case, without the '#' or the surrounding
        // spaces, so the expected text is the input with those removed: "0000ff" comes back as
        // "0000FF".
        QCOMPARE(colour->toHex(), text.trimmed().remove(u'#').toUpper());
    }
}

// Days are numbered 1 for Sunday to 7 for Saturday, so 0 and 8 are outside every mask, even the
// full week.
void TestCoreValues::weekdayMask() {
    using namespace WeekdayMask;
    QVERIFY(contains(DefaultWorkDays, 2));  // Monday
    QVERIFY(contains(DefaultWorkDays, 6));  // Friday
    QVERIFY(!contains(DefaultWorkDays, 1)); // Sunday
    QVERIFY(!contains(DefaultWorkDays, 7)); // Saturday
    QCOMPARE(complement(DefaultWorkDays), 65);
    QCOMPARE(count(EveryDay), 7);
    QCOMPARE(count(complement(EveryDay)), 0);
    QVERIFY(!contains(EveryDay, 0));
    QVERIFY(!contains(EveryDay, 8));
}

DAYLOOM_TEST_MAIN(TestCoreValues)
#include "TestCoreValues.moc"
