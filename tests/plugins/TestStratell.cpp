/*
 * Exercises the stratell plugin end to end by loading the built shared library through
 * ContentPlugin or SharedLibrary, aiming its settings at a local HttpTestServer and checking the
 * returned code, the content string and the exact request paths. init rewrites the plugin's
 * settings file before every test with the server's base URL for feeds and searches and a Timeout
 * of 400, routes LocationChooser messages into m_messages and pins the Clock. Data-driven rows
 * cover content parsing, icon mapping and the preference dialogs, and the dialog tests read the
 * settings file back to see what was saved.
 */
#include <QApplication>

#include "stratell/LocationChooser.h"
#include "stratell/PreferenceDialog.h"
#include "stratell/StratellFeed.h"
#include "common/PluginSettings.h"
#include "common/WeatherIcon.h"
#include "core/Clock.h"
#include "core/DateTime.h"
#include "platform/SharedLibrary.h"
#include "plugin_host/ContentPlugin.h"

#include "support/HttpTestServer.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDir>
#include <QTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using testsupport::HttpTestServer;

namespace {

// Every load goes through this file in the distribution folder, so the tests run the same library
// file that is shipped.
const QString LibraryPath = QStringLiteral(DAYLOOM_DIST_DIR "/plugins/stratell.so");

// Channel-level element; rows pass an empty channel to see what the plugin returns without it.
const std::string Astronomy = R"(<yweather:astronomy sunrise="6:12 am" sunset="7:45 pm"/>)";
// Item-level current condition; its text, code and temp become TX, C1 and TN of the TP=0 section.
const std::string Condition = R"(<yweather:condition text="Fair" code="34" temp="11" date="Mon"/>)";
// Two forecast days whose low, high, text and code reappear as the TP=1 and TP=2 sections of
// FullContent.
const std::string Forecasts = R"(<yweather:forecast day="Mon" low="5" high="14" text="Sunny" code="32"/>)"
                              R"(<yweather:forecast day="Tue" low="3" high="9" text="Rain" code="12"/>)";

// Wraps channel-level and item-level fragments in a complete RSS document that declares the
// yweather prefix, so rows can drop any fragment by passing an empty string.
std::string feed(const std::string& channel, const std::string& item) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<rss version="2.0" xmlns:yweather="http://xml.weather.yahoo.com/ns/rss/1.0"><channel>)"
           "<title>Weather</title>" +
           channel + "<item><title>Now</title>" + item + "</item></channel></rss>";
}

// Expected output for the full feed: sections split by '|', fields by ';' as KEY=value. The first
// section carries city and sun times, then one section per forecast day with TP counting from 1,
// and last the TP=0 section for the current condition, whose L and H equal the first day's (5 and
// 14).
const QString FullContent = QStringLiteral("CT=\"San Jose\";SR=6:12 am;SS=7:45 pm"
                                           "|TP=1;L=5;H=14;TX=Sunny;C1=32|TP=2;L=3;H=9;TX=Rain;C1=12"
                                           "|TP=0;TX=Fair;C1=34;TN=11;L=5;H=14");

// Builds a search reply with one loc element per (id, name) pair; an empty id gives an entry
// without a code, which the chooser tests expect to be left out.
std::string searchPage(const std::vector<std::pair<std::string, std::string>>& locations) {
    std::string page = "<?xml version=\"1.0\"?><search ver=\"3.0\">";
    for (const auto& [id, name] : locations)
        page += "<loc id=\"" + id + "\" type=\"1\">" + name + "</loc>";
    return page + "</search>";
}

// Opens the settings, sets each (section, key, value) and saves once; a failing QVERIFY here
// returns only from this helper, so the test is marked failed but the caller carries on.
void writeSettings(const QList<std::tuple<QString, QString, QString>>& values) {
    PluginSettings settings(stratell::PluginName);
    for (const auto& [section, key, value] : values)
        QVERIFY(settings.setValue(section, key, value));
    QVERIFY(settings.save());
}

