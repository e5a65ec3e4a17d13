#pragma once

#include <QRect>
#include <QSize>

struct DesktopEnvironment;

// The primary screen in device pixels: the wallpaper is drawn at the resolution the monitor
// really has, and skins are scaled by the ratio the desktop uses.
struct ScreenGeometry {
    QSize size;
    QRect workArea; // the screen minus panels, in the same device pixels
    qreal devicePixelRatio = 1.0;

    // From QScreen when a real Qt screen is up, else from the X11 root window and
    // _NET_WORKAREA; false when neither can tell.
    static bool query(const DesktopEnvironment& environment, ScreenGeometry& geometry);
};
