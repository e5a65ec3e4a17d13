/*
 * Tests CDesktopWallpaper without a real desktop. FakeDesktop stands in for the wallpaper backend,
 * and Regions and Schedule turn every call they get into a line of text, so a whole compose can be
 * checked as a list of strings. The clock is fixed at today, so bitmaps get December names. init
 * removes the wallpaper folder and all settings, points the program folder into a fresh temporary
 * folder and resets the clock. Each test loads its own copy of the Tiny skin, builds a
 * CDesktopWallpaper on the fake, and calls Compose for the picture alone or ComposeAndApply, which
 * also writes the bitmap, sets it and updates General/PreWallpaper.
 */
#include "core/Clock.h"
#include "desktop/CDesktopWallpaper.h"
#include "desktop/DeskRegions.h"
#include "desktop/DesktopPicture.h"
#include "desktop/RefreshSchedule.h"
#include "l10n/Localization.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "platform/wallpaper/WallpaperBackend.h"
#include "skin/BitmapFile.h"
#include "skin/CDayloomSkinX.h"
#include "skin/SkinTestSupport.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A desktop that shows whatever was set last, or what the test says the user chose.
class FakeDesktop : public WallpaperBackend {
public:
    // What currentWallpaper reports; setWallpaper replaces it only when settable is true.
    QString shown;
    int shownStyle = WallpaperStretched;
    // When false, currentWallpaper fails and leaves both path and style untouched.
    bool readable = true;
    bool settable = true;
    // Every path passed to setWallpaper, in order, including the refused ones.
    QStringList sets;

    QString name() const override { return QStringLiteral("fake"); }
    bool setWallpaper(const QString& path) override {
        sets << path;
        if (settable)
            shown = path;
        return settable;
    }
    bool currentWallpaper(QString& path, int* style) override {
        if (!readable)
            return false;
        path = shown;
        if (style)
            *style = shownStyle;
        return true;
    }
};

class Regions : public DeskRegions {
public:
    QStringList log;
    void ClearRegions() override { log << QStringLiteral("clear"); }
    void AddDayRegion(const QRect& r, const DateTime& date) override {
        // One line per day cell: its rectangle, then the date part of the ISO string, which is its
        // first ten characters.
        log << QStringLiteral("day %1,%2,%3,%4 %5")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(date.toIsoString().left(10));
    }
    void AddEventRegion(const QRect& r, const QString& uid) override {
        log << QStringLiteral("event %1,%2,%3,%4 %5").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(uid);
    }
};

class Schedule : public RefreshSchedule {
public:
    QStringList log;
    // Logs the refresh type, name and interval exactly as given.
    void Add(std::uint32_t type, const QString& name, std::uint32_t interval) override {
        log << QStringLiteral("add %1 %2 %3").arg(type).arg(name).arg(interval);
    }
    void MarkRemoved(std::uint32_t type) override { log << QStringLiteral("removed %1").arg(type); }
    void Purge() override { log << QStringLiteral("purge"); }
};

// 9:00 on 12 December 2026; every test starts from this time, so file names use the December
// abbreviation.
const DateTime today = DateTime::fromParts(2026, 12, 12, 9, 0, 0);

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Compares only red, green and blue, each within the tolerance; alpha is ignored.
bool near(QRgb a, QColor b, int tolerance = 3) {
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

} // namespace

class TestDesktopWallpaper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void bitmapPath_data();
    void bitmapPath();
    void ownBitmap_data();
    void ownBitmap();
    void constructionDeletesOnlyUnshownOldBitmaps();
    void wallpaperPlacement_data();
    void wallpaperPlacement();
    void backgroundSource_data();
    void backgroundSource();
    void keepInsideWorkArea_data();
    void keepInsideWorkArea();
    void regionsAndSchedule();
    void hiDpi();
    void creditLine();
    void rendersAlternateNamesAndCompare();
    void unchangedPictureNotReset();
    void rememberUserWallpaper_data();
    void rememberUserWallpaper();
    void writeFailureReported();
    void setFailureReported();
    void restoreAtExit_data();
    void restoreAtExit();

