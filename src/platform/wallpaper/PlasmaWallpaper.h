#pragma once

#include "platform/wallpaper/WallpaperBackend.h"

class CommandRunner;

// KDE Plasma takes its wallpaper from a script run by plasmashell's evaluateScript D-Bus call.
class PlasmaWallpaper : public WallpaperBackend {
public:
    explicit PlasmaWallpaper(CommandRunner& runner) : m_runner(runner) {}

    QString name() const override { return QStringLiteral("plasmashell (KDE Plasma)"); }
    bool setWallpaper(const QString& path) override;
    bool currentWallpaper(QString& path, int* style) override;

    // A JavaScript string literal holding text, whatever it contains.
    static QString scriptString(const QString& text);

private:
    bool evaluate(const QString& script, QString* printed);

    CommandRunner& m_runner;
};
