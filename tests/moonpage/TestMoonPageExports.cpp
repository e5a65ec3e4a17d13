/*
 * Loads the built moonpage library with dlopen and tests it only through its three C exports.
 * initTestCase resolves GetLunarCalendarDay, GetStringByTAG and GetImage once into member
 * pointers, every test slot calls through them, and cleanupTestCase closes the handle. Dates go in
 * as OLE day numbers inside a DayloomDate, and results come back in a DayloomLunarDay record whose
 * strings are freed with the plugin_api release functions. Format strings are passed as
 * DayloomString views built by the Format helper.
 */
#include "plugin_api/dayloom_plugin_api.h"

#include "support/TestMain.h"

#include <QFileInfo>
#include <QString>

#include <dlfcn.h>

#include <cmath>
#include <limits>

// The library as Dayloom sees it: loaded by path, three exports, strings released by the caller.
class TestMoonPageExports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void onlyTheThreeExports();
    void fillsTheRecord_data();
    void fillsTheRecord();
    void refusesBadDates_data();
    void refusesBadDates();
    void refillReleasesTheOldStrings();
    void expandsTags();
    void recordFilledByHand();
    void images_data();
    void images();

private:
    // The handle stays null if loading fails, and cleanupTestCase closes it only when it is set.
    void* m_handle = nullptr;
    DayloomGetLunarCalendarDayFn m_day = nullptr;
    DayloomLunarGetStringByTAGFn m_tags = nullptr;
    DayloomLunarGetImageFn m_image = nullptr;
};

namespace {
// The library and its icon folder are both located under the DAYLOOM_DIST_DIR build define.
const QString libraryPath = QStringLiteral(DAYLOOM_DIST_DIR "/lunar/moonpage.so");

// Builds a DayloomDate with a null first member, the given day number and the given status. Valid
// dates use status 0, and the refusal rows also pass 1.
DayloomDate ole(double days, int32_t status = 0) {
    return DayloomDate{nullptr, days, status};
}

// OLE day numbers: 1899-12-30 is day 0.
double dayOf(int y, int m, int d) {
    // For example, dayOf(1900, 1, 1) is 2, since 1899-12-30 and 1899-12-31 come before it.
    return QDate(1899, 12, 30).daysTo(QDate(y, m, d));
}

QString text(const DayloomString& s) {
    // The length bounds the copy, so the data need not be null-terminated; a length of zero or
    // less gives an empty QString.
    return s.length > 0 ? QString(reinterpret_cast<const QChar*>(s.data), s.length) : QString();
}

// Wraps a QString in a DayloomString that points into m_text's UTF-16 buffer without copying, so
// raw is valid only while this Format lives. raw is set up with dayloom_string_init before data
// and length are filled in.
struct Format {
    explicit Format(const QString& text) : m_text(text) {
        dayloom_string_init(&raw);
        raw.data = reinterpret_cast<const uint16_t*>(m_text.utf16());
        raw.length = int32_t(m_text.size());
    }
    QString m_text;
    DayloomString raw;
};
} // namespace

void TestMoonPageExports::initTestCase() {
    // RTLD_NOW makes unresolved symbols fail at load rather than at first call, and RTLD_LOCAL
    // keeps the library's symbols out of the global lookup used by later loads.
    m_handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    // When loading fails, dlerror's message becomes the failure text.
    QVERIFY2(m_handle, dlerror());
    m_day = reinterpret_cast<DayloomGetLunarCalendarDayFn>(dlsym(m_handle, "GetLunarCalendarDay"));
    m_tags = reinterpret_cast<DayloomLunarGetStringByTAGFn>(dlsym(m_handle, "GetStringByTAG"));
    m_image = reinterpret_cast<DayloomLunarGetImageFn>(dlsym(m_handle, "GetImage"));
    // Every later slot calls these pointers without checking them, so all three must resolve here.
    QVERIFY(m_day && m_tags && m_image);
}

void TestMoonPageExports::cleanupTestCase() {
    if (m_handle)
        dlclose(m_handle);
}