private:
    // A fresh copy of the tiny skin, so style writes stay in the test's folder.
    QString tinySkin();
    // By default a 400 x 300 screen whose work area is the whole screen, at a device pixel ratio
    // of 1.
    WallpaperOptions options(QSize size = QSize(400, 300), QRect workArea = QRect(0, 0, 400, 300)) const;

    FixedClock m_clock{today};
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDesktopWallpaper::initTestCase() {
    Clock::setInstance(&m_clock);
    l10n::Start(1033);
}

void TestDesktopWallpaper::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QDir(CDesktopWallpaper::BitmapFolder()).removeRecursively();
    settings::removeAll();
    setProgramFolder(m_dir->path() + QStringLiteral("/program/"));
    m_clock.set(today);
}

QString TestDesktopWallpaper::tinySkin() {
    const QString folder = m_dir->path() + QStringLiteral("/Tiny");
    for (const char* name : {"Tiny.ini", "TinyStyle.xml", "TinyLayout.xml"}) {
        testsupport::writeFile(
            folder + u'/' + QLatin1String(name),
            testsupport::readFile(QStringLiteral(DAYLOOM_TEST_DATA "/desktop/Tiny/") + QLatin1String(name)));
    }
    return folder + QStringLiteral("/Tiny.ini");
}

WallpaperOptions TestDesktopWallpaper::options(QSize size, QRect workArea) const {
    WallpaperOptions o;
    o.screen = ScreenGeometry{size, workArea, 1.0};
    // A dark colour that no test picture uses, so it marks the places where only the desktop
    // shows.
    o.desktopColour = QColor(10, 20, 30);
    // Empty but not null; as creditLine shows, a null string instead draws the program's own line.
    o.creditText = QString(""); // most tests look at pixels the credit line would cover
    return o;
}

void TestDesktopWallpaper::bitmapPath_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<DateTime>("now");
    QTest::addColumn<QString>("name");
    QTest::newRow("December") << QLocale(QLocale::English, QLocale::UnitedStates) << today << "Dayloom-Dec";
    QTest::newRow("May, German") << QLocale(QLocale::German, QLocale::Germany) << DateTime::fromParts(2027, 5, 2)
                                 << "Dayloom-Mai";
}

void TestDesktopWallpaper::bitmapPath() {
    QFETCH(QLocale, locale);
    QFETCH(DateTime, now);
    QFETCH(QString, name);
    QLocale::setDefault(locale);
    m_clock.set(now);
    FakeDesktop desktop;
    CDesktopWallpaper wallpaper(desktop, options());
    // The default locale is restored at once, yet the path keeps the German month, so the name is
    // fixed when the wallpaper is built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(wallpaper.GetBitmapPath(), AppDataFolder() + QStringLiteral("Dayloom/") + name + QStringLiteral(".bmp"));
    QCOMPARE(wallpaper.GetAlternatePath(),
             AppDataFolder() + QStringLiteral("Dayloom/") + name + QStringLiteral("-2.bmp"));
    // Building the wallpaper creates the bitmap folder that init removed.
    QVERIFY(QFileInfo(CDesktopWallpaper::BitmapFolder()).isDir());
    QVERIFY(!AppDataFolder().startsWith(ProgramFolder()));
}

void TestDesktopWallpaper::ownBitmap_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("own");
    const QString folder = AppDataFolder() + QStringLiteral("Dayloom/");
    QTest::newRow("this month") << folder + "Dayloom-Dec.bmp" << true;
    QTest::newRow("alternate name") << folder + "Dayloom-Dec-2.bmp" << true;
    // Any month name counts, not only the current one, and so does the -2 alternate name.
    QTest::newRow("another month") << folder + "Dayloom-Mar.bmp" << true;
    // The folder match is case-sensitive.
    QTest::newRow("other case") << AppDataFolder() + "dayloom/Dayloom-Dec.bmp" << false;
    // A picture in the same folder that is not a bitmap does not count as own.
    QTest::newRow("captured user picture") << folder + "desktop-background.png" << false;
    QTest::newRow("elsewhere") << "/usr/share/backgrounds/Dayloom-Dec.bmp" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDesktopWallpaper::ownBitmap() {
    QFETCH(QString, path);
    QFETCH(bool, own);
    QCOMPARE(CDesktopWallpaper::IsOwnBitmap(path), own);
}

