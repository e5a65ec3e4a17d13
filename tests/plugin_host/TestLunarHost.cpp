/*
 * Tests CLunar, which loads a lunar calendar library by name from the program folder's lunar
 * directory and answers day lookups, tag strings and image paths through its exports. Most tests
 * point the program folder at a temporary directory and copy in builds of TestLunarFakeLibrary
 * under chosen names; the shipped-library tests point it at the dist folder instead. Names are
 * given as .dll while the files on disk are .so. A missing library or export yields 0 or an empty
 * string rather than an error.
 */
#include "plugin_host/CLunar.h"

#include "core/DateTime.h"
#include "platform/Folders.h"

#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class TestLunarHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nothingLoaded_data();
    void nothingLoaded();
    void shippedLibrary();
    void trayLine();
    void invalidDate();
    void missingExports();
    void reloadUsesTheNewLibrary();
    void switchingWithoutUnload();

private:
    // Copies a stand-in into the temporary program folder's lunar/ under `name`.
    void install(const QString& fake, const QString& name);

    // Recreated for each test, so every test starts with an empty lunar directory.
    std::unique_ptr<QTemporaryDir> m_program;
};

void TestLunarHost::init() {
    m_program = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_program->path()).mkpath(QStringLiteral("lunar")));
    // The trailing slash is included here, as in the dist-folder tests.
    setProgramFolder(m_program->path() + u'/');
}

void TestLunarHost::cleanup() {
    setProgramFolder(QString());
    m_program.reset();
}

void TestLunarHost::install(const QString& fake, const QString& name) {
    const QString target = m_program->filePath(QStringLiteral("lunar/") + name);
    // QFile::copy does not overwrite, so any earlier file under this name is removed first.
    QFile::remove(target);
    QVERIFY(QFile::copy(QStringLiteral(LUNAR_FAKE_DIR "/%1.so").arg(fake), target));
}

void TestLunarHost::nothingLoaded_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("never loaded") << QString();
    QTest::newRow("missing file") << QStringLiteral("moonpage.dll");
    QTest::newRow("blank name") << QStringLiteral("  ");
    // notes.txt is written on every run, so this row names a real file that is not a library.
    QTest::newRow("not a library") << QStringLiteral("notes.txt");
}

void TestLunarHost::nothingLoaded() {
    QFETCH(QString, file);
    QFile notes(m_program->filePath(QStringLiteral("lunar/notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a library");
    notes.close();

    CLunar host;
    // A null row means SetPlugInFile is never called.
    if (!file.isNull())
        QVERIFY(!host.SetPlugInFile(file));
    QVERIFY(!host.isLoaded());
    LunarDay day;
    QCOMPARE(host.GetLunarDay(day, DateTime::fromParts(2026, 2, 17)), 0);
    QCOMPARE(host.GetStringByTAG(day, QStringLiteral("%d")), QString());
    QCOMPARE(host.GetImage(day, QString()), QString());
}

void TestLunarHost::shippedLibrary() {
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR "/"));
    CLunar host;
    QVERIFY(host.SetPlugInFile(QStringLiteral("moonpage.dll")));
    LunarDay day;
    // One second before midnight still counts as that day.
    QCOMPARE(host.GetLunarDay(day, DateTime::fromParts(2025, 1, 28, 23, 59, 59)), 1);
    QCOMPARE(day.holiday(), QStringLiteral("除夕"));
    QCOMPARE(day.term(), QString());
    QCOMPARE(host.GetStringByTAG(day, QStringLiteral("%m%d")), QStringLiteral("腊月廿九"));
    QCOMPARE(QFileInfo(host.GetImage(day, QString())).fileName(), QStringLiteral("festival-10.png"));

    // The same record again, for another day: the old texts go, the new ones come.
    QCOMPARE(host.GetLunarDay(day, DateTime::fromParts(2024, 12, 21)), 1);
    QCOMPARE(day.holiday(), QString());
    QCOMPARE(day.term(), QStringLiteral("冬至"));
    QCOMPARE(QFileInfo(host.GetImage(day, QString())).fileName(), QStringLiteral("term-24.png"));
    // With a format as its second argument, GetImage returns that format filled in instead of a
    // file path.
    QCOMPARE(host.GetImage(day, QStringLiteral(",%M,%D")), QStringLiteral(",11,21"));
}