// dlsym must return null for both mangled internal names. If those C++ signatures change, the
// names here must change too, or the check passes without testing anything.
void TestMoonPageExports::onlyTheThreeExports() {
    // The calendar code is linked in but must not leak into the program's symbol space.
    QVERIFY(!dlsym(m_handle, "_ZN8moonpage13LunarCalendar13fromGregorianEiii"));
    QVERIFY(!dlsym(m_handle, "_ZN8moonpage10lunarYearsE"));
}

// The expected values map to values[0] for the lunar year, values[1] for the month (negative for a
// leap month) and values[2] for the day, with text1 holding the festival and text2 the term.
void TestMoonPageExports::fillsTheRecord_data() {
    QTest::addColumn<double>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("festival");
    QTest::addColumn<QString>("term");
    QTest::newRow("new year") << dayOf(2026, 2, 17) << 2026 << 1 << 1 << "春节"
                              << "";
    // Adding 0.99 keeps the same day, so the fraction is dropped rather than rounded up.
    QTest::newRow("time of day is ignored") << dayOf(2026, 2, 17) + 0.99 << 2026 << 1 << 1 << "春节"
                                            << "";
    QTest::newRow("leap month is negative") << dayOf(2025, 7, 25) << 2025 << -6 << 1 << ""
                                            << "";
    QTest::newRow("term") << dayOf(2024, 12, 21) << 2024 << 11 << 21 << ""
                          << "冬至";
    QTest::newRow("清明 on 初七") << dayOf(2025, 4, 4) << 2025 << 3 << 7 << ""
                                  << "清明";
}

// The record is initialised before the call and released after it. A successful fill returns 1 and
// copies the input oleDate into the record unchanged, fraction included.
void TestMoonPageExports::fillsTheRecord() {
    QFETCH(double, date);
    DayloomLunarDay day;
    dayloom_lunar_day_init(&day);
    QCOMPARE(m_day(&day, ole(date)), 1);
    QTEST(int(day.values[0]), "year");
    QTEST(int(day.values[1]), "month");
    QTEST(int(day.values[2]), "day");
    QTEST(text(day.text1), "festival");
    QTEST(text(day.text2), "term");
    QCOMPARE(day.date.oleDate, date);
    dayloom_lunar_day_release(&day);
}

// The rows cover a non-zero status, dates just outside the tables, and doubles that cannot be a
// day at all: far negative, 1e300, NaN and infinity.
void TestMoonPageExports::refusesBadDates_data() {
    QTest::addColumn<double>("date");
    QTest::addColumn<int>("status");
    QTest::newRow("invalid status") << dayOf(2026, 2, 17) << 1;
    QTest::newRow("before the tables") << dayOf(1900, 1, 30) << 0;
    QTest::newRow("after the tables") << dayOf(2101, 1, 1) << 0;
    QTest::newRow("negative") << -700000.0 << 0;
    QTest::newRow("huge") << 1e300 << 0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0;
}

void TestMoonPageExports::refusesBadDates() {
    QFETCH(double, date);
    QFETCH(int, status);
    DayloomLunarDay day;
    dayloom_lunar_day_init(&day);
    // A refusal returns 0 and leaves values[0] at zero and text1 empty.
    QCOMPARE(m_day(&day, ole(date, status)), 0);
    QCOMPARE(day.values[0], 0);
    QCOMPARE(day.text1.length, 0);
    // A null record is refused with 0, even for a valid date.
    QCOMPARE(m_day(nullptr, ole(dayOf(2026, 2, 17))), 0);
}

void TestMoonPageExports::refillReleasesTheOldStrings() {
    // Under the leak checker a lost festival name would fail this test.
    DayloomLunarDay day;
    dayloom_lunar_day_init(&day);
    // The second fill replaces a festival day with a term day, so the record must drop the old
    // text1 itself; the test releases only once, at the end.
    QCOMPARE(m_day(&day, ole(dayOf(2026, 2, 17))), 1);
    QCOMPARE(m_day(&day, ole(dayOf(2026, 2, 4))), 1);
    QCOMPARE(text(day.text1), QString());
    QCOMPARE(text(day.text2), QStringLiteral("立春"));
    dayloom_lunar_day_release(&day);
    // After release, the term string reads as empty.
    QCOMPARE(day.text2.length, 0);
}