void TestDesktopWallpaper::constructionDeletesOnlyUnshownOldBitmaps() {
    const QString folder = CDesktopWallpaper::BitmapFolder();
    // Two old months, this month's base and alternate names, a foreign bitmap and a PNG that uses
    // the own naming.
    for (const char* name : {"Dayloom-Nov.bmp", "Dayloom-Oct.bmp", "Dayloom-Dec.bmp", "Dayloom-Dec-2.bmp",
                             "holiday.bmp", "Dayloom-Nov.png"})
        QVERIFY(testsupport::writeFile(folder + QLatin1String(name), "x"));
    FakeDesktop desktop;
    desktop.shown = folder + QStringLiteral("Dayloom-Oct.bmp"); // still on screen: the program was killed
    // Here construction deletes Nov.bmp. Oct.bmp stays because the desktop shows it, Dec and Dec-2
    // stay as this month's names, and the foreign bitmap and the PNG are left alone.
    CDesktopWallpaper wallpaper(desktop, options());
    QStringList left = QDir(folder).entryList(QDir::Files);
    left.sort();
    QCOMPARE(left, (QStringList{"Dayloom-Dec-2.bmp", "Dayloom-Dec.bmp", "Dayloom-Nov.png", "Dayloom-Oct.bmp",
                                "holiday.bmp"}));

    // Once the new picture is up, the old one goes.
    auto skin = CDayloomSkinX::LoadSkin(tinySkin());
    QVERIFY(skin);
    // Applying writes Dec.bmp and sets it, then removes Oct.bmp, which is no longer shown, and the
    // unused alternate.
    QVERIFY(wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr));
    left = QDir(folder).entryList(QDir::Files);
    left.sort();
    QCOMPARE(left, (QStringList{"Dayloom-Dec.bmp", "Dayloom-Nov.png", "holiday.bmp"}));
    QCOMPARE(desktop.shown, folder + QStringLiteral("Dayloom-Dec.bmp"));
}

void TestDesktopWallpaper::wallpaperPlacement_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // A 10 x 6 picture on a 100 x 50 screen.
    QTest::newRow("centred at integer halves") << 0 << QPoint(45, 22) << QPoint(44, 22);
    QTest::newRow("centred, last pixel") << 0 << QPoint(54, 27) << QPoint(55, 28);
    // Tiling and stretching cover the whole screen, so there is no outside pixel and -1 skips that
    // check; (95, 48) falls in the tenth tile across and the ninth down.
    QTest::newRow("tiled from the corner") << 1 << QPoint(95, 48) << QPoint(-1, -1);
    QTest::newRow("stretched") << 2 << QPoint(99, 49) << QPoint(-1, -1);
}

void TestDesktopWallpaper::wallpaperPlacement() {
    QFETCH(int, style);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QImage picture = DesktopPicture::create(QSize(100, 50), Qt::black);
    DesktopPicture::drawWallpaper(picture, solid(QSize(10, 6), Qt::green), style);
    QVERIFY(near(picture.pixel(inside), Qt::green));
    if (outside.x() >= 0)
        QVERIFY(near(picture.pixel(outside), Qt::black));
}

