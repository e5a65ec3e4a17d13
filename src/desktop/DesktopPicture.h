#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The background of the desktop picture: the desktop colour, then an image placed by a wallpaper
// style code (0 centred, 1 tiled, 2 stretched). All in device pixels.
namespace DesktopPicture {

QImage create(QSize size, const QColor& desktopColour);
void drawWallpaper(QImage& picture, const QImage& image, int style);

} // namespace DesktopPicture