// Built anew on each call, so a test sees what the plugin or a dialog saved rather than an earlier
// copy.
PluginSettings readSettings() {
    return PluginSettings(stratell::PluginName);
}

} // namespace

// Qt Test runs init before and cleanup after every slot, and once per row for slots with a _data
// companion.
class TestStratell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void getContent_data();
    void getContent();
    void downloadFailures_data();
    void downloadFailures();
    void failureLeavesTheStringAlone();
    void boundaryCalls();
    void conditionIcons_data();
    void conditionIcons();
    void iconNames_data();
    void iconNames();
    void preferenceShowsTheSettings_data();
    void preferenceShowsTheSettings();
    void preferenceWritesOnlyOnOk();
    void typedLocationIsLookedUp();
    void chooserNeedsASelection();
    void chooserFailures_data();
    void chooserFailures();
    void showPreferenceThroughTheExport();

private:
    // Recreated in each init, so request targets and answers never carry over between tests.
    std::unique_ptr<HttpTestServer> m_server;
    // Receives every text passed to LocationChooser::messageSink during a test.
    QStringList m_messages;
    // Pinned time for the plugin; iconNames moves its hour to choose between day and night.
    FixedClock m_clock{DateTime::fromParts(2026, 12, 7, 12, 0, 0)};
};

void TestStratell::init() {
    m_server = std::make_unique<HttpTestServer>();
    // Deleting the file first keeps values written by one test out of the next.
    QFile::remove(PluginSettings::pathFor(stratell::PluginName));
    writeSettings({{QStringLiteral("Weather"), QStringLiteral("FeedBase"), m_server->baseUrl()},
                   {QStringLiteral("Weather"), QStringLiteral("SearchBase"), m_server->baseUrl()},
                   {QStringLiteral("Network"), QStringLiteral("Timeout"), QStringLiteral("400")}});
    m_messages.clear();
    // Replacing the sink sends chooser messages into m_messages, where tests compare them.
    LocationChooser::messageSink() = [this](QWidget*, const QString& text) { m_messages << text; };
    Clock::setInstance(&m_clock);
}

void TestStratell::cleanup() {
    // Unpin before anything else goes away, so no later code reads the member clock.
    Clock::setInstance(nullptr);
    m_server.reset();
}

