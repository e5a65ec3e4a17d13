#pragma once

#include "skin/CellRect.h"

#include <QImage>
#include <QString>

class QBrush;
class QPainter;
class QPainterPath;

// Image routines shared by the cell renderer and the wallpaper background. Opacity is in percent:
// 1 to 99 blends, anything else draws opaque. A null image draws nothing.
class SkinImage {
public:
    // BMP, JPEG, GIF or PNG; a null image when the file is missing or unreadable.
    static QImage LoadImage(const QString& path);
    static void DrawImageAt(const QImage& image, int x, int y, int opacity, QPainter& painter);
    // The whole image scaled into (0, 0, width, height).
    static void DrawImageStretched(const QImage& image, int width, int height, int opacity, QPainter& painter);
    // Natural size from the rectangle's top-left corner, repeated while the next copy starts
    // inside the rectangle.
    static void DrawImageTiled(const QImage& image, const CellRect& rect, int opacity, QPainter& painter);
    // The same onto an image, for callers without a painter of their own.
    static void DrawImageAt(const QImage& image, int x, int y, int opacity, QImage& target);
    static void DrawImageStretched(const QImage& image, int width, int height, int opacity, QImage& target);
    static void DrawImageTiled(const QImage& image, const CellRect& rect, int opacity, QImage& target);

    // A rectangle with corners of radius r, antialiased by the caller's render hints.
    static void FillRoundRect(QPainter& painter, const QBrush& brush, int x, int y, int w, int h, int r);
    static QPainterPath RoundRectPath(int x, int y, int w, int h, int r);
};
