#pragma once

#include "core/Colour.h"

#include <QImage>
#include <QString>

// A row of equally sized icons cut from one bitmap, with a key colour that stands for "no pixel".
class IconStrip {
public:
    // The colour skins paint behind their icons.
    static constexpr Colour DefaultKey = Colour::fromRgb(0, 128, 128);

    IconStrip() = default;
    // An icon width or height of 0 or less takes the bitmap's own width or height.
    bool load(const QString& path, int iconWidth, int iconHeight, Colour key);
    bool setImage(const QImage& strip, int iconWidth, int iconHeight, Colour key);
    void clear();

    bool isNull() const { return m_strip.isNull(); }
    int count() const;
    int iconWidth() const { return m_width; }
    int iconHeight() const { return m_height; }
    Colour key() const { return m_key; }
    // Icon index (0-based) with the key colour made transparent; null outside the strip.
    QImage icon(int index) const;

private:
    QImage m_strip;
    int m_width = 0;
    int m_height = 0;
    Colour m_key = DefaultKey;
};
