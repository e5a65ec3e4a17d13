/*
 * Draws cells, icons, text, images and whole skin passes onto small in-memory canvases, then
 * checks single pixel colours or the bounding box of one exact colour. A fixed clock is installed
 * as the global clock for the whole run and removed at the end. A temporary directory holds the
 * images, fonts and bitmaps the tests write. Cell rectangles are given as left, top, right and
 * bottom, with right and bottom excluded: in a cell ending at 30, pixel 29 is inside and pixel 30
 * is not. Most text checks turn quality off so the text colour appears exactly and inkOf can find
 * it.
 */
#include <QGuiApplication>

#include "core/Clock.h"
#include "skin/BitmapFile.h"
#include "skin/CDayloomSkinX.h"
#include "skin/CalendarRenderer.h"
#include "skin/DrawItem.h"
#include "skin/MonthGrid.h"
#include "skin/SkinFont.h"
#include "skin/SkinImage.h"
#include "skin/SkinTestSupport.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// Every test starts from a premultiplied ARGB image of one colour, black and 100 by 100 unless
// told otherwise, so any pixel a draw leaves alone reads back as that colour.
QImage canvas(int w = 100, int h = 100, QColor colour = Qt::black) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A style whose only flag is the background, so the cell gets a plain fill; tests that want a
// border or text set those fields and flags themselves.
StyleData filled(QColor colour) {
    StyleData style;
    style.background.color = Colour::fromRgb(colour.red(), colour.green(), colour.blue());
    style.background.colorSet = true;
    style.flags = StyleFlagBackground;
    return style;
}

// The bounding box of the pixels of exactly one colour.
QRect inkOf(const QImage& image, QColor colour) {
    // A default QRect is null, and uniting a null rectangle with a pixel gives that pixel, so the
    // box grows from the first match. With no match it stays empty, which callers test with
    // isEmpty. Antialiased edge pixels are not exactly the colour, so they are left out.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// The grid's reference date; the fixed clock below reads 10:00 on the same day, so the reference
// day is also today.
const DateTime Reference = DateTime::fromParts(2026, 12, 12);
} // namespace

class TestRenderer : public QObject {
    Q_OBJECT

