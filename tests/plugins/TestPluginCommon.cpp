/*
 * Table-driven tests for the shared plugin code: the key=value content format and its tag
 * expansion in two dialects, image selectors, moon phases, time parsing and the night check, icon
 * paths, strings crossing the C boundary, per-plugin settings files, module start-up, HTTP
 * download and percent-encoding. init installs a FixedClock before each test function and resets
 * its moment, so date tags and the night check always see the same time; cleanup unregisters it
 * again. The download tests run against an HttpTestServer on the loopback address and check both
 * the returned code and that the caller's text is left untouched on failure.
 */
#include "common/ContentString.h"
#include "common/Download.h"
#include "common/PluginModule.h"
#include "common/PluginSettings.h"
#include "common/PluginString.h"
#include "common/WeatherIcon.h"
#include "core/Clock.h"
#include "core/DateTime.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

#include "support/HttpTestServer.h"
#include "support/TestMain.h"

#include <QDateTime>

using testsupport::HttpTestServer;

namespace {

// Feed content: pairs split by ';' inside a section; with this dialect a selector is cut at its
// first comma, as the expandTags rows show.
content::Dialect feedDialect() {
    return content::Dialect{u';', true, false, false};
}

// Regional content: pairs split by ','; with this dialect day 0 reads day 1, a selector is never
// cut at a comma, and %TN is built from L and H.
content::Dialect regionalDialect() {
    return content::Dialect{u',', false, true, true};
}

// A content string in the feed plugin's shape.
const QString FeedContent = QStringLiteral("CT=\"San Jose\";SR=6:12 am;SS=7:45 pm"
                                           "|TP=1;L=5;H=14;TX=Sunny;C1=32"
                                           "|TP=2;L=3;H=9;TX=Rain;C1=12"
                                           "|TP=12;L=-1;H=2;TX=Snow;C1=16"
                                           "|TP=0;TX=Fair;C1=34;TN=11;L=5;H=14");
// Same layout as the feed content, a header section then day sections split by '|', but with ','
// between pairs and two conditions joined by '-' in both C1 and TX.
const QString RegionalContent = QStringLiteral("CT=北京,SR=06:30,SS=18:10"
                                               "|TP=1,C1=0-1,TX=晴-多云,L=3,H=9,W1=北风3级"
                                               "|TP=2,C1=7,TX=小雨,L=1,H=6");

// Seconds since the epoch for a UTC wall time, the form weathericon::moonPhase takes.
qint64 utc(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toSecsSinceEpoch();
}

} // namespace

// Each _data slot fills a table and the slot of the same name runs once per row; m_clock is the
// only state shared across functions.
class TestPluginCommon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void parsePairs_data();
    void parsePairs();
    void expandTags_data();
    void expandTags();
    void imageSelector_data();
    void imageSelector();
    void moonPhase_data();
    void moonPhase();
    void parseTimeOfDay_data();
    void parseTimeOfDay();
    void night_data();
    void night();
    void iconPath_data();
    void iconPath();
    void boundaryStrings();
    void settingsFile();
    void moduleStart();
    void download_data();
    void download();
    void downloadTimesOut();
    void downloadRefused();
    void downloadDecodesOnceAsAWhole();
    void percentEncode_data();
    void percentEncode();

private:
    // The fixed moment behind every date tag and night check here.
    FixedClock m_clock{DateTime::fromParts(2026, 12, 7, 14, 5, 9)};
};

void TestPluginCommon::init() {
    // Reset before each function, so a function that moves the clock cannot leak its time into the
    // next one.
    Clock::setInstance(&m_clock);
    m_clock.set(DateTime::fromParts(2026, 12, 7, 14, 5, 9));
}

void TestPluginCommon::cleanup() {
    // Unregisters the member clock after each function, so the global never keeps pointing at this
    // object.
    Clock::setInstance(nullptr);
}