// m_tags writes into result and returns its address, and the tray format expands as in the
// TagExpander row with the same date.
void TestMoonPageExports::expandsTags() {
    DayloomLunarDay day;
    dayloom_lunar_day_init(&day);
    QCOMPARE(m_day(&day, ole(dayOf(2026, 12, 2))), 1);
    const Format tray(QStringLiteral("\n农历%Y %m %d"));
    DayloomString result;
    QCOMPARE(m_tags(&result, &day, &tray.raw), &result);
    QCOMPARE(text(result), QStringLiteral("\n农历丙午年 十月 廿四"));
    dayloom_string_release(&result);

    // No record or no format: nothing to expand, and still a string to release.
    QCOMPARE(m_tags(&result, nullptr, &tray.raw), &result);
    QCOMPARE(text(result), QStringLiteral("\n农历  "));
    dayloom_string_release(&result);
    QCOMPARE(m_tags(&result, &day, nullptr), &result);
    QCOMPARE(result.length, 0);
    dayloom_string_release(&result);
    // A null output pointer returns null, so there is nothing to release.
    QCOMPARE(m_tags(nullptr, &day, &tray.raw), nullptr);
    dayloom_lunar_day_release(&day);
}

// The record is filled by hand, without GetLunarCalendarDay: status 1, year 2025, month -6 (leap
// sixth), day 15, and no strings. The tags come from the values alone, and %F is empty because
// text1 is empty.
void TestMoonPageExports::recordFilledByHand() {
    DayloomLunarDay day;
    dayloom_lunar_day_init(&day);
    day.date.status = 1;
    day.values[0] = 2025;
    day.values[1] = -6;
    day.values[2] = 15;
    const Format format(QStringLiteral("%G %m%d [%F]"));
    DayloomString result;
    m_tags(&result, &day, &format.raw);
    QCOMPARE(text(result), QStringLiteral("乙巳 闰六月十五 []"));
    dayloom_string_release(&result);

    // Month 13 is not a valid month, so every tag, %G included, expands empty and only the spaces
    // and brackets remain.
    day.values[1] = 13;
    m_tags(&result, &day, &format.raw);
    QCOMPARE(text(result), QStringLiteral("  []"));
    dayloom_string_release(&result);
}

void TestMoonPageExports::images_data() {
    QTest::addColumn<double>("date");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("festival icon") << dayOf(2024, 9, 17) << ""
                                   << "festival-06.png";
    QTest::newRow("term icon") << dayOf(2024, 12, 21) << ""
                               << "term-24.png";
    QTest::newRow("eve icon") << dayOf(2025, 1, 28) << "%I"
                              << "festival-10.png";
    QTest::newRow("plain day") << dayOf(2026, 12, 2) << ""
                               << "";
    QTest::newRow("icon list") << dayOf(2026, 12, 2) << ",%M,%D"
                               << ",10,24";
}

// The result is read as a null-terminated UTF-16 string; the test does not free it.
void TestMoonPageExports::images() {
    QFETCH(double, date);
    QFETCH(QString, format);
    QFETCH(QString, file);
    DayloomLunarDay day;
    dayloom_lunar_day_init(&day);
    QCOMPARE(m_day(&day, ole(date)), 1);
    const Format f(format);
    const uint16_t* image = m_image(&day, &f.raw, 1);
    QVERIFY(image);
    const QString result = QString::fromUtf16(reinterpret_cast<const char16_t*>(image));
    // Rows ending in .png are checked as files by name, by folder (both sides made absolute) and
    // by existence; other rows compare the text directly.
    if (file.endsWith(u".png")) {
        QCOMPARE(QFileInfo(result).fileName(), file);
        QCOMPARE(QFileInfo(result).absolutePath(),
                 QFileInfo(QStringLiteral(DAYLOOM_DIST_DIR "/lunar/icons")).absoluteFilePath());
        QVERIFY2(QFileInfo::exists(result), qPrintable(result));
    } else {
        QCOMPARE(result, file);
    }
    // Even with a null record and a null format, the export still returns a non-null pointer.
    QVERIFY(m_image(nullptr, nullptr, 1));
    dayloom_lunar_day_release(&day);
}

DAYLOOM_TEST_MAIN(TestMoonPageExports)
#include "TestMoonPageExports.moc"
