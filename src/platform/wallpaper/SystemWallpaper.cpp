/*
 * Builds the wallpaper backends that fit the session, in the order chooseWallpaperBackends gives,
 * and answers each call with the first backend that succeeds. The command-based backends share one
 * CommandRunner, either the caller's or one this object owns; X11RootWallpaper talks to the server
 * itself. m_last names the backend that answered last.
 */
#include "platform/wallpaper/SystemWallpaper.h"

#include "platform/Settings.h"
#include "platform/Trace.h"
#include "platform/wallpaper/CommandRunner.h"
#include "platform/wallpaper/CommandWallpaper.h"
#include "platform/wallpaper/GSettingsWallpaper.h"
#include "platform/wallpaper/PlasmaWallpaper.h"
#include "platform/wallpaper/SwayWallpaper.h"
#include "platform/wallpaper/X11RootWallpaper.h"
#include "platform/wallpaper/XfceWallpaper.h"

SystemWallpaper::SystemWallpaper(const DesktopEnvironment& environment, CommandRunner* runner,
                                 const QString* userCommand) {
    // The backends keep references to the runner, so the owned one must outlive them; m_ownRunner
    // is declared before m_backends and is therefore destroyed after them.
    if (!runner) {
        m_ownRunner = std::make_unique<ProcessRunner>();
        runner = m_ownRunner.get();
    }
    // A given userCommand, even an empty one, overrides the setting; pass null to read
    // Desktop\WallpaperCommand.
    const QString command = userCommand
                                ? *userCommand
                                : settings::readString(QStringLiteral("Desktop"), QStringLiteral("WallpaperCommand"));
    // chooseWallpaperBackends tests the trimmed command for emptiness, but CommandWallpaper
    // receives it untrimmed.
    for (const WallpaperBackendKind kind : chooseWallpaperBackends(environment, command)) {
        switch (kind) {
        case WallpaperBackendKind::UserCommand:
            m_backends.push_back(std::make_unique<CommandWallpaper>(command, *runner));
            break;
        case WallpaperBackendKind::GnomeSettings:
            m_backends.push_back(std::make_unique<GSettingsWallpaper>(GSettingsWallpaper::Flavour::Gnome, *runner));
            break;
        case WallpaperBackendKind::CinnamonSettings:
            m_backends.push_back(std::make_unique<GSettingsWallpaper>(GSettingsWallpaper::Flavour::Cinnamon, *runner));
            break;
        case WallpaperBackendKind::MateSettings:
            m_backends.push_back(std::make_unique<GSettingsWallpaper>(GSettingsWallpaper::Flavour::Mate, *runner));
            break;
        case WallpaperBackendKind::Xfce:
            m_backends.push_back(std::make_unique<XfceWallpaper>(*runner));
            break;
        case WallpaperBackendKind::Plasma:
            m_backends.push_back(std::make_unique<PlasmaWallpaper>(*runner));
            break;
        case WallpaperBackendKind::Sway:
            m_backends.push_back(std::make_unique<SwayWallpaper>(environment.swaySocket, *runner));
            break;
        case WallpaperBackendKind::X11Root:
            m_backends.push_back(std::make_unique<X11RootWallpaper>(environment.display));
            break;
        }
    }
}

SystemWallpaper::~SystemWallpaper() = default;

// A failing backend, such as CommandWallpaper refusing an empty path, hands the call to the next
// one; the result is false only when all fail or none was chosen.
bool SystemWallpaper::setWallpaper(const QString& path) {
    for (const auto& backend : m_backends) {
        if (backend->setWallpaper(path)) {
            m_last = backend->name();
            trace("SystemWallpaper::setWallpaper->Set through %s.", qPrintable(m_last));
            return true;
        }
        trace("SystemWallpaper::setWallpaper->%s failed.", qPrintable(backend->name()));
    }
    return false;
}

bool SystemWallpaper::currentWallpaper(QString& path, int* style) {
    for (const auto& backend : m_backends) {
        QString found;
        // Fresh locals for each backend, so a failing one cannot leave a half-written path or
        // style behind.
        int foundStyle = WallpaperStretched;
        // The first backend that can tell wins, even when it reports an empty path.
        if (backend->currentWallpaper(found, &foundStyle)) {
            path = found;
            if (style)
                *style = foundStyle;
            m_last = backend->name();
            return true;
        }
    }
    return false;
}

QStringList SystemWallpaper::backendNames() const {
    QStringList names;
    for (const auto& backend : m_backends)
        names << backend->name();
    return names;
}