void TestDesktopWallpaper::backgroundSource_data() {
    QTest::addColumn<QString>("skinImage");  // "" none, "missing" a file that is not there
    QTest::addColumn<QString>("current");    // "user", "own", "none", "unreadable"
    QTest::addColumn<QString>("remembered"); // General\PreWallpaper: "user2", "own", ""
    QTest::addColumn<QColor>("expected");

    const QColor desk(10, 20, 30);
    // The rows show this order of choice: a loadable skin image, else the shown wallpaper unless
    // it is an own bitmap, else the remembered one unless it is own, else the desktop colour.
    QTest::newRow("skin image wins") << "skin"
                                     << "user"
                                     << "" << QColor(Qt::yellow);
    QTest::newRow("user's wallpaper") << ""
                                      << "user"
                                      << "" << QColor(Qt::green);
    QTest::newRow("own bitmap shown: remembered one") << ""
                                                      << "own"
                                                      << "user2" << QColor(Qt::cyan);
    QTest::newRow("own bitmap remembered too") << ""
                                               << "own"
                                               << "own" << desk;
    QTest::newRow("no wallpaper") << ""
                                  << "none"
                                  << "user2" << desk;
    QTest::newRow("cannot read the desktop") << ""
                                             << "unreadable"
                                             << "user2" << desk;
    // A skin image that cannot be loaded gives the desktop colour, not the user's picture that is
    // showing.
    QTest::newRow("skin image missing") << "missing"
                                        << "user"
                                        << "" << desk;
}

void TestDesktopWallpaper::backgroundSource() {
    QFETCH(QString, skinImage);
    QFETCH(QString, current);
    QFETCH(QString, remembered);
    QFETCH(QColor, expected);
    const QString folder = m_dir->path() + QStringLiteral("/pictures/");
    QDir().mkpath(folder);
    QVERIFY(solid(QSize(8, 8), Qt::yellow).save(folder + "skin.png"));
    QVERIFY(solid(QSize(8, 8), Qt::green).save(folder + "user.png"));
    QVERIFY(solid(QSize(8, 8), Qt::cyan).save(folder + "user2.png"));
    const QString own = CDesktopWallpaper::BitmapFolder() + QStringLiteral("Dayloom-Nov.bmp");
    // An own bitmap in magenta; no row expects magenta, because own bitmaps are never used as the
    // background.
    QVERIFY(testsupport::writeFile(own, BitmapFileBytes(solid(QSize(8, 8), Qt::magenta))));

    auto skin = CDayloomSkinX::LoadSkin(tinySkin());
    QVERIFY(skin);
    if (!skinImage.isEmpty())
        skin->SetWallpaperImage(folder + skinImage + ".png");
    // Stretched, so the 8 x 8 picture fills the screen and the corner pixel shows it.
    skin->SetWallpaperStyle(2);
    FakeDesktop desktop;
    desktop.readable = current != u"unreadable";
    desktop.shown = current == u"user" ? folder + "user.png" : current == u"own" ? own : QString();
    if (!remembered.isEmpty())
        settings::writeString("General", "PreWallpaper", remembered == u"own" ? own : folder + remembered + ".png");

    CDesktopWallpaper wallpaper(desktop, options());
    QVERIFY(wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr));
    const QImage shown(desktop.shown);
    QVERIFY(!shown.isNull());
    // (390, 290) is far from the card at (10, 10), so only the background shows there.
    QVERIFY2(near(shown.pixel(390, 290), expected),
             qPrintable(QColor(shown.pixel(390, 290)).name() + " != " + expected.name()));
}

