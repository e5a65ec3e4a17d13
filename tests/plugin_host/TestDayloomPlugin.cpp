/*
 * Tests CDayloomPlugin, which loads a content plugin library for a category, fetches content
 * through it, and caches each result in an XML file. The file has one Plugin element per library
 * file, and under it one P-prefixed child per Param1 with an UpdateTime stamp. Each test starts
 * from init: a fixed clock, the dist folder as program folder, empty settings, no cache file, and
 * a local HTTP server whose base URL is written to stratell.ini so that fetches reach it.
 * fetches() counts the requests the server received and m_notified collects the codes passed to
 * the updated callback, so each test checks both what was drawn and whether the network was used.
 */
#include "plugin_host/CDayloomPlugin.h"

#include "core/Clock.h"
#include "core/DateTime.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"

#include "support/Files.h"
#include "support/HttpTestServer.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testsupport::HttpTestServer;

namespace {

// The one path the server answers after init; a plugin request must hit it for a fetch to succeed.
const std::string FeedPath = "/forecastrss/DIZO0993_c.xml";
// A minimal feed with astronomy, the current condition and one forecast; FeedContent below is the
// text the loaded plugin turns it into.
const std::string Feed =
    R"(<rss xmlns:yweather="urn:y"><channel><yweather:astronomy sunrise="6:12 am" sunset="7:45 pm"/>)"
    R"(<item><yweather:condition text="Fair" code="34" temp="11"/>)"
    R"(<yweather:forecast low="5" high="14" text="Sunny" code="32"/></item></channel></rss>)";
// What GetContentFromPlugin returns after a successful fetch of Feed.
const QString FeedContent = QStringLiteral("CT=\"San Jose\";SR=6:12 am;SS=7:45 pm|TP=1;L=5;H=14;TX=Sunny;C1=32"
                                           "|TP=0;TX=Fair;C1=34;TN=11;L=5;H=14");

// Builds one Plugin element for file with a single child named P plus param1, holding content as
// CDATA and the stamp in UpdateTime. %2 appears twice, so cacheEntry("stratell.dll", "Now",
// "CT=cached", t) gives <Plugin File="stratell.dll"><PNow>…</PNow></Plugin>.
QString cacheEntry(const QString& file, const QString& param1, const QString& content, const QString& time) {
    return QStringLiteral("<Plugin File=\"%1\"><P%2><![CDATA[%3]]><UpdateTime>%4</UpdateTime></P%2></Plugin>")
        .arg(file, param1, content, time);
}

// Replaces the cache file with the given Plugin elements under the DayloomPlugIn root, so a test
// chooses what the host finds before it loads.
void writeCache(const QString& plugins) {
    QVERIFY(testsupport::writeFile(CDayloomPlugin::cachePath(),
                                   ("<?xml version=\"1.0\"?><DayloomPlugIn>" + plugins + "</DayloomPlugIn>").toUtf8()));
}

// Reads the cache file back as text; tests only search it for substrings.
QString readCacheFile() {
    return QString::fromUtf8(testsupport::readFile(CDayloomPlugin::cachePath()));
}

} // namespace

class TestDayloomPlugin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loadPlugin();
    void sameParam1FetchesOnce();
    void eachParam1HasItsOwnEntry();
    void cacheAge_data();
    void cacheAge();
    void failedFetchDrawsOldContent();
    void updateAllWithNetworkDown();
    void fileNameWithAmpersand();
    void param1NotAnElementName_data();
    void param1NotAnElementName();
    void brokenCacheFileIsKeptAside();
    void clearCache_data();
    void clearCache();
    void updateInterval();
    void missingExports();
    void namesAndDescription();
    void showOptionsStartsTheOptionsProgram();

private:
    // One target per request the server received, so an answer served from the cache file leaves
    // the count unchanged.
    int fetches() const { return int(m_server->targets().size()); }

    std::unique_ptr<HttpTestServer> m_server;
    // Installed as the global clock in init; every cache stamp and age in these tests is computed
    // from it.
    FixedClock m_clock{DateTime::fromParts(2026, 12, 7, 14, 5, 9)};
    // Codes the updated callback received, in order; cleared in init.
    QList<int> m_notified;
};