void TestPluginCommon::parsePairs_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row splits one section with ';' and looks one key up; a missing key, a key that differs
    // only in case and an empty value all read as the empty string, so these rows cannot tell
    // those cases apart.
    QTest::newRow("plain") << "TP=1;L=5;H=14"
                           << "H"
                           << "14";
    QTest::newRow("split at the first =") << "TX=a=b"
                                          << "TX"
                                          << "a=b";
    // Quotes are stripped only as a pair around a whole key or value; a lone '"' has no partner
    // and survives as the value.
    QTest::newRow("quotes removed") << "CT=\"San Jose\""
                                    << "CT"
                                    << "San Jose";
    QTest::newRow("quoted key") << "\"CT\"=x"
                                << "CT"
                                << "x";
    QTest::newRow("lone quote kept") << "CT=\""
                                     << "CT"
                                     << "\"";
    // Pairs are applied in order, so a repeated key keeps its last value, and a piece with no '='
    // is skipped without stopping the pairs after it.
    QTest::newRow("last repeat wins") << "L=1;L=2"
                                      << "L"
                                      << "2";
    QTest::newRow("piece without = ignored") << "junk;L=4"
                                             << "L"
                                             << "4";
    QTest::newRow("keys are case-sensitive") << "l=1"
                                             << "L"
                                             << "";
    QTest::newRow("missing key is empty") << "L=1"
                                          << "H"
                                          << "";
    QTest::newRow("empty value") << "L=;H=2"
                                 << "L"
                                 << "";
}

void TestPluginCommon::parsePairs() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(content::parsePairs(section, u';').value(key), value);
}

void TestPluginCommon::expandTags_data() {
    QTest::addColumn<bool>("regional");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("param2");
    QTest::addColumn<QString>("expected");
    const QString feed = FeedContent;
    // param2 is the day selector and picks the section whose TP equals it, while header tags such
    // as %CT, %SR and %SS come from the first section whatever the selector is.
    QTest::newRow("empty format") << false << feed << ""
                                  << "1"
                                  << "";
    // An empty selector picks no day, yet header tags still expand.
    QTest::newRow("header without selector") << false << feed << "%CT %SR-%SS"
                                             << ""
                                             << "San Jose 6:12 am-7:45 pm";
    QTest::newRow("header tags from a day") << false << feed << "%CT: %L..%H"
                                            << "2"
                                            << "San Jose: 3..9";
    QTest::newRow("day 0 current") << false << feed << "%TN (%TX)"
                                   << "0"
                                   << "11 (Fair)";
    // A tag is taken the moment a known name is complete: in "%Low", %L expands to 5 and "ow" is
    // copied as plain text.
    QTest::newRow("tag matched as soon as complete") << false << feed << "%Low"
                                                     << "1"
                                                     << "5ow";
    // A '%' that starts no known tag, before a space or at the end, is copied through unchanged,
    // as are unknown tags such as %X and %Z.
    QTest::newRow("stray percent passes") << false << feed << "100% %H%"
                                          << "1"
                                          << "100% 14%";
    QTest::newRow("unknown tag passes") << false << feed << "%X%L%Z"
                                        << "1"
                                        << "%X5%Z";
    // Tags whose key is not written in the chosen section expand to nothing instead of staying in
    // the text.
    QTest::newRow("unwritten keys are empty") << false << feed << "[%Q%U%C2%FD%W1]"
                                              << "1"
                                              << "[]";
    // A selector that matches no section empties the whole result, literal text included, whereas
    // content with no sections at all still keeps its literal text.
    QTest::newRow("missing day gives nothing") << false << feed << "text %L"
                                               << "5"
                                               << "";
    // Sections are matched on the whole TP value, so selector 12 never stops at TP=1.
    QTest::newRow("TP=1 is not TP=12") << false << feed << "%TX"
                                       << "12"
                                       << "Snow";
    // In the feed dialect "2,1" is cut to day 2; a comma in first position leaves the selector
    // whole, so ",2" matches no day and the result is empty.
    QTest::newRow("selector cut at comma") << false << feed << "%H"
                                           << "2,1"
                                           << "9";
    QTest::newRow("comma in front is no cut") << false << feed << "%H"
                                              << ",2"
                                              << "";
    QTest::newRow("the day number") << false << feed << "%TP"
                                    << "2"
                                    << "2";
    // The regional dialect never cuts, so "2,1" is a missing day and empties the result.
    QTest::newRow("regional: no cut") << true << RegionalContent << "%H"
                                      << "2,1"
                                      << "";
    QTest::newRow("regional: 0 reads day 1") << true << RegionalContent << "%TX"
                                             << "0"
                                             << "晴-多云";
    // %TN is made from the TP=1 section's L and H, 3 and 9, joined as "3~9".
    QTest::newRow("regional: TN is a range") << true << RegionalContent << "%TN"
                                             << "1"
                                             << "3~9";
    QTest::newRow("regional: wind") << true << RegionalContent << "%W1"
                                    << "1"
                                    << "北风3级";
    QTest::newRow("regional: header") << true << RegionalContent << "%CT %SR"
                                      << "2"
                                      << "北京 06:30";
    // Date tags come from the fixed clock: %D1 is month-day, %D2 the short weekday and %D3 the
    // full one; an empty, 0 or 1 selector means that day and 2 the next.
    QTest::newRow("date today") << false << feed << "%D1 %D2 %D3"
                                << ""
                                << "12-07 Mon Monday";
    QTest::newRow("date day 1 is today") << false << feed << "%D1"
                                         << "1"
                                         << "12-07";
    QTest::newRow("date day 0 is today") << false << feed << "%D1"
                                         << "0"
                                         << "12-07";
    QTest::newRow("date day 2 is tomorrow") << false << feed << "%D1 %D2"
                                            << "2"
                                            << "12-08 Tue";
    QTest::newRow("no sections at all") << false << ""
                                        << "a%Lb"
                                        << ""
                                        << "ab";
}

