/*
 * Loads the built nimbrel module through its C entry points and checks it end to end: its
 * self-description, a fetch from a local HTTP server serving a fixture page in GBK, tag expansion
 * of the fetched content, icon paths, and the city and geography files installed beside it.
 * initTestCase resolves every entry point once into the members, and every other test calls
 * through those pointers, so it has to succeed first. Tests that fetch first point the module's
 * saved site base at their own server with setSiteBase. Strings cross the boundary either as
 * DayloomString values or as zero-terminated UTF-16 pointers built with z and p.
 */
#include "nimbrel/NimbrelCities.h"
#include "nimbrel/NimbrelConditions.h"
#include "nimbrel/NimbrelSun.h"
#include "core/DateTime.h"
#include "common/PluginSettings.h"
#include "platform/SharedLibrary.h"
#include "plugin_api/dayloom_plugin_api.h"
#include "support/Files.h"
#include "support/HttpTestServer.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QStringEncoder>

namespace {

// The module's own folder is also where the icon sets and the city and geography lists are looked
// up, so a run needs a complete install in the distribution folder.
const QString PluginPath = QStringLiteral(DAYLOOM_DIST_DIR "/plugins/nimbrel.so");

// Copies exactly length UTF-16 units, so the module's strings need no terminator; the
// DayloomString still owns its buffer and must be released afterwards.
QString text(const DayloomString& s) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.data), s.length);
}

std::u16string z(const QString& s) {
    return s.toStdU16String();
}

// Gives a zero-terminated UTF-16 pointer into s that stays valid only while s lives unchanged,
// which is why every argument is first kept in a named local.
const uint16_t* p(const std::u16string& s) {
    return reinterpret_cast<const uint16_t*>(s.c_str());
}

} // namespace