void TestDesktopWallpaper::keepInsideWorkArea_data() {
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QPoint>("calendar"); // the skin's Calendar position
    QTest::addColumn<QString>("margins"); // L,T,R,B of the style's Position element
    QTest::addColumn<QPoint>("expected");

    // The card is 100 x 100; the screen 400 x 300.
    const QRect screen(0, 0, 400, 300);
    QTest::newRow("inside stays") << screen << QPoint(10, 10) << "20,10,20,5" << QPoint(10, 10);
    // Right edge: 400 - 20 - 100 = 280.
    QTest::newRow("past the right edge") << screen << QPoint(350, 10) << "20,10,20,5" << QPoint(280, 10);
    // A negative right margin leaves x at 350, even though the card then passes the edge.
    QTest::newRow("negative right margin pins it") << screen << QPoint(350, 10) << "20,10,-20,5" << QPoint(350, 10);
    // Left edge: the left margin lifts -30 to 20.
    QTest::newRow("past the left edge") << screen << QPoint(-30, 10) << "20,10,20,5" << QPoint(20, 10);
    // In a 50-wide area the right margin alone would give 50 - 20 - 100 = -70; the result is the
    // left margin's 20.
    QTest::newRow("left wins over right") << QRect(0, 0, 50, 300) << QPoint(-30, 10) << "20,10,20,5" << QPoint(20, 10);
    QTest::newRow("below a bottom panel")
        << QRect(0, 0, 400, 260) << QPoint(10, 200) << "20,10,20,5" << QPoint(10, 155);
    // The work area starts at 30; adding the top margin of 10 gives 40.
    QTest::newRow("under a top panel") << QRect(0, 30, 400, 270) << QPoint(10, 0) << "20,10,20,5" << QPoint(10, 40);
    // With no margins the card sits flush with the edges: 400 - 100 = 300 and 300 - 100 = 200.
    QTest::newRow("zero margin sits on the edge") << screen << QPoint(350, 250) << "0,0,0,0" << QPoint(300, 200);
}

void TestDesktopWallpaper::keepInsideWorkArea() {
    QFETCH(QRect, workArea);
    QFETCH(QPoint, calendar);
    QFETCH(QString, margins);
    QFETCH(QPoint, expected);
    const QString ini = tinySkin();
    const QStringList m = margins.split(u',');
    const QString stylePath = QFileInfo(ini).absolutePath() + QStringLiteral("/TinyStyle.xml");
    QByteArray style = testsupport::readFile(stylePath);
    // Both replacements match exact text in the test style file; if that text changed, they would
    // do nothing and the defaults would stay.
    style.replace("L=\"20\" T=\"10\" R=\"20\" B=\"5\"",
                  QStringLiteral("L=\"%1\" T=\"%2\" R=\"%3\" B=\"%4\"").arg(m[0], m[1], m[2], m[3]).toUtf8());
    style.replace("<Calendar X=\"10\" Y=\"10\"/>",
                  QStringLiteral("<Calendar X=\"%1\" Y=\"%2\"/>").arg(calendar.x()).arg(calendar.y()).toUtf8());
    QVERIFY(testsupport::writeFile(stylePath, style));
    // plugins.ini names the categories whose positions move along; "lunar" is not one.
    QVERIFY(testsupport::writeFile(ProgramFolder() + "plugins.ini",
                                   testsupport::readFile(QStringLiteral(DAYLOOM_TEST_DATA "/desktop/plugins.ini"))));

    // The card's move, which every category named in plugins.ini must follow.
    const QPoint shift = expected - calendar;
    {
        auto skin = CDayloomSkinX::LoadSkin(ini);
        QVERIFY(skin);
        FakeDesktop desktop;
        CDesktopWallpaper wallpaper(desktop, options(QSize(400, 300), workArea));
        wallpaper.Compose(*skin, nullptr, nullptr, nullptr, QString());
        QCOMPARE(skin->GetPosition("Calendar"), expected);
        QCOMPARE(skin->GetPosition("Events"), QPoint(10, 10) + shift);
        // Lowercase weather is expected at the bare shift and Weather at (10, 10) plus the shift;
        // lunar, which plugins.ini does not name, stays at the origin.
        QCOMPARE(skin->GetPosition("weather"), shift);
        QCOMPARE(skin->GetPosition("Weather"), QPoint(10, 10) + shift);
        QCOMPARE(skin->GetPosition("lunar"), QPoint());
        // The skin's screen size becomes the work area.
        QCOMPARE(skin->GetScreenRes(), CellRect::fromQRect(workArea));
    }
    // The move reaches the style file when the skin goes.
    auto again = CDayloomSkinX::LoadSkin(ini);
    QCOMPARE(again->GetPosition("Calendar"), expected);
    QCOMPARE(again->GetScreenRes(), CellRect::fromQRect(workArea));
}

