/*
 * Drives the dayloomctl command line in-process through runDayloomctl and checks its exit status,
 * its two captured streams and the files it writes. Each test gets a fresh temporary program
 * folder. init fills it with the Tiny skin twice: once under its own name, and once renamed Other
 * deep in a subfolder. setProgramFolder points the tool at that folder until cleanup clears it. In
 * these tests status 0 means success, 2 a usage error with nothing on standard output, and 1 a
 * failure while loading or writing; renders are judged by their bytes or pixels and by what they
 * leave untouched.
 */
#include "Dayloomctl.h"
#include "ToolRun.h"
#include "desktop/CDesktopWallpaper.h"
#include "l10n/Localization.h"
#include "platform/Folders.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>

class TestSkinCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listsSkins();
    void renderUsageErrors_data();
    void renderUsageErrors();
    void renderFailures_data();
    void renderFailures();
    void renderBitmap();
    void renderPng();
    void renderLeavesSkinAndDesktopAlone();
    void renderDrawsEventsAndBackground();
    void dateDefaultsToNow();

private:
    using Result = testsupport::ToolResult;
    Result run(const QStringList& arguments);
    // Ends in a slash, so the helpers and tests append file names to it directly.
    QString program() const { return m_dir->path() + QStringLiteral("/program/"); }
    QString tiny() const { return program() + QStringLiteral("skin/Tiny/Tiny.ini"); }

    // Recreated by init for every test function, so files from one test never reach the next;
    // deleting it removes the whole tree.
    std::unique_ptr<QTemporaryDir> m_dir;
};

TestSkinCommands::Result TestSkinCommands::run(const QStringList& arguments) {
    return testsupport::runDayloomctl(arguments);
}

void TestSkinCommands::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // A path literal joined at compile time from the test data macro.
    const QString source = QStringLiteral(DAYLOOM_TEST_DATA "/desktop/");
    for (const char* name : {"Tiny.ini", "TinyStyle.xml", "TinyLayout.xml"}) {
        const QByteArray bytes = testsupport::readFile(source + "Tiny/" + name);
        QVERIFY(testsupport::writeFile(program() + "skin/Tiny/" + name, bytes));
        // The same three files also go deep in a subfolder, so the skin listing must search below
        // the top of the skin folder.
        QVERIFY(testsupport::writeFile(program() + "skin/More/Deep/Other/" + name, bytes));
    }
    QVERIFY(testsupport::writeFile(program() + "skin/More/Deep/Other/Other.ini",
                                   testsupport::readFile(source + "Tiny/Tiny.ini")));
    // With Tiny.ini gone and Other.ini in its place, the nested skin is found under its own ini
    // name, which gives the listed name More/Deep/Other/Other.
    QFile::remove(program() + "skin/More/Deep/Other/Tiny.ini");
    // From here on the tool looks for skins under the temporary program folder.
    setProgramFolder(program());
}

void TestSkinCommands::cleanup() {
    // Cleared before the temporary folder is deleted, so nothing later points into a tree that no
    // longer exists.
    setProgramFolder(QString());
    m_dir.reset();
}

void TestSkinCommands::listsSkins() {
    const Result r = run({"skins"});
    QCOMPARE(r.status, 0);
    QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // Sorted so the comparison does not depend on the order in which the listing walks the
    // folders.
    lines.sort();
    // Each line is the skin's name relative to the skin folder, a tab, then the full ini path.
    QCOMPARE(lines, (QStringList{"More/Deep/Other/Other\t" + program() + "skin/More/Deep/Other/Other.ini",
                                 "Tiny/Tiny\t" + tiny()}));
    // skins takes no arguments, so an extra one is a usage error.
    QCOMPARE(run({"skins", "--extra"}).status, 2);
}

