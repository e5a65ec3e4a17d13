/*
 * Draws weather condition icons and moon phases as antialiased vector art into square, transparent
 * images. Every shape is given in a unit square, and draw scales the painter by the image size, so
 * one set of coordinates serves any pixel size, pen widths included. A static name-to-lambda table
 * composes the helper painters (clouds, sun, drops, flakes, bolt, pellets, bars, wind, globe) from
 * back to front. Numeric names 0 to 27 bypass the table and go to the moon painter. Cloud and moon
 * outlines come from path unions and subtractions done through combine at a thousandfold scale.
 */
#include "WeatherIconPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <functional>
#include <map>

namespace weathericons {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Boolean operations flatten curves with a tolerance in absolute units: on the unit square they
// would turn every puff into a polygon, so they run at a thousand times the size.
enum class Op { Unite, Subtract };
// Both inputs are mapped up, combined, and the result is mapped back by 0.001, so callers only
// ever see unit-square coordinates; a puff of radius 0.2 is worked on as radius 200.
QPainterPath combine(const QPainterPath& a, const QPainterPath& b, Op op) {
    const QTransform up = QTransform::fromScale(1000, 1000);
    const QPainterPath big = op == Op::Unite ? up.map(a).united(up.map(b)) : up.map(a).subtracted(up.map(b));
    return QTransform::fromScale(0.001, 0.001).map(big);
}

// All drawing is in a unit square; the painter scales it to the icon's size.
struct Cloud {
    // The cloud grows upward from this point: the body is 0.26 of the width tall, and the middle
    // puff reaches 0.34 + 0.27 = 0.61 of the width above it.
    QPointF origin; // left end of the base line
    double width;
};

QPainterPath cloudPath(const Cloud& c) {
    const double w = c.width;
    const double x = c.origin.x();
    const double y = c.origin.y();
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y - 0.26 * w, w, 0.26 * w), 0.13 * w, 0.13 * w);
    struct Puff {
        double dx, dy, r;
    };
    for (const Puff& puff : {Puff{0.30, 0.26, 0.20}, Puff{0.58, 0.34, 0.27}, Puff{0.80, 0.20, 0.16}}) {
        QPainterPath circle;
        circle.addEllipse(QPointF(x + puff.dx * w, y - puff.dy * w), puff.r * w, puff.r * w);
        path = combine(path, circle, Op::Unite);
    }
    return path;
}

enum class Tone { White, Grey, Dark };

void paintCloud(QPainter& p, const Cloud& c, Tone tone) {
    const QPainterPath path = cloudPath(c);
    // The box is taken once and drives the extents of both the fill and the highlight gradients.
    const QRectF box = path.boundingRect();
    // A soft shadow keeps a white cloud readable on a pale wallpaper.
    p.save();
    // The shadow is the same path shifted down and to the right; at 128 pixels that is about 1 and
    // 2 pixels.
    p.translate(0.008, 0.016);
    p.fillPath(path, QColor(20, 30, 50, 55));
    p.restore();

    // The gradient runs down the bounding box, so each cloud is lighter at its top than at its
    // base.
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    switch (tone) {
    case Tone::White:
        fill.setColorAt(0, QColor(255, 255, 255));
        fill.setColorAt(1, QColor(214, 224, 238));
        break;
    case Tone::Grey:
        fill.setColorAt(0, QColor(232, 236, 242));
        fill.setColorAt(1, QColor(158, 170, 188));
        break;
    case Tone::Dark:
        fill.setColorAt(0, QColor(170, 178, 192));
        fill.setColorAt(1, QColor(92, 102, 122));
        break;
    }
    p.fillPath(path, fill);
    // The pen width is in unit coordinates and scales with the image: 0.010 is about 1.3 pixels at
    // 128. White clouds get a fainter outline than grey or dark ones.
    p.setPen(QPen(QColor(70, 86, 112, tone == Tone::White ? 110 : 150), 0.010));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // A soft light from the upper left gives the cloud its volume.
    QRadialGradient light(box.topLeft() + QPointF(box.width() * 0.35, box.height() * 0.1), box.width() * 0.6);
    // Dark clouds get half the highlight alpha, so they stay heavy.
    light.setColorAt(0, QColor(255, 255, 255, tone == Tone::Dark ? 60 : 120));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(path, light);
}

