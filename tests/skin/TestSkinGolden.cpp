/*
 * Renders each listed skin onto a striped 1920 x 1080 backdrop, using a pinned clock, an events
 * file copied from the golden folder, and stub weather and lunar hosts. It then crops the drawn
 * area plus a margin and compares the crop with a stored PNG. The comparison checks each pixel
 * with a colour tolerance and allows a one-pixel shift in both directions. It then judges the
 * result by the worst 16 x 16 tile rather than the total, so scattered text noise passes while
 * solid changes fail. initTestCase must install the clock before any render, and a separate
 * data-driven test checks the comparator itself on small synthetic pictures.
 */
#include <QGuiApplication>

#include "core/Clock.h"
#include "core/DateTime.h"
#include "events/CalendarEventProviderX.h"
#include "plugin_host/LunarHost.h"
#include "plugin_host/PluginHost.h"
#include "skin/CDayloomSkinX.h"
#include "skin/CalendarRenderer.h"
#include "skin/IconStrip.h"
#include "skin/MonthGrid.h"

#include "support/TestMain.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <limits>

// Every shipped skin drawn for a pinned day, events file and weather, compared with a picture
// kept in tests/data/golden/. Run with DAYLOOM_UPDATE_GOLDEN=1 to write the pictures anew after a
// change of look that is meant.

namespace {

// The shipped data folder, taken from a build-defined macro; skins are read from its skin/
// subfolder and event icons from res/.
const QString Dist = QStringLiteral(DAYLOOM_DIST_DIR);
// Holds the golden PNGs and the events.xml every render loads; the trailing slash lets names be
// appended directly.
const QString Golden = QStringLiteral(DAYLOOM_TEST_DATA "/golden/");
// Size of the backdrop and of the rectangle a skin's bounds must fit inside, margin included.
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;
// Pixels added on every side of the skin's bounds before cropping, so a skin at (100,50,300,200)
// is cut out as (92,42,316,216).
constexpr int Margin = 8;

// Channel difference still taken as the same colour, and how many differing pixels one 16 x 16
// tile may hold: text drawn with other hinting differs in a few scattered pixels; a cell moved by
// two pixels, a recoloured cell or another digit in whole runs of them.
constexpr int Tolerance = 40;
// A 1920 x 1080 image needs 120 x 68 tiles; the last row holds only 8 pixel rows.
constexpr int TileSize = 16;
// At most 16 of a tile's 256 pixels may differ; one more fails the picture.
constexpr int TileBudget = 16;

// Result of compareImages: total differing pixels, the count in the most affected tile, and a
// black map with those pixels in magenta.
struct Difference {
    int pixels = 0;
    int worstTile = 0;
    QImage map;
};

// Each of the four channels, alpha included, may differ by up to Tolerance; one channel beyond it
// makes the colours differ.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= Tolerance && std::abs(qGreen(a) - qGreen(b)) <= Tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= Tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= Tolerance;
}

// True when some pixel of `other` within one pixel of (x, y) has the colour of `image` there.
bool matchesAround(const QImage& image, const QImage& other, int x, int y) {
    // The search covers the 3 x 3 block around (x, y), clipped at the image edges, so a line
    // shifted by one pixel still matches.
    const QRgb colour = image.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int ox = x + dx;
            const int oy = y + dy;
            if (ox >= 0 && oy >= 0 && ox < other.width() && oy < other.height() && near(colour, other.pixel(ox, oy)))
                return true;
        }
    }
    return false;
}

