/*
 * Sets KDE Plasma's wallpaper by sending JavaScript to plasmashell through dbus-send, and reads it
 * back by parsing the string the script printed out of dbus-send's reply. setWallpaper writes a
 * file URI into the org.kde.image config of every desktop. currentWallpaper reads FillMode and
 * Image from the first desktop only, printed as two lines.
 */
#include "platform/wallpaper/PlasmaWallpaper.h"

#include "platform/wallpaper/CommandRunner.h"

#include <QUrl>

QString PlasmaWallpaper::scriptString(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\' + QString(c);
        else if (c.unicode() < 0x20 || c == QChar(0x2028) || c == QChar(0x2029))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + u'"';
}

bool PlasmaWallpaper::evaluate(const QString& script, QString* printed) {
    // The whole script is one string: argument; a dbus-send failure, such as plasmashell missing
    // from the bus, makes r.ok() false.
    const CommandResult r = m_runner.run(
        QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--dest=org.kde.plasmashell"),
         QStringLiteral("--type=method_call"), QStringLiteral("--print-reply"), QStringLiteral("/PlasmaShell"),
         QStringLiteral("org.kde.PlasmaShell.evaluateScript"), QStringLiteral("string:") + script});
    if (!r.ok())
        return false;
    if (printed) {
        // The reply's one string argument: string "...".
        const QString text = QString::fromUtf8(r.output);
        // Takes the text between the first marker string " and the last double quote of the
        // output; 8 is the marker's length. Escapes inside are left as printed.
        const qsizetype begin = text.indexOf(QLatin1String("string \""));
        const qsizetype end = text.lastIndexOf(u'"');
        // end < begin + 8 means no closing quote after the marker.
        if (begin < 0 || end < begin + 8)
            return false;
        *printed = text.mid(begin + 8, end - begin - 8);
    }
    return true;
}

bool PlasmaWallpaper::setWallpaper(const QString& path) {
    // An empty path writes an empty Image string.
    const QString uri = path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    // The URI enters the script only through scriptString, so quotes in a file name cannot change
    // the script.
    const QString script =
        QStringLiteral("var all = desktops();"
                       "for (var i = 0; i < all.length; i++) {"
                       " var d = all[i];"
                       " d.wallpaperPlugin = \"org.kde.image\";"
                       " d.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.image\", \"General\");"
                       " d.writeConfig(\"Image\", %1);"
                       "}")
            .arg(scriptString(uri));
    return evaluate(script, nullptr);
}

bool PlasmaWallpaper::currentWallpaper(QString& path, int* style) {
    // The script prints FillMode, a newline, then Image, and print's output comes back in the
    // reply.
    const QString script = QStringLiteral("var d = desktops()[0];"
                                          "d.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.image\", \"General\");"
                                          "print(d.readConfig(\"FillMode\") + \"\\n\" + d.readConfig(\"Image\"));");
    QString printed;
    if (!evaluate(script, &printed))
        return false;
    // No newline means the reply was not in the expected shape.
    const qsizetype newline = printed.indexOf(u'\n');
    if (newline < 0)
        return false;
    const QString image = printed.mid(newline + 1).trimmed();
    const QUrl url(image);
    // A value that is not a file URL is returned unchanged.
    path = url.isLocalFile() ? url.toLocalFile() : image;
    // Example: FillMode 6 gives centred and 3 gives tiled; 2, or an empty text that toInt turns
    // into 0, gives stretched.
    if (style) {
        // 3 tiles and 6 pads (centres); the others fill the screen one way or another.
        const int mode = printed.left(newline).trimmed().toInt();
        *style = mode == 3 ? WallpaperTiled : mode == 6 ? WallpaperCentred : WallpaperStretched;
    }
    return true;
}
