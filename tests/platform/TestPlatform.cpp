/*
 * Qt Test suite for the platform layer: settings with per-key defaults, plugin and skin fallbacks
 * that depend on the UI language, folder helpers, a lock-file guard against a second running
 * instance, and the autostart desktop entry. Each data-driven check pairs an _data slot that
 * builds named rows with a slot that fetches one row at a time. All checks share global state
 * (language, program folder, stored settings, the autostart file), which cleanup resets between
 * rows. Expected paths are built from the XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR
 * environment variables.
 */
#include "platform/AutoStart.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"

#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

class TestPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void settingsDefaults_data();
    void settingsDefaults();
    void settingsRoundTrip();
    void weatherPluginDefault_data();
    void weatherPluginDefault();
    void skinFile_data();
    void skinFile();
    void folders();
    void singleInstance();
    void staleLockIsTakenOver();
    void secondStartEndsSilently();
    void autoStart_data();
    void autoStart();
    void autoStartSwitch();
};

// Qt Test calls this after every test function and every data row. It restores language 1033 (the
// "English" rows' value), clears the program folder override, wipes all settings and deletes the
// autostart entry, so each row starts from defaults; settingsDefaults depends on nothing being
// stored.
void TestPlatform::cleanup() {
    setUiLanguage(1033);
    setProgramFolder(QString());
    settings::removeAll();
    QFile::remove(autostart::entryPath());
}

void TestPlatform::settingsDefaults_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("expected");
    // The row name joins section and key with a backslash, e.g. "Calendar\WorkDay". The expected
    // QVariant keeps its type, Int or QString, and that type later picks the reader.
    auto row = [](const char* s, const char* v, QVariant e) {
        QTest::addRow("%s\\%s", s, v) << QString::fromLatin1(s) << QString::fromLatin1(v) << e;
    };
    row("General", "AutoUpdate", 0);
    row("General", "PreWallpaper", QString());
    row("Calendar", "SkinFile", QString());
    row("Calendar", "LunarPlugin", QStringLiteral("moonpage.dll"));
    row("Calendar", "WorkDay", 62);
    row("Calendar", "DBClickAddApt", 1);
    row("Calendar", "KeepWallPaper", 0);
    row("Calendar", "ShowDayTrayIcon", 1);
    row("Reminder", "RemindTime", 15);
    row("Reminder", "AutoHideDur", 0);
    row("Reminder", "SnoozeDuration", 5);
    row("Reminder", "DismissWhenClose", 1);
    row("Wallpaper", "EnableAutoChange", 0);
    row("Wallpaper", "AutoChangeInteval", 60);
    row("Wallpaper", "ChangeOrder", 0);
    row("Wallpaper", "AutoChangeSkin", 0);
    row("Wallpaper", "PreWallpaper", QString());
    // In the Plugin section the known key stratell.dll reads as 0, while an unknown key such as
    // "someother" reads as an empty string.
    row("Plugin", "stratell.dll", 0);
    row("Plugin", "someother", QString());
    row("AutoRefresh", "weather", QString());
}

void TestPlatform::settingsDefaults() {
    QFETCH(QString, section);
    QFETCH(QString, value);
    QFETCH(QVariant, expected);
    // Int rows are read through readInt and all others through readString, so a row's expected
    // type decides which accessor is tested.
    if (expected.typeId() == QMetaType::Int)
        QCOMPARE(settings::readInt(section, value), expected.toInt());
    else
        QCOMPARE(settings::readString(section, value), expected.toString());
    // Every fixed setting of the table answers with its default when absent.
    const settings::Definition* d = settings::find(section, value);
    // This extra check only runs when find returns a definition of non-string type; a null result
    // skips it.
    if (d && d->type != settings::Type::String)
        QCOMPARE(d->defaultInt, expected.toInt());
}

