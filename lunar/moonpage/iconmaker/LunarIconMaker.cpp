// Draws the festival and solar-term icons the lunar library ships, so no picture is taken from
// elsewhere: lunarIconMaker <folder> writes festival-01.png ... festival-10.png and term-01.png ...
// term-24.png there. No text is drawn: the machine that builds may have no CJK font.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

namespace {

constexpr int size = 32;

QImage canvas() {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A red lantern with a gold band; the band's colour tells the festivals apart.
void drawLantern(QPainter& p, const QColor& band) {
    p.setPen(QPen(QColor(120, 20, 10), 1.2));
    p.setBrush(QColor(214, 40, 30));
    p.drawEllipse(QRectF(5, 7, 22, 19));
    p.setBrush(band);
    p.drawRect(QRectF(11, 4, 10, 3.5));
    p.drawRect(QRectF(11, 25.5, 10, 3));
    p.setPen(QPen(band, 1.5));
    p.drawLine(QPointF(16, 28.5), QPointF(16, 31));
    p.setPen(QPen(QColor(250, 200, 80, 160), 1));
    p.drawLine(QPointF(16, 8), QPointF(16, 25));
    p.drawArc(QRectF(10, 7, 12, 19), 90 * 16, 180 * 16);
    p.drawArc(QRectF(10, 7, 12, 19), -90 * 16, 180 * 16);
}

// A full moon for the festivals on the fifteenth, the night of the full moon.
void drawMoon(QPainter& p, const QColor& halo) {
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QRectF(1, 1, 30, 30));
    p.setBrush(QColor(252, 226, 140));
    p.drawEllipse(QRectF(5, 5, 22, 22));
    p.setBrush(QColor(230, 196, 110));
    p.drawEllipse(QRectF(10, 10, 5, 4));
    p.drawEllipse(QRectF(17, 17, 4, 4));
}

// The sun on a ring of the ecliptic, placed at the term's longitude (0° = 春分, at the right).
void drawTerm(QPainter& p, int term) {
    const double longitude = qDegreesToRadians(285.0 + 15.0 * term);
    const QPointF centre(16, 16);
    p.setPen(QPen(QColor(60, 130, 80), 2));
    p.setBrush(QColor(220, 240, 220));
    p.drawEllipse(centre, 13, 13);
    p.setPen(QPen(QColor(60, 130, 80, 140), 1));
    for (int k = 0; k < 24; k += 6) {
        const double a = qDegreesToRadians(15.0 * k);
        p.drawLine(centre, centre + QPointF(13 * std::cos(a), -13 * std::sin(a)));
    }
    const QPointF sun = centre + QPointF(10 * std::cos(longitude), -10 * std::sin(longitude));
    p.setPen(QPen(QColor(200, 90, 0), 1));
    p.setBrush(QColor(255, 170, 30));
    p.drawEllipse(sun, 4.5, 4.5);
}

bool save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "lunarIconMaker: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lunarIconMaker <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "lunarIconMaker: cannot create %s\n", argv[1]);
        return 1;
    }
    // 春节 元宵节 端午节 七夕节 中元节 中秋节 重阳节 腊八节 小年 除夕; the fifteenths are moons.
    const QColor bands[10] = {QColor(250, 200, 60),  QColor(255, 230, 120), QColor(80, 170, 90),  QColor(200, 120, 220),
                              QColor(150, 160, 200), QColor(255, 210, 90),  QColor(230, 150, 40), QColor(200, 160, 100),
                              QColor(240, 180, 70),  QColor(255, 220, 0)};
    bool ok = true;
    for (int i = 0; i < 10; ++i) {
        QImage image = canvas();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        if (i == 1 || i == 4 || i == 5)
            drawMoon(p, QColor(bands[i].red(), bands[i].green(), bands[i].blue(), 90));
        else
            drawLantern(p, bands[i]);
        p.end();
        ok &= save(image, QStringLiteral("%1/festival-%2.png").arg(folder).arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    for (int term = 0; term < 24; ++term) {
        QImage image = canvas();
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        drawTerm(p, term);
        p.end();
        ok &= save(image, QStringLiteral("%1/term-%2.png").arg(folder).arg(term + 1, 2, 10, QLatin1Char('0')));
    }
    return ok ? 0 : 1;
}
