#pragma once

#include "platform/wallpaper/DesktopEnvironment.h"
#include "platform/wallpaper/WallpaperBackend.h"

#include <memory>
#include <vector>

class CommandRunner;

// The desktop's wallpaper, whatever desktop this is: the backends that fit the session, tried in
// order until one succeeds.
class SystemWallpaper : public WallpaperBackend {
public:
    // runner: where desktop tools are run (the real processes when null). userCommand: the
    // Desktop\WallpaperCommand setting, read from the profile when not given.
    explicit SystemWallpaper(const DesktopEnvironment& environment = DesktopEnvironment::fromProcess(),
                             CommandRunner* runner = nullptr, const QString* userCommand = nullptr);
    ~SystemWallpaper() override;
    SystemWallpaper(const SystemWallpaper&) = delete;
    SystemWallpaper& operator=(const SystemWallpaper&) = delete;

    QString name() const override { return QStringLiteral("desktop"); }
    bool setWallpaper(const QString& path) override;
    bool currentWallpaper(QString& path, int* style = nullptr) override;

    // The backends in the order they are tried, and the one that answered last.
    QStringList backendNames() const;
    QString lastBackend() const { return m_last; }

private:
    std::unique_ptr<CommandRunner> m_ownRunner;
    std::vector<std::unique_ptr<WallpaperBackend>> m_backends;
    QString m_last;
};
