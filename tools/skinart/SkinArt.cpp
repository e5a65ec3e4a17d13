/*
 * Generates the tool's bitmap resources with QPainter: a strip of fifteen 16-pixel event icons
 * keyed against KeyColour, two digit strips for the Midnight and Glass skins, and the Midnight
 * panel background. Icons are painted antialiased on a 64-pixel canvas, scaled down smoothly, then
 * reduced by keyOut to opaque pixels or the key colour; digit strips keep their alpha and only
 * mark empty pixels with the key's RGB. writeAll writes the four files below the given program
 * folder in a fixed order and stops at the first that cannot be saved, leaving the reason in
 * error.
 */
#include "SkinArt.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <functional>

namespace skinart {

namespace {

// Icons are drawn four times larger and scaled down, which gives cleaner 16-pixel shapes than
// drawing them at their final size.
constexpr int Icon = 16;
constexpr int Over = 4;
// Big is 64: every icon painter below draws in a 64x64 space.
constexpr int Big = Icon * Over;

using IconPainter = std::function<void(QPainter&)>;

// The 4-unit pen on the 64-pixel canvas becomes a 1-pixel edge after the fourfold reduction, drawn
// in a darker shade of the fill.
QPen outline(const QColor& fill) {
    return QPen(fill.darker(190), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Ten points alternate between radius 30 and 12.5 at 36-degree steps around (32, 34), starting
// straight up, so the first point is (32, 4).
void star(QPainter& p) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 30.0 : 12.5;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(32 + r * std::cos(a), 34 + r * std::sin(a));
        i == 0 ? path.moveTo(pt) : path.lineTo(pt);
    }
    path.closeSubpath();
    const QColor c(0xFF, 0xC8, 0x2E);
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawPath(path);
}

// A closed body of three curves, then a circle of radius 6 below it at (32, 54) and one of radius
// 4 above it at (32, 10), all with the same pen and fill.
void bell(QPainter& p) {
    const QColor c(0xFF, 0x9F, 0x1C);
    QPainterPath path;
    path.moveTo(10, 48);
    path.cubicTo(16, 44, 14, 30, 18, 22);
    path.cubicTo(22, 12, 42, 12, 46, 22);
    path.cubicTo(50, 30, 48, 44, 54, 48);
    path.closeSubpath();
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawPath(path);
    p.drawEllipse(QPointF(32, 54), 6, 6);
    p.drawEllipse(QPointF(32, 10), 4, 4);
}

// Order matters: box and lid first, then the ribbon band over them without an outline, then two
// 300-degree arcs above the lid, since drawArc counts angles in sixteenths of a degree.
void gift(QPainter& p) {
    const QColor box(0xF2, 0x6D, 0xB0);
    const QColor ribbon(0xFF, 0xE0, 0x66);
    p.setPen(outline(box));
    p.setBrush(box);
    p.drawRect(QRectF(8, 26, 48, 32));
    p.drawRect(QRectF(5, 16, 54, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(ribbon);
    p.drawRect(QRectF(28, 16, 8, 42));
    p.setPen(QPen(ribbon, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(14, 4, 18, 14), 0, 300 * 16);
    p.drawArc(QRectF(32, 4, 18, 14), -120 * 16, 300 * 16);
}

// Two mirrored pairs of curves meet at (32, 20) on top and (32, 56) at the bottom, symmetric about
// x = 32.
void heart(QPainter& p) {
    const QColor c(0xF0, 0x3E, 0x4F);
    QPainterPath path;
    path.moveTo(32, 56);
    path.cubicTo(4, 38, 4, 14, 18, 10);
    path.cubicTo(26, 8, 31, 14, 32, 20);
    path.cubicTo(33, 14, 38, 8, 46, 10);
    path.cubicTo(60, 14, 60, 38, 32, 56);
    path.closeSubpath();
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawPath(path);
}

// The pole is drawn first, so the outlined cloth starting at x = 16 covers part of it.
void flag(QPainter& p) {
    const QColor c(0x3C, 0xC4, 0x6E);
    p.setPen(QPen(QColor(0x5A, 0x46, 0x32), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 6), QPointF(14, 60));
    QPainterPath path;
    path.moveTo(16, 8);
    path.cubicTo(28, 2, 38, 16, 54, 8);
    path.lineTo(54, 34);
    path.cubicTo(38, 42, 28, 28, 16, 34);
    path.closeSubpath();
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawPath(path);
}

// The handle is an unfilled rounded frame; the filled body drawn next overlaps its lower part, and
// a thinner line at y = 34 crosses the body.
void briefcase(QPainter& p) {
    const QColor c(0xB9, 0x7A, 0x48);
    p.setPen(outline(c));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(22, 8, 20, 14), 4, 4);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(6, 18, 52, 38), 6, 6);
    p.setPen(QPen(c.darker(190), 3));
    p.drawLine(QPointF(6, 34), QPointF(58, 34));
}

// The tail is merged into the rounded rectangle with united, so one outline surrounds both; three
// white dots sit on y = 27.
void bubble(QPainter& p) {
    const QColor c(0x4A, 0x9D, 0xFF);
    QPainterPath path;
    path.addRoundedRect(QRectF(4, 8, 56, 38), 12, 12);
    QPainterPath tail;
    tail.moveTo(16, 42);
    tail.lineTo(12, 60);
    tail.lineTo(32, 44);
    tail.closeSubpath();
    path = path.united(tail);
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int x : {18, 32, 46})
        p.drawEllipse(QPointF(x, 27), 4.5, 4.5);
}

void person(QPainter& p) {
    const QColor c(0x8E, 0x7C, 0xF0);
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawEllipse(QPointF(32, 20), 12, 12);
    QPainterPath body;
    body.moveTo(8, 60);
    body.cubicTo(8, 36, 56, 36, 56, 60);
    body.closeSubpath();
    p.drawPath(body);
}

// Two oval heads and one closed polygon that traces both stems and the slanted beam as a single
// band four units wide.
void note(QPainter& p) {
    const QColor c(0xC0, 0x6C, 0xE8);
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawEllipse(QPointF(18, 50), 11, 8);
    p.drawEllipse(QPointF(48, 44), 11, 8);
    QPainterPath beam;
    beam.moveTo(26, 50);
    beam.lineTo(26, 12);
    beam.lineTo(56, 6);
    beam.lineTo(56, 44);
    beam.lineTo(52, 44);
    beam.lineTo(52, 16);
    beam.lineTo(30, 20);
    beam.lineTo(30, 50);
    beam.closeSubpath();
    p.drawPath(beam);
}

// The white mark is a three-point polyline with round joins over a filled circle of radius 27.
void check(QPainter& p) {
    const QColor c(0x2E, 0xB8, 0x72);
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawEllipse(QPointF(32, 32), 27, 27);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(19, 33), QPointF(28, 42), QPointF(45, 22)}));
}

