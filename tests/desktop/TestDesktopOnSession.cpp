/*
 * Runs the wallpaper pass end to end against desktops started by WallpaperSession, and checks the
 * screen or the GNOME settings before and after RestoreAtExit. initTestCase fixes the clock at
 * 9:00 on 12 December 2026, so bitmaps take the December names, and then starts the display and
 * the bus. Each of these returns a skip reason, which is empty when the service came up. init
 * gives each test a fresh folder, wipes the settings and removes the wallpaper folder, so
 * remembered pictures and alternate names start from nothing. Every test sets a user picture
 * first, applies the Tiny skin, checks the result and then restores.
 */
#include "core/Clock.h"
#include "desktop/CDesktopWallpaper.h"
#include "l10n/Localization.h"
#include "platform/Settings.h"
#include "platform/TestWallpaperSession.h"
#include "platform/wallpaper/GSettingsWallpaper.h"
#include "platform/wallpaper/SystemWallpaper.h"
#include "platform/wallpaper/X11RootWallpaper.h"
#include "skin/CDayloomSkinX.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

// The whole wallpaper pass against real desktops: the render goes to the X11 root window of a
// private Xvfb, and to GNOME's settings over a private session bus.
class TestDesktopOnSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void x11RenderAndRestore();
    void gnomeRenderAlternatesAndRestores();

private:
    QString tinySkin();
    QString picture(const QString& name, QColor colour);
    QString gnomeUri();

    testsupport::WallpaperSession m_session;
    // Non-empty when the display could not start; the X11 test then skips with this text.
    QString m_xSkip;
    // Non-empty when the session bus could not start; the GNOME test then skips with this text.
    QString m_busSkip;
    FixedClock m_clock{DateTime::fromParts(2026, 12, 12, 9, 0, 0)};
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDesktopOnSession::initTestCase() {
    Clock::setInstance(&m_clock);
    l10n::Start(1033);
    m_xSkip = m_session.startDisplay(QSize(800, 600));
    m_busSkip = m_session.startBus();
}

void TestDesktopOnSession::cleanupTestCase() {
    // Stops the display and the bus once, after all test functions have run.
    m_session.stop();
}

void TestDesktopOnSession::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    settings::removeAll();
    QDir(CDesktopWallpaper::BitmapFolder()).removeRecursively();
}

QString TestDesktopOnSession::tinySkin() {
    const QString folder = m_dir->path() + QStringLiteral("/Tiny/");
    for (const char* name : {"Tiny.ini", "TinyStyle.xml", "TinyLayout.xml"})
        testsupport::writeFile(
            folder + QLatin1String(name),
            testsupport::readFile(QStringLiteral(DAYLOOM_TEST_DATA "/desktop/Tiny/") + QLatin1String(name)));
    // Each call copies the three skin files into the test folder again and returns the ini path.
    return folder + QStringLiteral("Tiny.ini");
}

QString TestDesktopOnSession::picture(const QString& name, QColor colour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = m_dir->path() + u'/' + name;
    image.save(path);
    return path;
}

QString TestDesktopOnSession::gnomeUri() {
    QString value;
    // gsettings prints the value quoted; unquote strips the quoting so the result compares with a
    // plain file URI.
    GSettingsWallpaper::unquote(m_session.run("gsettings", {"get", "org.gnome.desktop.background", "picture-uri"}),
                                value);
    return value;
}

