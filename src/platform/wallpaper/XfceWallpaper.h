#pragma once

#include "platform/wallpaper/WallpaperBackend.h"

#include <QStringList>

class CommandRunner;

// XFCE keeps one last-image per monitor and workspace in the xfce4-desktop channel of xfconf.
class XfceWallpaper : public WallpaperBackend {
public:
    explicit XfceWallpaper(CommandRunner& runner) : m_runner(runner) {}

    QString name() const override { return QStringLiteral("xfconf (XFCE)"); }
    bool setWallpaper(const QString& path) override;
    bool currentWallpaper(QString& path, int* style) override;

private:
    QStringList imageProperties();

    CommandRunner& m_runner;
};
