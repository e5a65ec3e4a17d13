/*
 * Builds the background layer of the desktop picture. create fills a premultiplied ARGB image of
 * the screen size with the desktop colour, and drawWallpaper places a wallpaper over it by style
 * code. isOpaque decides whether drawWallpaper can replace the picture outright, when none of the
 * desktop colour would show.
 */
#include "desktop/DesktopPicture.h"

#include "skin/CellRect.h"
#include "skin/SkinImage.h"

#include <QPainter>

namespace DesktopPicture {

namespace {
bool isOpaque(const QImage& image) {
    if (!image.hasAlphaChannel())
        return true;
    // Alpha formats other than the two 32-bit ARGB layouts count as not opaque without a scan,
    // which sends them down the painting path.
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Stops at the first pixel that is not fully opaque.
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}
} // namespace

QImage create(QSize size, const QColor& desktopColour) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // A null image (empty size or failed allocation) is returned unfilled. rgb() drops the
    // colour's alpha, so the fill is opaque.
    if (!picture.isNull())
        picture.fill(desktopColour.rgb());
    return picture;
}

void drawWallpaper(QImage& picture, const QImage& image, int style) {
    if (image.isNull() || picture.isNull())
        return;
    // The usual case, an opaque wallpaper of the screen's size, covers every pixel whatever the
    // style: sharing its pixels is far cheaper than painting them.
    if (image.size() == picture.size() && isOpaque(image)) {
        // The style is ignored here: the converted image replaces the desktop colour entirely.
        picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return;
    }
    QPainter painter(&picture);
    switch (style) {
    case 0:
        // Offsets go negative when the image is larger than the picture, cropping it equally on
        // each side.
        SkinImage::DrawImageAt(image, picture.width() / 2 - image.width() / 2,
                               picture.height() / 2 - image.height() / 2, 100, painter);
        break;
    case 1:
        SkinImage::DrawImageTiled(image, CellRect{0, 0, picture.width(), picture.height()}, 100, painter);
        break;
    // Covers style 2 and any unknown code.
    default:
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        SkinImage::DrawImageStretched(image, picture.width(), picture.height(), 100, painter);
        break;
    }
}

} // namespace DesktopPicture