// The painter is moved to the centre first, so rays and disc are drawn around the origin. The
// alpha argument is applied to every colour; the outline gets three fifths of it in integer
// arithmetic, so 255 gives 153 and 150 gives 90.
void paintSun(QPainter& p, QPointF centre, double radius, int alpha = 255) {
    p.save();
    p.translate(centre);
    QColor ray(255, 176, 20, alpha);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.rotate(i * 30.0);
        QPainterPath spike;
        const double inner = radius * 1.18;
        // The twelve rays, one every 30 degrees, alternate between 1.75 and 1.55 radii long. All
        // of them start at 1.18 radii, which leaves a gap between the rays and the disc.
        const double outer = radius * (i % 2 ? 1.55 : 1.75);
        spike.moveTo(-radius * 0.16, -inner);
        spike.lineTo(0, -outer);
        spike.lineTo(radius * 0.16, -inner);
        spike.closeSubpath();
        QLinearGradient g(0, -inner, 0, -outer);
        g.setColorAt(0, ray);
        g.setColorAt(1, QColor(255, 214, 80, alpha));
        p.fillPath(spike, g);
        p.restore();
    }
    // The gradient centre is offset up and to the left of the disc, which puts the pale highlight
    // on that side.
    QRadialGradient disc(QPointF(-radius * 0.3, -radius * 0.3), radius * 1.4);
    disc.setColorAt(0, QColor(255, 250, 190, alpha));
    disc.setColorAt(0.55, QColor(255, 204, 40, alpha));
    disc.setColorAt(1, QColor(255, 146, 0, alpha));
    p.setBrush(disc);
    p.setPen(QPen(QColor(230, 120, 0, alpha * 3 / 5), radius * 0.05));
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.restore();
}

// Each drop is a round-capped line that slants left by 0.32 of its length; with length 0.20 it
// ends 0.064 left of and 0.20 below its top.
void paintDrops(QPainter& p, const std::vector<QPointF>& tops, double length, QColor colour) {
    p.save();
    p.setPen(QPen(colour, 0.034, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF& top : tops)
        p.drawLine(top, top + QPointF(-0.32 * length, length));
    p.restore();
}

// Three full diameters, rotated 0, 60 and 120 degrees, give six arms. Each diameter gets a
// V-shaped branch at 0.6 of the radius near both ends, with strokes 0.3 radii long pointing
// outward.
void paintFlake(QPainter& p, QPointF centre, double radius, QColor colour, double width = 0.018) {
    p.save();
    p.translate(centre);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.rotate(i * 60.0);
        p.drawLine(QPointF(0, -radius), QPointF(0, radius));
        for (const double end : {-1.0, 1.0}) {
            const QPointF branch(0, end * radius * 0.6);
            const double s = radius * 0.3;
            p.drawLine(branch, branch + QPointF(-s, end * s));
            p.drawLine(branch, branch + QPointF(s, end * s));
        }
        p.restore();
    }
    p.restore();
}