void TestSkinCommands::renderUsageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output") << QStringList{"render"} << "--out";
    QTest::newRow("unknown picture type") << QStringList{"render", "--out", "a.jpg"} << ".bmp or .png";
    // --size needs both parts; a missing height, a zero side, a width past the limit and a total
    // area past the pixel limit are each rejected with a message naming --size.
    QTest::newRow("size without height") << QStringList{"render", "--out", "a.png", "--size", "100x"} << "--size";
    QTest::newRow("size zero") << QStringList{"render", "--out", "a.png", "--size", "0x10"} << "--size";
    QTest::newRow("size too wide") << QStringList{"render", "--out", "a.png", "--size", "20000x10"} << "--size";
    QTest::newRow("size too many pixels")
        << QStringList{"render", "--out", "a.png", "--size", "16000x16000"} << "--size";
    // Dates must be full YYYY-MM-DD with a real month: both 2026-13-01 and 2026-1-1 fail.
    QTest::newRow("month 13") << QStringList{"render", "--out", "a.png", "--date", "2026-13-01"} << "--date";
    QTest::newRow("short date") << QStringList{"render", "--out", "a.png", "--date", "2026-1-1"} << "--date";
    // A work area needs four numbers and a nonzero width.
    QTest::newRow("work area of three") << QStringList{"render", "--out", "a.png", "--work-area", "1,2,3"}
                                        << "--work-area";
    QTest::newRow("work area without width")
        << QStringList{"render", "--out", "a.png", "--work-area", "0,0,0,10"} << "--work-area";
    // --scale must parse as a number of at least 1.
    QTest::newRow("scale below 1") << QStringList{"render", "--out", "a.png", "--scale", "0.5"} << "--scale";
    QTest::newRow("scale not a number") << QStringList{"render", "--out", "a.png", "--scale", "big"} << "--scale";
}

void TestSkinCommands::renderUsageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Result r = run(arguments);
    QCOMPARE(r.status, 2);
    // Only a substring is matched, so the wording around the option name may change; on failure
    // the whole error text is printed.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

void TestSkinCommands::renderFailures_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // A path in the system temporary folder that every failing run must leave absent.
    const QString out = QDir::temp().filePath("dayloom-never-written.png");
    QTest::newRow("no such skin") << QStringList{"render", "--out", out, "--skin", "Nowhere/Nothing"}
                                  << "Error occured when loading skin";
    QTest::newRow("no such background") << QStringList{"render", "--out", out, "--background", "/no/such.png"}
                                        << "There is no background image";
    QTest::newRow("no such events file") << QStringList{"render", "--out", out, "--events", "/no/such.xml"}
                                         << "/no/such.xml";
}

void TestSkinCommands::renderFailures() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Appends --skin with the Tiny skin unless the row names its own skin, in which case mid(2) of
    // the two-item list is empty; this keeps the row's fault as the only wrong input.
    const Result r = run(arguments + QStringList{"--skin", tiny()}.mid(arguments.contains("--skin") ? 2 : 0));
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // arguments[2] is the --out path, since every row starts with render --out path.
    QVERIFY(!QFile::exists(arguments[2]));
}

void TestSkinCommands::renderBitmap() {
    const QString out = m_dir->path() + "/picture.bmp";
    const Result r = run({"render", "--out", out, "--skin", tiny(), "--size", "64x48", "--now", "2026-12-12T09:00:00"});
    QCOMPARE(r.status, 0);
    // On success the tool prints the output path, width and height, separated by tabs.
    QCOMPARE(r.out, out + "\t64\t48\n");
    const QByteArray bytes = testsupport::readFile(out);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    // A 14-byte file header, a 40-byte info header and 32-bit pixels with no palette: 54 + 64 * 48
    // * 4 = 12342 bytes.
    QCOMPARE(bytes.size(), 14 + 40 + 64 * 48 * 4);
    // The info header holds the width at byte 18, the height at byte 22 and the bits per pixel at
    // byte 28, all little-endian.
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 18), 64);
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 22), 48);
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(32));

    // A directory in the way: reported, nothing else happens.
    QVERIFY(QDir().mkpath(m_dir->path() + "/taken.bmp"));
    // The arguments are valid, so status 1 and the Cannot write message come from the directory
    // sitting at the output path.
    const Result failed = run({"render", "--out", m_dir->path() + "/taken.bmp", "--skin", tiny()});
    QCOMPARE(failed.status, 1);
    QVERIFY(failed.err.contains("Cannot write"));
}