void TestPluginCommon::expandTags() {
    QFETCH(bool, regional);
    QFETCH(QString, content);
    QFETCH(QString, format);
    QFETCH(QString, param2);
    QFETCH(QString, expected);
    // param1 is always passed empty here; only the dialect changes between feed and regional rows.
    QCOMPARE(content::expandTags(content, format, QString(), param2, regional ? regionalDialect() : feedDialect()),
             expected);
}

void TestPluginCommon::imageSelector_data() {
    QTest::addColumn<QString>("param2");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("layer");
    // Image param2 is "selector,layer": the part before the first comma is the selector and a
    // number after it the layer; a non-numeric layer or no comma gives layer 0, and a leading
    // comma keeps the whole text as selector with layer 0.
    QTest::newRow("day only") << "2"
                              << "2" << 0;
    QTest::newRow("day and layer") << "1,1"
                                   << "1" << 1;
    QTest::newRow("moon") << "-1,1"
                          << "-1" << 1;
    QTest::newRow("comma first") << ",1"
                                 << ",1" << 0;
    QTest::newRow("layer not a number") << "1,x"
                                        << "1" << 0;
    QTest::newRow("empty") << ""
                           << "" << 0;
}

void TestPluginCommon::imageSelector() {
    QFETCH(QString, param2);
    const content::ImageSelector chosen = content::imageSelector(param2);
    QTEST(chosen.selector, "selector");
    QTEST(chosen.layer, "layer");
}