// The white bar and dot use a 7-unit round-capped pen, so the point comes out as a round dot about
// 7 units across.
void warning(QPainter& p) {
    const QColor c(0xFF, 0x5A, 0x36);
    QPainterPath tri;
    tri.moveTo(32, 4);
    tri.lineTo(60, 56);
    tri.lineTo(4, 56);
    tri.closeSubpath();
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawPath(tri);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 22), QPointF(32, 38));
    p.drawPoint(QPointF(32, 48));
}

// This one uses a fixed dark pen instead of outline(); both hands start at the centre.
void clock(QPainter& p) {
    const QColor c(0xF4, 0xF6, 0xF8);
    p.setPen(QPen(QColor(0x3A, 0x4A, 0x5C), 5));
    p.setBrush(c);
    p.drawEllipse(QPointF(32, 32), 27, 27);
    p.setPen(QPen(QColor(0x3A, 0x4A, 0x5C), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 32), QPointF(32, 14));
    p.drawLine(QPointF(32, 32), QPointF(45, 38));
}

// The two inner bands are painted without a pen over the outlined cover: a pale one near the
// bottom edge and a lighter shade of the cover near the top.
void book(QPainter& p) {
    const QColor c(0x35, 0x7D, 0xD8);
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(10, 6, 44, 52), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xF1, 0xE8));
    p.drawRect(QRectF(16, 48, 38, 6));
    p.setBrush(c.lighter(150));
    p.drawRect(QRectF(22, 14, 24, 6));
}