// city and code are optional settings, mode is TemperatureMode, path is the one request the plugin
// must make, and result and content are what getContent must return.
void TestStratell::getContent_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("content");
    const QByteArray full = QByteArray::fromStdString(feed(Astronomy, Condition + Forecasts));
    // With no City setting the plugin asks for the DIZO0993 feed, and CT comes out as "San Jose".
    QTest::newRow("default location") << ""
                                      << "" << 0 << "/forecastrss/DIZO0993_c.xml" << full << 0 << FullContent;
    // Mode 1 only changes the _c suffix to _f; the body is the same, so the content is too.
    QTest::newRow("fahrenheit") << ""
                                << "" << 1 << "/forecastrss/DIZO0993_f.xml" << full << 0 << FullContent;
    // Any mode other than 1 falls back to the _c request.
    QTest::newRow("other mode reads as celsius")
        << ""
        << "" << 2 << "/forecastrss/DIZO0993_c.xml" << full << 0 << FullContent;
    // City plus a CityCode entry keyed by that name picks the code; CT keeps only the part before
    // the comma, "Oslo".
    QTest::newRow("known location") << "Oslo, Norway"
                                    << "NOXX0029" << 0 << "/forecastrss/NOXX0029_c.xml" << full << 0
                                    << QString(FullContent).replace(QStringLiteral("San Jose"), QStringLiteral("Oslo"));
    // A name without a comma is used whole for CT.
    QTest::newRow("name without comma")
        << "Oslo"
        << "NOXX0029" << 0 << "/forecastrss/NOXX0029_c.xml" << full << 0
        << QString(FullContent).replace(QStringLiteral("San Jose"), QStringLiteral("Oslo"));
    // A City with no CityCode entry gives 4 with no request at all, which getContent checks
    // through an empty target list.
    QTest::newRow("no location code") << "Atlantis"
                                      << "" << 0 << "/none" << full << 4 << "";
    // A truncated document returns 8 and leaves content empty, as does the empty body below.
    QTest::newRow("not xml") << ""
                             << "" << 0 << "/forecastrss/DIZO0993_c.xml" << QByteArray("<rss><channel>") << 8 << "";
    QTest::newRow("empty body") << ""
                                << "" << 0 << "/forecastrss/DIZO0993_c.xml" << QByteArray() << 8 << "";
    // Missing astronomy gives 9 and missing condition gives 11, even though the other parts are
    // present.
    QTest::newRow("no astronomy") << ""
                                  << "" << 0 << "/forecastrss/DIZO0993_c.xml"
                                  << QByteArray::fromStdString(feed("", Condition + Forecasts)) << 9 << "";
    QTest::newRow("no condition") << ""
                                  << "" << 0 << "/forecastrss/DIZO0993_c.xml"
                                  << QByteArray::fromStdString(feed(Astronomy, Forecasts)) << 11 << "";
    // Without forecast days the feed still counts; day 0 then has no low and high at all.
    QTest::newRow("no forecast") << ""
                                 << "" << 0 << "/forecastrss/DIZO0993_c.xml"
                                 << QByteArray::fromStdString(feed(Astronomy, Condition)) << 0
                                 << "CT=\"San Jose\";SR=6:12 am;SS=7:45 pm|TP=0;TX=Fair;C1=34;TN=11";
    // Only TN disappears; every other field of the TP=0 section stays.
    QTest::newRow("condition without temp")
        << ""
        << "" << 0 << "/forecastrss/DIZO0993_c.xml"
        << QByteArray::fromStdString(feed(Astronomy, R"(<yweather:condition text="Fair" code="34"/>)" + Forecasts)) << 0
        << QString(FullContent).replace(QStringLiteral(";TN=11"), QString());
    // An astronomy element without attributes is accepted; SR and SS drop out and CT remains.
    QTest::newRow("astronomy without times")
        << ""
        << "" << 0 << "/forecastrss/DIZO0993_c.xml"
        << QByteArray::fromStdString(feed("<yweather:astronomy/>", Condition + Forecasts)) << 0
        << QString(FullContent).replace(QStringLiteral(";SR=6:12 am;SS=7:45 pm"), QString());
    // The \x01 inside the condition text is removed, so TX still reads "Fair".
    QTest::newRow("control characters dropped")
        << ""
        << "" << 0 << "/forecastrss/DIZO0993_c.xml"
        << QByteArray::fromStdString(feed(Astronomy, R"(<yweather:condition text="Fa)"
                                                     "\x01"
                                                     R"(ir" code="34" temp="11"/>)" +
                                                         Forecasts))
        << 0 << FullContent;
    // A separator inside a value would cut the day apart.
    QTest::newRow("separators in values")
        << ""
        << "" << 0 << "/forecastrss/DIZO0993_c.xml"
        << QByteArray::fromStdString(
               feed(Astronomy, R"(<yweather:condition text="Fair; cold|windy" code="34" temp="11"/>)" + Forecasts))
        << 0 << QString(FullContent).replace(QStringLiteral("TX=Fair;"), QStringLiteral("TX=Fair, cold windy;"));
}