void TestSkinCommands::renderPng() {
    const QString out = m_dir->path() + "/picture.png";
    // --size is the screen in device pixels, whatever the scale.
    const Result r = run({"render", "--out", out, "--skin", tiny(), "--size", "300x200", "--scale", "2"});
    QCOMPARE(r.status, 0);
    // Read back through QImage, so the PNG must decode at the full device size.
    const QImage image(out);
    QCOMPARE(image.size(), QSize(300, 200));
    // The 100-pixel card at (10, 10) is 200 device pixels wide at scale 2; the screen of 150 x 100
    // skin pixels pushes it back inside.
    QCOMPARE(QColor(image.pixel(100, 100)), QColor(Qt::red));
}

void TestSkinCommands::renderLeavesSkinAndDesktopAlone() {
    const QString style = program() + "skin/Tiny/TinyStyle.xml";
    // A snapshot of the style file, compared byte for byte after the render.
    const QByteArray before = testsupport::readFile(style);
    // The calendar must move to fit 60 x 60, which changes the style of a real render.
    const Result r = run({"render", "--out", m_dir->path() + "/small.png", "--skin", tiny(), "--size", "60x60"});
    QCOMPARE(r.status, 0);
    QCOMPARE(testsupport::readFile(style), before);
    // No bitmap appears in the wallpaper folder, because render writes only its --out file.
    QVERIFY(QDir(CDesktopWallpaper::BitmapFolder()).entryList({"*.bmp"}, QDir::Files).isEmpty());
}

void TestSkinCommands::renderDrawsEventsAndBackground() {
    const QString background = m_dir->path() + "/green.png";
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(Qt::green);
    // A small solid green file, whose colour must show away from the card.
    QVERIFY(green.save(background));
    const QString events = QStringLiteral(DAYLOOM_TEST_DATA "/desktop/events.xml");
    const QString plain = m_dir->path() + "/plain.png";
    const QString busy = m_dir->path() + "/busy.png";
    const QStringList common{"--skin",       tiny(),       "--size", "400x300",
                             "--date",       "2026-12-12", "--now",  "2026-12-12T09:00:00",
                             "--background", background};
    QCOMPARE(run(QStringList{"render", "--out", plain} + common).status, 0);
    QCOMPARE(run(QStringList{"render", "--out", busy, "--events", events} + common).status, 0);
    const QImage a(plain), b(busy);
    // (390, 150) lies right of the card, where only the background shows; (50, 20) lies on the red
    // card.
    QCOMPARE(QColor(a.pixel(390, 150)), QColor(Qt::green));
    QCOMPARE(QColor(a.pixel(50, 20)), QColor(Qt::red));
    // The event rows (card y 30..60 at the Calendar position 10, 10) differ; the day cell does not.
    QVERIFY(a.copy(10, 40, 100, 30) != b.copy(10, 40, 100, 30));
    QCOMPARE(a.copy(10, 10, 20, 20), b.copy(10, 10, 20, 20));
}

void TestSkinCommands::dateDefaultsToNow() {
    const QString pinned = m_dir->path() + "/pinned.bmp";
    const QString byNow = m_dir->path() + "/now.bmp";
    const QString other = m_dir->path() + "/other.bmp";
    const QStringList common{"--skin", tiny(), "--size", "200x150", "--now", "2026-12-12T09:00:00"};
    // All three runs share --now; only the first and the third pin --date.
    QCOMPARE(run(QStringList{"render", "--out", pinned, "--date", "2026-12-12"} + common).status, 0);
    QCOMPARE(run(QStringList{"render", "--out", byNow} + common).status, 0);
    QCOMPARE(run(QStringList{"render", "--out", other, "--date", "2026-11-13"} + common).status, 0);
    // Without --date the reference date comes from --now, so this picture matches the pinned one
    // byte for byte.
    QCOMPARE(testsupport::readFile(byNow), testsupport::readFile(pinned));
    // A different date changes the picture, which shows the equality above is not trivial.
    QVERIFY(testsupport::readFile(other) != testsupport::readFile(pinned));
}

DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestSkinCommands)
#include "TestSkinCommands.moc"