// Outer disc with the shared outline, then an inner ring of radius 19 and a vertical bar, both in
// a darker shade of the fill.
void coin(QPainter& p) {
    const QColor c(0xF2, 0xB6, 0x27);
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawEllipse(QPointF(32, 32), 27, 27);
    p.setPen(QPen(c.darker(170), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32, 32), 19, 19);
    p.setPen(QPen(c.darker(170), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 20), QPointF(32, 44));
}

// The outline is four curves meeting at the tip (32, 60) and the top (32, 3); a white circle of
// radius 9 sits inside.
void pin(QPainter& p) {
    const QColor c(0xE8, 0x3B, 0x3B);
    QPainterPath path;
    path.moveTo(32, 60);
    path.cubicTo(20, 44, 10, 34, 10, 24);
    path.cubicTo(10, 10, 22, 3, 32, 3);
    path.cubicTo(42, 3, 54, 10, 54, 24);
    path.cubicTo(54, 34, 44, 44, 32, 60);
    path.closeSubpath();
    p.setPen(outline(c));
    p.setBrush(c);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(32, 24), 9, 9);
}

// Pixels at least half covered keep their colour, fully opaque; the rest become the key.
void keyOut(QImage& rgb, const QImage& argb, int x0) {
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb px = argb.pixel(x, y);
            const int a = qAlpha(px);
            // The pixels are premultiplied, so each channel is divided back by alpha; the 128
            // floor keeps the divisor nonzero, and a channel of 100 at alpha 200 becomes 100 * 255
            // / 200 = 127.
            const QRgb out =
                a >= 128 ? qRgb(qRed(px) * 255 / a, qGreen(px) * 255 / a, qBlue(px) * 255 / a) : KeyColour.rgb();
            // x0 shifts the icon into its cell, so icon i lands in columns 16i to 16i + 15.
            rgb.setPixel(x0 + x, y, out);
        }
    }
}

bool save(const QImage& image, const QString& path, QString& error) {
    // Missing folders are created first; the image format follows the file suffix.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.save(path))
        return true;
    error = QStringLiteral("Could not write %1.").arg(path);
    return false;
}

} // namespace

QImage eventIcons() {
    // The order of this list fixes each icon's place in the strip: star is 0 at x = 0, pin is 14
    // at x = 224.
    const std::array<IconPainter, 15> painters{star, bell,  gift,    heart, flag, briefcase, bubble, person,
                                               note, check, warning, clock, book, coin,      pin};
    // Fifteen icons give a 240x16 strip; RGB888 has no alpha, so any pixel keyOut leaves alone
    // keeps the key colour fill.
    QImage strip(Icon * int(painters.size()), Icon, QImage::Format_RGB888);
    strip.fill(KeyColour);
    for (int i = 0; i < int(painters.size()); ++i) {
        QImage big(Big, Big, QImage::Format_ARGB32_Premultiplied);
        big.fill(Qt::transparent);
        {
            QPainter p(&big);
            p.setRenderHint(QPainter::Antialiasing);
            painters[size_t(i)](p);
        }
        const QImage small = big.scaled(Icon, Icon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32);
        QImage premul = small.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // keyOut receives premultiplied pixels, which its division by alpha undoes.
        keyOut(strip, premul, i * Icon);
    }
    return strip;
}

