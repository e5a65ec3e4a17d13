/*
 * Tests the nimbrel weather plugin from the scraped page to the icon it picks. The scraper turns
 * the detail page into one line of "|"-separated days of comma-separated pairs, the fetch path
 * wraps that with a sunrise and sunset header, and tag expansion and icon rules read the line
 * back. initTestCase writes a city list and a geography file into a temporary directory that
 * cityFiles and every fetch test read. Each fetch test starts its own HttpTestServer and points
 * the plugin at it through settingsFor. The failure tests check that the output string keeps the
 * value it had before the call.
 */
#include "nimbrel/NimbrelCities.h"
#include "nimbrel/NimbrelConditions.h"
#include "nimbrel/NimbrelRules.h"
#include "nimbrel/NimbrelScraper.h"
#include "nimbrel/NimbrelSun.h"
#include "nimbrel/NimbrelWeather.h"
#include "common/Download.h"
#include "common/PluginSettings.h"
#include "common/WeatherIcon.h"
#include "core/Clock.h"
#include "core/DateTime.h"
#include "support/Files.h"
#include "support/HttpTestServer.h"
#include "support/TestMain.h"

#include <QStringEncoder>
#include <QTime>

namespace {

using testsupport::HttpTestServer;

// The server answers the detail page with `body`; every other address is 404.
void servePage(HttpTestServer& server, const QByteArray& body, int status = 200, int delayMs = 0) {
    // The body is sent as given, so callers pass GBK bytes from gbk(). Requests carry "?city=…"
    // and still get this answer, as lastTarget shows, so the match here is on the path.
    server.answer("/detail.php", {status, body.toStdString(), "text/html; charset=gb2312", delayMs});
}

// Gives the target of the newest request with its query string, or an empty string if none
// arrived. The fetch tests compare it with "/detail.php?city=" followed by the encoded name.
QString lastTarget(const HttpTestServer& server) {
    const std::vector<std::string> targets = server.targets();
    return targets.empty() ? QString() : QString::fromStdString(targets.back());
}

// This is the content scraped from the fixture, and the fetch and tag tests reuse it. Each day
// starts with TP and its index. C1 holds one code or two codes joined by "-", and TX holds their
// names from conditionNames. L and H come from temperaturePairs, and W1 keeps its wind text, inner
// blanks included.
const QString Forecast = QStringLiteral("TP=1,C1=0-1,TX=晴-多云,L=12,H=20,W1=微风|"
                                        "TP=2,C1=7,TX=小雨,L=8,H=15,W1=北风3-4级|"
                                        "TP=3,C1=2-2,TX=阴-阴,L=5,H=11,W1=东风 2级|"
                                        "TP=4,C1=1-2,TX=多云-阴,L=3,H=9,W1=北风3-4级|"
                                        "TP=5,C1=14-15,TX=小雪-中雪,L=-6,H=-1,W1=西北风|"
                                        "TP=6,C1=18,TX=雾,L=4,H=4,W1=无持续风向|"
                                        "TP=7,C1=3-4,TX=阵雨-雷阵雨,L=10,H=18,W1=南风");

// initTestCase checks that this is not empty, so a missing fixture fails there and not as a
// confusing mismatch later.
QString fixturePage() {
    return QString::fromUtf8(testsupport::readFile(QStringLiteral(DAYLOOM_TEST_DATA "/nimbrel/forecast.html")));
}

// The page is encoded the way the server would send it. zeroByteLosesNothing finds 微风 in the body
// by encoding the text the same way.
QByteArray gbk(const QString& text) {
    return QStringEncoder("GBK").encode(text);
}

// An ISO string with no offset parses as local time in Qt, so every "at" time in these tests is
// local.
DateTime at(const char* iso) {
    return DateTime::fromQDateTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate));
}

