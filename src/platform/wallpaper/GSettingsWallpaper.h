#pragma once

#include "platform/wallpaper/WallpaperBackend.h"

class CommandRunner;

// GNOME and its relatives keep the background in GSettings; we talk to them through the
// gsettings tool, which reaches dconf over the session bus.
class GSettingsWallpaper : public WallpaperBackend {
public:
    enum class Flavour { Gnome, Cinnamon, Mate };
    GSettingsWallpaper(Flavour flavour, CommandRunner& runner) : m_flavour(flavour), m_runner(runner) {}

    QString name() const override;
    bool setWallpaper(const QString& path) override;
    bool currentWallpaper(QString& path, int* style) override;

    // GVariant text of a string, and back; exposed for the tests.
    static QString quote(const QString& text);
    static bool unquote(const QString& text, QString& value);

private:
    QString schema() const;
    bool get(const QString& key, QString& value);
    bool set(const QString& key, const QString& value);

    Flavour m_flavour;
    CommandRunner& m_runner;
};