void TestPlatform::settingsRoundTrip() {
    QVERIFY(settings::writeInt(QStringLiteral("Calendar"), QStringLiteral("WorkDay"), 126));
    QVERIFY(settings::writeString(QStringLiteral("General"), QStringLiteral("PreWallpaper"),
                                  QStringLiteral("/home/u/sea.jpg")));
    // Language has no row in the defaults table, yet it still round-trips as an int.
    QVERIFY(settings::writeInt(QStringLiteral("General"), QStringLiteral("Language"), 2052));
    QCOMPARE(settings::readInt(QStringLiteral("Calendar"), QStringLiteral("WorkDay")), 126);
    QCOMPARE(settings::readString(QStringLiteral("General"), QStringLiteral("PreWallpaper")),
             QStringLiteral("/home/u/sea.jpg"));
    QCOMPARE(settings::readInt(QStringLiteral("General"), QStringLiteral("Language")), 2052);
    // A value that is no number reads as the default.
    QVERIFY(
        settings::writeString(QStringLiteral("Reminder"), QStringLiteral("SnoozeDuration"), QStringLiteral("soon")));
    // "soon" is not a number, so readInt falls back to 5, the same default listed for
    // SnoozeDuration in the defaults table.
    QCOMPARE(settings::readInt(QStringLiteral("Reminder"), QStringLiteral("SnoozeDuration")), 5);
    // cleanPath drops any trailing slash from XDG_CONFIG_HOME, so the joined path has exactly one
    // separator before Quorvik.
    QCOMPARE(settings::location(),
             QDir::cleanPath(qEnvironmentVariable("XDG_CONFIG_HOME")) + QStringLiteral("/Quorvik/Dayloom.conf"));
    // The file existing after the writes shows that they reach disk.
    QVERIFY(QFile::exists(settings::location()));
}

void TestPlatform::weatherPluginDefault_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("expected");
    // The weather default follows the UI language: 1033 gives stratell.dll and 2052 gives
    // nimbrel.dll. Matching the category ignores case, and any other category has no default.
    QTest::newRow("English") << 1033 << QStringLiteral("weather") << QStringLiteral("stratell.dll");
    QTest::newRow("Chinese") << 2052 << QStringLiteral("weather") << QStringLiteral("nimbrel.dll");
    QTest::newRow("case-insensitive") << 2052 << QStringLiteral("Weather") << QStringLiteral("nimbrel.dll");
    QTest::newRow("other category") << 1033 << QStringLiteral("news") << QString();
}

void TestPlatform::weatherPluginDefault() {
    QFETCH(int, language);
    QFETCH(QString, category);
    QFETCH(QString, expected);
    setUiLanguage(language);
    QCOMPARE(settings::pluginForCategory(category), expected);
    // A Plugin entry stored under the category name as given (e.g. "Weather") overrides the
    // language default.
    QVERIFY(settings::writeString(QStringLiteral("Plugin"), category, QStringLiteral("mine.dll")));
    QCOMPARE(settings::pluginForCategory(category), QStringLiteral("mine.dll"));
}

void TestPlatform::skinFile_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("setting"); // relative to the temporary folder; "" for none
    QTest::addColumn<QString>("expected");
    // Paths are relative to the temporary folder. With the program folder at dir/program, the
    // fallback skin lies under program/skin/Default, and language 2052 picks Default_Lunar.ini.
    QTest::newRow("absent") << 1033 << QString() << QStringLiteral("program/skin/Default/Default.ini");
    QTest::newRow("absent, Chinese") << 2052 << QString() << QStringLiteral("program/skin/Default/Default_Lunar.ini");
    // The stored path names a file that does not exist, so the result falls back to the same
    // default as when no setting is stored.
    QTest::newRow("deleted skin") << 1033 << QStringLiteral("skins/gone.ini")
                                  << QStringLiteral("program/skin/Default/Default.ini");
    QTest::newRow("deleted skin, Chinese")
        << 2052 << QStringLiteral("skins/gone.ini") << QStringLiteral("program/skin/Default/Default_Lunar.ini");
    // skinFile creates Dark.ini, so the stored path comes back unchanged.
    QTest::newRow("present") << 2052 << QStringLiteral("skins/Dark.ini") << QStringLiteral("skins/Dark.ini");
}