void TestPluginCommon::moonPhase_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("phase");
    // The new moon the phase count starts from; 28 phases share one 29.53-day cycle, about 1.05
    // days each, so one day later is still phase 0 and two days later phase 1.
    const qint64 reference = utc(2005, 5, 8, 8, 48);
    QTest::newRow("the reference new moon") << reference << 0;
    QTest::newRow("a day later") << reference + 86400 << 0;
    QTest::newRow("two days later") << reference + 2 * 86400 << 1;
    QTest::newRow("half a cycle") << reference + qint64(29.53 * 86400 / 2) << 13;
    // 29.5 days is just short of a whole cycle, so the count sits at its last phase, 27, not yet
    // wrapped to 0.
    QTest::newRow("just before the next new moon") << reference + qint64(29.5 * 86400) << 27;
    // A known full moon (2026-12-24 01:28 UTC) and new moon (2026-12-09 00:52 UTC).
    QTest::newRow("full moon 2026-12-24") << utc(2026, 12, 24, 1, 28) << 13;
    QTest::newRow("new moon 2026-12-09") << utc(2026, 12, 9, 0, 52) << 0;
    // Before the reference the cycle runs backwards instead of going negative.
    QTest::newRow("a day before the reference") << reference - 86400 << 27;
}

void TestPluginCommon::moonPhase() {
    QFETCH(qint64, seconds);
    QFETCH(int, phase);
    const int got = weathericon::moonPhase(seconds);
    // Results must lie in 0 to 27; the check after this also accepts a neighbouring phase, and 27
    // for an expected 0, since the two are neighbours across the wrap.
    QVERIFY2(got >= 0 && got <= 27, qPrintable(QString::number(got)));
    // The 29.53-day cycle drifts a little against real lunations over twenty years.
    QVERIFY2(got == phase || (phase == 0 && got == 27) || qAbs(got - phase) <= 1,
             qPrintable(QStringLiteral("%1 instead of %2").arg(got).arg(phase)));
}

void TestPluginCommon::parseTimeOfDay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    // Feed times are 12-hour with am or pm in either case, where 12 am is hour 0 and 12 pm hour
    // 12; regional times are 24-hour, optionally with seconds.
    QTest::newRow("feed morning") << "6:12 am" << QTime(6, 12);
    QTest::newRow("feed evening") << "7:45 pm" << QTime(19, 45);
    QTest::newRow("upper case") << "7:45 PM" << QTime(19, 45);
    QTest::newRow("noon") << "12:05 pm" << QTime(12, 5);
    QTest::newRow("midnight") << "12:05 am" << QTime(0, 5);
    QTest::newRow("24 hours") << "18:10" << QTime(18, 10);
    QTest::newRow("seconds") << "06:30:15" << QTime(6, 30, 15);
    // Anything unparseable gives an empty optional, compared here as an invalid QTime: a word, an
    // hour over 23, an hour over 12 with a suffix, or an unknown suffix.
    QTest::newRow("not a time") << "dawn" << QTime();
    QTest::newRow("hour out of range") << "25:00" << QTime();
    QTest::newRow("13 pm") << "13:00 pm" << QTime();
    QTest::newRow("unknown suffix") << "6:12 xyz" << QTime();
}

void TestPluginCommon::parseTimeOfDay() {
    QFETCH(QString, text);
    QFETCH(QTime, time);
    QCOMPARE(weathericon::parseTimeOfDay(text).value_or(QTime()), time);
}

void TestPluginCommon::night_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<bool>("night");
    // Night runs up to and including sunrise and from sunset on: at exactly 6:12 am and 7:45 pm
    // isNight is true, one second after sunrise it is false.
    const QString sun = QStringLiteral("CT=x;SR=6:12 am;SS=7:45 pm|TP=1;C1=32");
    QTest::newRow("midday") << sun << QTime(12, 0) << false;
    QTest::newRow("before sunrise") << sun << QTime(5, 0) << true;
    QTest::newRow("at sunrise") << sun << QTime(6, 12) << true;
    QTest::newRow("just after sunrise") << sun << QTime(6, 12, 1) << false;
    QTest::newRow("at sunset") << sun << QTime(19, 45) << true;
    QTest::newRow("late evening") << sun << QTime(23, 0) << true;
    // Without a readable SR and SS pair isNight answers false, whatever the hour.
    QTest::newRow("no sunset: day") << QStringLiteral("CT=x;SR=6:12 am|TP=1") << QTime(23, 0) << false;
    QTest::newRow("unreadable: day") << QStringLiteral("CT=x;SR=soon;SS=later|TP=1") << QTime(23, 0) << false;
}