int minutes(const QString& hhmm) {
    const QTime t = QTime::fromString(hhmm, QStringLiteral("HH:mm"));
    // An unparsable or empty time gives -10000, far outside the 4-minute tolerance, so it cannot
    // pass as midnight.
    return t.isValid() ? t.hour() * 60 + t.minute() : -10000;
}

} // namespace

// Each slot is one QtTest case, and a slot ending in _data supplies the rows for the slot of the
// same name.
class TestNimbrel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!fixturePage().isEmpty());
        QVERIFY(m_pluginDir.isValid());
        const QString dir = m_pluginDir.path() + u'/';
        // There are five cities. 303 has no geography line, 404 has a malformed one, and the Latin
        // name 505 checks the "+" encoding and case-blind matching.
        QVERIFY(testsupport::writeFile(dir + "nimbrel.dat", QStringLiteral("[CityList]\n"
                                                                           "92=北京\n"
                                                                           "101=广州\n"
                                                                           "303=无坐标\n"
                                                                           "404=缺逗号\n"
                                                                           "505=New York\n")
                                                                .toUtf8()));
        // Positions are longitudeWest then latitude, the same values sunTimes receives. 404 has a
        // single number, which coordinates() answers with -1,-1.
        QVERIFY(testsupport::writeFile(dir + "nimbrel-geo.dat", QByteArray("[Geography]\n"
                                                                           "92=243.6,39.9\n"
                                                                           "101=246.74,23.13\n"
                                                                           "404=243.6\n")));
    }

    void scrapesTheForecastPage() {
        QString days;
        // A result of 0 means success, and days then holds the whole content line.
        QCOMPARE(nimbrel::scrapePage(fixturePage(), days), 0);
        QCOMPARE(days, Forecast);
    }

    void pageErrors_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("error");
        const QString page = fixturePage();
        // Only a truly empty page counts as unreadable. Blanks alone and binary junk, further
        // down, give NoWeatherData instead.
        QTest::newRow("empty page") << QString() << nimbrel::PageNotReadable;
        QTest::newRow("city not found") << QStringLiteral("<html><body>对不起，您所查的城市不存在</body></html>")
                                        << nimbrel::CityNotFound;
        QTest::newRow("city not found at the very start")
            << QStringLiteral("对不起，您所查的城市不存在") << nimbrel::CityNotFound;
        // A control character inside the message still finds the city-not-found text, so it is
        // ignored when the scraper searches.
        QTest::newRow("control characters do not hide it")
            << QStringLiteral("<p>对不起，您所查的\u0001城市不存在</p>") << nimbrel::CityNotFound;
        // The fixture minus its end marker still has every table, yet it yields no data, because
        // parsing starts after that marker.
        QTest::newRow("no library-item comment")
            << QString(page).remove(QStringLiteral("#EndLibraryItem")) << nimbrel::NoWeatherData;
        QTest::newRow("no tables after the comment")
            << QStringLiteral("<!-- #EndLibraryItem --><p>维护中</p>") << nimbrel::NoWeatherData;
        QTest::newRow("only blanks") << QStringLiteral("  \n ") << nimbrel::NoWeatherData;
        QTest::newRow("not html at all") << QStringLiteral("\x89PNG garbage") << nimbrel::NoWeatherData;
    }
    void pageErrors() {
        QFETCH(QString, page);
        QFETCH(int, error);
        // The preset text must survive every error, because scrapePage writes days only on
        // success.
        QString days = QStringLiteral("unchanged");
        QCOMPARE(nimbrel::scrapePage(page, days), error);
        QCOMPARE(days, QStringLiteral("unchanged"));
    }

    void cellValues_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The row name is a C string, and the function column names the helper that cellValues
        // calls.
        auto row = [](const char* name, const char* function, const QString& input, const QString& expected) {
            QTest::newRow(name) << QString::fromLatin1(function) << input << expected;
        };
        row("names of two codes", "names", "0-1", "晴-多云");
        // In "29-5-x-", 29 is out of range, "x" has no digits and the last piece is empty. All
        // three drop out with their dashes, and only code 5 is left.
        row("names skip codes out of range", "names", "29-5-x-", "雷雨冰雹");
        row("names of nothing", "names", "", "");
        // Only the leading digits count, so "28abc" reads as 28, the same code conditionTable maps
        // to "Snow".
        row("names read leading digits", "names", "28abc", "中雪转暴雪");
        // The ℃ sign is dropped, and the slash splits low from high. A single value, as in the
        // next row, fills both.
        row("temperature range", "temps", "12℃/20℃", "L=12,H=20");
        row("temperature without slash", "temps", "4℃", "L=4,H=4");
        // With the slash first there is no split, and the whole text "/5" goes into both L and H.
        row("temperature with leading slash", "temps", "/5℃", "L=/5,H=/5");
        row("temperature below zero", "temps", "-6℃/-1℃", "L=-6,H=-1");
        row("temperature with blanks", "temps", " 1 / 7 ", "L=1,H=7");
        // Commas and bars become their full-width forms, so a value cannot break the pair and day
        // separators of the content.
        row("temperature that would break the content", "temps", "1,2|3", "L=1，2｜3,H=1，2｜3");
        // The digits between a leading "a" or "b" of the file name and its dot become the code. A
        // name without a dot, or of any other form, comes back unchanged.
        row("image a", "image", "http://img.example/img/a0.gif", "0");
        row("image b", "image", "/img/b17.png", "17");
        // Only the file name counts, so the "b" directory does not matter and "a3" gives 3.
        row("image a before b", "image", "/b/a3.gif", "3");
        row("image without dot", "image", "/img/a0", "/img/a0");
        row("image of another kind", "image", "/logo.gif", "/logo.gif");
    }
    void cellValues() {
        QFETCH(QString, function);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // One helper is picked per row; any function other than "names" or "temps" is taken as
        // "image".
        if (function == u"names")
            QCOMPARE(NimbrelScraper::conditionNames(input), expected);
        else if (function == u"temps")
            QCOMPARE(NimbrelScraper::temperaturePairs(input), expected);
        else
            QCOMPARE(NimbrelScraper::imageCode(input), expected);
    }

    void conditionTable() {
        QCOMPARE(nimbrel::conditionName(0), QStringLiteral("晴"));
        QCOMPARE(nimbrel::conditionIcon(28), QStringLiteral("Snow"));
        // Valid codes run from 0 to 28, and both ends give an empty name or icon outside that
        // range.
        QVERIFY(nimbrel::conditionName(29).isEmpty());
        QVERIFY(nimbrel::conditionIcon(-1).isEmpty());
        QCOMPARE(nimbrel::predefinedCities().size(), std::size_t(41));
        QCOMPARE(nimbrel::predefinedCities().front(), 92);
    }

    // Times of the almanac for these places and days, China Standard Time, to a few minutes.
    void sunTimes_data() {
        QTest::addColumn<double>("longitudeWest");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("sunrise");
        QTest::addColumn<QString>("sunset");
        // -8 is the zone argument for China Standard Time, UTC+8. Longitudes are the longitudeWest
        // values used in the geography file.
        QTest::newRow("Beijing midsummer") << 243.6 << 39.9 << "2026-06-21"
                                           << "04:46"
                                           << "19:46";
        QTest::newRow("Beijing midwinter") << 243.6 << 39.9 << "2026-12-21"
                                           << "07:33"
                                           << "16:53";
        QTest::newRow("Guangzhou midsummer") << 246.74 << 23.13 << "2026-06-21"
                                             << "05:42"
                                             << "19:15";
        QTest::newRow("Urumqi equinox") << 272.4 << 43.8 << "2026-03-20"
                                        << "08:14"
                                        << "20:24";
        QTest::newRow("Sanya new year") << 250.49 << 18.25 << "2026-01-01"
                                        << "07:13"
                                        << "18:18";
    }
    void sunTimes() {
        QFETCH(double, longitudeWest);
        QFETCH(double, latitude);
        QFETCH(QString, date);
        QFETCH(QString, sunrise);
        QFETCH(QString, sunset);
        // The day is taken at 10:00 local time, well away from midnight, so only its date matters.
        const DateTime day = DateTime::fromQDateTime(QDateTime(QDate::fromString(date, Qt::ISODate), QTime(10, 0)));
        const std::optional<nimbrel::SunTimes> times = nimbrel::sunTimes(longitudeWest, latitude, day, -8);
        QVERIFY(times);
        // Each time must lie within 4 minutes of the almanac, with minutes() turning both into
        // minutes of the day. The printed value shows the computed time when the check fails.
        QVERIFY2(std::abs(minutes(times->sunrise) - minutes(sunrise)) <= 4, qPrintable(times->sunrise));
        QVERIFY2(std::abs(minutes(times->sunset) - minutes(sunset)) <= 4, qPrintable(times->sunset));
    }

    void noSunTimesBeyondThePolarCircle() {
        // At 78.2°N on the June solstice the sun never sets, and at 70°S it never rises, so
        // sunTimes returns no value in either case.
        QVERIFY(!nimbrel::sunTimes(340.0, 78.2, at("2026-06-21T12:00:00"), -1));
        QVERIFY(!nimbrel::sunTimes(340.0, -70.0, at("2026-06-21T12:00:00"), -1));
    }

    void cityFiles() {
        const QString dir = m_pluginDir.path() + u'/';
        // Cities keep the file order, so index 1 is 101. 303 and 404 are listed even though they
        // have no usable position.
        const std::vector<nimbrel::City> cities = nimbrel::readCityList(nimbrel::cityListPath(dir));
        QCOMPARE(cities.size(), std::size_t(5));
        QCOMPARE(cities[1].code, 101);
        QCOMPARE(cities[1].name, QStringLiteral("广州"));
        QCOMPARE(nimbrel::cityName(nimbrel::cityListPath(dir), 92), QStringLiteral("北京"));
        QVERIFY(nimbrel::cityName(nimbrel::cityListPath(dir), 7).isEmpty());
        // An unknown code or a missing file gives an empty name, not an error.
        QVERIFY(nimbrel::cityName(dir + "missing.dat", 92).isEmpty());

        const nimbrel::Coordinates beijing = nimbrel::coordinates(nimbrel::geographyPath(dir), 92);
        QCOMPARE(beijing.longitudeWest, 243.6);
        QCOMPARE(beijing.latitude, 39.9);
        const nimbrel::Coordinates noComma = nimbrel::coordinates(nimbrel::geographyPath(dir), 404);
        // The geography line for 404 has no comma, so both fields fall back to -1.
        QCOMPARE(noComma.longitudeWest, -1.0);
        QCOMPARE(noComma.latitude, -1.0);

        // "new" finds "New York" regardless of case. An empty query finds nothing at all, rather
        // than every city.
        const std::vector<nimbrel::City> matches = nimbrel::matchCities(cities, QStringLiteral("new"));
        QCOMPARE(matches.size(), std::size_t(1));
        QCOMPARE(matches[0].code, 505);
        QVERIFY(nimbrel::matchCities(cities, QString()).empty());
    }

    void encodesCityNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("expected");
        // GBK bytes are percent-encoded in uppercase hex, a blank becomes "+", and "&" and "=" are
        // escaped, so a name cannot add query fields.
        QTest::newRow("chinese as GBK") << QStringLiteral("北京") << QByteArray("%B1%B1%BE%A9");
        QTest::newRow("blank as plus") << QStringLiteral("New York") << QByteArray("New+York");
        QTest::newRow("punctuation") << QStringLiteral("a&b=c") << QByteArray("a%26b%3Dc");
        QTest::newRow("empty") << QString() << QByteArray();
        // 64 characters of two bytes each would be 128: the last one is left out whole.
        QTest::newRow("cut between characters")
            << QStringLiteral("京").repeated(64) << QByteArray("%BE%A9").repeated(63);
    }
    void encodesCityNames() {
        QFETCH(QString, name);
        QFETCH(QByteArray, expected);
        QCOMPARE(nimbrel::encodeCityName(name), expected);
    }

    void fetchesTheCityPage_data() {
        QTest::addColumn<int>("city");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("query");
        // Only 92 has a position, so only it gets the "CT,SR,SS" header before the forecast. Code
        // 777 is not in the list, so the request has an empty city.
        QTest::newRow("with sunrise and sunset") << 92 << "CT=北京,SR=04:46,SS=19:45|"
                                                 << "%B1%B1%BE%A9";
        QTest::newRow("city without position") << 303 << ""
                                               << "%CE%DE%D7%F8%B1%EA";
        QTest::newRow("position without comma") << 404 << ""
                                                << "%C8%B1%B6%BA%BA%C5";
        QTest::newRow("city not in the list asks with no name") << 777 << ""
                                                                << "";
    }
    void fetchesTheCityPage() {
        QFETCH(int, city);
        QFETCH(QString, header);
        QFETCH(QString, query);
        HttpTestServer server;
        servePage(server, gbk(fixturePage()));
        PluginSettings settings = settingsFor(server.baseUrl(), city);
        QString content;
        // fetchContent takes the plugin directory, the settings, the current time and the zone
        // argument. It returns 0 and replaces content on success.
        QCOMPARE(nimbrel::fetchContent(m_pluginDir.path() + u'/', settings, at("2026-06-21T09:30:00"), -8, content), 0);
        QCOMPARE(content, header + Forecast);
        QCOMPARE(lastTarget(server), QStringLiteral("/detail.php?city=") + query);
    }

    // The page arrives whole and is decoded once: a zero byte in it, or a GBK character across the
    // reader's pieces, costs nothing.
    void zeroByteLosesNothing() {
        QByteArray body = gbk(fixturePage());
        body.insert(body.indexOf(gbk(QStringLiteral("微风"))), '\0');
        // A second zero byte goes in near the 1 KiB mark, in the markup of the page.
        body.insert(1023, QByteArray(1, '\0'));
        HttpTestServer server;
        servePage(server, body);
        // 303 has no position, so the content must equal Forecast exactly, with no header.
        PluginSettings settings = settingsFor(server.baseUrl(), 303);
        QString content;
        QCOMPARE(nimbrel::fetchContent(m_pluginDir.path() + u'/', settings, at("2026-06-21T09:30:00"), -8, content), 0);
        QCOMPARE(content, Forecast);
    }

    void siteBaseWithoutSlash() {
        HttpTestServer server;
        servePage(server, gbk(fixturePage()));
        // chopped(1) drops the trailing "/" of the base address. The request still reaches
        // /detail.php, so fetchContent supplies the separator itself.
        PluginSettings settings = settingsFor(server.baseUrl().chopped(1), 505);
        QString content;
        QCOMPARE(nimbrel::fetchContent(m_pluginDir.path() + u'/', settings, at("2026-06-21T09:30:00"), -8, content), 0);
        QCOMPARE(lastTarget(server), QStringLiteral("/detail.php?city=New+York"));
    }

    void fetchErrors_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("error");
        const QByteArray page = gbk(fixturePage());
        // An HTTP error status comes back as the error number itself, even when a full page is
        // sent, as in the 500 row.
        QTest::newRow("404") << 404 << QByteArray("missing") << 0 << 404;
        QTest::newRow("500") << 500 << page << 0 << 500;
        // settingsFor sets a 400 ms timeout, so a 1500 ms delay trips the timeout, which is
        // reported as an HTTP-layer code.
        QTest::newRow("time-out") << 200 << page << 1500 << plugin::HttpLayerErrorBase + 28;
        QTest::newRow("city not found") << 200 << gbk(QStringLiteral("<p>对不起，您所查的城市不存在</p>")) << 0
                                        << nimbrel::CityNotFound;
        QTest::newRow("empty page") << 200 << QByteArray() << 0 << nimbrel::PageNotReadable;
        QTest::newRow("no library-item comment")
            << 200 << gbk(fixturePage().remove(QStringLiteral("#EndLibraryItem"))) << 0 << nimbrel::NoWeatherData;
        QTest::newRow("no weather data") << 200 << QByteArray("<!-- #EndLibraryItem --><table></table>") << 0
                                         << nimbrel::NoWeatherData;
    }
    void fetchErrors() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        QFETCH(int, error);
        HttpTestServer server;
        servePage(server, body, status, delayMs);
        PluginSettings settings = settingsFor(server.baseUrl(), 92);
        // "cached" stands for earlier content that every failure must leave untouched.
        QString content = QStringLiteral("cached");
        QCOMPARE(nimbrel::fetchContent(m_pluginDir.path() + u'/', settings, at("2026-06-21T09:30:00"), -8, content),
                 error);
        QCOMPARE(content, QStringLiteral("cached"));
    }

    void refusedConnection() {
        // Nothing listens on refusedPort, so the connection fails before any HTTP exchange and
        // gives an HTTP-layer code.
        PluginSettings settings =
            settingsFor(QStringLiteral("http://127.0.0.1:%1/").arg(HttpTestServer::refusedPort()), 92);
        QString content = QStringLiteral("cached");
        QCOMPARE(nimbrel::fetchContent(m_pluginDir.path() + u'/', settings, at("2026-06-21T09:30:00"), -8, content),
                 plugin::HttpLayerErrorBase + 7);
        QCOMPARE(content, QStringLiteral("cached"));
    }

    // The content is one line of "|" and "," separated pairs: the tags read it with the plugin's rules.
    void tags_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("param2");
        QTest::addColumn<QString>("expected");
        // param2 picks the day by its TP number, so "2" reads L=8 and H=15. TN prints the same
        // low~high range for day 4.
        QTest::newRow("range of day 2") << "%L~%H"
                                        << "2"
                                        << "8~15";
        QTest::newRow("TN is the range") << "%TN"
                                         << "4"
                                         << "3~9";
        QTest::newRow("day 0 reads day 1") << "%TX"
                                           << "0"
                                           << "晴-多云";
        // "1,1" is taken as the whole day number and matches no TP, so the tag expands to nothing.
        QTest::newRow("comma is part of the day") << "%TX"
                                                  << "1,1"
                                                  << "";
        QTest::newRow("missing day") << "%L"
                                     << "9"
                                     << "";
        // CT, SR and SS come from the header pair group, whatever day param2 picks.
        QTest::newRow("city from the header") << "%CT %SR-%SS"
                                              << "1"
                                              << "北京 04:46-19:46";
        QTest::newRow("wind") << "%W1"
                              << "3"
                              << "东风 2级";
    }
    void tags() {
        QFETCH(QString, format);
        QFETCH(QString, param2);
        QFETCH(QString, expected);
        const QString content = QStringLiteral("CT=北京,SR=04:46,SS=19:46|") + Forecast;
        // The empty braces pass no extra values, and the rules come from the plugin's dialect.
        QCOMPARE(content::expandTags(content, format, {}, param2, nimbrel::dialect()), expected);
    }

    void icons_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("param2");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("expected");
        const QString sun = QStringLiteral("CT=北京,SR=04:46,SS=19:46|");
        // The header puts sunrise at 04:46 and sunset at 19:46. Day 1 has a day code 0 and a night
        // code 1, while days 2 and 3 have one code each.
        const QString twoCodes = sun + QStringLiteral("TP=1,C1=0-1|TP=2,C1=9|TP=3,C1=3");
        // At 12:00, between sunrise and sunset, day 1 uses its first code, 0, which gives "None".
        // At 23:00 the next row uses the second code, 1, which gives "Few Clouds".
        QTest::newRow("day code by day") << twoCodes << "1"
                                         << "12:00"
                                         << "None";
        QTest::newRow("night code at night") << twoCodes << "1"
                                             << "23:00"
                                             << "Few Clouds";
        QTest::newRow("afternoon is day") << twoCodes << "1"
                                          << "15:00"
                                          << "None";
        // A second param2 field of 1 asks for the sky layer. Clear day code 0 shows "Sun" by day
        // and the moon phase at night, but only for day 0 or 1.
        QTest::newRow("clear sky layer by day") << twoCodes << "1,1"
                                                << "12:00"
                                                << "Sun";
        QTest::newRow("clear sky layer at night is the moon") << twoCodes << "0,1"
                                                              << "02:00"
                                                              << "moon";
        QTest::newRow("later days keep the sun at night") << twoCodes << "3,1"
                                                          << "23:00"
                                                          << "Sun";
        QTest::newRow("rain on the sky layer keeps its icon") << twoCodes << "2,1"
                                                              << "12:00"
                                                              << "Rain";
        // -1 asks for the moon phase outright, so it needs no content.
        QTest::newRow("moon whatever the content") << QString() << "-1,1"
                                                   << "12:00"
                                                   << "moon";
        QTest::newRow("no code no icon") << sun + "TP=1,TX=晴"
                                         << "1"
                                         << "12:00"
                                         << "";
        QTest::newRow("code out of range") << sun + "TP=1,C1=29"
                                           << "1"
                                           << "12:00"
                                           << "";
        // Without a header, every time counts as day, so even 23:00 keeps the first code.
        QTest::newRow("without sun times it is day") << QStringLiteral("TP=1,C1=0-1") << "1"
                                                     << "23:00"
                                                     << "None";
        // With sunrise after sunset, 12:00 still takes the day code.
        QTest::newRow("sun times the wrong way round") << QStringLiteral("CT=x,SR=19:46,SS=04:46|TP=1,C1=0-1") << "1"
                                                       << "12:00"
                                                       << "None";
    }
    void icons() {
        QFETCH(QString, content);
        QFETCH(QString, param2);
        QFETCH(QString, now);
        QFETCH(QString, expected);
        // The fixed clock gives the rules a known date and time. The instance is reset before
        // QCOMPARE, because a failed compare returns early and would leave the global pointing at
        // this local clock after it is gone.
        FixedClock clock(at(qPrintable(QStringLiteral("2026-06-21T") + now + QStringLiteral(":00"))));
        Clock::setInstance(&clock);
        const QString icon = weathericon::iconName(content, param2, nimbrel::iconRules());
        Clock::setInstance(nullptr);
        // "moon" rows expect the phase number for the same fixed moment as a decimal string.
        if (expected == u"moon")
            expected = QString::number(weathericon::moonPhase(clock.secondsSinceEpoch()));
        QCOMPARE(icon, expected);
    }

private:
    // Each test gets settings aimed at its own server for one city. The 400 ms timeout makes the
    // delayed rows in fetchErrors time out.
    PluginSettings settingsFor(const QString& base, int city) {
        PluginSettings settings(QStringLiteral("nimbrel"));
        settings.setValue(QStringLiteral("Weather"), QStringLiteral("SiteBase"), base);
        settings.setValue(QStringLiteral("Weather"), QStringLiteral("City"), QString::number(city));
        settings.setValue(QStringLiteral("Network"), QStringLiteral("Timeout"), QStringLiteral("400"));
        return settings;
    }

    // The directory holds the data files for the whole run and is deleted when the test object is
    // destroyed.
    QTemporaryDir m_pluginDir;
};

DAYLOOM_TEST_MAIN(TestNimbrel)
#include "TestNimbrel.moc"