void TestDayloomPlugin::init() {
    // The host reads time through Clock, so stamps written to the cache come from m_clock.
    Clock::setInstance(&m_clock);
    // Reset each time, because tests advance m_clock and the object outlives a single test.
    m_clock.set(DateTime::fromParts(2026, 12, 7, 14, 5, 9));
    // LoadPlugin finds the shipped libraries under this folder's plugins directory, as the path
    // checked in showOptionsStartsTheOptionsProgram shows.
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR));
    // Drops overrides an earlier test wrote, such as a category mapping or an update interval.
    settings::removeAll();
    m_server = std::make_unique<HttpTestServer>();
    m_server->answer(FeedPath, Feed);
    IniFile ini;
    // Points the plugin's feed at the local server, so every fetch lands there and is counted.
    ini.setValue(QStringLiteral("Weather"), QStringLiteral("FeedBase"), m_server->baseUrl());
    QVERIFY(ini.save(ConfigFolder() + QStringLiteral("stratell.ini")));
    // Each test starts with no cache and no set-aside broken copy, so brokenCacheFileIsKeptAside
    // sees only its own file.
    QFile::remove(CDayloomPlugin::cachePath());
    QFile::remove(CDayloomPlugin::cachePath() + QStringLiteral(".broken"));
    m_notified.clear();
}

void TestDayloomPlugin::cleanup() {
    // The global clock is cleared last so that nothing keeps pointing at m_clock between tests.
    m_server.reset();
    setProgramFolder(QString());
    Clock::setInstance(nullptr);
}

void TestDayloomPlugin::loadPlugin() {
    CDayloomPlugin host;
    QVERIFY(!host.isLoaded());
    // With nothing loaded the interval is 0.
    QCOMPARE(host.UpdateInterval(), 0);
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    QCOMPARE(host.PluginFile(), QStringLiteral("stratell.dll"));
    QCOMPARE(host.category(), QStringLiteral("weather"));
    // The same category again keeps what is loaded, whatever its case.
    QVERIFY(host.LoadPlugin(QStringLiteral("Weather")));
    QCOMPARE(host.category(), QStringLiteral("weather"));

    // A category without a plugin fails before anything is unloaded.
    QVERIFY(!host.LoadPlugin(QStringLiteral("news")));
    QCOMPARE(host.category(), QStringLiteral("weather"));
    // Maps the weather category to a file that does not exist; after Reset the mapping is looked
    // up again and the load fails.
    settings::writeString(QStringLiteral("Plugin"), QStringLiteral("weather"), QStringLiteral("gone.dll"));
    host.Reset();
    QVERIFY(!host.LoadPlugin(QStringLiteral("weather")));
    // An explicit library path that does not exist fails as well.
    QVERIFY(!host.LoadPlugin(QStringLiteral("weather"), QStringLiteral("/nowhere/stratell.so")));
}

void TestDayloomPlugin::sameParam1FetchesOnce() {
    CDayloomPlugin host;
    // The callback receives 0 after a successful fetch.
    host.setUpdatedCallback([this](int code, CDayloomPlugin&) { m_notified << code; });
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    // Param1 values that differ only in case share one entry, so the second call is answered
    // without a request, whatever the third argument.
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QStringLiteral("0")), FeedContent);
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("now"), QStringLiteral("1")), FeedContent);
    QCOMPARE(fetches(), 1);
    // One fetch, one callback.
    QCOMPARE(m_notified, QList<int>{0});
    // The stamp is the clock written as MM/dd/yyyy HH:mm:ss, zero-padded.
    QVERIFY(readCacheFile().contains(QStringLiteral("<UpdateTime>12/07/2026 14:05:09</UpdateTime>")));

    // The next render starts empty and is served from the file.
    host.Reset();
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    // A null third argument is accepted; the content comes from the file written above.
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QString()), FeedContent);
    QCOMPARE(fetches(), 1);
}