void TestDesktopWallpaper::regionsAndSchedule() {
    auto skin = CDayloomSkinX::LoadSkin(tinySkin());
    QVERIFY(skin);
    skintest::FakePlugins plugins;
    skin->SetPluginHost(&plugins);
    skintest::FakeEvents events;
    events.add(QStringLiteral("Dentist"), DateTime::fromParts(2026, 12, 14, 9, 30));
    // A 70-character uid, which appears cut to 63 characters in the region log below.
    events.add(QString(70, u'u'), DateTime::fromParts(2026, 12, 18, 12, 0));
    FakeDesktop desktop;
    Regions regions;
    Schedule schedule;
    CDesktopWallpaper wallpaper(desktop, options());
    QVERIFY(wallpaper.ComposeAndApply(*skin, &events, &regions, &schedule));

    // Card at the Calendar position (10, 10); the day of the reference date; two event rows of 10.
    QCOMPARE(regions.log, (QStringList{"clear", "day 10,10,20,20 2026-12-12", "event 10,40,100,10 Dentist",
                                       "event 10,50,100,10 " + QString(63, u'u')}));
    // Type 2 is marked removed, weather is added back with interval 30, and Purge runs last.
    QCOMPARE(schedule.log, (QStringList{"removed 2", "add 2 weather 30", "purge"}));

    // Without a plugin host nothing asks for plugin refreshes, and old entries are purged.
    skin->SetPluginHost(nullptr);
    schedule.log.clear();
    // Regions are null here, so only the schedule is checked.
    wallpaper.Compose(*skin, &events, nullptr, &schedule, QString());
    QCOMPARE(schedule.log, (QStringList{"removed 2", "purge"}));
}

void TestDesktopWallpaper::hiDpi() {
    auto skin = CDayloomSkinX::LoadSkin(tinySkin());
    QVERIFY(skin);
    FakeDesktop desktop;
    Regions regions;
    WallpaperOptions o = options(QSize(800, 600), QRect(0, 0, 800, 560));
    o.screen.devicePixelRatio = 2.0;
    CDesktopWallpaper wallpaper(desktop, o);
    // The work area is reported in skin pixels: 800 x 560 divided by the ratio of 2.
    QCOMPARE(wallpaper.GetWorkArea(), (CellRect{0, 0, 400, 280}));
    const QImage picture = wallpaper.Compose(*skin, nullptr, &regions, nullptr, QString());
    // The picture has the screen's device pixels; the 100-pixel card at (10, 10) covers 20..220.
    QCOMPARE(picture.size(), QSize(800, 600));
    QVERIFY(near(picture.pixel(215, 215), Qt::red));
    QVERIFY(near(picture.pixel(225, 100), QColor(10, 20, 30)));
    // Regions are in device pixels, so the day cell 10,10,20,20 doubles to 20,20,40,40; index 1
    // skips the clear line.
    QCOMPARE(regions.log.value(1), QStringLiteral("day 20,20,40,40 2026-12-12"));
    QCOMPARE(skin->GetScreenRes(), (CellRect{0, 0, 400, 280}));
}

void TestDesktopWallpaper::creditLine() {
    auto skin = CDayloomSkinX::LoadSkin(tinySkin());
    QVERIFY(skin);
    FakeDesktop desktop;
    // A 40-pixel panel at the bottom: the credit box lies on it, at (550, 562)-(790, 576).
    WallpaperOptions o = options(QSize(800, 600), QRect(0, 0, 800, 560));
    // With creditText empty, nothing is drawn in the box.
    const QImage without = CDesktopWallpaper(desktop, o).Compose(*skin, nullptr, nullptr, nullptr, QString());
    o.creditText = QString(); // the program's own line
    const QImage with = CDesktopWallpaper(desktop, o).Compose(*skin, nullptr, nullptr, nullptr, QString());
    QVERIFY(near(without.pixel(552, 563), QColor(10, 20, 30)));
    // Inside the box, near its left edge, the line lightens the pixel; just left of the box and
    // just below it, the desktop colour remains.
    QVERIFY(qGray(with.pixel(552, 563)) > 150); // white at 80 % over the dark desktop
    QVERIFY(near(with.pixel(548, 563), QColor(10, 20, 30)));
    QVERIFY(near(with.pixel(560, 578), QColor(10, 20, 30)));
}