// Settings are written before the plugin is loaded and called, so this row's values are the ones
// it reads.
void TestStratell::getContent() {
    QFETCH(QString, city);
    QFETCH(QString, code);
    QFETCH(int, mode);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, result);
    if (!city.isEmpty())
        writeSettings({{QStringLiteral("Weather"), QStringLiteral("City"), city}});
    if (!code.isEmpty())
        writeSettings({{QStringLiteral("CityCode"), city, code}});
    // Written on every row so a mode from an earlier row can't remain.
    writeSettings({{QStringLiteral("Weather"), QStringLiteral("TemperatureMode"), QString::number(mode)}});
    // Only this path has an answer; any other request would not get this body.
    m_server->answer(path.toStdString(), body.toStdString());

    ContentPlugin plugin;
    QVERIFY2(plugin.load(LibraryPath), qPrintable(plugin.errorString()));
    QString content;
    // P1 and "0" are passed as param1 and param2.
    QCOMPARE(plugin.getContent(content, QStringLiteral("P1"), QStringLiteral("0")), result);
    QTEST(content, "content");
    // Rows other than 4 must make exactly one request, to the expected path; result 4 must make
    // none.
    if (result != 4) {
        QCOMPARE(m_server->targets().size(), size_t(1));
        QCOMPARE(QString::fromStdString(m_server->targets().front()), path);
    } else {
        QVERIFY(m_server->targets().empty());
    }
}

// An empty base keeps the test server, which has no answer registered for the "404" row.
void TestStratell::downloadFailures_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("404") << "" << 0;
    // Points FeedBase at a port that refuses connections.
    QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1/").arg(HttpTestServer::refusedPort()) << 0;
    // The answer is delayed 3000 ms, and the test expects the configured Timeout to end the wait
    // first.
    QTest::newRow("time-out") << "" << 3000;
}

void TestStratell::downloadFailures() {
    QFETCH(QString, base);
    QFETCH(int, delayMs);
    if (!base.isEmpty())
        writeSettings({{QStringLiteral("Weather"), QStringLiteral("FeedBase"), base}});
    if (delayMs > 0)
        m_server->answer("/forecastrss/DIZO0993_c.xml",
                         HttpTestServer::Answer{200, feed(Astronomy, Condition), "text/xml", delayMs});
    ContentPlugin plugin;
    QVERIFY(plugin.load(LibraryPath));
    QString content = QStringLiteral("old");
    // Every row must return DownloadFailed and leave the caller's string as it was.
    QCOMPARE(plugin.getContent(content, QStringLiteral("P1"), QString()), int(stratell::DownloadFailed));
    QCOMPARE(content, QStringLiteral("old"));
}

// Calls the exported GetContent directly to check the C string contract: on failure the
// DayloomString is left untouched, on success its data is replaced and must be released.
void TestStratell::failureLeavesTheStringAlone() {
    SharedLibrary library;
    QVERIFY(library.load(LibraryPath));
    const auto getContent = library.resolveAs<DayloomGetContentFn>("GetContent");
    QVERIFY(getContent);
    const char16_t old[] = u"old";
    // Starts pointing at a stack literal of length 3, so a changed pointer or length shows that
    // the plugin touched it.
    DayloomString content{reinterpret_cast<const uint16_t*>(old), 3, nullptr, nullptr};
    const char16_t empty[] = u"";
    // The same empty UTF-16 string serves as both parameters.
    const auto* none = reinterpret_cast<const uint16_t*>(empty);
    QCOMPARE(getContent(&content, none, none), int32_t(stratell::DownloadFailed));
    QCOMPARE(content.length, 3);
    QVERIFY(content.data == reinterpret_cast<const uint16_t*>(old));

    // The server is reused within this test, so registering the answer now makes the identical
    // second call succeed.
    m_server->answer("/forecastrss/DIZO0993_c.xml", feed(Astronomy, Condition + Forecasts));
    QCOMPARE(getContent(&content, none, none), int32_t(0));
    QCOMPARE(QString(reinterpret_cast<const QChar*>(content.data), content.length), FullContent);
    // After success the string holds data from the plugin and is handed back with
    // dayloom_string_release.
    dayloom_string_release(&content);
}

