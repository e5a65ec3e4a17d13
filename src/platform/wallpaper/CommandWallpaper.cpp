#include "platform/wallpaper/CommandWallpaper.h"

#include "platform/wallpaper/CommandRunner.h"

#include <QProcess>

QStringList CommandWallpaper::commandFor(const QString& commandLine, const QString& path) {
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return words;
    // The file goes in as (part of) one argument, never through a shell, so no file name can
    // smuggle in a second command.
    bool placed = false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (words[i].contains(QLatin1String("%f"))) {
            words[i].replace(QLatin1String("%f"), path);
            placed = true;
        }
    }
    if (!placed)
        words << path;
    return words;
}

bool CommandWallpaper::setWallpaper(const QString& path) {
    // A command cannot say "no wallpaper"; leave that to the desktop's own backend.
    if (path.isEmpty())
        return false;
    const QStringList words = commandFor(m_commandLine, path);
    if (words.isEmpty())
        return false;
    return m_runner.run(words.front(), words.mid(1)).ok();
}