void TestDesktopWallpaper::rendersAlternateNamesAndCompare() {
    const QString folder = m_dir->path() + QStringLiteral("/pictures/");
    QDir().mkpath(folder);
    QVERIFY(solid(QSize(8, 8), Qt::green).save(folder + "a.png"));
    QVERIFY(solid(QSize(8, 8), Qt::blue).save(folder + "b.png"));
    FakeDesktop desktop;
    desktop.shown = folder + "a.png";
    auto render = [&] {
        auto skin = CDayloomSkinX::LoadSkin(tinySkin());
        CDesktopWallpaper wallpaper(desktop, options());
        return skin && wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr);
    };
    const QString base = CDesktopWallpaper::BitmapFolder() + "Dayloom-Dec.bmp";
    const QString alternate = CDesktopWallpaper::BitmapFolder() + "Dayloom-Dec-2.bmp";

    // The user's a.png is showing, so it is remembered and the calendar is set once.
    QVERIFY(render());
    QCOMPARE(desktop.sets, QStringList{base});
    QCOMPARE(settings::readString("General", "PreWallpaper"), folder + "a.png");
    const QDateTime written = QFileInfo(base).lastModified();

    // Nothing changed: no write, no reset.
    QTest::qWait(20);
    QVERIFY(render());
    QCOMPARE(desktop.sets.size(), 1);
    QCOMPARE(QFileInfo(base).lastModified(), written);

    // The user's picture changed: the new calendar goes under the other name, and the old file
    // goes only after the desktop shows the new one.
    settings::writeString("General", "PreWallpaper", folder + "b.png");
    QVERIFY(render());
    QCOMPARE(desktop.sets, (QStringList{base, alternate}));
    QVERIFY(!QFile::exists(base));
    QVERIFY(near(QImage(alternate).pixel(390, 290), Qt::blue));

    settings::writeString("General", "PreWallpaper", folder + "a.png");
    // Back to green: the base name is used again and the alternate is removed.
    QVERIFY(render());
    QCOMPARE(desktop.sets, (QStringList{base, alternate, base}));
    QVERIFY(!QFile::exists(alternate));
    // The base file is written again as a BMP.
    QCOMPARE(testsupport::readFile(base).left(2), QByteArray("BM"));
}

void TestDesktopWallpaper::unchangedPictureNotReset() {
    auto skin = CDayloomSkinX::LoadSkin(tinySkin());
    QVERIFY(skin);
    FakeDesktop desktop;
    {
        CDesktopWallpaper wallpaper(desktop, options());
        QVERIFY(wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr));
    }
    const QString base = desktop.shown;
    // The desktop lost our picture (another program set its own): the same file is set again
    // without being rewritten.
    const QDateTime written = QFileInfo(base).lastModified();
    // The desktop now shows a different own bitmap.
    desktop.shown = CDesktopWallpaper::BitmapFolder() + "Dayloom-Nov.bmp";
    desktop.readable = true;
    QTest::qWait(20);
    CDesktopWallpaper wallpaper(desktop, options());
    QVERIFY(wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr));
    // The same path is set a second time.
    QCOMPARE(desktop.sets, (QStringList{base, base}));
    QCOMPARE(QFileInfo(base).lastModified(), written);
}

void TestDesktopWallpaper::rememberUserWallpaper_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("remembered");
    const QString own = AppDataFolder() + "Dayloom/Dayloom-Nov.bmp";
    QTest::newRow("user's picture") << "/home/u/sea.jpg" << true << "/home/u/sea.jpg";
    // An own bitmap on screen leaves the earlier remembered path in place.
    QTest::newRow("own bitmap is never remembered") << own << true << "/old.jpg";
    // When the desktop cannot be read, the remembered path is kept.
    QTest::newRow("unreadable desktop") << "/home/u/sea.jpg" << false << "/old.jpg";
    // A readable desktop with no wallpaper clears the remembered path.
    QTest::newRow("no wallpaper at all") << "" << true << "";
}

