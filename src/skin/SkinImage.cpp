/*
 * Loads skin pictures and draws them onto a painter or an image. LoadImage normalises the path and
 * goes through a small cache that keeps decoded pictures while the file's time and size stay the
 * same. Each draw routine opens an OpacityScope, which saves the painter's state, scales its
 * opacity and restores the state when it ends, so the caller's painter comes back unchanged. The
 * QImage overloads open a painter on the target for the one call. RoundRectPath builds the rounded
 * outline that FillRoundRect fills.
 */
#include "skin/SkinImage.h"

#include <QBrush>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// Skins name the same few pictures in many cells and every render reads them again; keeping the
// decoded picture while the file is unchanged saves the decoding, not the file check.
struct CachedImage {
    QDateTime modified;
    qint64 size = -1;
    QImage image;
};
constexpr int CacheEntries = 48;
constexpr qint64 CacheBytes = 64 * 1024 * 1024;

QImage cachedLoad(const QString& path) {
    static QMutex mutex;
    static QHash<QString, CachedImage> cache;
    // The file is checked before the lock is taken, and a missing file never reaches the cache.
    const QFileInfo info(path);
    if (!info.isFile())
        return QImage();
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    QMutexLocker lock(&mutex);
    const auto it = cache.constFind(path);
    if (it != cache.constEnd() && it->modified == modified && it->size == size)
        return it->image;
    // Decoding runs without the lock, so other threads can use the cache meanwhile. Two threads
    // can decode the same file at once, and the later insert replaces the earlier one.
    lock.unlock();

    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    lock.relock();
    // The whole cache is dropped at 48 entries rather than evicting one entry.
    if (cache.size() >= CacheEntries)
        cache.clear();
    // Each entry may hold at most 64 MiB / 48, about 1.33 MiB: a 1000 × 400 picture at 4 bytes a
    // pixel (1.6 MB) is returned but not kept. Failed decodes are never kept, so they are retried
    // on every call.
    if (!image.isNull() && image.sizeInBytes() <= CacheBytes / CacheEntries)
        cache.insert(path, CachedImage{modified, size, image});
    return image;
}

class OpacityScope {
public:
    OpacityScope(QPainter& painter, int opacity) : m_painter(painter) {
        m_painter.save();
        // Opacity multiplies the painter's current opacity: 0.5 with 40 percent gives 0.2.
        if (opacity >= 1 && opacity <= 99)
            m_painter.setOpacity(m_painter.opacity() * opacity * 0.01);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    ~OpacityScope() { m_painter.restore(); }
    OpacityScope(const OpacityScope&) = delete;
    OpacityScope& operator=(const OpacityScope&) = delete;

private:
    QPainter& m_painter;
};
} // namespace

QImage SkinImage::LoadImage(const QString& path) {
    if (path.isEmpty())
        return QImage();
    QString local = path;
    // Paths with backslashes and with slashes share one cache entry.
    local.replace(u'\\', u'/');
    return cachedLoad(local);
}

void SkinImage::DrawImageAt(const QImage& image, int x, int y, int opacity, QPainter& painter) {
    if (image.width() <= 0 || image.height() <= 0)
        return;
    OpacityScope scope(painter, opacity);
    painter.drawImage(QPoint(x, y), image);
}

void SkinImage::DrawImageStretched(const QImage& image, int width, int height, int opacity, QPainter& painter) {
    if (image.width() <= 0 || image.height() <= 0 || width <= 0 || height <= 0)
        return;
    OpacityScope scope(painter, opacity);
    painter.drawImage(QRect(0, 0, width, height), image);
}

void SkinImage::DrawImageTiled(const QImage& image, const CellRect& rect, int opacity, QPainter& painter) {
    if (image.width() <= 0 || image.height() <= 0 || rect.isEmpty())
        return;
    OpacityScope scope(painter, opacity);
    painter.setClipRect(rect.toQRect(), Qt::IntersectClip);
    // Sixty-four-bit counters keep x + width from overflowing near the int limit. The clip trims
    // the last copy in each direction to the rectangle.
    for (qint64 x = rect.left; x <= rect.right; x += image.width())
        for (qint64 y = rect.top; y <= rect.bottom; y += image.height())
            painter.drawImage(QPoint(int(x), int(y)), image);
}

void SkinImage::DrawImageAt(const QImage& image, int x, int y, int opacity, QImage& target) {
    // The painter ends when the function returns, which completes the drawing on the target.
    QPainter painter(&target);
    DrawImageAt(image, x, y, opacity, painter);
}

void SkinImage::DrawImageStretched(const QImage& image, int width, int height, int opacity, QImage& target) {
    QPainter painter(&target);
    DrawImageStretched(image, width, height, opacity, painter);
}

void SkinImage::DrawImageTiled(const QImage& image, const CellRect& rect, int opacity, QImage& target) {
    QPainter painter(&target);
    DrawImageTiled(image, rect, opacity, painter);
}

QPainterPath SkinImage::RoundRectPath(int x, int y, int w, int h, int r) {
    // A radius past half the shorter side would fold the outline over itself.
    r = std::max(0, std::min(r, std::min(w, h) / 2));
    const qreal d = 2.0 * r;
    QPainterPath path;
    // Angles run clockwise on the screen, so they are negated for the path's counter-clockwise ones.
    path.moveTo(x + r, y);
    path.lineTo(x + w - d, y);
    path.arcTo(QRectF(x + w - d, y, d, d), -270, -90);
    path.lineTo(x + w, y + h - d);
    path.arcTo(QRectF(x + w - d, y + h - d, d, d), 0, -90);
    path.lineTo(x + w - d, y + h);
    path.arcTo(QRectF(x, y + h - d, d, d), -90, -90);
    path.lineTo(x, y + r);
    path.arcTo(QRectF(x, y, d, d), -180, -90);
    path.closeSubpath();
    return path;
}

void SkinImage::FillRoundRect(QPainter& painter, const QBrush& brush, int x, int y, int w, int h, int r) {
    painter.fillPath(RoundRectPath(x, y, w, h, r), brush);
}