// The built module with the data and icons it ships, as the host and the options program load it.
class TestNimbrelPlugin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Every later test calls through the pointers resolved here, so a failed load stops the
        // run with the loader's message instead of a null call.
        QVERIFY2(m_library.load(PluginPath), qPrintable(m_library.errorString()));
        // Each symbol name must match the module's export letter for letter; a missing export
        // leaves its pointer null and fails the check below.
        m_getContent = m_library.resolveAs<DayloomGetContentFn>("GetContent");
        m_interval = m_library.resolveAs<DayloomGetDefaulIntervalFn>("GetDefaulInterval");
        m_desc = m_library.resolveAs<DayloomGetPlugInDescFn>("GetPlugInDesc");
        m_tag = m_library.resolveAs<DayloomGetStringByTAGFn>("GetStringByTAG");
        m_image = m_library.resolveAs<DayloomGetImageFn>("GetImage");
        QVERIFY(m_getContent && m_interval && m_desc && m_tag && m_image);
        // ShowPreference is only required to exist; nothing here calls it.
        QVERIFY(m_library.resolve("ShowPreference"));
    }

    void describesItself() {
        QCOMPARE(m_interval(), 180);
        DayloomString desc;
        m_desc(&desc);
        QCOMPARE(text(desc), QStringLiteral("Include weather forecast for all cities and countries of China."));
        // The description is an owned string, so it is released once compared.
        dayloom_string_release(&desc);
    }

    void getsTheDefaultCity() {
        // The fixture is stored as UTF-8 and re-encoded to GBK before serving, labelled gb2312, so
        // the module's own decoding of the page is exercised.
        const QByteArray page = testsupport::readFile(QStringLiteral(DAYLOOM_TEST_DATA "/nimbrel/forecast.html"));
        testsupport::HttpTestServer server;
        server.answer("/detail.php",
                      {200, QByteArray(QStringEncoder("GBK").encode(QString::fromUtf8(page))).toStdString(),
                       "text/html; charset=gb2312", 0});
        setSiteBase(server.baseUrl());

        DayloomString content;
        // content starts empty; on success GetContent fills it with a string that must be
        // released.
        dayloom_string_init(&content);
        const std::u16string empty;
        // Empty first and second parameters ask for the default city; 0 means the page was fetched
        // and parsed.
        QCOMPARE(m_getContent(&content, p(empty), p(empty)), 0);
        // The shipped city list names the default city; its position gives sunrise and sunset.
        QCOMPARE(QString::fromStdString(server.targets().back()), QStringLiteral("/detail.php?city=%B1%B1%BE%A9"));
        QVERIFY2(text(content).startsWith(u"CT=北京,SR="), qPrintable(text(content)));
        QVERIFY(text(content).contains(u"|TP=1,C1=0-1,TX=晴-多云,L=12,H=20,W1=微风|"));

        DayloomString result;
        const std::u16string format = u"%CT %L~%H";
        DayloomString formatString;
        dayloom_string_init(&formatString);
        // formatString only borrows format's buffer and keeps the release left by
        // dayloom_string_init, so it is never released here.
        formatString.data = reinterpret_cast<const uint16_t*>(format.data());
        formatString.length = int32_t(format.size());
        const std::u16string day = u"2";
        // Day "2" selects the TP=2 section, so %L and %H come from the next day's forecast while
        // %CT comes from the header section.
        m_tag(&result, &content, &formatString, p(empty), p(day));
        QCOMPARE(text(result), QStringLiteral("北京 8~15"));
        dayloom_string_release(&result);
        dayloom_string_release(&content);
    }

    void failureLeavesContentAlone() {
        testsupport::HttpTestServer server;
        // A 404 from the site comes back as GetContent's result itself.
        server.answer("/detail.php", "gone", 404);
        setSiteBase(server.baseUrl());
        DayloomString content;
        dayloom_string_init(&content);
        const std::u16string empty;
        QCOMPARE(m_getContent(&content, p(empty), p(empty)), 404);
        // On failure content stays as dayloom_string_init left it, with no text and no release
        // function, so the caller has nothing to free.
        QCOMPARE(content.length, 0);
        QVERIFY(!content.release);
    }

    // Every icon either code table names is shipped, so no weather shows as a blank.
    void iconsExist_data() {
        QTest::addColumn<QString>("c1");
        // Codes 0 through 28 give 29 rows; each is placed alone in a TP=1 section and asked for
        // with selector "1".
        for (int code = 0; code <= 28; ++code)
            QTest::addRow("code %d", code) << QString::number(code);
    }
    void iconsExist() {
        QFETCH(QString, c1);
        const QString path = imagePath(QStringLiteral("TP=1,C1=") + c1, QStringLiteral("1"));
        // With no Skin saved the Dashboard set is used, and the path has to sit under the module's
        // own folder.
        QVERIFY2(path.startsWith(QFileInfo(PluginPath).absolutePath() + QStringLiteral("/weathericons/Dashboard/")),
                 qPrintable(path));
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }

    void iconSetHasEveryName_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Thunderstorms", "Hail", "Showers", "Rain", "Flurries", "Snow", "Ice", "Haze", "Fog",
                                 "Wind", "Many Clouds", "Clouds", "Earth", "None", "Few Clouds", "Snowy Rain", "Sun"})
            QTest::newRow(name) << QString::fromLatin1(name);
        // Moon icons are named by phase 0 to 27, the range weathericon::moonPhase returns.
        for (int phase = 0; phase < 28; ++phase)
            QTest::addRow("moon %d", phase) << QString::number(phase);
    }
    void iconSetHasEveryName() {
        QFETCH(QString, name);
        const QImage icon(QFileInfo(PluginPath).absolutePath() + "/weathericons/Dashboard/" + name + ".png");
        QVERIFY(!icon.isNull());
        QVERIFY(icon.hasAlphaChannel());
    }

    // The shipped lists: every predefined city is there, every city has a place in China, written
    // in the convention the sunrise formula expects (an equinox sunrise in the morning, China time).
    void shippedCityData() {
        const QString dir = QFileInfo(PluginPath).absolutePath() + u'/';
        const std::vector<nimbrel::City> cities = nimbrel::readCityList(nimbrel::cityListPath(dir));
        // At least 300 entries; the two sets below reach the list's size only when no code and no
        // name repeats.
        QVERIFY(cities.size() >= 300);
        QSet<int> codes;
        QSet<QString> names;
        for (const nimbrel::City& city : cities) {
            codes.insert(city.code);
            names.insert(city.name);
        }
        QCOMPARE(qsizetype(codes.size()), qsizetype(cities.size()));
        QCOMPARE(qsizetype(names.size()), qsizetype(cities.size()));
        // Each code the module treats as predefined has to be present in the shipped list.
        for (const int code : nimbrel::predefinedCities())
            QVERIFY2(codes.contains(code), qPrintable(QString::number(code)));

        const DateTime equinox = DateTime::fromParts(2026, 3, 20, 12);
        for (const nimbrel::City& city : cities) {
            // Each city's position is read from the geography file by its code.
            const nimbrel::Coordinates where = nimbrel::coordinates(nimbrel::geographyPath(dir), city.code);
            QVERIFY2(where.longitudeWest > 225 && where.longitudeWest < 287, qPrintable(city.name));
            QVERIFY2(where.latitude > 15 && where.latitude < 54, qPrintable(city.name));
            const std::optional<nimbrel::SunTimes> sun =
                nimbrel::sunTimes(where.longitudeWest, where.latitude, equinox, -8);
            QVERIFY(sun);
            QVERIFY2(sun->sunrise >= u"05:00" && sun->sunrise <= u"09:30", qPrintable(city.name + sun->sunrise));
            QVERIFY2(sun->sunset >= u"17:00" && sun->sunset <= u"21:30", qPrintable(city.name + sun->sunset));
        }
    }

    void missingCodeGivesNoIcon() {
        // Without C1 the icon name is empty and the path ends in a bare .png, matching the no-icon
        // row of iconPath in the common tests.
        QVERIFY(imagePath(QStringLiteral("TP=1,TX=晴"), QStringLiteral("1")).endsWith(u"/Dashboard/.png"));
    }