void TestDesktopWallpaper::rememberUserWallpaper() {
    QFETCH(QString, current);
    QFETCH(bool, readable);
    QFETCH(QString, remembered);
    // Every row starts with /old.jpg remembered, so a value that is kept can be seen.
    settings::writeString("General", "PreWallpaper", "/old.jpg");
    auto skin = CDayloomSkinX::LoadSkin(tinySkin());
    QVERIFY(skin);
    FakeDesktop desktop;
    desktop.shown = current;
    desktop.readable = readable;
    CDesktopWallpaper wallpaper(desktop, options());
    QVERIFY(wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr));
    QCOMPARE(settings::readString("General", "PreWallpaper"), remembered);
}

void TestDesktopWallpaper::writeFailureReported() {
    auto skin = CDayloomSkinX::LoadSkin(tinySkin());
    QVERIFY(skin);
    FakeDesktop desktop;
    desktop.shown = "/home/u/sea.jpg";
    CDesktopWallpaper wallpaper(desktop, options());
    // A folder where the file should go: nothing can be written there.
    QVERIFY(QDir().mkpath(wallpaper.GetBitmapPath()));
    QVERIFY(!wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr));
    QCOMPARE(wallpaper.GetLastMessage(), l10n::String(32805));
    // No set is attempted after the failed write.
    QVERIFY(desktop.sets.isEmpty());
    QCOMPARE(desktop.shown, QStringLiteral("/home/u/sea.jpg"));
}

void TestDesktopWallpaper::setFailureReported() {
    auto skin = CDayloomSkinX::LoadSkin(tinySkin());
    QVERIFY(skin);
    FakeDesktop desktop;
    // The bitmap write can succeed, but the desktop refuses the set.
    desktop.settable = false;
    const QString old = CDesktopWallpaper::BitmapFolder() + "Dayloom-Nov.bmp";
    QVERIFY(testsupport::writeFile(old, "x"));
    desktop.shown = old;
    CDesktopWallpaper wallpaper(desktop, options());
    QVERIFY(!wallpaper.ComposeAndApply(*skin, nullptr, nullptr, nullptr));
    // A refused set reports the same message as a failed write.
    QCOMPARE(wallpaper.GetLastMessage(), l10n::String(32805));
    // The desktop still shows the old file, so it stays.
    QVERIFY(QFile::exists(old));
}

void TestDesktopWallpaper::restoreAtExit_data() {
    QTest::addColumn<int>("keep");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QStringList>("sets");
    const QString own = AppDataFolder() + "Dayloom/Dayloom-Dec.bmp";
    // KeepWallPaper 1 leaves the desktop alone.
    QTest::newRow("keep the calendar") << 1 << "/home/u/sea.jpg" << QStringList{};
    QTest::newRow("user's picture back") << 0 << "/home/u/sea.jpg" << QStringList{"/home/u/sea.jpg"};
    // With nothing remembered, or only an own bitmap, the wallpaper is set to an empty path.
    QTest::newRow("no picture before: cleared") << 0 << "" << QStringList{""};
    QTest::newRow("own bitmap remembered: cleared") << 0 << own << QStringList{""};
}

void TestDesktopWallpaper::restoreAtExit() {
    QFETCH(int, keep);
    QFETCH(QString, remembered);
    QFETCH(QStringList, sets);
    settings::writeInt("Calendar", "KeepWallPaper", keep);
    settings::writeString("General", "PreWallpaper", remembered);
    FakeDesktop desktop;
    // Static: it works from the settings alone, without a composed wallpaper.
    CDesktopWallpaper::RestoreAtExit(desktop);
    QCOMPARE(desktop.sets, sets);
}

DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestDesktopWallpaper)
#include "TestDesktopWallpaper.moc"