// Both ways round, so a line that vanished counts as much as one that appeared.
Difference compareImages(const QImage& expectedIn, const QImage& actualIn) {
    // Both are brought to one format so pixel() values are comparable whatever format the PNG or
    // the render came in.
    const QImage expected = expectedIn.convertToFormat(QImage::Format_ARGB32);
    const QImage actual = actualIn.convertToFormat(QImage::Format_ARGB32);
    Difference diff;
    // A size mismatch yields the largest int for both counts, which same() always rejects, and
    // leaves the map null.
    if (expected.size() != actual.size()) {
        diff.pixels = diff.worstTile = std::numeric_limits<int>::max();
        return diff;
    }
    diff.map = QImage(actual.size(), QImage::Format_RGB32);
    diff.map.fill(Qt::black);
    // Tile counts round up so partial tiles at the right and bottom edges still get a counter; 160
    // x 80 gives 10 x 5.
    const int tilesX = (actual.width() + TileSize - 1) / TileSize;
    const int tilesY = (actual.height() + TileSize - 1) / TileSize;
    std::vector<int> tiles(size_t(tilesX * tilesY), 0);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // Checking only one direction would miss a line present in expected but absent from
            // actual, since its absent pixels could still find a match nearby.
            if (matchesAround(actual, expected, x, y) && matchesAround(expected, actual, x, y))
                continue;
            ++diff.pixels;
            ++tiles[size_t((y / TileSize) * tilesX + x / TileSize)];
            diff.map.setPixel(x, y, qRgb(255, 0, 255));
        }
    }
    // Only the worst tile decides the result, so 200 pixels spread over many tiles can pass while
    // 17 in one tile fail.
    diff.worstTile = tiles.empty() ? 0 : *std::max_element(tiles.begin(), tiles.end());
    return diff;
}

bool same(const Difference& diff) {
    return diff.worstTile <= TileBudget;
}

// A wallpaper with light and dark bands, so translucent cells show what lies below them.
QImage backdrop() {
    QImage image(ScreenWidth, ScreenHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // Four bands alternate across the screen: dark blue, sand, green and near white.
    const QColor bands[] = {QColor(0x2E, 0x4A, 0x62), QColor(0xC9, 0xB7, 0x9C), QColor(0x7A, 0x9E, 0x7E),
                            QColor(0xEC, 0xEF, 0xF1)};
    p.fillRect(image.rect(), bands[0]);
    p.setPen(Qt::NoPen);
    // Each band is a 96-pixel-wide parallelogram slanting down to the left by the screen height;
    // starts run to width plus height (32 bands) so the bottom-right corner is covered too.
    for (int i = 0; i * 96 < ScreenWidth + ScreenHeight; ++i) {
        p.setBrush(bands[i % 4]);
        const int x = i * 96;
        p.drawPolygon(QPolygon({QPoint(x, 0), QPoint(x + 96, 0), QPoint(x + 96 - ScreenHeight, ScreenHeight),
                                QPoint(x - ScreenHeight, ScreenHeight)}));
    }
    return image;
}

// Copies every file below `from` into `to`, keeping relative paths and creating directories as
// needed; it returns false at the first failed copy, and true if there was nothing to copy.
bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// Weather as the web-feed plugin delivers it, expanded the way the plugins do for the tags the
// skins use.
class FixedWeather : public PluginHost {
public:
    // Only the weather category loads; every other plugin request is refused.
    bool LoadPlugin(const QString& category, const QString&) override { return category == u"weather"; }
    int UpdateInterval() override { return 180; }
    int ReadCache(QString& content, const QString&, const QString&, bool) override {
        // The first section is the header (city, sunrise, sunset); each later one is keyed by TP,
        // with TP=0 the current conditions and TP=1..4 the forecast days.
        content = QStringLiteral("CT=\"Berlin\";SR=7:59 am;SS=3:52 pm"
                                 "|TP=1;L=-2;H=3;TX=Cloudy;C1=26|TP=2;L=-1;H=4;TX=Partly Cloudy;C1=30"
                                 "|TP=3;L=0;H=6;TX=Rain;C1=11|TP=4;L=-4;H=1;TX=Snow;C1=16"
                                 "|TP=0;TX=Mostly Cloudy;C1=28;TN=1;L=-2;H=3");
        return 0;
    }
    int GetContent(QString& content, const QString& p1, const QString& p2) override {
        return ReadCache(content, p1, p2, true);
    }
    QString StringByTag(const QString& content, const QString& format, const QString&, const QString& param2) override {
        // The day comes from the first comma field of param2; empty selects the header section,
        // and a day with no TP section gives an empty string.
        const QString day = param2.section(u',', 0, 0);
        const QStringList sections = content.split(u'|');
        QString section = sections.value(0);
        if (!day.isEmpty()) {
            const auto found = std::find_if(sections.begin(), sections.end(), [&](const QString& s) {
                return s.startsWith(QStringLiteral("TP=") + day + u';');
            });
            if (found == sections.end())
                return QString();
            section = *found;
        }
        auto value = [](const QString& in, const QString& key) {
            for (const QString& pair : in.split(u';'))
                if (pair.section(u'=', 0, 0) == key)
                    return pair.section(u'=', 1).remove(u'"');
            return QString();
        };
        // Day N maps to the pinned 14 December plus N-1, with 0 and empty treated as 1: day 3 is
        // 16 December 2026, a Wednesday.
        const QDate date = QDate(2026, 12, 14).addDays(std::max(day.toInt(), 1) - 1);
        QString out = format;
        // Day names follow the default QLocale, so the golden pictures depend on the locale the
        // test runs in.
        out.replace(QStringLiteral("%D2"), QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat));
        // The city always comes from the header section, whichever day was selected.
        out.replace(QStringLiteral("%CT"), value(sections.value(0), QStringLiteral("CT")));
        for (const char* key : {"TN", "TX", "L", "H"})
            out.replace(QLatin1Char('%') + QLatin1String(key), value(section, QLatin1String(key)));
        return out;
    }
    // One picture for every condition; the sun-or-moon layer has none, as on a cloudy day.
    QString Image(const QString&, const QString&, const QString& param2) override {
        return param2.contains(u',') ? QString() : m_icon;
    }
    void setIcon(const QString& path) { m_icon = path; }

private:
    QString m_icon;
};

