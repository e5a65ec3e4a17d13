/*
 * Finds the primary screen's size and work area in device pixels. It prefers Qt's QScreen when a
 * real GUI platform is running and otherwise asks the X server directly. On Wayland, or without
 * DISPLAY, a tool with no real screen gets no answer.
 */
#include "platform/wallpaper/ScreenGeometry.h"

#include "platform/wallpaper/DesktopEnvironment.h"
#include "platform/wallpaper/X11RootWallpaper.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {
// Moves the rectangle so the screen starts at 0,0, then scales and rounds each value: at ratio
// 1.5, a 1920x1080 screen at 1920,0 becomes 2880x1620 at 0,0.
QRect toDevice(const QRect& r, const QPoint& origin, qreal ratio) {
    const QPoint topLeft = r.topLeft() - origin;
    return QRect(static_cast<int>(std::lround(topLeft.x() * ratio)), static_cast<int>(std::lround(topLeft.y() * ratio)),
                 static_cast<int>(std::lround(r.width() * ratio)), static_cast<int>(std::lround(r.height() * ratio)));
}
} // namespace

bool ScreenGeometry::query(const DesktopEnvironment& environment, ScreenGeometry& geometry) {
    // The offscreen and minimal platforms invent a screen; the tools run on them.
    const bool realScreen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
                            QGuiApplication::platformName() != QLatin1String("offscreen") &&
                            QGuiApplication::platformName() != QLatin1String("minimal");
    if (realScreen) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const qreal ratio = screen->devicePixelRatio();
            const QRect full = screen->geometry();
            geometry.devicePixelRatio = ratio;
            geometry.size = toDevice(full, full.topLeft(), ratio).size();
            geometry.workArea = toDevice(screen->availableGeometry(), full.topLeft(), ratio);
            // A zero-sized screen counts as failure.
            return !geometry.size.isEmpty();
        }
    }
    if (environment.display.isEmpty() || environment.isWayland())
        return false;
    // The X server already reports device pixels, so no scaling applies.
    geometry.devicePixelRatio = 1.0;
    return X11RootWallpaper::screenGeometry(environment.display, geometry.size, geometry.workArea);
}
