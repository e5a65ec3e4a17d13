#pragma once

#include "platform/wallpaper/WallpaperBackend.h"

class CommandRunner;

// The user's own command line for desktops we do not know; %f stands for the picture file.
class CommandWallpaper : public WallpaperBackend {
public:
    CommandWallpaper(const QString& commandLine, CommandRunner& runner)
        : m_commandLine(commandLine), m_runner(runner) {}

    QString name() const override { return QStringLiteral("command"); }
    bool setWallpaper(const QString& path) override;
    bool currentWallpaper(QString&, int*) override { return false; }

    // The program and its arguments for path; empty when the command line is empty.
    static QStringList commandFor(const QString& commandLine, const QString& path);

private:
    QString m_commandLine;
    CommandRunner& m_runner;
};