// A cloud before the sun, standing in for the plugin's icons.
QImage weatherIcon() {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC8, 0x2E));
    p.drawEllipse(QPointF(24, 24), 16, 16);
    p.setBrush(QColor(0xF4, 0xF6, 0xF8));
    p.drawEllipse(QRectF(18, 30, 40, 24));
    p.drawEllipse(QRectF(8, 38, 30, 18));
    return image;
}

// Lunar dates of the weeks around the pinned day: the tenth lunar month ends on 8 December 2026,
// the eleventh (冬月) has 30 days; the solar terms 冬至 and 小寒 fall inside the grid.
class FixedLunar : public LunarHost {
public:
    // The day offset from 9 December picks month and day: offset -1 (8 Dec) gives 十月 三十, 0 gives
    // 冬月 初一, 29 (7 Jan) gives 冬月 三十, and 30 gives 腊月 初一.
    int GetLunarDay(LunarDay& day, const DateTime& date) override {
        const int offset = int(date.dayNumber() - DateTime::fromParts(2026, 12, 9).dayNumber());
        m_month = offset < 0 ? 0 : offset < 30 ? 1 : 2;
        m_day = (offset + 30) % 30 + 1;
        // Only the two solar-term dates get a second text; every other day is left cleared.
        day.clear();
        if (date == DateTime::fromParts(2026, 12, 22))
            setText(day.raw()->text2, u"冬至");
        if (date == DateTime::fromParts(2027, 1, 5))
            setText(day.raw()->text2, u"小寒");
        return 1;
    }
    // The LunarDay argument is ignored: the result uses m_month and m_day from the last
    // GetLunarDay call, so that call must come first for the same date.
    QString GetStringByTAG(const LunarDay&, const QString& format) override {
        // Thirty lunar day names, indexed by m_day - 1.
        static const QStringList days =
            QStringLiteral("初一 初二 初三 初四 初五 初六 初七 初八 初九 初十 十一 十二 十三 "
                           "十四 十五 十六 十七 十八 十九 二十 廿一 廿二 廿三 廿四 廿五 "
                           "廿六 廿七 廿八 廿九 三十")
                .split(u' ');
        static const QStringList months = QStringLiteral("十月 冬月 腊月").split(u' ');
        QString out = format;
        // The year's stem-branch and zodiac are the same fixed pair for every date in the grid.
        out.replace(QStringLiteral("%G"), QStringLiteral("丙午"));
        out.replace(QStringLiteral("%Z"), QStringLiteral("马"));
        out.replace(QStringLiteral("%m"), months.value(m_month));
        out.replace(QStringLiteral("%d"), days.value(m_day - 1));
        return out;
    }
    // No lunar images, so skins draw only the lunar text.
    QString GetImage(const LunarDay&, const QString&) override { return QString(); }

private:
    // Points the string at the UTF-16 literal without copying; a null release marks that there is
    // no owned buffer to free.
    static void setText(DayloomString& target, const char16_t* text) {
        // Static text: nothing to release.
        target.data = reinterpret_cast<const uint16_t*>(text);
        target.length = int32_t(std::char_traits<char16_t>::length(text));
        target.release = nullptr;
    }
    int m_month = 0;
    int m_day = 1;
};