// Checks the remaining exports on a loaded plugin: interval, description, preference flag, tag
// formatting and image paths.
void TestStratell::boundaryCalls() {
    ContentPlugin plugin;
    QVERIFY(plugin.load(LibraryPath));
    QCOMPARE(plugin.defaultInterval(), 180);
    QCOMPARE(
        plugin.description(),
        QStringLiteral("Yahoo! Weather, include weather forecast for major cities of all countries of the world."));
    QVERIFY(plugin.hasPreference());
    // Param2 "0,1" selects the TP=0 section, so %CT, %TN, %L, %H and %TX give "San Jose", 11, 5,
    // 14 and "Fair".
    QCOMPARE(plugin.stringByTag(FullContent, QStringLiteral("%CT %TN° %L..%H %TX"), QStringLiteral("P1"),
                                QStringLiteral("0,1")),
             QStringLiteral("San Jose 11° 5..14 Fair"));
    // An empty format yields an empty string.
    QCOMPARE(plugin.stringByTag(FullContent, QString(), QString(), QStringLiteral("1")), QString());
    const QString folder = QFileInfo(QStringLiteral(DAYLOOM_DIST_DIR "/plugins")).canonicalFilePath();
    // Day 2 has code 12, which maps to "Rain" in the default Dashboard set under the canonical
    // plugin folder.
    QCOMPARE(plugin.image(FullContent, QString(), QStringLiteral("2")),
             folder + QStringLiteral("/weathericons/Dashboard/Rain.png"));
    // The Skin change is saved after loading and is seen by the next image call.
    writeSettings({{QStringLiteral("Weather"), QStringLiteral("Skin"), QStringLiteral("Glass")}});
    // Day 9 does not exist, so the icon name is empty and only ".png" follows the set folder.
    QCOMPARE(plugin.image(FullContent, QString(), QStringLiteral("9")),
             folder + QStringLiteral("/weathericons/Glass/.png"));
}

// Samples stratell::conditionIcon across its range; 49, -1 and 3200 lie outside the table and must
// give an empty name.
void TestStratell::conditionIcons_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("icon");
    const QList<std::pair<int, const char*>> table{
        {0, "Thunderstorms"},
        {4, "Thunderstorms"},
        {5, "Hail"},
        {7, "Hail"},
        {8, "Showers"},
        {10, "Rain"},
        {11, "Showers"},
        {13, "Flurries"},
        {14, "Snow"},
        {15, "Ice"},
        {17, "Thunderstorms"},
        {18, "Hail"},
        {19, "Haze"},
        {20, "Fog"},
        {23, "Wind"},
        {25, "Ice"},
        {26, "Many Clouds"},
        {29, "Clouds"},
        {31, "Earth"},
        {32, "None"},
        {33, "Few Clouds"},
        {36, "None"},
        {39, "Showers"},
        {40, "Rain"},
        {43, "Snow"},
        {44, "Few Clouds"},
        {45, "Showers"},
        {47, "Thunderstorms"},
        {48, "Rain"},
        {49, ""},
        {-1, ""},
        {3200, ""},
    };
    // Rows are named by their code so a failure names the code directly.
    for (const auto& [code, icon] : table)
        QTest::addRow("%d", code) << code << QString::fromLatin1(icon);
}

void TestStratell::conditionIcons() {
    QFETCH(int, code);
    QTEST(stratell::conditionIcon(code), "icon");
}

// Each param2 is a day number, optionally followed by ",1"; the content below fixes which code
// each day has and the sun times used to tell day from night.
void TestStratell::iconNames_data() {
    QTest::addColumn<QString>("param2");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("icon"); // "moon": the moon phase of the pinned clock
    // Noon falls between sunrise 6:12 am and sunset 7:45 pm in the content; 23:00 falls after
    // sunset.
    const QTime noon(12, 0), night(23, 0);
    // Day 1 has code 32, which maps to "None", and day 2 has code 12, which maps to "Rain".
    QTest::newRow("day 1") << "1" << noon << "None";
    QTest::newRow("day 2") << "2" << noon << "Rain";
    // TP=0 carries 3200, and for the current day that falls back to day 1's icon; on day 4 the
    // same code gives nothing.
    QTest::newRow("3200 now uses day 1") << "0" << noon << "None";
    QTest::newRow("3200 on another day has none") << "4" << noon << "";
    QTest::newRow("missing day has none") << "7" << noon << "";
    // Day 5 has code 49, which has no icon.
    QTest::newRow("out of table") << "5" << noon << "";
    QTest::newRow("sun by day") << "1,1" << noon << "Sun";
    // At night the TP=1 ",1" request gives the moon phase, while day 3 keeps "Sun"; rain on day 2
    // gives no sky icon.
    QTest::newRow("moon tonight") << "1,1" << night << "moon";
    QTest::newRow("now at night") << "0,1" << night << "moon";
    QTest::newRow("later days keep the sun") << "3,1" << night << "Sun";
    QTest::newRow("no sky in rain") << "2,1" << noon << "";
    // A negative day with ",1" gives the moon whatever the hour; without ",1" it gives nothing.
    QTest::newRow("moon asked for") << "-1,1" << noon << "moon";
    QTest::newRow("negative day without layer") << "-1" << noon << "";
}

