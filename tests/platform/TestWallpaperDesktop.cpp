/*
 * Runs the X11 root-window and GSettings backends against a display and session bus that
 * testsupport::WallpaperSession starts in initTestCase and stops in cleanupTestCase. Each test
 * skips, with the reason the session returned, when its display or bus could not be started. X11
 * tests check effects from outside, through xprop output and screenshots of the display. GSettings
 * tests read values back with the gsettings tool, and the last test goes through SystemWallpaper
 * to confirm GNOME selection end to end.
 */
#include "platform/wallpaper/CommandRunner.h"
#include "platform/wallpaper/DesktopEnvironment.h"
#include "platform/wallpaper/GSettingsWallpaper.h"
#include "platform/wallpaper/ScreenGeometry.h"
#include "platform/wallpaper/SystemWallpaper.h"
#include "platform/wallpaper/X11RootWallpaper.h"
#include "platform/TestWallpaperSession.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

// The backends against a real, private desktop: an Xvfb display with openbox for the root
// window, and a session bus of our own with dconf behind GSettings.
class TestWallpaperDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void x11SetAndReadBack();
    void x11ForeignPixmapIsCaptured();
    void x11Clear();
    void x11ScreenGeometry();
    void gsettingsSetAndRead();
    void gsettingsThroughSystemWallpaper();

private:
    // Forwards to the session's run, which the tests use for xprop and gsettings calls. exitCode
    // is optional.
    QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) const {
        return m_session.run(program, arguments, exitCode);
    }
    QImage screenshot() { return m_session.screenshot(); }
    static QImage halves(QSize size, QColor left, QColor right);

    testsupport::WallpaperSession m_session;
    QString m_display;
    // Skip reasons from startDisplay and startBus; empty means the part started and its tests run.
    QString m_xSkip;
    QString m_busSkip;
};

// Fills the left half with one colour and the right half with the other. With an odd width the
// right half takes the extra column, so width 65 gives 32 and 33.
QImage TestWallpaperDesktop::halves(QSize size, QColor left, QColor right) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), left);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    return image;
}

// The display name is read only after startDisplay has run.
void TestWallpaperDesktop::initTestCase() {
    m_xSkip = m_session.startDisplay();
    m_display = m_session.display();
    m_busSkip = m_session.startBus();
}

void TestWallpaperDesktop::cleanupTestCase() {
    m_session.stop();
}

void TestWallpaperDesktop::x11SetAndReadBack() {
    if (!m_xSkip.isEmpty())
        QSKIP(qPrintable(m_xSkip));
    // Deliberately smaller than the screen: the root setter stretches it.
    const QString file = QDir::temp().filePath(QStringLiteral("dayloom-halves.png"));
    QVERIFY(halves(QSize(64, 48), Qt::red, Qt::blue).save(file));

    X11RootWallpaper root(m_display);
    QVERIFY(root.setWallpaper(file));
    // Both properties name the same pixmap, as pseudo-transparent programs expect.
    const QString props = run("xprop", {"-root", "_XROOTPMAP_ID", "ESETROOT_PMAP_ID"});
    const QStringList lines = props.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].contains(QLatin1String("pixmap id #")), qPrintable(props));
    // Compares the pixmap ids after the # on each line, so both properties must be present and
    // equal.
    QCOMPARE(lines[0].section(u'#', 1).trimmed(), lines[1].section(u'#', 1).trimmed());

    // Corner pixels show the 64x48 image stretched to the 640x480 screen with both halves kept.
    const QImage shot = screenshot();
    QCOMPARE(shot.size(), QSize(640, 480));
    QCOMPARE(QColor(shot.pixel(10, 10)), QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(630, 470)), QColor(Qt::blue));

    // Ours, so it is answered by name.
    QString path;
    int style = -1;
    QVERIFY(root.currentWallpaper(path, &style));
    QCOMPARE(path, file);

    // rootPixmapImage reads the pixmap itself back, independent of the screenshot.
    const QImage back = root.rootPixmapImage();
    QCOMPARE(back.size(), QSize(640, 480));
    QCOMPARE(QColor(back.pixel(5, 240)), QColor(Qt::red));
    QCOMPARE(QColor(back.pixel(600, 240)), QColor(Qt::blue));
    QFile::remove(file);
}