// One render's outcome; a non-empty error means the other fields were not filled.
struct Rendered {
    QImage picture;
    QRect bounds; // skin pixels, margin included
    bool styleChanged = false;
    QString error;
};

// Works on a temporary copy of the skin folder, so anything the skin writes stays out of the
// shipped data; the copy is deleted when `work` goes out of scope.
Rendered renderSkin(const QString& ini) {
    Rendered out;
    // The folder is the first path part of the ini name, "Default" for
    // "Default/Default_Lunar.ini".
    const QString folder = ini.section(u'/', 0, 0);
    QTemporaryDir work;
    if (!copyFolder(Dist + QStringLiteral("/skin/") + folder, work.path() + QLatin1Char('/') + folder) ||
        !QFile::copy(Golden + QStringLiteral("events.xml"), work.path() + QStringLiteral("/events.xml"))) {
        out.error = QStringLiteral("could not copy the skin from %1/skin/%2").arg(Dist, folder);
        return out;
    }
    CCalendarEventProviderX store;
    if (!store.InitData(work.path() + QStringLiteral("/events.xml"))) {
        out.error = QStringLiteral("the events file did not load");
        return out;
    }
    std::unique_ptr<CDayloomSkinX> skin = CDayloomSkinX::LoadSkin(work.path() + QLatin1Char('/') + ini);
    if (!skin) {
        out.error = QStringLiteral("the skin %1 did not load").arg(ini);
        return out;
    }
    IconStrip icons;
    // Icons are cut as 16 x 16 cells from the shipped strip, with the library's default
    // transparent key.
    if (!icons.load(Dist + QStringLiteral("/res/eventicons.bmp"), 16, 16, IconStrip::DefaultKey)) {
        out.error = QStringLiteral("the event icons are missing from %1/res").arg(Dist);
        return out;
    }
    skin->SetEventIcons(icons);
    FixedWeather weather;
    weather.setIcon(work.path() + QStringLiteral("/weather.png"));
    // The icon file is written into the temporary folder before any drawing, and setIcon has
    // already pointed the weather stub at it.
    weatherIcon().save(work.path() + QStringLiteral("/weather.png"));
    FixedLunar lunar;
    skin->SetPluginHost(&weather);
    skin->SetLunarHost(&lunar);

    // The month grid is built around the pinned day, matching the fixed clock, weather dates and
    // lunar table.
    MonthGrid grid(DateTime::fromParts(2026, 12, 14));
    grid.SetEventProvider(&store);
    CalendarRenderer renderer;
    renderer.SetSkin(skin.get(), &grid);
    const CellRect bounds = renderer.GetItemsBounds();
    QImage screen = backdrop();
    renderer.DrawAllItems(screen);
    // The crop is taken from the full backdrop, so translucent skin parts keep the stripes beneath
    // them in the picture.
    out.bounds = bounds.toQRect().adjusted(-Margin, -Margin, Margin, Margin);
    out.picture = screen.copy(out.bounds);
    out.styleChanged = skin->IsStyleChanged();
    return out;
}