void TestStratell::iconNames() {
    QFETCH(QString, param2);
    QFETCH(QTime, now);
    QFETCH(QString, icon);
    const QString content = QStringLiteral("CT=\"x\";SR=6:12 am;SS=7:45 pm|TP=1;C1=32|TP=2;C1=12|TP=3;C1=30"
                                           "|TP=4;C1=3200|TP=5;C1=49|TP=0;C1=3200");
    // Keeps the pinned date and changes only the time of day for this row.
    m_clock.set(DateTime::fromParts(2026, 12, 7, now.hour(), now.minute()));
    // The placeholder is turned into the phase number for the pinned time, since the expected
    // value depends on the clock.
    if (icon == u"moon")
        icon = QString::number(weathericon::moonPhase(m_clock.secondsSinceEpoch()));
    QCOMPARE(weathericon::iconName(content, param2, stratell::iconRules()), icon);
}

// entries are the combo items in order; a City without a CityCode entry adds "San Jose, CA" and
// shows it, and only mode "1" checks Fahrenheit.
void TestStratell::preferenceShowsTheSettings_data() {
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fahrenheit");
    QTest::newRow("known city") << "Oslo, Norway"
                                << "1" << QStringList{"Oslo, Norway", "Paris, France"} << "Oslo, Norway" << true;
    QTest::newRow("unknown city falls back")
        << "Atlantis"
        << "0" << QStringList{"Oslo, Norway", "Paris, France", "San Jose, CA"} << "San Jose, CA" << false;
    QTest::newRow("odd mode is celsius") << "Paris, France"
                                         << "7" << QStringList{"Oslo, Norway", "Paris, France"} << "Paris, France"
                                         << false;
}

void TestStratell::preferenceShowsTheSettings() {
    QFETCH(QString, city);
    QFETCH(QString, mode);
    QFETCH(QStringList, entries);
    // Two known locations plus the City and mode under test, all saved before the dialog is built
    // so it reads them.
    writeSettings({{QStringLiteral("CityCode"), QStringLiteral("Oslo, Norway"), QStringLiteral("NOXX0029")},
                   {QStringLiteral("CityCode"), QStringLiteral("Paris, France"), QStringLiteral("FRXX0076")},
                   {QStringLiteral("Weather"), QStringLiteral("City"), city},
                   {QStringLiteral("Weather"), QStringLiteral("TemperatureMode"), mode}});
    PreferenceDialog dialog;
    QStringList shownEntries;
    for (int i = 0; i < dialog.locationBox()->count(); ++i)
        shownEntries << dialog.locationBox()->itemText(i);
    QCOMPARE(shownEntries, entries);
    QTEST(dialog.locationBox()->currentText(), "shown");
    QTEST(dialog.currentLocation(), "shown");
    // The two radio buttons must always disagree, so Celsius is checked exactly when Fahrenheit is
    // not.
    QTEST(dialog.fahrenheitButton()->isChecked(), "fahrenheit");
    QCOMPARE(dialog.celsiusButton()->isChecked(), !dialog.fahrenheitButton()->isChecked());
    QCOMPARE(dialog.hint()->text(), QStringLiteral("Click the lookup button to search your location"));
}