void TestWallpaperDesktop::x11ForeignPixmapIsCaptured() {
    if (!m_xSkip.isEmpty())
        QSKIP(qPrintable(m_xSkip));
    X11RootWallpaper root(m_display);
    // setImage takes an image together with a path to record for it; that path need not exist.
    QVERIFY(root.setImage(halves(QSize(640, 480), Qt::green, Qt::yellow), QStringLiteral("/nowhere.png")));
    // Another setter leaves no marks of ours.
    run("xprop", {"-root", "-remove", "_DAYLOOM_PMAP_ID"});
    run("xprop", {"-root", "-remove", "_DAYLOOM_WALLPAPER"});

    // Without the marks the pixmap counts as foreign, so it is saved to capturedPath and that path
    // is returned.
    QString path;
    QVERIFY(root.currentWallpaper(path, nullptr));
    QCOMPARE(path, X11RootWallpaper::capturedPath());
    const QImage captured(path);
    QCOMPARE(captured.size(), QSize(640, 480));
    QCOMPARE(QColor(captured.pixel(1, 1)), QColor(Qt::green));
    QCOMPARE(QColor(captured.pixel(638, 478)), QColor(Qt::yellow));
    // The same pixmap is not read back twice.
    const QDateTime written = QFileInfo(path).lastModified();
    // The short wait makes any rewrite of the file show as a later modification time.
    QTest::qWait(20);
    QVERIFY(root.currentWallpaper(path, nullptr));
    QCOMPARE(QFileInfo(path).lastModified(), written);

    // Restoring the captured picture shows it again.
    QVERIFY(root.setWallpaper(path));
    QCOMPARE(QColor(screenshot().pixel(630, 10)), QColor(Qt::yellow));
}

void TestWallpaperDesktop::x11Clear() {
    if (!m_xSkip.isEmpty())
        QSKIP(qPrintable(m_xSkip));
    X11RootWallpaper root(m_display);
    QVERIFY(root.setImage(halves(QSize(640, 480), Qt::red, Qt::red), QStringLiteral("/r.png")));
    // Clearing removes _XROOTPMAP_ID and leaves the root black.
    QVERIFY(root.setWallpaper(QString()));
    QVERIFY(run("xprop", {"-root", "_XROOTPMAP_ID"}).contains(QLatin1String("not found")));
    QCOMPARE(QColor(screenshot().pixel(320, 240)), QColor(Qt::black));
    // path starts non-empty, so the check proves that the read overwrote it with an empty path.
    QString path = QStringLiteral("x");
    QVERIFY(root.currentWallpaper(path, nullptr));
    QCOMPARE(path, QString());
}

void TestWallpaperDesktop::x11ScreenGeometry() {
    if (!m_xSkip.isEmpty())
        QSKIP(qPrintable(m_xSkip));
    // A panel along the bottom, as a window manager would publish it for two desktops.
    run("xprop", {"-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", "0, 0, 640, 450, 0, 0, 640, 440"});
    run("xprop", {"-root", "-f", "_NET_CURRENT_DESKTOP", "32c", "-set", "_NET_CURRENT_DESKTOP", "1"});
    // The wait lets the window manager react; if it has replaced the value, the test skips instead
    // of failing.
    QTest::qWait(200);
    const QString area = run("xprop", {"-root", "_NET_WORKAREA"});
    if (!area.contains(QLatin1String("640, 440")))
        QSKIP("the window manager rewrote _NET_WORKAREA at once");

    ScreenGeometry geometry;
    // The offscreen platform has no real screen, so the X11 root answers.
    QVERIFY(ScreenGeometry::query(DesktopEnvironment{{}, QStringLiteral("x11"), {}, m_display}, geometry));
    QCOMPARE(geometry.size, QSize(640, 480));
    // The work area comes from the entry for current desktop 1, the second group of four numbers.
    QCOMPARE(geometry.workArea, QRect(0, 0, 640, 440));
    QCOMPARE(geometry.devicePixelRatio, 1.0);

    // A Wayland session with no display gives no geometry.
    QVERIFY(!ScreenGeometry::query(DesktopEnvironment{{}, QStringLiteral("wayland"), {}, {}}, geometry));
}