void TestDesktopOnSession::x11RenderAndRestore() {
    if (!m_xSkip.isEmpty())
        QSKIP(qPrintable(m_xSkip));
    // The user's own background, set by another program: only its pixels are known.
    QVERIFY(X11RootWallpaper(m_session.display()).setWallpaper(picture("user.png", Qt::green)));
    // Removes the program's marker property from the root, so the green root counts as the user's
    // own; the check expects xprop to print nothing.
    QVERIFY(m_session.run("xprop", {"-root", "-remove", "_DAYLOOM_WALLPAPER"}).isEmpty());

    const QString none;
    // Only the x11 session type and the private display are given, and the check after the apply
    // confirms that the X11 root window backend was used.
    SystemWallpaper desktop(DesktopEnvironment{{}, QStringLiteral("x11"), {}, m_session.display()}, nullptr, &none);
    {
        auto skin = CDayloomSkinX::LoadSkin(tinySkin());
        QVERIFY(skin);
        // As in a session: the screen comes from the X server named by DISPLAY.
        qputenv("DISPLAY", m_session.display().toLocal8Bit());
        CDesktopWallpaper wallpaper(desktop);
        qunsetenv("DISPLAY");
        QCOMPARE(wallpaper.GetScreen().size, QSize(800, 600));
        QVERIFY(wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr));
        QCOMPARE(desktop.lastBackend(), QStringLiteral("X11 root window"));
    }
    const QImage shot = m_session.screenshot();
    QCOMPARE(QColor(shot.pixel(60, 60)), QColor(Qt::red));     // the card at (10, 10)
    QCOMPARE(QColor(shot.pixel(700, 300)), QColor(Qt::green)); // the user's picture under it
    // The root's pixels were saved to a file, and that file, not a user path, is what gets
    // remembered.
    QCOMPARE(settings::readString("General", "PreWallpaper"), X11RootWallpaper::capturedPath());

    CDesktopWallpaper::RestoreAtExit(desktop);
    // Restoring paints the captured pixels back, so the card area turns green again.
    QCOMPARE(QColor(m_session.screenshot().pixel(60, 60)), QColor(Qt::green));
}

void TestDesktopOnSession::gnomeRenderAlternatesAndRestores() {
    if (!m_busSkip.isEmpty())
        QSKIP(qPrintable(m_busSkip));
    const QString user = picture("sea.png", Qt::blue);
    // The user's picture, as a quoted file URI in the form gsettings set expects.
    m_session.run("gsettings", {"set", "org.gnome.desktop.background", "picture-uri",
                                GSettingsWallpaper::quote(QUrl::fromLocalFile(user).toString())});
    const QString none;
    SystemWallpaper desktop(DesktopEnvironment{QStringLiteral("GNOME"), QStringLiteral("wayland"), {}, {}}, nullptr,
                            &none);
    const QString ini = tinySkin();
    // Each call loads a fresh skin and builds a fresh CDesktopWallpaper with a 400 x 300 screen
    // and the given December day, so two days give two different pictures.
    auto render = [&](int day) {
        WallpaperOptions options;
        options.screen = ScreenGeometry{QSize(400, 300), QRect(0, 0, 400, 300), 1.0};
        options.referenceDate = DateTime::fromParts(2026, 12, day);
        auto skin = CDayloomSkinX::LoadSkin(ini);
        CDesktopWallpaper wallpaper(desktop, options);
        return skin && wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr);
    };
    const QString base = CDesktopWallpaper::BitmapFolder() + "Dayloom-Dec.bmp";
    const QString alternate = CDesktopWallpaper::BitmapFolder() + "Dayloom-Dec-2.bmp";

    QVERIFY(render(12));
    // The first write goes to the base name.
    QCOMPARE(gnomeUri(), QUrl::fromLocalFile(base).toString());
    QCOMPARE(settings::readString("General", "PreWallpaper"), user);
    // Far from the card, the bitmap shows the user's blue picture as its background.
    QCOMPARE(QColor(QImage(base).pixel(390, 290)), QColor(Qt::blue));

    // GNOME would keep its cached picture for a rewritten file: the new one gets the other name.
    QVERIFY(render(13));
    QCOMPARE(gnomeUri(), QUrl::fromLocalFile(alternate).toString());
    // The base file is gone once GNOME points at the alternate.
    QVERIFY(!QFile::exists(base));
    // The program's own bitmap on screen is not remembered, so the user's picture stays the one to
    // restore.
    QCOMPARE(settings::readString("General", "PreWallpaper"), user);

    CDesktopWallpaper::RestoreAtExit(desktop);
    QCOMPARE(gnomeUri(), QUrl::fromLocalFile(user).toString());
}

DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestDesktopOnSession)
#include "TestDesktopOnSession.moc"
