#pragma once

#include <QString>

// Wallpaper style codes shared with the skins: 0 centred, 1 tiled, 2 stretched.
enum WallpaperStyle { WallpaperCentred = 0, WallpaperTiled = 1, WallpaperStretched = 2 };

// One way of showing a picture as the desktop background.
class WallpaperBackend {
public:
    virtual ~WallpaperBackend() = default;
    virtual QString name() const = 0;
    // An empty path removes the wallpaper.
    virtual bool setWallpaper(const QString& path) = 0;
    // The picture shown now; false when this desktop cannot tell.
    virtual bool currentWallpaper(QString& path, int* style) = 0;
};