// Used both for failure messages and as the exact text stored in and compared against the golden
// PNG.
QString boundsText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A small picture of the kind the skins draw: a cell, its number and a caption.
QImage sample(int cellShift, QColor cellColour, QFont::HintingPreference hinting, const QString& number) {
    // The dark background, fixed font and size make the only differences between two samples the
    // ones the test rows choose.
    QImage image(160, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x12, 0x18, 0x22));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cellColour);
    p.drawRoundedRect(QRect(20 + cellShift, 20, 44, 36), 10, 10);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(11);
    font.setHintingPreference(hinting);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(20 + cellShift, 20, 44, 36), Qt::AlignCenter, number);
    p.drawText(QRect(70, 20, 90, 36), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Design"));
    return image;
}

} // namespace

class TestSkinGolden : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void comparison_data();
    void comparison();
    void shippedSkin_data();
    void shippedSkin();
    void everyShippedSkinHasAGolden();

private:
    // Pinned to 09:00 on 14 December 2026, the same day the grid and stubs are built around.
    FixedClock m_clock{DateTime::fromParts(2026, 12, 14, 9, 0, 0)};
};

void TestSkinGolden::initTestCase() {
    // Installed once for the whole run, so every render reads the same pinned time;
    // cleanupTestCase removes it again.
    Clock::setInstance(&m_clock);
}

void TestSkinGolden::cleanupTestCase() {
    Clock::setInstance(nullptr);
}

// The comparison itself: blind to hinting, not to a moved or recoloured cell.
void TestSkinGolden::comparison_data() {
    QTest::addColumn<int>("shift");
    QTest::addColumn<QColor>("colour");
    // Hinting is carried as an int and cast back to QFont::HintingPreference in comparison().
    QTest::addColumn<int>("hinting");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("same");
    const QColor blue(0x3B, 0x82, 0xF6);
    const int hinted = QFont::PreferDefaultHinting;
    const QString day = QStringLiteral("14");
    // Each row changes one thing from the reference sample: the hinting rows must pass, and the
    // moved cell, new colour and new digit rows must fail.
    QTest::newRow("identical") << 0 << blue << hinted << day << true;
    QTest::newRow("text unhinted") << 0 << blue << int(QFont::PreferNoHinting) << day << true;
    QTest::newRow("text hinted vertically") << 0 << blue << int(QFont::PreferVerticalHinting) << day << true;
    QTest::newRow("cell moved 2 px") << 2 << blue << hinted << day << false;
    QTest::newRow("cell in another colour") << 0 << QColor(0xFF, 0x9E, 0x7A) << hinted << day << false;
    QTest::newRow("another day number") << 0 << blue << hinted << QStringLiteral("15") << false;
}

void TestSkinGolden::comparison() {
    QFETCH(int, shift);
    QFETCH(QColor, colour);
    QFETCH(int, hinting);
    QFETCH(QString, number);
    QFETCH(bool, same);
    // The reference is always the first row's settings; only the actual picture varies with the
    // row.
    const QImage expected = sample(0, QColor(0x3B, 0x82, 0xF6), QFont::PreferDefaultHinting, QStringLiteral("14"));
    const QImage actual = sample(shift, colour, QFont::HintingPreference(hinting), number);
    const Difference diff = compareImages(expected, actual);
    QVERIFY2(
        ::same(diff) == same,
        qPrintable(QStringLiteral("%1 differing pixels, %2 in the worst tile").arg(diff.pixels).arg(diff.worstTile)));
}