void TestPlatform::skinFile() {
    QFETCH(int, language);
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    // QTemporaryDir deletes itself when it leaves scope, so each row gets a fresh tree.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("skins")));
    QFile dark(dir.filePath(QStringLiteral("skins/Dark.ini")));
    QVERIFY(dark.open(QIODevice::WriteOnly));
    dark.close();
    // Only skins/Dark.ini is created. The program folder and its default skin are never made, so
    // the expected fallback path is returned even though that file is absent.
    setProgramFolder(dir.filePath(QStringLiteral("program")));
    setUiLanguage(language);
    // An empty setting leaves SkinFile unset.
    if (!setting.isEmpty())
        settings::writeString(QStringLiteral("Calendar"), QStringLiteral("SkinFile"), dir.filePath(setting));
    QCOMPARE(GetSkinFile(), dir.filePath(expected));
}

void TestPlatform::folders() {
    const QString data = QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME"));
    // Removing the data folder first shows that AppDataFolder creates it when asked.
    QDir(data).removeRecursively();
    QCOMPARE(AppDataFolder(), data + u'/');
    QVERIFY(QDir(data).exists()); // created when asked for
    QVERIFY(ProgramFolder().endsWith(u'/'));
    // Without an override, ProgramFolder is the application directory plus a slash.
    QCOMPARE(ProgramFolder(), QCoreApplication::applicationDirPath() + u'/');
    // "/opt/dayloom/./x/.." cleans to "/opt/dayloom", and a slash is then appended.
    setProgramFolder(QStringLiteral("/opt/dayloom/./x/.."));
    QCOMPARE(ProgramFolder(), QStringLiteral("/opt/dayloom/"));
    QCOMPARE(ConfigFolder(), QDir::cleanPath(qEnvironmentVariable("XDG_CONFIG_HOME")) + QStringLiteral("/Quorvik/"));
}

void TestPlatform::singleInstance() {
    SingleInstance first;
    QVERIFY(first.acquire());
    QVERIFY(first.lockPath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    QVERIFY(first.lockPath().endsWith(QStringLiteral("/Dayloom.lock")));
    {
        // A second guard with the same default name must fail while first still holds the lock.
        SingleInstance second;
        QVERIFY(!second.acquire());
    }
    // A different name gives a different lock file, so it acquires on its own.
    SingleInstance other(QStringLiteral("Other"));
    QVERIFY(other.acquire());
}

void TestPlatform::staleLockIsTakenOver() {
    // A process that takes the lock and dies without letting go of it.
    const QString path = SingleInstance().lockPath();
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(path);
        // _exit ends the child at once, so QLockFile's destructor never runs and the lock file
        // stays with a dead owner. Exit code 0 means the child really took the lock.
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFile::exists(path));
    SingleInstance next;
    // acquire must see the lock as stale and take it over.
    QVERIFY(next.acquire());
}

void TestPlatform::secondStartEndsSilently() {
    const QString program = QStringLiteral(DAYLOOM_DIST_DIR "/dayloom4");
    if (!QFile::exists(program))
        QSKIP("dayloom4 is not built");
    QProcess first;
    first.start(program, {});
    QVERIFY(first.waitForStarted());
    const QString lock = SingleInstance().lockPath();
    // The check polls for up to 10000 ms until the first instance has written its lock. Without
    // this wait the second could start before the lock exists and keep running.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 10000);

    QProcess second;
    second.start(program, {});
    // The second must quit on its own within 10 s, with exit code 0 and no output at all.
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QCOMPARE(second.readAllStandardError(), QByteArray());
    QCOMPARE(first.state(), QProcess::Running);

    // Killed, the first leaves its lock behind; the next start takes it over and stays.
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFile::exists(lock));
    QProcess third;
    third.start(program, {});
    QVERIFY(third.waitForStarted());
    // waitForFinished returning false after 1500 ms means the third is still running, having taken
    // the stale lock instead of quitting.
    QVERIFY(!third.waitForFinished(1500));
    third.kill();
    third.waitForFinished();
}