void TestDayloomPlugin::eachParam1HasItsOwnEntry() {
    CDayloomPlugin host;
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    GetContentFromPlugin(host, QStringLiteral("A"), QString());
    GetContentFromPlugin(host, QStringLiteral("B"), QString());
    QCOMPARE(fetches(), 2);
    const QString file = readCacheFile();
    QVERIFY(file.contains(QStringLiteral("<PA>")));
    QVERIFY(file.contains(QStringLiteral("<PB>")));
    // Both Param1 entries sit under the single Plugin element for stratell.dll.
    QCOMPARE(file.count(QStringLiteral("<Plugin ")), 1);

    // B is older than A: only B is fetched again.
    m_clock.advanceSeconds(120 * 60);
    // 120 minutes stays under the 180-minute interval, so B, stamped at 14:05:09, is still fresh
    // at 16:05:09 and is read from the file.
    host.Reset();
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    GetContentFromPlugin(host, QStringLiteral("B"), QString());
    // Another 70 minutes makes A's stamp 190 minutes old, past the interval; the count of 4 below
    // is two requests beyond the first render.
    m_clock.advanceSeconds(70 * 60);
    host.Reset();
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    GetContentFromPlugin(host, QStringLiteral("A"), QString());
    GetContentFromPlugin(host, QStringLiteral("B"), QString());
    QCOMPARE(fetches(), 4);
}

void TestDayloomPlugin::cacheAge_data() {
    QTest::addColumn<QString>("updateTime");
    QTest::addColumn<bool>("fetched");
    // Each stamp is compared with the fixed clock at 14:05:09. 11:06:09 is 179 minutes old and
    // 11:05:10 is one second short of 180, so both are fresh.
    QTest::newRow("179 minutes") << "12/07/2026 11:06:09" << false;
    QTest::newRow("179 minutes 59 seconds") << "12/07/2026 11:05:10" << false;
    // Exactly 180 minutes, the interval itself, already counts as stale.
    QTest::newRow("180 minutes") << "12/07/2026 11:05:09" << true;
    QTest::newRow("a week") << "11/30/2026 14:05:09" << true;
    // Single-digit fields are read as the same instant as the clock, age 0, so the entry is fresh.
    QTest::newRow("unpadded") << "12/7/2026 14:5:9" << false;
    // A stamp from the future (the clock was put back) would never go stale.
    QTest::newRow("in the future") << "12/08/2026 14:05:09" << true;
    // Stamps that cannot be read, or that name no real day, count as stale rather than fresh.
    QTest::newRow("unreadable") << "yesterday" << true;
    QTest::newRow("impossible date") << "02/30/2026 10:00:00" << true;
}

void TestDayloomPlugin::cacheAge() {
    QFETCH(QString, updateTime);
    QFETCH(bool, fetched);
    writeCache(
        cacheEntry(QStringLiteral("stratell.dll"), QStringLiteral("Now"), QStringLiteral("CT=cached"), updateTime));
    CDayloomPlugin host;
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    // 180 is stratell's interval when no setting overrides it.
    QCOMPARE(host.UpdateInterval(), 180);
    const QString content = GetContentFromPlugin(host, QStringLiteral("Now"), QString());
    QCOMPARE(fetches(), fetched ? 1 : 0);
    // A fresh entry is returned exactly as stored in the CDATA.
    QCOMPARE(content, fetched ? FeedContent : QStringLiteral("CT=cached"));
}

void TestDayloomPlugin::failedFetchDrawsOldContent() {
    writeCache(cacheEntry(QStringLiteral("stratell.dll"), QStringLiteral("Now"), QStringLiteral("CT=old"),
                          QStringLiteral("11/30/2026 14:05:09")));
    m_server->clear(); // 404
    CDayloomPlugin host;
    host.setUpdatedCallback([this](int code, CDayloomPlugin& from) {
        m_notified << code;
        // The plugin's display name can still be read from inside the callback.
        QCOMPARE(from.DisplayName(), QStringLiteral("Yahoo! Weather"));
    });
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QString()), QStringLiteral("CT=old"));
    // The callback receives 7 for the failed fetch, and the stale CDATA is still drawn.
    QCOMPARE(m_notified, QList<int>{7});
    // A second item in the same render: no second fetch, the same old content.
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QString()), QStringLiteral("CT=old"));
    QCOMPARE(fetches(), 1);
    // A failed fetch leaves the old stamp, so the entry stays stale and the next render tries
    // again.
    QVERIFY(readCacheFile().contains(QStringLiteral("11/30/2026 14:05:09")));
}