void TestPluginCommon::night() {
    QFETCH(QString, content);
    QFETCH(QTime, now);
    QFETCH(bool, night);
    weathericon::Rules rules;
    rules.dialect = feedDialect();
    // now is placed on one fixed day, so rows differ only in their time of day.
    QCOMPARE(
        weathericon::isNight(content, DateTime::fromParts(2026, 12, 7, now.hour(), now.minute(), now.second()), rules),
        night);
}

void TestPluginCommon::iconPath_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    // Icons live at weathericons/<set>/<name>.png below the given folder; an empty name still
    // yields a path, ending in /.png.
    QTest::newRow("plain") << "Dashboard"
                           << "Rain"
                           << "/p/weathericons/Dashboard/Rain.png";
    QTest::newRow("no icon") << "Dashboard"
                             << ""
                             << "/p/weathericons/Dashboard/.png";
    QTest::newRow("other set") << "Glass"
                               << "13"
                               << "/p/weathericons/Glass/13.png";
    // A set of "../../etc", like an empty set, is not joined into the path; Dashboard is used
    // instead.
    QTest::newRow("no way out") << "../../etc"
                                << "Sun"
                                << "/p/weathericons/Dashboard/Sun.png";
    QTest::newRow("empty set") << ""
                               << "Sun"
                               << "/p/weathericons/Dashboard/Sun.png";
}

void TestPluginCommon::iconPath() {
    QFETCH(QString, set);
    QFETCH(QString, name);
    QTEST(weathericon::iconPath(QStringLiteral("/p/"), set, name), "path");
}

void TestPluginCommon::boundaryStrings() {
    DayloomString s;
    // buildString fills a string the caller owns; assignString then replaces its text in the same
    // object.
    plugin::buildString(&s, QStringLiteral("晴 sunny"));
    QCOMPARE(plugin::toQString(&s), QStringLiteral("晴 sunny"));
    plugin::assignString(&s, QStringLiteral("again"));
    QCOMPARE(plugin::toQString(&s), QStringLiteral("again"));
    // Release leaves zero length and null data, so a read afterwards sees no text.
    dayloom_string_release(&s);
    QCOMPARE(s.length, 0);
    QVERIFY(s.data == nullptr);

    DayloomString empty;
    // An empty QString builds no buffer and sets no release function, so there is nothing to free.
    plugin::buildString(&empty, QString());
    QVERIFY(empty.release == nullptr);
    QCOMPARE(plugin::toQString(&empty), QString());
    // fromUtf16z reads up to the zero terminator and turns a null pointer into an empty string.
    QCOMPARE(plugin::fromUtf16z(nullptr), QString());
    const char16_t text[] = u"P1";
    QCOMPARE(plugin::fromUtf16z(reinterpret_cast<const uint16_t*>(text)), QStringLiteral("P1"));
}

