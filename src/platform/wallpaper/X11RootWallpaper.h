#pragma once

#include "platform/wallpaper/WallpaperBackend.h"

#include <QImage>
#include <QRect>

// Plain X11 sessions: the picture becomes the root window's background pixmap, announced through
// _XROOTPMAP_ID and ESETROOT_PMAP_ID so that pseudo-transparent programs and the next setter
// find it, and kept alive after we disconnect.
class X11RootWallpaper : public WallpaperBackend {
public:
    // display: the X display name (empty: $DISPLAY).
    explicit X11RootWallpaper(const QString& display) : m_display(display) {}

    QString name() const override { return QStringLiteral("X11 root window"); }
    bool setWallpaper(const QString& path) override;
    // Our own pictures are answered by their path; another setter's pixmap is read back and
    // kept as a picture file of its own in the application-data folder.
    bool currentWallpaper(QString& path, int* style) override;

    bool setImage(const QImage& image, const QString& path);
    // The pixmap named by _XROOTPMAP_ID, or a null image.
    QImage rootPixmapImage();

    // The root window's size and the work area of the current desktop (_NET_WORKAREA, the
    // whole screen when no window manager publishes one).
    static bool screenGeometry(const QString& display, QSize& size, QRect& workArea);

    // Where a read-back background is kept.
    static QString capturedPath();

private:
    QString m_display;
};