QImage digitStrip(const DigitLook& look) {
    // Ten cells of look.cell side by side hold the digits 0 to 9, digit d starting at x = d times
    // the cell width.
    const int w = look.cell.width();
    const int h = look.cell.height();
    QImage strip(w * 10, h, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QFont font(look.family);
    font.setPixelSize(look.pixelSize);
    font.setBold(look.bold);
    // Hinting is turned off so the glyph outlines are not snapped to the pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int d = 0; d < 10; ++d) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, QString::number(d));
        // The outline is built at the origin so its bounds can be used to place it.
        const QRectF bounds = glyph.boundingRect();
        // Every digit sits on the same baseline, centred in its cell.
        const QPointF at(d * w + (w - bounds.width()) / 2 - bounds.left(), (h + look.pixelSize * 0.72) / 2);
        // For the Midnight look, with cells 46 high and a 44-pixel font, the baseline is (46 + 44
        // * 0.72) / 2 = 38.84.
        glyph.translate(at);
        // A shadow with zero alpha is skipped; otherwise the same shape is drawn 1.5 pixels lower,
        // before the digit, so it shows beneath it.
        if (look.shadow.alpha() > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(look.shadow);
            p.drawPath(glyph.translated(0, 1.5));
        }
        // The vertical gradient runs from 0.75 times the pixel size above the baseline, in
        // look.top, down to the baseline, in look.bottom.
        QLinearGradient fill(0, at.y() - look.pixelSize * 0.75, 0, at.y());
        fill.setColorAt(0, look.top);
        fill.setColorAt(1, look.bottom);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(glyph);
    }
    p.end();
    // Untouched pixels carry the key colour under zero alpha.
    QImage out = strip.convertToFormat(QImage::Format_ARGB32);
    // Masking with 0x00FFFFFF keeps the key's red, green and blue but zeroes its alpha; pixels
    // with any coverage keep their own colour and alpha.
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(line[x]) == 0)
                line[x] = KeyColour.rgb() & 0x00FFFFFFu;
    }
    return out;
}

QImage midnightPanel(QSize size) {
    // The image is not cleared first; the opaque base gradient covers every pixel before anything
    // is blended on top.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient base(0, 0, 0, size.height());
    base.setColorAt(0, QColor(0x1A, 0x24, 0x36));
    base.setColorAt(1, QColor(0x0C, 0x11, 0x1B));
    p.fillRect(image.rect(), base);
    // A soft light from the upper left, as if the panel caught the screen's glow.
    QRadialGradient glow(QPointF(size.width() * 0.18, -size.height() * 0.2), size.width() * 0.75);
    // For the 436x236 panel the glow centre is at (78.48, -47.2), above the top edge, with radius
    // 327, fading from alpha 70 to 0.
    glow.setColorAt(0, QColor(0x5A, 0x8D, 0xD6, 70));
    glow.setColorAt(1, QColor(0x5A, 0x8D, 0xD6, 0));
    p.fillRect(image.rect(), glow);
    // Fine diagonal hairlines give the dark surface some texture without noise.
    p.setPen(QPen(QColor(255, 255, 255, 7), 1));
    // Lines run at 45 degrees from the bottom edge to the top edge every 5 pixels; starting at x =
    // -height lets lines that begin left of the image still cross its lower left part.
    for (int x = -size.height(); x < size.width(); x += 5)
        p.drawLine(x, size.height(), x + size.height(), 0);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

bool writeAll(const QString& programFolder, QString& error) {
    const QString root = QDir(programFolder).absolutePath() + QLatin1Char('/');
    // The saves run in turn; the first failure returns with error set, and the later files are not
    // written.
    if (!save(eventIcons(), root + QStringLiteral("res/eventicons.bmp"), error))
        return false;

    DigitLook midnight;
    // The Midnight strip comes out 300x46: ten cells 30 pixels wide.
    midnight.cell = QSize(30, 46);
    midnight.family = QStringLiteral("DejaVu Sans");
    midnight.pixelSize = 44;
    midnight.bold = true;
    midnight.top = QColor(0xFF, 0xFF, 0xFF);
    midnight.bottom = QColor(0x7F, 0xC8, 0xFF);
    midnight.shadow = QColor(0, 0, 0, 110);
    if (!save(digitStrip(midnight), root + QStringLiteral("skin/Midnight/digits.png"), error))
        return false;

    DigitLook glass;
    // The style's icon list cuts square icons.
    glass.cell = QSize(36, 36);
    glass.family = QStringLiteral("DejaVu Serif");
    // The Glass strip comes out 360x36.
    glass.pixelSize = 45;
    glass.top = QColor(0x4B, 0x4F, 0xD8);
    glass.bottom = QColor(0x2A, 0x2E, 0x8C);
    glass.shadow = QColor(255, 255, 255, 150);
    if (!save(digitStrip(glass), root + QStringLiteral("skin/Glass/digits.png"), error))
        return false;

    // The panel is written last, so its result is the result of writeAll.
    return save(midnightPanel(QSize(436, 236)), root + QStringLiteral("skin/Midnight/panel.png"), error);
}

} // namespace skinart