void TestPluginCommon::settingsFile() {
    // Each plugin has its own ini file in the config folder, named after the plugin.
    QCOMPARE(PluginSettings::pathFor(QStringLiteral("stratell")), ConfigFolder() + QStringLiteral("stratell.ini"));
    {
        // Scoped so this object is gone before the file is read again, which shows the values came
        // from disk.
        PluginSettings settings(QStringLiteral("stratell"));
        // With nothing saved the icon set defaults to Dashboard.
        QCOMPARE(settings.iconSet(), QStringLiteral("Dashboard"));
        QVERIFY(settings.setValue(QStringLiteral("Weather"), QStringLiteral("Skin"), QStringLiteral("Glass")));
        QVERIFY(settings.setValue(QStringLiteral("Network"), QStringLiteral("Timeout"), QStringLiteral("1500")));
        QVERIFY(settings.save());
    }
    const PluginSettings again(QStringLiteral("stratell"));
    QCOMPARE(again.iconSet(), QStringLiteral("Glass"));
    // Network/Timeout becomes the total timeout; the connect timeout keeps its 10000 ms default,
    // and the encoding is the one passed in, not read from the file.
    const plugin::DownloadOptions options = plugin::DownloadOptions::fromSettings(again, plugin::BodyEncoding::Gbk);
    QCOMPARE(options.totalTimeoutMs, 1500);
    QCOMPARE(options.connectTimeoutMs, 10000);
    QCOMPARE(options.encoding, plugin::BodyEncoding::Gbk);
    // Removes the file so a later run starts again from the default set.
    QFile::remove(again.path());
}

void TestPluginCommon::moduleStart() {
    // Once per process: this is the only test that starts the module.
    QCOMPARE(plugin::ModuleLanguage(), 0);
    settings::writeInt(QStringLiteral("General"), QStringLiteral("Language"), 2052);
    plugin::StartModule(QStringLiteral("Stratell"));
    QCOMPARE(plugin::ModuleLanguage(), 2052);
    settings::writeInt(QStringLiteral("General"), QStringLiteral("Language"), 1033);
    // A second start keeps the language from the first, so the value read once per process stands.
    plugin::StartModule(QStringLiteral("Stratell"));
    QCOMPARE(plugin::ModuleLanguage(), 2052);
    // Without language files, texts fall back to the wording given.
    QCOMPARE(plugin::DialogText(QStringLiteral("Preference"), 1093, QStringLiteral("Celsius")),
             QStringLiteral("Celsius"));
    // PluginString likewise returns its fallback when no text for the number is loaded.
    QCOMPARE(plugin::PluginString(4, QStringLiteral("fallback")), QStringLiteral("fallback"));
    // Clears the settings written here so no later test reads this language.
    settings::removeAll();
}

void TestPluginCommon::download_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    // status 0 registers no answer, so the server's own 404 comes back; a failure returns the HTTP
    // status and leaves text alone, success returns DownloadOk and replaces it.
    QTest::newRow("ok") << "/feed.xml" << 200 << plugin::DownloadOk << "<rss/>";
    QTest::newRow("404 keeps the text") << "/missing.xml" << 0 << 404 << "unchanged";
    QTest::newRow("500 keeps the text") << "/broken.xml" << 500 << 500 << "unchanged";
    QTest::newRow("server root") << "" << 200 << plugin::DownloadOk << "<rss/>";
}

void TestPluginCommon::download() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(int, result);
    HttpTestServer server;
    if (status != 0)
        server.answer(path.isEmpty() ? "/" : path.toStdString(), "<rss/>", status);
    QString text = QStringLiteral("unchanged");
    // Without a scheme and without a "/" after the host: the root object of that host.
    const QString url =
        path.isEmpty() ? QStringLiteral("127.0.0.1:%1").arg(server.port()) : server.baseUrl() + path.mid(1);
    QCOMPARE(plugin::Download(url, text), result);
    QTEST(text, "text");
    // Exactly one request reaches the server, so Download makes no retry, and its target shows the
    // path that was asked for.
    QCOMPARE(server.targets().size(), size_t(1));
    QCOMPARE(QString::fromStdString(server.targets().front()), path.isEmpty() ? QStringLiteral("/") : path);
}

void TestPluginCommon::downloadTimesOut() {
    HttpTestServer server;
    // The answer is held back 3000 ms, ten times the 300 ms total timeout, so Download gives up
    // first and returns a code above HttpLayerErrorBase instead of a status.
    server.answer("/slow.xml", HttpTestServer::Answer{200, "<rss/>", "text/xml", 3000});
    plugin::DownloadOptions options;
    options.totalTimeoutMs = 300;
    QString text = QStringLiteral("unchanged");
    QCOMPARE(plugin::Download(server.baseUrl() + QStringLiteral("slow.xml"), text, options),
             plugin::HttpLayerErrorBase + 28);
    // A timed-out fetch leaves text as it was.
    QCOMPARE(text, QStringLiteral("unchanged"));
}