// The seven points are relative to the top and span -0.16h to 0.30h across and 0 to h down. With
// height 0.40 at (0.50, 0.54), the lower tip lands at y 0.94, below the cloud it hangs from.
void paintBolt(QPainter& p, QPointF top, double height) {
    const double h = height;
    QPainterPath bolt;
    bolt.moveTo(top + QPointF(0.10 * h, 0));
    bolt.lineTo(top + QPointF(-0.16 * h, 0.52 * h));
    bolt.lineTo(top + QPointF(0.04 * h, 0.52 * h));
    bolt.lineTo(top + QPointF(-0.10 * h, h));
    bolt.lineTo(top + QPointF(0.30 * h, 0.40 * h));
    bolt.lineTo(top + QPointF(0.10 * h, 0.40 * h));
    bolt.lineTo(top + QPointF(0.26 * h, 0));
    bolt.closeSubpath();
    QLinearGradient g(top, top + QPointF(0, h));
    g.setColorAt(0, QColor(255, 244, 120));
    g.setColorAt(1, QColor(255, 176, 0));
    p.fillPath(bolt, g);
    p.setPen(QPen(QColor(190, 110, 0), 0.008, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(bolt);
}

void paintPellets(QPainter& p, const std::vector<QPointF>& centres, double radius) {
    for (const QPointF& c : centres) {
        // Each pellet gets its own gradient, offset up and to the left, so all of them are lit
        // from the same side.
        QRadialGradient g(c - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(150, 196, 235));
        p.setBrush(g);
        p.setPen(QPen(QColor(70, 120, 170), 0.007));
        p.drawEllipse(c, radius, radius);
    }
}

void paintBars(QPainter& p, double top, int count, QColor colour, double step = 0.11) {
    p.save();
    p.setPen(QPen(colour, 0.052, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i) {
        const double y = top + i * step;
        const double inset = i % 2 ? 0.10 : 0.04;
        p.drawLine(QPointF(0.14 + inset, y), QPointF(0.86 - inset * 0.5, y));
    }
    p.restore();
}

void paintWind(QPainter& p) {
    const QColor colour(120, 170, 215);
    p.setPen(QPen(colour, 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    struct Gust {
        double y, length, curl;
    };
    for (const Gust& g : {Gust{0.34, 0.58, 0.09}, Gust{0.52, 0.70, 0.11}, Gust{0.70, 0.48, 0.08}}) {
        QPainterPath path;
        const double x0 = 0.12;
        const double x1 = x0 + g.length;
        path.moveTo(x0, g.y);
        path.lineTo(x1, g.y);
        // The arc's box is 2 curl wide, centred on x1 and ending at the line's height. The start
        // angle of -90 is the box's bottom middle, exactly where the straight part ends, and the
        // 270-degree sweep curls up and back over the line.
        path.arcTo(QRectF(x1 - g.curl, g.y - 2 * g.curl, 2 * g.curl, 2 * g.curl), -90, 270);
        p.drawPath(path);
    }
}

void paintEarth(QPainter& p) {
    const QPointF c(0.5, 0.5);
    const double r = 0.36;
    QPainterPath globe;
    globe.addEllipse(c, r, r);
    p.save();
    p.translate(0.01, 0.02);
    p.fillPath(globe, QColor(20, 30, 50, 60));
    p.restore();
    QRadialGradient sea(c - QPointF(0.12, 0.14), r * 1.5);
    sea.setColorAt(0, QColor(120, 200, 255));
    sea.setColorAt(0.6, QColor(30, 120, 210));
    sea.setColorAt(1, QColor(10, 60, 140));
    p.fillPath(globe, sea);
    p.save();
    // Clipping to the globe keeps the land, the grid and the shine inside the sphere. The restore
    // at the end lifts the clip before the outline is stroked, so the outline's outer half is not
    // cut off.
    p.setClipPath(globe);
    QPainterPath land;
    land.moveTo(0.22, 0.30);
    land.cubicTo(0.32, 0.20, 0.46, 0.26, 0.48, 0.36);
    land.cubicTo(0.50, 0.46, 0.40, 0.48, 0.42, 0.60);
    land.cubicTo(0.44, 0.72, 0.34, 0.80, 0.30, 0.70);
    land.cubicTo(0.26, 0.58, 0.16, 0.50, 0.22, 0.30);
    land.moveTo(0.58, 0.22);
    land.cubicTo(0.70, 0.18, 0.86, 0.30, 0.84, 0.42);
    land.cubicTo(0.82, 0.50, 0.70, 0.46, 0.66, 0.56);
    land.cubicTo(0.62, 0.66, 0.70, 0.74, 0.62, 0.80);
    land.cubicTo(0.54, 0.72, 0.56, 0.58, 0.54, 0.48);
    land.cubicTo(0.52, 0.36, 0.50, 0.26, 0.58, 0.22);
    QLinearGradient green(0, 0.2, 0, 0.8);
    green.setColorAt(0, QColor(140, 210, 110));
    green.setColorAt(1, QColor(60, 150, 70));
    p.fillPath(land, green);
    p.setPen(QPen(QColor(255, 255, 255, 70), 0.008));
    p.setBrush(Qt::NoBrush);
    // The meridians are ellipses at 0.35 and 0.7 of the radius across plus the central vertical
    // line.
    for (const double k : {0.35, 0.7})
        p.drawEllipse(c, r * k, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    for (const double y : {-0.5, 0.0, 0.5}) {
        // Each parallel spans the chord of the circle at that height: at half the radius down, it
        // is 0.36 × √0.75 ≈ 0.312 either side of the centre.
        const double half = r * std::sqrt(1 - y * y);
        p.drawLine(QPointF(c.x() - half, c.y() + y * r), QPointF(c.x() + half, c.y() + y * r));
    }
    QRadialGradient shine(c - QPointF(0.14, 0.16), r);
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(globe, shine);
    p.restore();
    p.setPen(QPen(QColor(10, 50, 110), 0.010));
    p.drawPath(globe);
}

// Phase 0 is the new moon, 14 the full moon; the lit side grows from the right, as seen from China.
void paintMoon(QPainter& p, int phase) {
    // The dim disc is drawn for every phase, so the new moon shows it alone.
    const QPointF c(0.42, 0.42);
    const double r = 0.27;
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    p.fillPath(disc, QColor(40, 50, 75, 120));
    p.setPen(QPen(QColor(220, 225, 240, 90), 0.008));
    p.drawPath(disc);

    const double angle = 2 * Pi * phase / 28.0;
    const bool waxing = phase <= 14;
    QPainterPath half;
    half.moveTo(c.x(), c.y() - r);
    // From the top, a -180 sweep passes through the right side and a +180 sweep through the left.
    // Phases 0 to 14 light the right half; later phases light the left half.
    half.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, waxing ? -180 : 180);
    half.closeSubpath();
    const double minor = r * std::abs(std::cos(angle));
    QPainterPath terminator;
    terminator.addEllipse(c, minor, r);
    const bool crescent = std::cos(angle) > 0;
    // At the quarters the terminator is a straight line: the lit part is the half disc itself.
    const QPainterPath lit = minor < 1e-4 ? half : combine(half, terminator, crescent ? Op::Subtract : Op::Unite);
    if (phase == 0)
        return;
    QRadialGradient glow(c - QPointF(0.08, 0.08), r * 1.4);
    glow.setColorAt(0, QColor(255, 252, 232));
    glow.setColorAt(0.7, QColor(246, 236, 190));
    glow.setColorAt(1, QColor(218, 204, 150));
    p.fillPath(lit, glow);
    // A few soft maria, only where the moon is lit.
    p.save();
    p.setClipPath(lit);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 178, 130, 90));
    p.drawEllipse(c + QPointF(-0.08, -0.06), 0.07, 0.06);
    p.drawEllipse(c + QPointF(0.07, 0.04), 0.05, 0.045);
    p.drawEllipse(c + QPointF(-0.02, 0.12), 0.04, 0.035);
    p.restore();
    p.setPen(QPen(QColor(180, 165, 110, 160), 0.007));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lit);
}

using Painter = std::function<void(QPainter&)>;

// The table is built once, on first use. Since std::map sorts its keys, conditionNames lists the
// names in QString order, not in the order written here. Within each entry, later calls paint over
// earlier ones: the back cloud goes first, and the thunderstorm bolt covers the cloud base it
// starts above.
const std::map<QString, Painter>& painters() {
    static const std::map<QString, Painter> table = {
        {QStringLiteral("None"), [](QPainter&) {}},
        {QStringLiteral("Sun"),
         [](QPainter& p) {
             paintSun(p, {0.42, 0.42}, 0.19);
         }},
        {QStringLiteral("Few Clouds"),
         [](QPainter& p) {
             paintCloud(p, {{0.34, 0.86}, 0.60}, Tone::White);
         }},
        {QStringLiteral("Clouds"),
         [](QPainter& p) {
             paintCloud(p, {{0.06, 0.62}, 0.46}, Tone::White);
             paintCloud(p, {{0.34, 0.86}, 0.60}, Tone::White);
         }},
        {QStringLiteral("Many Clouds"),
         [](QPainter& p) {
             paintCloud(p, {{0.10, 0.58}, 0.62}, Tone::Grey);
             paintCloud(p, {{0.26, 0.84}, 0.68}, Tone::White);
         }},
        {QStringLiteral("Showers"),
         [](QPainter& p) {
             paintCloud(p, {{0.22, 0.66}, 0.70}, Tone::Grey);
             paintDrops(p, {{0.42, 0.74}, {0.58, 0.74}, {0.74, 0.74}}, 0.13, QColor(50, 130, 230));
         }},
        {QStringLiteral("Rain"),
         [](QPainter& p) {
             paintCloud(p, {{0.14, 0.60}, 0.76}, Tone::Dark);
             paintDrops(p, {{0.30, 0.68}, {0.44, 0.72}, {0.58, 0.68}, {0.72, 0.72}, {0.86, 0.68}}, 0.20,
                        QColor(40, 110, 220));
         }},
        {QStringLiteral("Thunderstorms"),
         [](QPainter& p) {
             paintCloud(p, {{0.14, 0.60}, 0.76}, Tone::Dark);
             paintDrops(p, {{0.34, 0.70}, {0.80, 0.70}}, 0.16, QColor(40, 110, 220));
             paintBolt(p, {0.50, 0.54}, 0.40);
         }},
        {QStringLiteral("Snow"),
         [](QPainter& p) {
             paintCloud(p, {{0.14, 0.60}, 0.76}, Tone::Grey);
             const QColor ice(120, 180, 240);
             paintFlake(p, {0.34, 0.78}, 0.075, ice);
             paintFlake(p, {0.56, 0.86}, 0.075, ice);
             paintFlake(p, {0.78, 0.76}, 0.075, ice);
         }},
        {QStringLiteral("Flurries"),
         [](QPainter& p) {
             paintCloud(p, {{0.26, 0.66}, 0.66}, Tone::White);
             const QColor ice(120, 180, 240);
             paintFlake(p, {0.48, 0.80}, 0.06, ice);
             paintFlake(p, {0.72, 0.86}, 0.06, ice);
         }},
        {QStringLiteral("Snowy Rain"),
         [](QPainter& p) {
             paintCloud(p, {{0.16, 0.62}, 0.74}, Tone::Grey);
             paintDrops(p, {{0.36, 0.70}, {0.68, 0.70}}, 0.16, QColor(50, 130, 230));
             const QColor ice(120, 180, 240);
             paintFlake(p, {0.52, 0.82}, 0.065, ice);
             paintFlake(p, {0.84, 0.82}, 0.065, ice);
         }},
        {QStringLiteral("Hail"),
         [](QPainter& p) {
             paintCloud(p, {{0.14, 0.60}, 0.76}, Tone::Dark);
             paintPellets(p, {{0.34, 0.74}, {0.52, 0.82}, {0.70, 0.74}, {0.44, 0.92}, {0.80, 0.88}}, 0.04);
         }},
        {QStringLiteral("Ice"),
         [](QPainter& p) {
             // The halo fades to full transparency at its rim. The flake is then drawn twice, wide
             // and dark and then narrow and light, which gives it an outline.
             QRadialGradient halo(QPointF(0.5, 0.5), 0.42);
             halo.setColorAt(0, QColor(200, 235, 255, 170));
             halo.setColorAt(1, QColor(200, 235, 255, 0));
             p.setPen(Qt::NoPen);
             p.setBrush(halo);
             p.drawEllipse(QPointF(0.5, 0.5), 0.42, 0.42);
             paintFlake(p, {0.5, 0.5}, 0.33, QColor(40, 120, 200), 0.05);
             paintFlake(p, {0.5, 0.5}, 0.33, QColor(235, 248, 255), 0.022);
         }},
        {QStringLiteral("Fog"),
         [](QPainter& p) {
             paintCloud(p, {{0.16, 0.50}, 0.70}, Tone::Grey);
             paintBars(p, 0.60, 3, QColor(150, 162, 180, 230));
         }},
        {QStringLiteral("Haze"),
         [](QPainter& p) {
             paintSun(p, {0.5, 0.40}, 0.17, 150);
             paintBars(p, 0.58, 3, QColor(205, 170, 105, 235));
         }},
        {QStringLiteral("Wind"), [](QPainter& p) { paintWind(p); }},
        {QStringLiteral("Earth"), [](QPainter& p) { paintEarth(p); }},
    };
    return table;
}

} // namespace

// This returns only the table keys, including "None", which draws nothing. The moon phases are not
// included; callers add "0" to "27" themselves.
QStringList conditionNames() {
    QStringList names;
    for (const auto& [name, painter] : painters())
        names << name;
    return names;
}

QImage draw(const QString& name, int size) {
    Painter painter;
    bool ok = false;
    const int phase = name.toInt(&ok);
    // Numbers outside 0 to 27, such as "28", fall through to the table and are not found there, so
    // they yield a null image.
    if (ok && phase >= 0 && phase < 28) {
        painter = [phase](QPainter& p) { paintMoon(p, phase); };
    } else {
        const auto it = painters().find(name);
        // Unknown names return a null image before any pixels are allocated.
        if (it == painters().end())
            return {};
        painter = it->second;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill leaves every pixel a painter does not touch see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size, size);
    painter(p);
    // Ending the painter before returning makes sure all drawing has reached the image.
    p.end();
    return image;
}

} // namespace weathericons