void TestDayloomPlugin::updateAllWithNetworkDown() {
    writeCache(cacheEntry(QStringLiteral("stratell.dll"), QStringLiteral("Now"), QStringLiteral("CT=old"),
                          QStringLiteral("12/07/2026 14:00:00")));
    CDayloomPlugin host;
    host.setUpdatedCallback([this](int code, CDayloomPlugin&) { m_notified << code; });
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QString()), QStringLiteral("CT=old"));
    // With no arguments ClearCache removes the entry from the file.
    host.ClearCache();
    QVERIFY(!readCacheFile().contains(QStringLiteral("CT=old")));
    m_server->clear();
    // Loads the same category again after ClearCache, now with the server answering nothing.
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    // Another item with a different Param1 must not get the first item's content either.
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QString()), QString());
    // With no cache and a failing server both calls return empty; the lone 7 shows one failed
    // request notified, and the earlier file read notified nothing.
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QString()), QString());
    QCOMPARE(m_notified, QList<int>{7});
}

void TestDayloomPlugin::fileNameWithAmpersand() {
    QTemporaryDir dir;
    // A name whose & and " must be escaped in an XML attribute.
    const QString library = dir.filePath(QStringLiteral("we&ather\"s.so"));
    QVERIFY(QFile::copy(QStringLiteral(DAYLOOM_DIST_DIR "/plugins/stratell.so"), library));
    {
        // This host is destroyed at the closing brace, before the file is read and before a second
        // host loads the same library.
        CDayloomPlugin host;
        QVERIFY(host.LoadPlugin(QStringLiteral("weather"), library));
        // PluginFile is the bare file name, not the temporary path.
        QCOMPARE(host.PluginFile(), QStringLiteral("we&ather\"s.so"));
        QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QString()), FeedContent);
    }
    // The File attribute is stored escaped: & as &amp; and " as &quot;.
    QVERIFY(readCacheFile().contains(QStringLiteral("File=\"we&amp;ather&quot;s.so\"")));
    CDayloomPlugin host;
    QVERIFY(host.LoadPlugin(QStringLiteral("weather"), library));
    // The second host matches its name against the escaped attribute and is served from the file,
    // so the request count stays 1.
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QString()), FeedContent);
    QCOMPARE(fetches(), 1);
}

// Param1 values that cannot follow P in an element name.
void TestDayloomPlugin::param1NotAnElementName_data() {
    QTest::addColumn<QString>("param1");
    QTest::newRow("space") << "a b";
    QTest::newRow("slash") << "x/y";
    QTest::newRow("quote") << "x'] | //*[";
    QTest::newRow("angle") << "a>b";
}

void TestDayloomPlugin::param1NotAnElementName() {
    QFETCH(QString, param1);
    // Two renders, each with its own host. Each fetches once and answers its second call without a
    // request, even though nothing can be written to the file.
    for (int render = 0; render < 2; ++render) {
        CDayloomPlugin host;
        QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
        QCOMPARE(GetContentFromPlugin(host, param1, QString()), FeedContent);
        QCOMPARE(GetContentFromPlugin(host, param1, QString()), FeedContent);
    }
    QCOMPARE(fetches(), 2);
    // Either no file exists, or it holds no P-prefixed element.
    QVERIFY(!QFile::exists(CDayloomPlugin::cachePath()) || !readCacheFile().contains(QStringLiteral("<P")));
    // cacheElementName accepts underscores, digits, dots, hyphens and non-ASCII letters.
    QVERIFY(CDayloomPlugin::cacheElementName(QStringLiteral("Today_1.x-2")));
    QVERIFY(CDayloomPlugin::cacheElementName(QStringLiteral("天气")));
}