    FixedClock m_clock{DateTime::fromParts(2026, 12, 12, 10, 0)};
    // Holds the files the tests write; QTemporaryDir removes it and its contents when the test
    // object is destroyed.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Renderer and grid code read the time through the global clock, so it points at the fixed
        // clock before any test and is reset to null afterwards so nothing keeps a pointer into
        // this object.
        Clock::setInstance(&m_clock);
    }
    void cleanupTestCase() { Clock::setInstance(nullptr); }

    // A white cell over black: the cell's opacity blends it as a whole, the background's only its fill.
    void opacity_data() {
        QTest::addColumn<int>("transSetting");
        QTest::addColumn<int>("bgTrans");
        QTest::addColumn<int>("level");
        // Expected levels are 255 times the percentages, truncated: 50 gives 127, 1 gives 2, 99
        // gives 252, and 50 of 50 gives 255 * 0.25 = 63. A setting of 0, or one above 100, counts
        // as fully opaque.
        QTest::newRow("opaque") << 100 << 100 << 255;
        QTest::newRow("zero is opaque") << 0 << 100 << 255;
        QTest::newRow("over 100 is opaque") << 150 << 100 << 255;
        QTest::newRow("half") << 50 << 100 << 127;
        QTest::newRow("one percent") << 1 << 100 << 2;
        QTest::newRow("99 percent") << 99 << 100 << 252;
        QTest::newRow("fill at half") << 100 << 50 << 127;
        QTest::newRow("fill at zero is opaque") << 100 << 0 << 255;
        QTest::newRow("both halves") << 50 << 50 << 63;
    }
    void opacity() {
        QFETCH(int, transSetting);
        QFETCH(int, bgTrans);
        QFETCH(int, level);
        QImage target = canvas();
        StyleData style = filled(Qt::white);
        style.transSetting = transSetting;
        style.background.bgTrans = bgTrans;
        CalendarRenderer renderer;
        // DrawCell returns true when it drew a non-empty cell, even with empty text.
        QVERIFY(renderer.DrawCell(target, QString(), CellRect{10, 10, 30, 30}, style, -1));
        // The cell spans 10 to 29 on each axis: the centre and both inner corners take the blended
        // level, while 30 and 9 stay black.
        QCOMPARE(target.pixelColor(20, 20), QColor(level, level, level));
        QCOMPARE(target.pixelColor(10, 10), QColor(level, level, level));
        QCOMPARE(target.pixelColor(29, 29), QColor(level, level, level));
        QCOMPARE(target.pixelColor(30, 30), QColor(Qt::black));
        QCOMPARE(target.pixelColor(9, 20), QColor(Qt::black));
    }

    void emptyRectanglesDrawNothing() {
        QImage target = canvas();
        const QImage before = target;
        CalendarRenderer renderer;
        // A default CellRect and one with zero width and height are both empty: DrawCell returns
        // false and the canvas stays identical.
        QVERIFY(!renderer.DrawCell(target, QStringLiteral("x"), CellRect{}, filled(Qt::white), 0));
        QVERIFY(!renderer.DrawCell(target, QStringLiteral("x"), CellRect{10, 10, 0, 0}, filled(Qt::white), 0));
        QCOMPARE(target, before);
        // A cell reaching past the picture draws the part inside it.
        QVERIFY(renderer.DrawCell(target, QString(), CellRect{-10, 90, 10, 110}, filled(Qt::white), 0));
        // Clipped to the canvas, the cell covers x 0 to 9 of the bottom row; x 10 is its excluded
        // right edge.
        QCOMPARE(target.pixelColor(0, 99), QColor(Qt::white));
        QCOMPARE(target.pixelColor(10, 99), QColor(Qt::black));
    }

    void border() {
        QImage target = canvas();
        StyleData style = filled(Qt::white);
        style.border.size = 3;
        style.border.color = Colour::fromRgb(0, 0, 255);
        style.flags |= StyleFlagBorder;
        CalendarRenderer renderer;
        renderer.DrawCell(target, QString(), CellRect{10, 10, 40, 40}, style, 0);
        // A border of 3 paints 10 to 12 on the left and top and 37 to 39 on the right and bottom;
        // the fill shows from 13 to 36.
        QCOMPARE(target.pixelColor(10, 10), QColor(Qt::blue));
        QCOMPARE(target.pixelColor(12, 25), QColor(Qt::blue));
        QCOMPARE(target.pixelColor(39, 39), QColor(Qt::blue));
        QCOMPARE(target.pixelColor(13, 13), QColor(Qt::white));
        QCOMPARE(target.pixelColor(36, 36), QColor(Qt::white));
        QCOMPARE(target.pixelColor(40, 40), QColor(Qt::black));
    }

    // The text sits in the content rectangle: a border of 3 moves it 3 pixels in from the edge it
    // is aligned to.
    void borderMovesTheText_data() {
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        // Align 0 keeps the text at the top left and 10 at the bottom right, so the border shifts
        // it down and right, or up and left.
        QTest::newRow("top left") << 0 << 3 << 3;
        QTest::newRow("bottom right") << 10 << -3 << -3;
    }
    void borderMovesTheText() {
        QFETCH(int, align);
        QFETCH(int, dx);
        QFETCH(int, dy);
        StyleData style = filled(Qt::white);
        style.font.face = QStringLiteral("DejaVu Sans");
        style.font.size = 10;
        style.font.color = Colour::fromRgb(255, 0, 0);
        style.font.quality = false;
        style.font.align = align;
        style.border.color = Colour::fromRgb(0, 0, 255);
        CalendarRenderer renderer;
        QImage plain = canvas();
        // This draw has a border colour but neither the border flag nor a size, so it gives the
        // reference position without a border.
        renderer.DrawCell(plain, QStringLiteral("HI"), CellRect{10, 10, 70, 50}, style, 0);
        style.border.size = 3;
        style.flags |= StyleFlagBorder;
        QImage framed = canvas();
        renderer.DrawCell(framed, QStringLiteral("HI"), CellRect{10, 10, 70, 50}, style, 0);
        const QRect before = inkOf(plain, Qt::red);
        const QRect after = inkOf(framed, Qt::red);
        QVERIFY(!before.isEmpty());
        // The ink box moves by exactly the border size and keeps its size, so only the content
        // rectangle shrinks.
        QCOMPARE(after, before.translated(dx, dy));
    }

    void cornerRadius_data() {
        QTest::addColumn<QString>("round");
        QTest::addColumn<bool>("cornerFilled");
        // The radius is the item's Round property as a string; a null string leaves the property
        // out entirely, which differs from "0".
        QTest::newRow("no Round") << QString() << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("ten") << "10" << false;
        QTest::newRow("larger than the cell") << "500" << false;
    }
    void cornerRadius() {
        QFETCH(QString, round);
        QFETCH(bool, cornerFilled);
        DrawItem item;
        item.rect = CellRect{10, 10, 50, 40};
        item.style = filled(Qt::white);
        if (!round.isNull())
            item.properties.insert(QStringLiteral("Round"), round);
        QImage target = canvas();
        CalendarRenderer renderer;
        // DrawOneItem reads the Round property from the item; DrawCell's arguments carry no such
        // properties.
        renderer.DrawOneItem(target, item);
        // The cell runs from 10 to 49 across and 10 to 39 down. Its top-left and bottom-right
        // pixels stay white only when the corners are square, while the edge midpoints and the
        // centre are white in every row.
        QCOMPARE(target.pixelColor(10, 10) == QColor(Qt::white), cornerFilled);
        QCOMPARE(target.pixelColor(49, 39) == QColor(Qt::white), cornerFilled);
        QCOMPARE(target.pixelColor(30, 10), QColor(Qt::white));
        QCOMPARE(target.pixelColor(12, 25), QColor(Qt::white));
        QCOMPARE(target.pixelColor(30, 25), QColor(Qt::white));
        if (round == u"10") {
            // Outside the corner's arc, inside the straight edges' reach.
            QCOMPARE(target.pixelColor(11, 11), QColor(Qt::black));
            QCOMPARE(target.pixelColor(13, 16), QColor(Qt::white));
        }
    }

    void roundRectPath() {
        // With a radius of 5, a point half a pixel in from a corner falls outside the path, while
        // the middle of the top edge is inside.
        const QPainterPath path = SkinImage::RoundRectPath(0, 0, 40, 20, 5);
        QCOMPARE(path.boundingRect(), QRectF(0, 0, 40, 20));
        QVERIFY(path.contains(QPointF(20, 10)));
        QVERIFY(path.contains(QPointF(20, 0.5)));
        QVERIFY(!path.contains(QPointF(0.5, 0.5)));
        QVERIFY(!path.contains(QPointF(39.5, 19.5)));
        // A zero radius still gives a path with the full bounds.
        QCOMPARE(SkinImage::RoundRectPath(0, 0, 40, 20, 0).boundingRect(), QRectF(0, 0, 40, 20));
    }

    // A filling icon is placed by the alignment with its key colour left out and hides the text;
    // a corner marker sits in a corner and leaves the text.
    void icons_data() {
        QTest::addColumn<int>("fill");
        QTest::addColumn<int>("align");
        QTest::addColumn<QPoint>("iconPixel");
        QTest::addColumn<QPoint>("clearPixel");
        QTest::addColumn<bool>("textShown");
        // With fill 1 the icon goes where the alignment puts it and the red text is hidden. With
        // fill 0 the same align 5 puts the marker at the top left instead of the centre, and the
        // text is still drawn.
        QTest::newRow("fill centred") << 1 << 5 << QPoint(30, 30) << QPoint(26, 26) << false;
        QTest::newRow("fill bottom right") << 1 << 10 << QPoint(45, 45) << QPoint(30, 30) << false;
        QTest::newRow("fill top left") << 1 << 0 << QPoint(14, 14) << QPoint(10, 10) << false;
        QTest::newRow("marker top right") << 0 << 4 << QPoint(45, 15) << QPoint(15, 15) << true;
        QTest::newRow("marker top left") << 0 << 5 << QPoint(15, 15) << QPoint(45, 15) << true;
    }
    void icons() {
        QFETCH(int, fill);
        QFETCH(int, align);
        QFETCH(QPoint, iconPixel);
        QFETCH(QPoint, clearPixel);
        QFETCH(bool, textShown);
        StyleData style = filled(Qt::white);
        // The icon comes from the shared test support and draws as grey 20, which the checks look
        // for.
        style.iconImage = skintest::iconStrip(1, 8);
        style.iconFill = fill;
        style.font.align = align;
        style.font.color = Colour::fromRgb(255, 0, 0);
        style.font.size = 12;
        style.font.quality = false;
        QImage target = canvas();
        CalendarRenderer renderer;
        renderer.DrawCell(target, QStringLiteral("W"), CellRect{10, 10, 50, 50}, style, 0);
        QCOMPARE(target.pixelColor(iconPixel), QColor(20, 20, 20));
        QCOMPARE(target.pixelColor(clearPixel), QColor(Qt::white));
        // Text counts as shown when any exactly red pixel is left after the icon is drawn.
        QCOMPARE(!inkOf(target, Qt::red).isEmpty(), textShown);
    }

    void textFormats() {
        StyleData style = filled(Qt::white);
        style.font.face = QStringLiteral("DejaVu Sans");
        style.font.size = 9;
        style.font.color = Colour::fromRgb(255, 0, 0);
        style.font.quality = false;
        const QString text = QStringLiteral("Many words that do not fit");
        // Each call draws on a fresh 200 by 200 canvas with the given alignment and returns the
        // box of the red ink, so alignments can be compared with each other.
        auto ink = [&](int align, const CellRect& rect) {
            style.font.align = align;
            QImage target = canvas(200, 200);
            CalendarRenderer().DrawCell(target, text, rect, style, 0);
            return inkOf(target, Qt::red);
        };
        const CellRect wide{0, 0, 60, 100};
        // Align 0 wraps the sentence over several lines in the 60-pixel cell, while the ellipsis
        // flag keeps one line cut to fit, so its ink stays left of x 60.
        const QRect wrapped = ink(0, wide);
        const QRect oneLine = ink(StyleAlignEllipsis, wide);
        QVERIFY2(wrapped.height() > 2 * oneLine.height(), "the text wraps onto several lines");
        QVERIFY(oneLine.right() < 60);
        const CellRect tall{0, 0, 30, 200};
        // In a 30 by 200 cell the vertical flag turns the text, so its ink is taller than it is
        // wide.
        const QRect vertical = ink(StyleAlignVertical | StyleAlignEllipsis, tall);
        QVERIFY(vertical.height() > vertical.width());
        // Quality on draws antialiased text: colours between the text's and the background's.
        style.font.quality = true;
        style.font.align = 0;
        QImage smooth = canvas(200, 200);
        CalendarRenderer().DrawCell(smooth, text, wide, style, 0);
        bool blended = false;
        for (int y = 0; y < 100 && !blended; ++y)
            for (int x = 0; x < 60 && !blended; ++x) {
                const QColor c = smooth.pixelColor(x, y);
                // Over white, red text keeps red at 255, so an edge pixel shows a green level
                // strictly between 0 and 255; both loops stop at the first such pixel.
                blended = c.red() == 255 && c.green() > 0 && c.green() < 255;
            }
        QVERIFY(blended);
    }

    void fonts() {
        const QString installed = QStringLiteral("DejaVu Sans");
        // The test is skipped rather than failed where the font is missing, since every check
        // below needs it.
        if (!QFontDatabase::hasFamily(installed))
            QSKIP("DejaVu Sans is not installed (fonts-dejavu-core)");
        QCOMPARE(SkinFont::resolveFamily(installed), installed);
        // Text after ## names a font file; when that file does not exist, the family before it is
        // still returned.
        QCOMPARE(SkinFont::resolveFamily(installed + QStringLiteral("##/nowhere/x.ttf")), installed);
        // An unknown family gives some non-empty fallback. The same fallback comes back when the
        // named file is missing, and when no path is given.
        const QString fallback = SkinFont::resolveFamily(QStringLiteral("No Such Family"));
        QVERIFY(!fallback.isEmpty());
        QCOMPARE(SkinFont::resolveFamily(QStringLiteral("No Such Family##/nowhere/x.ttf")), fallback);
        QCOMPARE(SkinFont::resolveFamily(QStringLiteral("Dayloom Tst")), fallback);

        // A font file whose family is not installed: DejaVu Sans under another name.
        QByteArray bytes = testsupport::readFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        if (bytes.isEmpty())
            QSKIP("DejaVuSans.ttf not found");
        // Both names have 11 characters, so the replacements keep every byte offset in the font
        // unchanged. Single-byte copies are replaced first, then the two-byte forms with a zero
        // byte before each character, as TrueType name tables store names in UTF-16 big-endian.
        bytes.replace("DejaVu Sans", "Dayloom Tst");
        QByteArray wide16, renamed16;
        for (char c : QByteArray("DejaVu Sans"))
            wide16 += QByteArray(1, '\0') + c;
        for (char c : QByteArray("Dayloom Tst"))
            renamed16 += QByteArray(1, '\0') + c;
        bytes.replace(wide16, renamed16);
        const QString file = m_dir.filePath(QStringLiteral("fonts/private.ttf"));
        QVERIFY(testsupport::writeFile(file, bytes));
        // The renamed family is not installed, so the next check can pass only if resolveFamily
        // loads the file named after ##.
        QVERIFY(!QFontDatabase::hasFamily(QStringLiteral("Dayloom Tst")));
        QCOMPARE(SkinFont::resolveFamily(QStringLiteral("Dayloom Tst##") + file), QStringLiteral("Dayloom Tst"));
    }

    void imageRoutines() {
        QImage red(3, 3, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        QImage tiled = canvas(20, 20);
        // The 3-pixel red tiles repeat over 2 to 10 on each axis. Pixel 11 is the rectangle's
        // excluded edge and pixel 1 lies outside, so both stay black.
        SkinImage::DrawImageTiled(red, CellRect{2, 2, 11, 11}, 100, tiled);
        QCOMPARE(tiled.pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(tiled.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(tiled.pixelColor(11, 11), QColor(Qt::black));
        QCOMPARE(tiled.pixelColor(1, 5), QColor(Qt::black));

        QImage half = canvas(20, 20);
        // Stretched over 0 to 9 at 50 percent, red blends over black to 255 * 50 / 100 = 127;
        // pixel 10 is outside.
        SkinImage::DrawImageStretched(red, 10, 10, 50, half);
        QCOMPARE(half.pixelColor(9, 9).red(), 127);
        QCOMPARE(half.pixelColor(10, 10), QColor(Qt::black));

        QImage at = canvas(20, 20);
        // An opacity of 0 draws fully opaque here too, so the 3 by 3 image covers x 5 to 7 and x 8
        // stays black.
        SkinImage::DrawImageAt(red, 5, 6, 0, at);
        QCOMPARE(at.pixelColor(5, 6), QColor(Qt::red));
        QCOMPARE(at.pixelColor(8, 6), QColor(Qt::black));
        // Null images go to both calls and must return without drawing or crashing.
        SkinImage::DrawImageAt(QImage(), 0, 0, 100, at);
        SkinImage::DrawImageTiled(QImage(), CellRect{0, 0, 20, 20}, 100, at);
        // A missing file and an empty path both give a null image.
        QVERIFY(SkinImage::LoadImage(m_dir.filePath(QStringLiteral("missing.png"))).isNull());
        QVERIFY(SkinImage::LoadImage(QString()).isNull());
    }

    // Background images by mode; a missing image leaves the fill.
    void backgroundImages_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("red");
        QTest::addColumn<QPoint>("white");
        // A 10 by 10 red image in a cell spanning 10 to 39. Stretched, it reaches the far corner,
        // and tiled it covers the middle. Centred, it spans 20 to 29 and leaves 12 white. At
        // natural size it sits at 10 to 19 and leaves 25 white. A white point of -1 means no white
        // pixel is checked.
        QTest::newRow("stretch") << int(StyleBgStretch) << QPoint(39, 39) << QPoint(-1, -1);
        QTest::newRow("tile") << int(StyleBgTile) << QPoint(25, 25) << QPoint(-1, -1);
        QTest::newRow("centre") << int(StyleBgCentre) << QPoint(25, 25) << QPoint(12, 12);
        QTest::newRow("natural") << int(StyleBgNatural) << QPoint(12, 12) << QPoint(25, 25);
    }
    void backgroundImages() {
        QFETCH(int, mode);
        QFETCH(QPoint, red);
        QFETCH(QPoint, white);
        const QString path = m_dir.filePath(QStringLiteral("cell.png"));
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The image is saved because the style names its background image by path.
        QVERIFY(image.save(path));
        StyleData style = filled(Qt::white);
        style.background.image = path;
        style.background.mode = mode;
        QImage target = canvas();
        CalendarRenderer().DrawCell(target, QString(), CellRect{10, 10, 40, 40}, style, 0);
        QCOMPARE(target.pixelColor(red), QColor(Qt::red));
        if (white.x() >= 0)
            QCOMPARE(target.pixelColor(white), QColor(Qt::white));

        style.background.image = m_dir.filePath(QStringLiteral("gone.png"));
        QImage missing = canvas();
        CalendarRenderer().DrawCell(missing, QString(), CellRect{10, 10, 40, 40}, style, 0);
        // When the path does not load, the cell still gets its white fill where the image would
        // have been.
        QCOMPARE(missing.pixelColor(red), QColor(Qt::white));
    }

    // Skin pixels become device pixels at the scale; text and borders grow with them.
    void scale() {
        StyleData style = filled(Qt::white);
        style.border.size = 3;
        style.border.color = Colour::fromRgb(0, 0, 255);
        style.flags |= StyleFlagBorder;
        CalendarRenderer renderer;
        // At scale 2 each skin pixel is two device pixels: left 10 becomes 20, and a width of 30 -
        // 10 = 20 becomes 40.
        renderer.SetScale(2.0);
        QCOMPARE(renderer.toDevice(CellRect{10, 10, 30, 35}), QRect(20, 20, 40, 50));
        QImage target = canvas(100, 100);
        renderer.DrawCell(target, QString(), CellRect{10, 10, 30, 30}, style, 0);
        // The cell's 10 to 30 lands on 20 to 59. Its 3-pixel border becomes 6 device pixels, 20 to
        // 25, so 26 is the first white pixel.
        QCOMPARE(target.pixelColor(19, 19), QColor(Qt::black));
        QCOMPARE(target.pixelColor(20, 20), QColor(Qt::blue));
        QCOMPARE(target.pixelColor(25, 40), QColor(Qt::blue));
        QCOMPARE(target.pixelColor(26, 40), QColor(Qt::white));
        QCOMPARE(target.pixelColor(59, 59), QColor(Qt::blue));
        QCOMPARE(target.pixelColor(60, 60), QColor(Qt::black));

        StyleData text = filled(Qt::white);
        text.font.color = Colour::fromRgb(255, 0, 0);
        text.font.quality = false;
        text.font.size = 10;
        QImage one = canvas(200, 200);
        // The same 10-point text is drawn at scale 1 and at scale 2; at 2 the ink must be twice as
        // tall, give or take 2 pixels of rounding.
        CalendarRenderer().DrawCell(one, QStringLiteral("Hg"), CellRect{0, 0, 50, 30}, text, 0);
        QImage two = canvas(200, 200);
        renderer.DrawCell(two, QStringLiteral("Hg"), CellRect{0, 0, 50, 30}, text, 0);
        const int h1 = inkOf(one, Qt::red).height();
        const int h2 = inkOf(two, Qt::red).height();
        QVERIFY2(h2 >= 2 * h1 - 2 && h2 <= 2 * h1 + 2, qPrintable(QStringLiteral("%1 vs %2").arg(h1).arg(h2)));
    }

    void creditBox() {
        const CellRect workArea{0, 0, 800, 560};
        // The credit box starts 2 pixels below the 560-high work area and ends 10 pixels short of
        // its right edge at 800: 550 to 790 across, 562 to 576 down.
        QCOMPARE(CalendarRenderer::CreditBoxRect(workArea), (CellRect{550, 562, 790, 576}));
        QImage target = canvas(800, 600);
        CalendarRenderer().DrawCreditBox(target, workArea, QString());
        // Inside, the box fills with grey 204; x 549 lies left of it and y 576 is its excluded
        // bottom edge.
        QCOMPARE(target.pixelColor(551, 563), QColor(204, 204, 204));
        QCOMPARE(target.pixelColor(549, 563), QColor(Qt::black));
        QCOMPARE(target.pixelColor(551, 576), QColor(Qt::black));
    }

    void bitmapFile() {
        QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
        picture.setPixel(0, 0, qRgb(1, 2, 3));
        picture.setPixel(1, 0, qRgb(4, 5, 6));
        picture.setPixel(2, 0, qRgb(7, 8, 9));
        picture.setPixel(0, 1, qRgb(10, 11, 12));
        picture.setPixel(1, 1, qRgb(13, 14, 15));
        // A premultiplied translucent pixel, read with its alpha forced to opaque, is its colour
        // over black.
        picture.setPixel(2, 1, qPremultiply(qRgba(200, 100, 50, 128))); // translucent: over black
        const QByteArray bytes = BitmapFileBytes(picture);
        // A 54-byte header, then 3 by 2 pixels of 4 bytes each with no row padding: 78 bytes in
        // all.
        QCOMPARE(bytes.size(), 54 + 3 * 2 * 4);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
        auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
        // The header fields as the BMP format lays them out: file size 78, reserved 0, pixel data
        // at 54, a 40-byte info header, width 3, height 2, one plane, 32 bits per pixel, no
        // compression, 24 bytes of pixels, and no palette count.
        QCOMPARE(u32(2), 78u);
        QCOMPARE(u32(6), 0u);
        QCOMPARE(u32(10), 54u);
        QCOMPARE(u32(14), 40u);
        QCOMPARE(u32(18), 3u);
        QCOMPARE(u32(22), 2u);
        QCOMPARE(u16(26), quint16(1));
        QCOMPARE(u16(28), quint16(32));
        QCOMPARE(u32(30), 0u);
        QCOMPARE(u32(34), 24u);
        QCOMPARE(u32(46), 0u);
        // Rows bottom-up, each pixel blue, green, red, then an opaque fourth byte.
        QCOMPARE(bytes.mid(54, 4), QByteArray("\x0c\x0b\x0a\xff", 4));
        // The bottom row comes first at 54, so the top row starts 12 bytes later, at 66.
        QCOMPARE(bytes.mid(66, 4), QByteArray("\x03\x02\x01\xff", 4));
        const QImage back = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(back.pixel(1, 0), qRgb(4, 5, 6));
        // The translucent pixel comes back as its premultiplied values with alpha set to 255.
        QCOMPARE(back.pixel(2, 1), qPremultiply(qRgba(200, 100, 50, 128)) | 0xFF000000u);

        const QString path = m_dir.filePath(QStringLiteral("Dayloom-Dec.bmp"));
        // No file exists yet, so the comparison fails.
        QVERIFY(!SameAsBitmapFile(picture, path));
        QString error;
        QVERIFY(SaveBitmapFile(picture, path, &error));
        QCOMPARE(testsupport::readFile(path), bytes);
        QVERIFY(SameAsBitmapFile(picture, path));
        QImage changed = picture;
        changed.setPixel(1, 1, qRgb(13, 14, 16));
        // A one-unit change in one pixel, a smaller image, a file one byte short and a file one
        // byte longer all count as different.
        QVERIFY(!SameAsBitmapFile(changed, path));
        QVERIFY(!SameAsBitmapFile(picture.copy(0, 0, 3, 1), path));
        QVERIFY(testsupport::writeFile(path, bytes.left(bytes.size() - 1)));
        QVERIFY(!SameAsBitmapFile(picture, path));
        QVERIFY(testsupport::writeFile(path, bytes + "x"));
        QVERIFY(!SameAsBitmapFile(picture, path));

        const QString blocked = m_dir.filePath(QStringLiteral("file/x.bmp"));
        // A plain file called file sits where the target's folder would be, so the save cannot
        // create the target and must fill in an error.
        QVERIFY(testsupport::writeFile(m_dir.filePath(QStringLiteral("file")), "not a folder"));
        QVERIFY(!SaveBitmapFile(picture, blocked, &error));
        QVERIFY(!error.isEmpty());
        // A null image is refused as well.
        QVERIFY(!SaveBitmapFile(QImage(), path, &error));

        // A write that cannot land under its name leaves the old file and no stray temporary.
        QVERIFY(SaveBitmapFile(picture, path, &error));
        // A folder named taken.bmp occupies the target name, so the save cannot put a file there.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("taken.bmp"))));
        QVERIFY(!SaveBitmapFile(picture, m_dir.filePath(QStringLiteral("taken.bmp")), &error));
        QCOMPARE(testsupport::readFile(path), bytes);
        // Hidden is included so that a dot-named temporary would also be found.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A whole pass over a skin: items land at their group offsets, events lists stop at their
    // rectangle, and the bounds cover what is shown.
    void skinPass() {
        QTemporaryDir dir;
        // The written layout replaces the copy's: a month header, the fifteenth grid cell, a
        // five-row events list on cell 13, and a weather plugin item in the Weather group.
        QVERIFY(skintest::copyFixture(QStringLiteral("Basic"), dir.path()));
        QVERIFY(testsupport::writeFile(
            dir.filePath(QStringLiteral("layout.xml")),
            "<CalendarDrawItems ShowOtherMonth=\"1\">"
            "<Item Text=\"%B - %Y\"><Rect X=\"0\" Y=\"0\" W=\"140\" H=\"20\"/><Style Type=\"9\"/></Item>"
            "<Item Day=\"15\" Text=\"%#d\"><Rect X=\"0\" Y=\"20\" W=\"20\" H=\"20\"/></Item>"
            "<Item Type=\"Events\" DrawEventsList=\"1\" StartDay=\"14\" EndDay=\"14\" Spacing=\"20\" Text=\"%TL\">"
            "<Rect X=\"0\" Y=\"0\" W=\"100\" H=\"100\"/><Style Type=\"11\"><BackGround><Color>00FF00</Color>"
            "</BackGround></Style></Item>"
            "<Item Type=\"Plugin\" PluginType=\"weather\" Group=\"Weather\"><Rect X=\"0\" Y=\"0\" W=\"80\" H=\"20\"/>"
            "</Item></CalendarDrawItems>"));
        skintest::FakeEvents events;
        // Eight events on the reference day are more than the five rows the list holds, so the
        // list is full.
        for (int i = 0; i < 8; ++i)
            events.add(QStringLiteral("e%1").arg(i), DateTime::fromParts(2026, 12, 12, 8 + i));
        MonthGrid grid(Reference);
        grid.SetEventProvider(&events);
        CDayloomSkinX skin(dir.filePath(QStringLiteral("Basic.ini")));
        QVERIFY(skin.IsLoaded());
        CalendarRenderer renderer;
        // With no skin set, the bounds are empty.
        QCOMPARE(renderer.GetItemsBounds(), CellRect{});
        renderer.SetSkin(&skin, &grid);
        QCOMPARE(skin.GetMonthGrid(), &grid);
        // The bounds cover every shown group: the weather item reaches x 480 and the events list
        // reaches y 400.
        QCOMPARE(renderer.GetItemsBounds(), (CellRect{0, 0, 480, 400}));
        skin.SetDisplayOption(QStringLiteral("Weather"), false);
        // With Weather hidden, the box shrinks to the calendar and the events list: 0 to 240
        // across and 50 to 400 down.
        QCOMPARE(renderer.GetItemsBounds(), (CellRect{0, 50, 240, 400}));

        QImage target = canvas(500, 450);
        renderer.DrawAllItems(target);
        QCOMPARE(target.pixelColor(110, 80), QColor(Qt::white)); // day cell at the calendar's offset
        // Five rows of 20 in a list 100 high: green down to y 399, nothing below.
        const QColor green = QColor(0, 255 * 80 / 100, 0);
        // The list's last row ends at y 399, just inside the excluded bottom edge at 400.
        QCOMPARE(target.pixelColor(50, 399).green(), green.green());
        QCOMPARE(target.pixelColor(50, 400), QColor(Qt::black));
        QCOMPARE(target.pixelColor(450, 10), QColor(Qt::black)); // weather switched off
    }
};

DAYLOOM_TEST_MAIN_WITH(QGuiApplication, TestRenderer)
#include "TestRenderer.moc"