// Golden names come from the ini base name, so these rows use Default.png, Default_Lunar.png,
// Midnight.png and Glass.png.
void TestSkinGolden::shippedSkin_data() {
    QTest::addColumn<QString>("ini");
    QTest::newRow("Default") << QStringLiteral("Default/Default.ini");
    QTest::newRow("Default_Lunar") << QStringLiteral("Default/Default_Lunar.ini");
    QTest::newRow("Midnight") << QStringLiteral("Midnight/Midnight.ini");
    QTest::newRow("Glass") << QStringLiteral("Glass/Glass.ini");
}

void TestSkinGolden::shippedSkin() {
    QFETCH(QString, ini);
    // Without a font that has Chinese glyphs the lunar lines come out as boxes.
    if (ini.contains(QStringLiteral("Lunar")) && QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        QSKIP("no font with Chinese glyphs is installed (fonts-wqy-microhei)");
    const Rendered rendered = renderSkin(ini);
    QVERIFY2(rendered.error.isEmpty(), qPrintable(rendered.error));
    // Drawing must not rewrite the skin, and the skin must fit the most common screen as shipped.
    QVERIFY(!rendered.styleChanged);
    // The margin-included bounds must lie wholly inside the 1920 x 1080 screen; the message shows
    // them as x,y,width,height.
    QVERIFY2(QRect(0, 0, ScreenWidth, ScreenHeight).contains(rendered.bounds), qPrintable(boundsText(rendered.bounds)));

    const QString name = QFileInfo(ini).completeBaseName();
    const QString goldenPath = Golden + name + QStringLiteral(".png");
    if (qEnvironmentVariableIsSet("DAYLOOM_UPDATE_GOLDEN")) {
        // In update mode the picture is saved with its bounds in a PNG text entry, then the row is
        // skipped so it is not compared with the file just written.
        QImage out = rendered.picture.convertToFormat(QImage::Format_ARGB32);
        out.setText(QStringLiteral("Bounds"), boundsText(rendered.bounds));
        QVERIFY(out.save(goldenPath));
        QSKIP("golden picture written");
    }
    const QImage golden(goldenPath);
    QVERIFY2(!golden.isNull(),
             qPrintable(goldenPath + QStringLiteral(" is missing; run with DAYLOOM_UPDATE_GOLDEN=1")));
    // The bounds are compared as text first, so a skin that moved fails here even when its pixels
    // would still match.
    QCOMPARE(boundsText(rendered.bounds), golden.text(QStringLiteral("Bounds")));

    const Difference diff = compareImages(golden, rendered.picture);
    if (!same(diff)) {
        // On failure the actual picture and the magenta diff map go into golden-failures/ next to
        // the test binary for inspection.
        const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/golden-failures/");
        QDir().mkpath(out);
        rendered.picture.save(out + name + QStringLiteral("-actual.png"));
        diff.map.save(out + name + QStringLiteral("-diff.png"));
        QFAIL(qPrintable(QStringLiteral("%1 differs from its golden picture: %2 pixels, %3 in the worst tile; see %4")
                             .arg(name)
                             .arg(diff.pixels)
                             .arg(diff.worstTile)
                             .arg(out)));
    }
}

// A skin added to data/skin/ without a golden picture would go unchecked.
void TestSkinGolden::everyShippedSkinHasAGolden() {
    // Every skin the library lists must have a PNG named after its base name, whether or not
    // shippedSkin_data lists it.
    const QStringList skins = CDayloomSkinX::ListSkins(Dist + QStringLiteral("/skin"));
    QVERIFY(!skins.isEmpty());
    for (const QString& path : skins) {
        const QString name = QFileInfo(path).completeBaseName();
        QVERIFY2(QFileInfo::exists(Golden + name + QStringLiteral(".png")), qPrintable(name));
    }
}

DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestSkinGolden)
#include "TestSkinGolden.moc"
