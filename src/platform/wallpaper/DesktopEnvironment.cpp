/*
 * Reads the session variables that describe the desktop and turns them into the ordered list of
 * wallpaper backends to try. A user command, when given, comes first, then the settings tools of
 * the desktops named in XDG_CURRENT_DESKTOP, then sway, and the X11 root window last. Several
 * desktop entries can match at once, and each adds its backend.
 */
#include "platform/wallpaper/DesktopEnvironment.h"

#include <QProcessEnvironment>

// Unset variables read as empty strings.
DesktopEnvironment DesktopEnvironment::fromProcess() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    return {env.value(QStringLiteral("XDG_CURRENT_DESKTOP")), env.value(QStringLiteral("XDG_SESSION_TYPE")),
            env.value(QStringLiteral("SWAYSOCK")), env.value(QStringLiteral("DISPLAY"))};
}

bool DesktopEnvironment::isDesktop(const QString& name) const {
    // XDG_CURRENT_DESKTOP may list several names, e.g. "ubuntu:GNOME"; each part is trimmed and
    // compared case-insensitively, so isDesktop("gnome") is true there.
    const QStringList names = currentDesktop.split(u':', Qt::SkipEmptyParts);
    for (const QString& n : names) {
        if (n.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool DesktopEnvironment::isWayland() const {
    return sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

QList<WallpaperBackendKind> chooseWallpaperBackends(const DesktopEnvironment& environment, const QString& userCommand) {
    using enum WallpaperBackendKind;
    QList<WallpaperBackendKind> kinds;
    // A command of only whitespace counts as no command.
    if (!userCommand.trimmed().isEmpty())
        kinds << UserCommand;
    // Example: XDG_CURRENT_DESKTOP "ubuntu:GNOME" on x11 with DISPLAY ":0" and no user command
    // gives GnomeSettings, then X11Root.
    const auto is = [&](const char* name) { return environment.isDesktop(QLatin1String(name)); };
    if (is("GNOME") || is("Budgie") || is("Unity") || is("Pantheon"))
        kinds << GnomeSettings;
    if (is("X-Cinnamon") || is("Cinnamon"))
        kinds << CinnamonSettings;
    if (is("MATE"))
        kinds << MateSettings;
    if (is("XFCE"))
        kinds << Xfce;
    if (is("KDE"))
        kinds << Plasma;
    // Sway is chosen by its socket alone, even when XDG_CURRENT_DESKTOP does not name it.
    if (!environment.swaySocket.isEmpty() || is("sway"))
        kinds << Sway;
    // Under Wayland the root window belongs to Xwayland and nobody sees it.
    if (!environment.isWayland() && !environment.display.isEmpty())
        kinds << X11Root;
    return kinds;
}

QString wallpaperBackendName(WallpaperBackendKind kind) {
    switch (kind) {
    case WallpaperBackendKind::UserCommand:
        return QStringLiteral("command");
    case WallpaperBackendKind::GnomeSettings:
        return QStringLiteral("gnome");
    case WallpaperBackendKind::CinnamonSettings:
        return QStringLiteral("cinnamon");
    case WallpaperBackendKind::MateSettings:
        return QStringLiteral("mate");
    case WallpaperBackendKind::Xfce:
        return QStringLiteral("xfce");
    case WallpaperBackendKind::Plasma:
        return QStringLiteral("plasma");
    case WallpaperBackendKind::Sway:
        return QStringLiteral("sway");
    case WallpaperBackendKind::X11Root:
        return QStringLiteral("x11");
    }
    // Reached only for a value outside the enum; the caller gets an empty name.
    return {};
}
