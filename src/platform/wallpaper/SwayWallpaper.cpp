/*
 * Sets the sway background with swaymsg, aimed at the given IPC socket when there is one. It
 * remembers the last path it set in function statics shared by every SwayWallpaper in the process,
 * and currentWallpaper answers from that memory alone.
 */
#include "platform/wallpaper/SwayWallpaper.h"

#include "platform/wallpaper/CommandRunner.h"

namespace {
QString& lastSet() {
    static QString path;
    return path;
}
// Kept apart from lastSet because an empty path is a valid answer that means no wallpaper.
bool& anySet() {
    static bool set = false;
    return set;
}

// sway reads one command line and splits it itself; a quoted, escaped path stays one argument.
QString quoted(const QString& path) {
    // Example: a"b.png becomes "a\"b.png", one argument after sway splits its command line.
    QString out = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}
} // namespace

bool SwayWallpaper::setWallpaper(const QString& path) {
    QStringList arguments;
    if (!m_socket.isEmpty())
        arguments << QStringLiteral("-s") << m_socket;
    // With no picture, every output shows solid black.
    arguments << (path.isEmpty() ? QStringLiteral("output * bg #000000 solid_color")
                                 : QStringLiteral("output * bg %1 fill").arg(quoted(path)));
    if (!m_runner.run(QStringLiteral("swaymsg"), arguments).ok())
        return false;
    // Recorded only after swaymsg succeeds.
    lastSet() = path;
    anySet() = true;
    return true;
}

bool SwayWallpaper::currentWallpaper(QString& path, int* style) {
    // Before any successful set in this process there is nothing to report, so the next backend is
    // asked.
    if (!anySet())
        return false;
    path = lastSet();
    if (style)
        *style = WallpaperStretched;
    return true;
}