void TestWallpaperDesktop::gsettingsSetAndRead() {
    if (!m_busSkip.isEmpty())
        QSKIP(qPrintable(m_busSkip));
    // A real ProcessRunner, so gsettings actually runs. The path holds a space and an apostrophe
    // to exercise both URI encoding and the quoting.
    ProcessRunner runner;
    GSettingsWallpaper gnome(GSettingsWallpaper::Flavour::Gnome, runner);
    const QString path = QStringLiteral("/home/someone/My Pictures/it's Dayloom-Dec.bmp");
    // picture-options is preset to none so the test can see the backend replace it.
    run("gsettings", {"set", "org.gnome.desktop.background", "picture-options", "none"});
    QVERIFY(gnome.setWallpaper(path));

    const QString uri = run("gsettings", {"get", "org.gnome.desktop.background", "picture-uri"}).trimmed();
    QString value;
    QVERIFY2(GSettingsWallpaper::unquote(uri, value), qPrintable(uri));
    QCOMPARE(value, QStringLiteral("file:///home/someone/My%20Pictures/it's%20Dayloom-Dec.bmp"));
    // The dark-mode key must carry the same URI.
    const QString dark = run("gsettings", {"get", "org.gnome.desktop.background", "picture-uri-dark"}).trimmed();
    QCOMPARE(dark, uri);
    // "none" would hide the picture.
    QCOMPARE(run("gsettings", {"get", "org.gnome.desktop.background", "picture-options"}).trimmed(),
             QStringLiteral("'zoom'"));

    QString current;
    int style = -1;
    QVERIFY(gnome.currentWallpaper(current, &style));
    QCOMPARE(current, path);
    // zoom reads back as stretched, and wallpaper as tiled.
    QCOMPARE(style, int(WallpaperStretched));
    run("gsettings", {"set", "org.gnome.desktop.background", "picture-options", "wallpaper"});
    QVERIFY(gnome.currentWallpaper(current, &style));
    QCOMPARE(style, int(WallpaperTiled));

    // Clearing succeeds and reads back as an empty path.
    QVERIFY(gnome.setWallpaper(QString()));
    QVERIFY(gnome.currentWallpaper(current, &style));
    QCOMPARE(current, QString());
    // Through dconf over our bus, not a fallback in memory.
    QVERIFY(QFile::exists(QDir::homePath() + QStringLiteral("/.config/dconf/user")) ||
            QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/dconf/user")));
}

void TestWallpaperDesktop::gsettingsThroughSystemWallpaper() {
    if (!m_busSkip.isEmpty())
        QSKIP(qPrintable(m_busSkip));
    // The empty command, passed by pointer, gives no command backend, so the GNOME gsettings
    // backend is the one that answers.
    const QString none;
    SystemWallpaper wallpaper(DesktopEnvironment{QStringLiteral("ubuntu:GNOME"), QStringLiteral("wayland"), {}, {}},
                              nullptr, &none);
    QVERIFY(wallpaper.setWallpaper(QStringLiteral("/usr/share/backgrounds/a.png")));
    QCOMPARE(wallpaper.lastBackend(), QStringLiteral("gsettings (GNOME)"));
    QString current;
    QVERIFY(wallpaper.currentWallpaper(current));
    QCOMPARE(current, QStringLiteral("/usr/share/backgrounds/a.png"));
}

DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestWallpaperDesktop)
#include "TestWallpaperDesktop.moc"