void TestLunarHost::trayLine() {
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR "/"));
    CLunar host;
    QVERIFY(host.SetPlugInFile(QStringLiteral("moonpage.dll")));
    LunarDay day;
    QCOMPARE(host.GetLunarDay(day, DateTime::fromParts(2026, 12, 2)), 1);
    // The leading newline and the blanks in the format are kept in the result.
    QCOMPARE(host.GetStringByTAG(day, QStringLiteral("\n农历%Y %m %d")), QStringLiteral("\n农历丙午年 十月 廿四"));
}

void TestLunarHost::invalidDate() {
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR "/"));
    CLunar host;
    QVERIFY(host.SetPlugInFile(QStringLiteral("moonpage.so")));
    LunarDay day;
    QCOMPARE(host.GetLunarDay(day, DateTime::invalid()), 0);
    // An early year fails the same way as an invalid date.
    QCOMPARE(host.GetLunarDay(day, DateTime::fromParts(1850, 1, 1)), 0);
}

void TestLunarHost::missingExports() {
    install(QStringLiteral("partial"), QStringLiteral("partial.so"));
    CLunar host;
    // Only the day export exists: lookups work, while tags and images come back empty.
    QVERIFY(host.SetPlugInFile(QStringLiteral("partial.dll")));
    LunarDay day;
    QCOMPARE(host.GetLunarDay(day, DateTime::fromParts(2026, 2, 17)), 1);
    QCOMPARE(host.GetStringByTAG(day, QStringLiteral("%d")), QString());
    QCOMPARE(host.GetImage(day, QString()), QString());
}

void TestLunarHost::reloadUsesTheNewLibrary() {
    // The same file name with another library behind it after Unload: no old entry point survives.
    install(QStringLiteral("full"), QStringLiteral("moonpage.so"));
    CLunar host;
    QVERIFY(host.SetPlugInFile(QStringLiteral("moonpage.dll")));
    LunarDay day;
    // The tag comes before any lookup; these builds answer with their text whatever the day holds.
    QCOMPARE(host.GetStringByTAG(day, QString()), QStringLiteral("full"));
    QCOMPARE(host.GetLunarDay(day, DateTime::fromParts(2026, 2, 17)), 1);
    // values[0] carries the build's marker, 1 for full.
    QCOMPARE(day.raw()->values[0], 1);
    host.Unload();
    QVERIFY(!host.isLoaded());
    // After Unload, calls answer empty instead of reaching the old library.
    QCOMPARE(host.GetStringByTAG(day, QString()), QString());

    install(QStringLiteral("other"), QStringLiteral("moonpage.so"));
    QVERIFY(host.SetPlugInFile(QStringLiteral("moonpage.dll")));
    QCOMPARE(host.GetStringByTAG(day, QString()), QStringLiteral("other"));
    QCOMPARE(host.GetImage(day, QString()), QStringLiteral("other"));
    QCOMPARE(host.GetLunarDay(day, DateTime::fromParts(2026, 2, 17)), 1);
    // 2 is the other build's marker, so the lookup went through the new library.
    QCOMPARE(day.raw()->values[0], 2);

    // A partial library after a full one: its missing exports stay missing.
    install(QStringLiteral("partial"), QStringLiteral("moonpage.so"));
    // The partial build was installed while other was still loaded; only after Unload does the
    // reload pick it up.
    host.Unload();
    QVERIFY(host.SetPlugInFile(QStringLiteral("moonpage.dll")));
    QCOMPARE(host.GetStringByTAG(day, QString()), QString());
    QCOMPARE(host.GetImage(day, QString()), QString());
}

void TestLunarHost::switchingWithoutUnload() {
    install(QStringLiteral("full"), QStringLiteral("a.so"));
    install(QStringLiteral("other"), QStringLiteral("b.so"));
    CLunar host;
    QVERIFY(host.SetPlugInFile(QStringLiteral("a.dll")));
    LunarDay day;
    QCOMPARE(host.GetStringByTAG(day, QString()), QStringLiteral("full"));
    // Loading another file replaces the first without an Unload.
    QVERIFY(host.SetPlugInFile(QStringLiteral("b.dll")));
    QCOMPARE(host.GetStringByTAG(day, QString()), QStringLiteral("other"));
    // A failed load leaves nothing loaded; the previous library is not kept.
    QVERIFY(!host.SetPlugInFile(QStringLiteral("gone.dll")));
    QCOMPARE(host.GetStringByTAG(day, QString()), QString());
}

DAYLOOM_TEST_MAIN(TestLunarHost)
#include "TestLunarHost.moc"