// Checks that Cancel saves nothing and OK saves the chosen city and mode while keeping its code.
void TestStratell::preferenceWritesOnlyOnOk() {
    writeSettings({{QStringLiteral("CityCode"), QStringLiteral("Oslo, Norway"), QStringLiteral("NOXX0029")}});
    {
        PreferenceDialog dialog;
        dialog.fahrenheitButton()->setChecked(true);
        dialog.reject();
    }
    // init never writes City or TemperatureMode, so their absence shows the cancelled dialog saved
    // nothing.
    QVERIFY(!readSettings().ini().contains(QStringLiteral("Weather"), QStringLiteral("City")));
    QVERIFY(!readSettings().ini().contains(QStringLiteral("Weather"), QStringLiteral("TemperatureMode")));

    PreferenceDialog dialog;
    QComboBox* box = dialog.locationBox();
    const int oslo = box->findText(QStringLiteral("Oslo, Norway"));
    box->setCurrentIndex(oslo);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it to act like one.
    Q_EMIT box->activated(oslo);
    dialog.fahrenheitButton()->setChecked(true);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const PluginSettings settings = readSettings();
    QCOMPARE(settings.value(QStringLiteral("Weather"), QStringLiteral("City")), QStringLiteral("Oslo, Norway"));
    // Fahrenheit is stored as "1".
    QCOMPARE(settings.value(QStringLiteral("Weather"), QStringLiteral("TemperatureMode")), QStringLiteral("1"));
    QCOMPARE(stratell::cityCode(settings, QStringLiteral("Oslo, Norway")), QStringLiteral("NOXX0029"));
}

// Checks that typed text not in the list is searched when OK is pressed and the single match is
// saved with its code.
void TestStratell::typedLocationIsLookedUp() {
    m_server->answer("/search/search", searchPage({{"NOXX0029", "Oslo, Norway"}}));
    PreferenceDialog dialog;
    QComboBox* box = dialog.locationBox();
    box->setEditText(QStringLiteral("Oslo Norway"));
    // setEditText does not emit textEdited, so the test sends it; the typed text is not a known
    // location, so currentLocation is empty.
    Q_EMIT box->lineEdit()->textEdited(box->currentText());
    QCOMPARE(dialog.currentLocation(), QString());
    // OK with typed text searches first; a single match is taken without a list.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A single match must not raise any message.
    QVERIFY(m_messages.isEmpty());
    // The typed text goes into the where query with its space encoded as '+'.
    QCOMPARE(QString::fromStdString(m_server->targets().back()), QStringLiteral("/search/search?where=Oslo+Norway"));
    const PluginSettings settings = readSettings();
    QCOMPARE(settings.value(QStringLiteral("Weather"), QStringLiteral("City")), QStringLiteral("Oslo, Norway"));
    QCOMPARE(stratell::cityCode(settings, QStringLiteral("Oslo, Norway")), QStringLiteral("NOXX0029"));
}

// The entry without an id is dropped, leaving two rows; OK with nothing selected shows one message
// and sets no result.
void TestStratell::chooserNeedsASelection() {
    m_server->answer("/search/search",
                     searchPage({{"USIL1127", "Springfield, IL"}, {"", "No code"}, {"USMO0828", "Springfield, MO"}}));
    LocationChooser chooser(QStringLiteral("Springfield"));
    QVERIFY(chooser.search());
    QCOMPARE(chooser.list()->count(), 2);
    chooser.accept();
    QCOMPARE(m_messages, QStringList{QStringLiteral("Please select a location from the list to modify.")});
    QVERIFY(!chooser.result());
    // Row 1 is the second listed match, "Springfield, MO"; accepting it also saves its code under
    // CityCode.
    chooser.list()->setCurrentIndex(1);
    chooser.accept();
    QVERIFY(chooser.result());
    QCOMPARE(chooser.result()->name, QStringLiteral("Springfield, MO"));
    QCOMPARE(stratell::cityCode(readSettings(), QStringLiteral("Springfield, MO")), QStringLiteral("USMO0828"));
}

