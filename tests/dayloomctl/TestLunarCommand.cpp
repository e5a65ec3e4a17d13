/*
 * Runs dayloomctl's lunar command for single dates and checks the tab-separated line it prints:
 * lunar year, month, a leap-month flag, day, a festival name and a solar-term name, the last two
 * empty when none applies. Each test sets the program folder in init so the tool finds the lunar
 * library in the distribution folder; cleanup removes any settings written and clears the folder.
 * Failures are split between status 2 for a malformed or missing date and status 1 for a date the
 * tables do not cover or a library that cannot be loaded. One test starts the built executable
 * itself instead of going through runDayloomctl.
 */
#include "Dayloomctl.h"
#include "ToolRun.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

#include "support/TestMain.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

class TestLunarCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void days_data();
    void days();
    void errors_data();
    void errors();
    void missingLibrary();
    void theProgramItself();

private:
    using Result = testsupport::ToolResult;
    static Result run(const QStringList& arguments);
};

void TestLunarCommand::init() {
    // Unlike the other dayloomctl tests, this folder ends in a slash, as does the one set in
    // missingLibrary.
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR "/"));
}

void TestLunarCommand::cleanup() {
    // missingLibrary writes a LunarPlugin setting; removing all settings here keeps it from
    // changing which library later tests load.
    settings::removeAll();
    setProgramFolder(QString());
}

TestLunarCommand::Result TestLunarCommand::run(const QStringList& arguments) {
    return testsupport::runDayloomctl(arguments);
}

void TestLunarCommand::days_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("line");
    // The first column is the lunar year: 2026-01-01 still falls in lunar 2025, month 11, day 13,
    // while 2026-02-17 opens lunar 2026 on month 1, day 1 with a festival name.
    QTest::newRow("new year") << "2026-02-17"
                              << "2026\t1\t0\t1\t春节\t";
    QTest::newRow("eve of a 29-day month") << "2025-01-28"
                                           << "2024\t12\t0\t29\t除夕\t";
    // A 1 in the third column marks the leap month; here it is the leap second month, day 1, with
    // no festival or term.
    QTest::newRow("leap month") << "2023-03-22"
                                << "2023\t2\t1\t1\t\t";
    QTest::newRow("term") << "2024-12-21"
                          << "2024\t11\t0\t21\t\t冬至";
    QTest::newRow("before new year") << "2026-01-01"
                                     << "2025\t11\t0\t13\t\t";
}

void TestLunarCommand::days() {
    QFETCH(QString, date);
    QFETCH(QString, line);
    const Result result = run({QStringLiteral("lunar"), QStringLiteral("--date"), date});
    // Standard error is compared first so a failing run shows its message instead of only a wrong
    // status.
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, line + u'\n');
}

void TestLunarCommand::errors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no date") << QStringList{"lunar"} << 2 << "--date is required";
    QTest::newRow("no value") << QStringList{"lunar", "--date"} << 2 << "--date needs a value";
    // The date must be exactly YYYY-MM-DD: single-digit parts, an added time and a day that does
    // not exist all fail with status 2.
    QTest::newRow("other shape") << QStringList{"lunar", "--date", "2026-2-17"} << 2 << "YYYY-MM-DD";
    QTest::newRow("with a time") << QStringList{"lunar", "--date", "2026-02-17T10:00:00"} << 2 << "YYYY-MM-DD";
    QTest::newRow("no such day") << QStringList{"lunar", "--date", "2026-02-30"} << 2 << "YYYY-MM-DD";
    // A well-formed date outside the range covered by the lunar tables is a runtime failure,
    // status 1, and the message repeats the date.
    QTest::newRow("before the tables") << QStringList{"lunar", "--date", "1850-06-01"} << 1
                                       << "no lunar date for 1850-06-01";
    QTest::newRow("after the tables") << QStringList{"lunar", "--date", "2101-01-01"} << 1
                                      << "no lunar date for 2101-01-01";
}

void TestLunarCommand::errors() {
    QFETCH(QStringList, arguments);
    const Result result = run(arguments);
    QTEST(result.status, "status");
    QCOMPARE(result.out, QString());
    QFETCH(QString, message);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

void TestLunarCommand::missingLibrary() {
    QTemporaryDir empty;
    // An empty folder holds no lunar library, so loading fails and the message names the default
    // library under lunar/.
    setProgramFolder(empty.path() + u'/');
    Result result = run({QStringLiteral("lunar"), QStringLiteral("--date"), QStringLiteral("2026-02-17")});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(QStringLiteral("lunar/moonpage.so\" could not be loaded")), qPrintable(result.err));

    // The library chosen in the settings is the one loaded.
    setProgramFolder(QStringLiteral(DAYLOOM_DIST_DIR "/"));
    // A .dll name in the setting is looked up as a .so file of the same base name in lunar/, which
    // the message on status 1 confirms.
    QVERIFY(settings::writeString(QStringLiteral("Calendar"), QStringLiteral("LunarPlugin"), QStringLiteral("x.dll")));
    result = run({QStringLiteral("lunar"), QStringLiteral("--date"), QStringLiteral("2026-02-17")});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(QStringLiteral("lunar/x.so\"")), qPrintable(result.err));
}

void TestLunarCommand::theProgramItself() {
    // The real tool finds lunar/ beside its own executable.
    const QString program = QStringLiteral(DAYLOOM_DIST_DIR "/dayloomctl");
    // The test is skipped, not failed, when the executable has not been built.
    if (!QFileInfo::exists(program))
        QSKIP("dayloomctl is not built");
    QProcess process;
    process.start(program, {QStringLiteral("lunar"), QStringLiteral("--date"), QStringLiteral("2024-09-17")});
    // Waits up to 30 seconds; a run that does not finish in that time fails the test.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // The output is compared as UTF-8; the line is the same year, month, flag, day, festival and
    // term layout that days checks.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("2024\t8\t0\t15\t中秋节\t\n"));
}

DAYLOOM_TEST_MAIN(TestLunarCommand)
#include "TestLunarCommand.moc"
