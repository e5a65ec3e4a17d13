#pragma once

#include "platform/wallpaper/WallpaperBackend.h"

class CommandRunner;

// sway sets backgrounds through its IPC; it has no call to read one back, so we answer with
// what this process set last.
class SwayWallpaper : public WallpaperBackend {
public:
    SwayWallpaper(const QString& socket, CommandRunner& runner) : m_socket(socket), m_runner(runner) {}

    QString name() const override { return QStringLiteral("swaymsg (sway)"); }
    bool setWallpaper(const QString& path) override;
    bool currentWallpaper(QString& path, int* style) override;

private:
    QString m_socket;
    CommandRunner& m_runner;
};