void TestPluginCommon::downloadRefused() {
    QString text = QStringLiteral("unchanged");
    // No server listens on refusedPort, so the connection itself fails and a code above
    // HttpLayerErrorBase comes back in place of any HTTP status.
    const int result =
        plugin::Download(QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(HttpTestServer::refusedPort()), text);
    QCOMPARE(result, plugin::HttpLayerErrorBase + 7);
    QCOMPARE(text, QStringLiteral("unchanged"));
    // Not the web: refused before anything is read.
    QVERIFY(plugin::Download(QStringLiteral("file:///etc/hostname"), text) > plugin::HttpLayerErrorBase);
    // The rejected scheme also leaves text untouched.
    QCOMPARE(text, QStringLiteral("unchanged"));
}

void TestPluginCommon::downloadDecodesOnceAsAWhole() {
    HttpTestServer server;
    // Long enough that a two-byte character straddles every small buffer size.
    std::string gbk;
    QString expected;
    // 700 copies of the three-byte unit give 2100 bytes, each character spanning offsets 3k+1 and
    // 3k+2, so any chunk boundary at an offset of the form 3k+2 falls inside one unless the body
    // is decoded whole.
    for (int i = 0; i < 700; ++i) {
        gbk += "a\xC7\xE7"; // "a晴"
        expected += QStringLiteral("a晴");
    }
    // A NUL byte is dropped from the text rather than ending it: "x", NUL, "y" becomes "xy".
    gbk += std::string("x\0y", 3);
    expected += QStringLiteral("xy");
    server.answer("/gbk", HttpTestServer::Answer{200, gbk, "text/html", 0});
    plugin::DownloadOptions options;
    options.encoding = plugin::BodyEncoding::Gbk;
    QString text;
    // The result is checked before the codec skip, so the fetch itself is still tested where GBK
    // text cannot be compared.
    QCOMPARE(plugin::Download(server.baseUrl() + QStringLiteral("gbk"), text, options), plugin::DownloadOk);
    if (!plugin::gbkSupported())
        QSKIP("this Qt has no GBK codec");
    QCOMPARE(text, expected);

    std::string utf8 = "before\xE6\x99\xB4";
    utf8 += std::string("\0", 1) + "after";
    // Without a GBK option the body is read as UTF-8, again dropping the NUL; text is reused, so
    // the second result replaces the first.
    server.answer("/utf8", HttpTestServer::Answer{200, utf8, "text/xml", 0});
    QCOMPARE(plugin::Download(server.baseUrl() + QStringLiteral("utf8"), text), plugin::DownloadOk);
    QCOMPARE(text, QStringLiteral("before晴after"));
}

void TestPluginCommon::percentEncode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoded");
    // Letters and digits pass unchanged, spaces and tabs become '+', and the punctuation and high
    // bytes here become '%' with two upper-case hex digits.
    QTest::newRow("letters and digits") << QByteArray("Paris75") << QByteArray("Paris75");
    QTest::newRow("white space") << QByteArray("San Jose\tCA") << QByteArray("San+Jose+CA");
    QTest::newRow("punctuation") << QByteArray("a,b&c") << QByteArray("a%2Cb%26c");
    QTest::newRow("high bytes upper-case hex") << QByteArray("\xB1\xB1") << QByteArray("%B1%B1");
}

void TestPluginCommon::percentEncode() {
    QFETCH(QByteArray, bytes);
    QTEST(plugin::percentEncode(bytes), "encoded");
}

DAYLOOM_TEST_MAIN(TestPluginCommon)
#include "TestPluginCommon.moc"
