/*
 * Drives dayloomctl's plugin commands and the separate zembrit program against the weather plugin,
 * with a local HTTP server standing in for the feed. init starts the server with one RSS answer
 * and writes a stratell.ini in the config folder whose Weather/FeedBase points at it, so the
 * plugin fetches from the server instead of the network. The content command turns that feed into
 * the pipe-separated text in Content, which the tag and image commands then take back through
 * --content. Usage errors exit with status 2 and load or fetch failures with status 1, each
 * leaving standard output empty.
 */
#include "Dayloomctl.h"
#include "ToolRun.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

#include "support/HttpTestServer.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

using testsupport::HttpTestServer;

namespace {
// The exact text the content command must print for Feed; rows for tag and image reuse it as their
// input so they do not depend on a fetch.
const QString Content = QStringLiteral("CT=\"San Jose\";SR=6:12 am;SS=7:45 pm|TP=1;L=5;H=14;TX=Sunny;C1=32"
                                       "|TP=0;TX=Fair;C1=34;TN=11;L=5;H=14");
// The only feed the server serves, at the path init registers; its sunrise, sunset, condition and
// forecast values reappear in Content.
const std::string Feed =
    R"(<rss xmlns:yweather="urn:y"><channel><yweather:astronomy sunrise="6:12 am" sunset="7:45 pm"/>)"
    R"(<item><yweather:condition text="Fair" code="34" temp="11"/>)"
    R"(<yweather:forecast low="5" high="14" text="Sunny" code="32"/></item></channel></rss>)";
} // namespace

class TestPluginCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void usageErrors_data();
    void usageErrors();
    void commands_data();
    void commands();
    void failures_data();
    void failures();
    void optionsProgramCommandLine_data();
    void optionsProgramCommandLine();

private:
    using Result = testsupport::ToolResult;
    Result run(const QStringList& arguments);

    // A new server is made in init and destroyed in cleanup, so each test has its own base URL and
    // its own answers.
    std::unique_ptr<HttpTestServer> m_server;
};

void TestPluginCommands::init() {
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR));
    m_server = std::make_unique<HttpTestServer>();
    m_server->answer("/forecastrss/DIZO0993_c.xml", Feed);
    IniFile ini;
    ini.setValue(QStringLiteral("Weather"), QStringLiteral("FeedBase"), m_server->baseUrl());
    // The ini has to be saved before any test runs the tool, since the plugin reads the feed base
    // from it; a failed save fails init.
    QVERIFY(ini.save(ConfigFolder() + QStringLiteral("stratell.ini")));
}

void TestPluginCommands::cleanup() {
    m_server.reset();
    setProgramFolder(QString());
}

TestPluginCommands::Result TestPluginCommands::run(const QStringList& arguments) {
    return testsupport::runDayloomctl(arguments);
}

void TestPluginCommands::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Each subcommand lists its own required options; an option not known to the subcommand, such
    // as --city, is named in the message.
    QTest::newRow("content without plugin") << QStringList{"plugin", "content"} << "--plugin is required";
    QTest::newRow("tag without format") << QStringList{"plugin", "tag", "--plugin", "stratell.dll", "--content", "x"}
                                        << "--format is required";
    QTest::newRow("image without content")
        << QStringList{"plugin", "image", "--plugin", "stratell.dll"} << "--content is required";
    QTest::newRow("unknown option") << QStringList{"plugin", "content", "--plugin", "x", "--city", "Oslo"}
                                    << "unknown option \"--city\"";
    QTest::newRow("value missing") << QStringList{"plugin", "content", "--plugin"} << "--plugin needs a value";
}

void TestPluginCommands::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Result result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
}

void TestPluginCommands::commands_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("out");
    // The image path is printed in resolved form, so the expected value is built from the
    // canonical path of the plugins folder.
    const QString plugins = QFileInfo(QStringLiteral(DAYLOOM_DIST_DIR "/plugins")).canonicalFilePath();
    QTest::newRow("content") << QStringList{"plugin", "content", "--plugin", "stratell.dll", "--param1", "Now"}
                             << Content + u'\n';
    // A full path to the .so file works as well as the bare stratell.dll name, which is looked up
    // in the plugins folder.
    QTest::newRow("content by path") << QStringList{"plugin", "content", "--plugin",
                                                    QStringLiteral(DAYLOOM_DIST_DIR "/plugins/stratell.so")}
                                     << Content + u'\n';
    // The format picks fields from Content: %CT gives "San Jose" and, with --param2 1, %L and %H
    // give 5 and 14, so the line is "San Jose 5..14".
    QTest::newRow("tag") << QStringList{"plugin", "tag",      "--plugin",   "stratell.dll", "--content",
                                        Content,  "--format", "%CT %L..%H", "--param2",     "1"}
                         << "San Jose 5..14\n";
    // --param2 4 points past the sections in Content, so %L expands to nothing and only the
    // newline is printed.
    QTest::newRow("tag of a missing day") << QStringList{"plugin", "tag",      "--plugin", "stratell.dll", "--content",
                                                         Content,  "--format", "%L",       "--param2",     "4"}
                                          << "\n";
    QTest::newRow("image") << QStringList{"plugin",    "image", "--plugin", "stratell.dll",
                                          "--content", Content, "--param2", "0"}
                           << plugins + QStringLiteral("/weathericons/Dashboard/Few Clouds.png\n");
}

void TestPluginCommands::commands() {
    QFETCH(QStringList, arguments);
    const Result result = run(arguments);
    // The standard error text is shown when the status is not 0, since the output comparison alone
    // would hide why the run failed.
    QVERIFY2(result.status == 0, qPrintable(result.err));
    QTEST(result.out, "out");
}

void TestPluginCommands::failures_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such plugin") << QStringList{"plugin",    "tag", "--plugin", "/nowhere/gone.so",
                                                   "--content", "x",   "--format", "y"}
                                    << "Cannot load the plugin \"/nowhere/gone.so\"";
    QTest::newRow("fetch fails") << QStringList{"plugin", "content", "--plugin", "stratell.dll", "--param1", "Other"}
                                 << "Get plugin \"stratell.dll\" content failed. Error code: 7.";
}

void TestPluginCommands::failures() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Every answer is removed from the server first, so a row that fetches gets nothing back and
    // the error code is what the plugin reports in that case.
    m_server->clear();
    const Result result = run(arguments);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
}

void TestPluginCommands::optionsProgramCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no argument") << QStringList{} << 2 << "usage: zembrit PLUGIN";
    QTest::newRow("two arguments") << QStringList{"a.so", "b.so"} << 2 << "usage: zembrit PLUGIN";
    // The program turns a .dll suffix into .so before loading, so the message names
    // /nowhere/stratell.so.
    QTest::newRow("missing library") << QStringList{"/nowhere/stratell.dll"} << 1
                                     << "Cannot load the plugin \"/nowhere/stratell.so\"";
    // libz.so.1 loads as a library but offers none of the preferences entry points, which gives
    // status 1 with its own message.
    QTest::newRow("not a plugin") << QStringList{"libz.so.1"} << 1
                                  << "The plugin \"libz.so.1\" has no preferences to set.";
}

void TestPluginCommands::optionsProgramCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QProcess program;
    // zembrit is started straight from the distribution folder, and only its exit code and
    // standard error are checked.
    program.start(QStringLiteral(DAYLOOM_DIST_DIR "/zembrit"), arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), status);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
}

DAYLOOM_TEST_MAIN(TestPluginCommands)
#include "TestPluginCommands.moc"