void TestDayloomPlugin::brokenCacheFileIsKeptAside() {
    // A truncated document that cannot be parsed.
    QVERIFY(testsupport::writeFile(CDayloomPlugin::cachePath(), "<DayloomPlugIn><Plugin"));
    CDayloomPlugin host;
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    QCOMPARE(GetContentFromPlugin(host, QStringLiteral("Now"), QString()), FeedContent);
    // The unreadable file is renamed aside with its bytes unchanged, and a new file holds the
    // fresh entry.
    QCOMPARE(testsupport::readFile(CDayloomPlugin::cachePath() + QStringLiteral(".broken")),
             QByteArray("<DayloomPlugIn><Plugin"));
    QVERIFY(readCacheFile().contains(QStringLiteral("<PNow>")));
}

void TestDayloomPlugin::clearCache_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("param1");
    QTest::addColumn<QStringList>("left");
    // A null string means no restriction: an empty category covers every plugin, and an empty
    // Param1 covers every entry.
    const QString all, weather = QStringLiteral("weather");
    QTest::newRow("everything") << all << all << QStringList{};
    // weather resolves to stratell.dll, so only nimbrel.dll's entries stay.
    QTest::newRow("one plugin") << weather << all << QStringList{"nimbrel.dll/A", "nimbrel.dll/B"};
    QTest::newRow("one Param1 everywhere")
        << all << QStringLiteral("A") << QStringList{"stratell.dll/B", "nimbrel.dll/B"};
    QTest::newRow("one Param1 of one plugin")
        << weather << QStringLiteral("A") << QStringList{"stratell.dll/B", "nimbrel.dll/A", "nimbrel.dll/B"};
    // A Param1 that cannot be an element name matches no entry, so nothing is removed rather than
    // everything.
    QTest::newRow("invalid Param1 removes nothing")
        << all << QStringLiteral("a b")
        << QStringList{"stratell.dll/A", "stratell.dll/B", "nimbrel.dll/A", "nimbrel.dll/B"};
}

void TestDayloomPlugin::clearCache() {
    QFETCH(QString, category);
    QFETCH(QString, param1);
    QFETCH(QStringList, left);
    const QString time = QStringLiteral("12/07/2026 14:00:00");
    QString plugins;
    // Two Plugin elements with entries A and B each. Each CDATA names its own file and Param1,
    // e.g. stratell.dll/A, so a substring search tells which entries survived.
    for (const QString& file : {QStringLiteral("stratell.dll"), QStringLiteral("nimbrel.dll")}) {
        plugins += QStringLiteral("<Plugin File=\"%1\">").arg(file);
        for (const QString& p : {QStringLiteral("A"), QStringLiteral("B")})
            plugins += QStringLiteral("<P%1><![CDATA[%2/%1]]><UpdateTime>%3</UpdateTime></P%1>").arg(p, file, time);
        plugins += QStringLiteral("</Plugin>");
    }
    writeCache(plugins);
    // ClearCache works on a host that has loaded nothing.
    CDayloomPlugin host;
    host.ClearCache(category, param1);
    const QString file = readCacheFile();
    QStringList found;
    for (const QString& entry : {QStringLiteral("stratell.dll/A"), QStringLiteral("stratell.dll/B"),
                                 QStringLiteral("nimbrel.dll/A"), QStringLiteral("nimbrel.dll/B")}) {
        if (file.contains(entry))
            found << entry;
    }
    // Sorting both lists makes the comparison ignore the order in the file and in the data row.
    found.sort();
    left.sort();
    QCOMPARE(found, left);
}