// An empty reply or only codeless matches give the not-found text; a broken reply or a refused
// connection give the offline text.
void TestStratell::chooserFailures_data() {
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("message");
    const QString notFound = QStringLiteral("Can't find any location match \"Nowhere\"\n"
                                            "Location or city name must eb english here.");
    const QString offline = QStringLiteral("Connect to internet fail, make sure you can connect to internet.");
    QTest::newRow("no match") << false << QByteArray::fromStdString(searchPage({})) << notFound;
    QTest::newRow("only matches without code")
        << false << QByteArray::fromStdString(searchPage({{"", "x"}})) << notFound;
    QTest::newRow("not xml") << false << QByteArray("<search") << offline;
    QTest::newRow("refused") << true << QByteArray() << offline;
}

// Each row must fail with exactly one message and no CityCode section written.
void TestStratell::chooserFailures() {
    QFETCH(bool, refused);
    QFETCH(QByteArray, page);
    if (refused)
        writeSettings({{QStringLiteral("Weather"), QStringLiteral("SearchBase"),
                        QStringLiteral("http://127.0.0.1:%1/").arg(HttpTestServer::refusedPort())}});
    else
        m_server->answer("/search/search", page.toStdString());
    // A null parent is passed, so no owner widget is involved.
    QVERIFY(!LocationChooser::choose(QStringLiteral("Nowhere"), nullptr));
    QCOMPARE(m_messages.size(), 1);
    QTEST(m_messages.constFirst(), "message");
    QVERIFY(!readSettings().ini().contains(QStringLiteral("CityCode")));
}

// showPreference runs a modal dialog; a zero-delay timer runs inside that dialog's event loop,
// reads the dialog and cancels it so showPreference returns.
void TestStratell::showPreferenceThroughTheExport() {
    writeSettings({{QStringLiteral("Weather"), QStringLiteral("Skin"), QStringLiteral("Dash")}});
    ContentPlugin plugin;
    QVERIFY(plugin.load(LibraryPath));
    QStringList shownSets;
    QString title;
    // A failing QVERIFY in this lambda returns only from the lambda, so the dialog would stay open
    // and showPreference would not return.
    QTimer::singleShot(0, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        title = dialog->windowTitle();
        const auto* sets = dialog->findChild<QComboBox*>(QStringLiteral("1005"));
        QVERIFY(sets);
        for (int i = 0; i < sets->count(); ++i)
            shownSets << sets->itemText(i);
        // A chosen line is added only when some set is selected, so no selection leaves just the
        // folder names.
        if (sets->currentIndex() >= 0)
            shownSets << QStringLiteral("chosen: ") + sets->currentText();
        // Changes a radio button before cancelling, so the check below shows the change was
        // dropped.
        dialog->findChild<QRadioButton*>(QStringLiteral("1092"))->setChecked(true);
        qobject_cast<QDialog*>(dialog)->reject();
    });
    plugin.showPreference();
    QCOMPARE(title, QStringLiteral("Yahoo! Weather preference"));
    // The icon sets are the folders of the plugin's weathericons/; a set whose name starts with
    // the stored one is chosen.
    QStringList expected = QDir(QStringLiteral(DAYLOOM_DIST_DIR "/plugins/weathericons"))
                               .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The stored "Dash" picks "Dashboard" only when that folder exists.
    if (expected.contains(QStringLiteral("Dashboard")))
        expected << QStringLiteral("chosen: Dashboard");
    QCOMPARE(shownSets, expected);
    // Cancelled: nothing written.
    QVERIFY(!readSettings().ini().contains(QStringLiteral("Weather"), QStringLiteral("TemperatureMode")));
}

// A QApplication is needed because the tests build widgets and dialogs.
DAYLOOM_TEST_MAIN_WITH(QApplication, TestStratell)
#include "TestStratell.moc"
