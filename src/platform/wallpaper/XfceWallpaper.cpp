/*
 * Sets and reads the XFCE desktop picture by running xfconf-query on the xfce4-desktop channel
 * through the injected CommandRunner. imageProperties lists the channel and keeps every property
 * that ends in /last-image. setWallpaper writes the path to all of those properties, or creates
 * the workspace-0 property when the list is empty. currentWallpaper reads the first property and
 * its sibling image-style. Nothing is cached, so each call lists the channel again.
 */
#include "platform/wallpaper/XfceWallpaper.h"

#include "platform/wallpaper/CommandRunner.h"

namespace {
const QString xfconfQuery = QStringLiteral("xfconf-query");
const QString channel = QStringLiteral("xfce4-desktop");
const QString lastImage = QStringLiteral("/last-image");
// Where a desktop that never had a picture set keeps its first one.
const QString firstProperty = QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image");
} // namespace

// A failed listing gives an empty list, which both callers treat as a desktop with no picture set
// yet.
QStringList XfceWallpaper::imageProperties() {
    const CommandResult r = m_runner.run(xfconfQuery, {QStringLiteral("-c"), channel, QStringLiteral("-l")});
    QStringList properties;
    if (!r.ok())
        return properties;
    const QStringList lines = QString::fromUtf8(r.output).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Lines are trimmed before matching and before being kept, so surrounding whitespace never
        // reaches the -p argument.
        if (line.trimmed().endsWith(lastImage))
            properties << line.trimmed();
    }
    return properties;
}

bool XfceWallpaper::setWallpaper(const QString& path) {
    const QStringList properties = imageProperties();
    if (properties.isEmpty()) {
        // -n with -t string asks xfconf-query to create the property as a string, because the list
        // showed none to overwrite.
        return m_runner
            .run(xfconfQuery, {QStringLiteral("-c"), channel, QStringLiteral("-p"), firstProperty, QStringLiteral("-n"),
                               QStringLiteral("-t"), QStringLiteral("string"), QStringLiteral("-s"), path})
            .ok();
    }
    // Every monitor and workspace shows the calendar, as a single wallpaper would on other desktops.
    bool any = false;
    for (const QString& property : properties) {
        any |= m_runner
                   .run(xfconfQuery,
                        {QStringLiteral("-c"), channel, QStringLiteral("-p"), property, QStringLiteral("-s"), path})
                   .ok();
    }
    // True when at least one property took the path; the others may still name the old picture.
    return any;
}

bool XfceWallpaper::currentWallpaper(QString& path, int* style) {
    const QStringList properties = imageProperties();
    if (properties.isEmpty())
        return false;
    // Only the first listed property is read, so with several monitors or workspaces the answer is
    // whichever one the listing puts first.
    const QString property = properties.front();
    const CommandResult r = m_runner.run(xfconfQuery, {QStringLiteral("-c"), channel, QStringLiteral("-p"), property});
    if (!r.ok())
        return false;
    path = QString::fromUtf8(r.output).trimmed();
    if (style) {
        // Cuts the trailing /last-image to reach the sibling: ".../workspace0/last-image" becomes
        // ".../workspace0/image-style".
        const QString styleProperty =
            property.left(property.size() - lastImage.size()) + QStringLiteral("/image-style");
        const CommandResult s =
            m_runner.run(xfconfQuery, {QStringLiteral("-c"), channel, QStringLiteral("-p"), styleProperty});
        // 1 centred, 2 tiled; stretched, scaled and zoomed all fill the screen.
        const int code = s.ok() ? QString::fromUtf8(s.output).trimmed().toInt() : 3;
        *style = code == 1 ? WallpaperCentred : code == 2 ? WallpaperTiled : WallpaperStretched;
    }
    return true;
}