void TestPlatform::autoStart_data() {
    QTest::addColumn<QString>("entry"); // the Exec= line, or "" for no entry
    QTest::addColumn<bool>("autoRun");
    QTest::addColumn<QString>("afterwards");
    const QString me = QStringLiteral("/opt/Dayloom/dayloom4");
    QTest::newRow("no entry") << QString() << false << QString();
    QTest::newRow("this program") << QStringLiteral("Exec=/opt/Dayloom/dayloom4") << true
                                  << QStringLiteral("Exec=/opt/Dayloom/dayloom4");
    // Paths are compared ignoring case, so this entry counts as this program and is left
    // untouched.
    QTest::newRow("case differs") << QStringLiteral("Exec=/OPT/dayloom/DAYLOOM4") << true
                                  << QStringLiteral("Exec=/OPT/dayloom/DAYLOOM4");
    // An entry for another path makes verify return false and rewrite the Exec line to the given
    // path, keeping other lines such as the comment.
    QTest::newRow("program moved") << QStringLiteral("Exec=/usr/local/bin/dayloom4") << false
                                   << QStringLiteral("Exec=/opt/Dayloom/dayloom4");
    // Quotes around the Exec path are ignored when comparing.
    QTest::newRow("quoted path") << QStringLiteral("Exec=\"/opt/Dayloom/dayloom4\"") << true
                                 << QStringLiteral("Exec=\"/opt/Dayloom/dayloom4\"");
}

void TestPlatform::autoStart() {
    QFETCH(QString, entry);
    QFETCH(bool, autoRun);
    QFETCH(QString, afterwards);
    const QString me = QStringLiteral("/opt/Dayloom/dayloom4");
    if (!entry.isEmpty()) {
        QDir().mkpath(QFileInfo(autostart::entryPath()).absolutePath());
        QFile file(autostart::entryPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // file is closed and flushed when it leaves scope at the end of this block, before verify
        // reads it.
        file.write("[Desktop Entry]\nType=Application\nName=Dayloom\n# keep me\n" + entry.toUtf8() + "\n");
    }
    QCOMPARE(autostart::verify(me), autoRun);
    QFile file(autostart::entryPath());
    // With no entry, verify returns false and must not create one.
    if (afterwards.isEmpty()) {
        QVERIFY(!file.exists());
        return;
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The trailing newline makes sure the Exec line ends exactly there; the file text is printed
    // on failure.
    QVERIFY2(text.contains(afterwards + u'\n'), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("# keep me\n")));
}

void TestPlatform::autoStartSwitch() {
    const QString me = QStringLiteral("/home/u/My Apps/dayloom4");
    QVERIFY(autostart::enable(me));
    QFile file(autostart::entryPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The path contains a space, so enable writes it quoted.
    QVERIFY(file.readAll().contains("Exec=\"/home/u/My Apps/dayloom4\"\n"));
    file.close();
    QVERIFY(autostart::verify(me));
    // A mismatch returns false but rewrites the entry, so the same call then returns true.
    QVERIFY(!autostart::verify(QStringLiteral("/elsewhere/dayloom4"))); // rewritten to the new place
    QVERIFY(autostart::verify(QStringLiteral("/elsewhere/dayloom4")));
    QVERIFY(autostart::disable());
    QVERIFY(!QFile::exists(autostart::entryPath()));
    // disable also returns true when no entry is left.
    QVERIFY(autostart::disable());
}

DAYLOOM_TEST_MAIN(TestPlatform)
#include "TestPlatform.moc"