private:
    void setSiteBase(const QString& base) {
        // Saved under the nimbrel name so the loaded module, reading its own settings file,
        // fetches from the test server; the 2000 ms timeout keeps a failed fetch short.
        PluginSettings settings(QStringLiteral("nimbrel"));
        settings.setValue(QStringLiteral("Weather"), QStringLiteral("SiteBase"), base);
        settings.setValue(QStringLiteral("Network"), QStringLiteral("Timeout"), QStringLiteral("2000"));
        QVERIFY(settings.save());
    }

    QString imagePath(const QString& content, const QString& param2) {
        // c must outlive the call because contentString only borrows its buffer; the result is
        // copied into a QString before it is released.
        const std::u16string c = z(content);
        DayloomString contentString;
        dayloom_string_init(&contentString);
        contentString.data = reinterpret_cast<const uint16_t*>(c.data());
        contentString.length = int32_t(c.size());
        const std::u16string empty;
        const std::u16string selector = z(param2);
        DayloomString result;
        // The first parameter is empty and the second is the day selector, "1" in every caller
        // here.
        m_image(&result, &contentString, p(empty), p(selector));
        const QString path = text(result);
        dayloom_string_release(&result);
        return path;
    }

    SharedLibrary m_library;
    DayloomGetContentFn m_getContent = nullptr;
    DayloomGetDefaulIntervalFn m_interval = nullptr;
    DayloomGetPlugInDescFn m_desc = nullptr;
    DayloomGetStringByTAGFn m_tag = nullptr;
    DayloomGetImageFn m_image = nullptr;
};

DAYLOOM_TEST_MAIN(TestNimbrelPlugin)
#include "TestNimbrelPlugin.moc"