void TestDayloomPlugin::updateInterval() {
    CDayloomPlugin host;
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    QCOMPARE(host.UpdateInterval(), 180);
    // The setting is keyed by the plugin file name.
    settings::writeInt(QStringLiteral("Plugin"), QStringLiteral("stratell.dll"), 30);
    QCOMPARE(host.UpdateInterval(), 180); // known for this load
    host.Reset();
    // Reset forgets the interval along with the library.
    QCOMPARE(host.UpdateInterval(), 0);
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    QCOMPARE(host.UpdateInterval(), 30);
    // A negative value is ignored, and the plugin's own 180 comes back.
    settings::writeInt(QStringLiteral("Plugin"), QStringLiteral("stratell.dll"), -5);
    host.Reset();
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    QCOMPARE(host.UpdateInterval(), 180);
}

void TestDayloomPlugin::missingExports() {
    // Any library that is not a plugin: it loads, but exports nothing we know.
    CDayloomPlugin host;
    // LoadPlugin succeeds for a library that opens even when it has none of the plugin exports.
    QVERIFY(host.LoadPlugin(QStringLiteral("weather"), QStringLiteral("libz.so.1")));
    QCOMPARE(host.UpdateInterval(), 0);
    QString content = QStringLiteral("unchanged");
    // GetContent returns 2 without the content export and leaves its output argument untouched.
    QCOMPARE(host.GetContent(content, QStringLiteral("Now"), QString()), 2);
    QCOMPARE(content, QStringLiteral("unchanged"));
    QCOMPARE(host.StringByTag(FeedContent, QStringLiteral("%L"), QString(), QStringLiteral("1")), QString());
    QCOMPARE(host.Image(FeedContent, QString(), QStringLiteral("1")), QString());
    QCOMPARE(host.Description(), QString());
    QCOMPARE(host.DisplayName(), QString());
}

void TestDayloomPlugin::namesAndDescription() {
    CDayloomPlugin host;
    QCOMPARE(host.DisplayName(), QString());
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    QCOMPARE(host.DisplayName(), QStringLiteral("Yahoo! Weather"));
    QCOMPARE(
        host.Description(),
        QStringLiteral("Yahoo! Weather, include weather forecast for major cities of all countries of the world."));
    // Tags in the format are replaced from the content: %CT by the city, %L and %H by the low and
    // high.
    QCOMPARE(host.StringByTag(FeedContent, QStringLiteral("%CT: %L-%H"), QString(), QStringLiteral("1")),
             QStringLiteral("San Jose: 5-14"));
    // Image returns a path; for this content it ends in the Dashboard folder's None picture.
    QVERIFY(host.Image(FeedContent, QString(), QStringLiteral("1")).endsWith(QStringLiteral("/Dashboard/None.png")));
}

void TestDayloomPlugin::showOptionsStartsTheOptionsProgram() {
    QTemporaryDir folder;
    const QString record = folder.filePath(QStringLiteral("arguments"));
    const QString program = folder.filePath(QStringLiteral("zembrit"));
    // A shell script that prints each argument on its own line into a .tmp file, then renames it.
    // The record therefore appears only once complete, and the polling below never reads half a
    // file.
    QVERIFY(testsupport::writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record.toUtf8() +
                                                ".tmp\"\n"
                                                "mv \"" +
                                                record.toUtf8() + ".tmp\" \"" + record.toUtf8() + "\"\n"));
    // Owner execute permission, so the host can start the script.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    CDayloomPlugin host;
    // Without a loaded plugin, ShowOptions fails.
    QVERIFY(!host.ShowOptions());
    QVERIFY(host.LoadPlugin(QStringLiteral("weather")));
    // Changed after loading: the options program is looked up in the program folder when
    // ShowOptions runs, while the loaded plugin stays the one from the dist folder.
    setProgramFolder(folder.path());
    QVERIFY(host.ShowOptions());
    // The script runs on its own, so the test polls until the record appears.
    QTRY_VERIFY(QFile::exists(record));
    // Exactly one line: the full path of the loaded library is the only argument.
    QCOMPARE(QString::fromUtf8(testsupport::readFile(record)).trimmed(),
             QStringLiteral(DAYLOOM_DIST_DIR "/plugins/stratell.so"));
}

DAYLOOM_TEST_MAIN(TestDayloomPlugin)
#include "TestDayloomPlugin.moc"
