/*
 * Cuts icons out of one bitmap laid out as a single row of equal cells. load decodes the file
 * through SkinImage and hands it to setImage, which keeps an ARGB32 copy and clamps the icon size
 * to the bitmap. icon then copies one cell, turns key-coloured pixels transparent and returns the
 * result premultiplied.
 */
#include "skin/IconStrip.h"

#include "skin/SkinImage.h"

bool IconStrip::load(const QString& path, int iconWidth, int iconHeight, Colour key) {
    const QImage image = SkinImage::LoadImage(path);
    if (image.isNull())
        return false;
    return setImage(image, iconWidth, iconHeight, key);
}

bool IconStrip::setImage(const QImage& strip, int iconWidth, int iconHeight, Colour key) {
    if (strip.isNull())
        return false;
    m_strip = strip.convertToFormat(QImage::Format_ARGB32);
    m_width = iconWidth > 0 ? std::min(iconWidth, m_strip.width()) : m_strip.width();
    m_height = iconHeight > 0 ? std::min(iconHeight, m_strip.height()) : m_strip.height();
    m_key = key;
    return true;
}

void IconStrip::clear() {
    *this = IconStrip();
}

int IconStrip::count() const {
    if (m_strip.isNull() || m_width <= 0)
        return 0;
    return m_strip.width() / m_width;
}

QImage IconStrip::icon(int index) const {
    if (index < 0 || index >= count())
        return QImage();
    // Icons run left to right from x = 0: in a 48-pixel strip with width 16, icon 2 starts at x =
    // 32.
    QImage out = m_strip.copy(index * m_width, 0, m_width, m_height);
    // The key gets full alpha and every pixel is compared with its alpha forced to full, so only
    // red, green and blue decide; a match becomes fully transparent.
    const QRgb key = qRgb(m_key.red(), m_key.green(), m_key.blue());
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
