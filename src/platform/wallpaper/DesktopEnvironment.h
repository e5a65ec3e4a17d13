#pragma once

#include <QString>
#include <QStringList>

// What the session tells about the desktop it runs: the inputs that pick the wallpaper backends.
// Taken from the process environment by fromProcess(), or filled in by hand in tests.
struct DesktopEnvironment {
    QString currentDesktop; // XDG_CURRENT_DESKTOP, a colon-separated list
    QString sessionType;    // XDG_SESSION_TYPE: "x11", "wayland", ...
    QString swaySocket;     // SWAYSOCK
    QString display;        // DISPLAY

    static DesktopEnvironment fromProcess();

    // True when one of the names in XDG_CURRENT_DESKTOP equals name (case-insensitive).
    bool isDesktop(const QString& name) const;
    bool isWayland() const;
};

// The wallpaper backends in the order they are tried.
enum class WallpaperBackendKind {
    UserCommand,
    GnomeSettings,
    CinnamonSettings,
    MateSettings,
    Xfce,
    Plasma,
    Sway,
    X11Root
};

// The backends worth trying for this session, in order. userCommand is Desktop\WallpaperCommand.
QList<WallpaperBackendKind> chooseWallpaperBackends(const DesktopEnvironment& environment, const QString& userCommand);

QString wallpaperBackendName(WallpaperBackendKind kind);
