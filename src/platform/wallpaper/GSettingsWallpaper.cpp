/*
 * Reads and writes the desktop background with the gsettings tool, under one of three schemas
 * chosen by the flavour. Each get or set is one tool run: values go out as quoted GVariant strings
 * built by quote and come back through unquote. GNOME and Cinnamon store a file URI under
 * picture-uri, and MATE a plain path under picture-filename. setWallpaper also moves
 * picture-options off "none" so the picture shows, and currentWallpaper maps picture-options onto
 * the skins' style codes.
 */
#include "platform/wallpaper/GSettingsWallpaper.h"

#include "platform/wallpaper/CommandRunner.h"

#include <QUrl>

namespace {
const QString gsettings = QStringLiteral("gsettings");

// picture-options of all three schemas share the GNOME names.
int styleFromOptions(const QString& options) {
    // Any other value, such as zoom, scaled, spanned or none, reads as stretched.
    if (options == QLatin1String("centered"))
        return WallpaperCentred;
    if (options == QLatin1String("wallpaper"))
        return WallpaperTiled;
    return WallpaperStretched;
}

QString uriFromPath(const QString& path) {
    // An empty path stays an empty string, which clears the key.
    return path.isEmpty() ? QString() : QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// A non-file URI, or text that is neither a file URL nor an absolute path, gives an empty path.
QString pathFromUri(const QString& uri) {
    const QUrl url(uri);
    if (url.isLocalFile())
        return url.toLocalFile();
    // Older settings hold plain paths.
    return uri.startsWith(u'/') ? uri : QString();
}
} // namespace

QString GSettingsWallpaper::name() const {
    switch (m_flavour) {
    case Flavour::Gnome:
        return QStringLiteral("gsettings (GNOME)");
    case Flavour::Cinnamon:
        return QStringLiteral("gsettings (Cinnamon)");
    case Flavour::Mate:
        return QStringLiteral("gsettings (MATE)");
    }
    return {};
}

QString GSettingsWallpaper::schema() const {
    switch (m_flavour) {
    case Flavour::Gnome:
        return QStringLiteral("org.gnome.desktop.background");
    case Flavour::Cinnamon:
        return QStringLiteral("org.cinnamon.desktop.background");
    case Flavour::Mate:
        return QStringLiteral("org.mate.background");
    }
    return {};
}

// Backslash and single quote get a backslash, so the text survives GVariant parsing as one string:
// it's becomes 'it\'s'.
QString GSettingsWallpaper::quote(const QString& text) {
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'')
            out += u'\\';
        out += c;
    }
    return out + u'\'';
}

bool GSettingsWallpaper::unquote(const QString& text, QString& value) {
    QString t = text.trimmed();
    // gsettings prints typed empty values as @s ''.
    if (t.startsWith(QLatin1String("@s ")))
        t = t.mid(3).trimmed();
    // Either quote kind is accepted, as long as both ends match.
    if (t.size() < 2 || (t.front() != u'\'' && t.front() != u'"') || t.back() != t.front())
        return false;
    value.clear();
    // A backslash is dropped and the character after it kept, e.g. 'it\'s' gives it's; a backslash
    // right before the closing quote is kept as is.
    for (qsizetype i = 1; i < t.size() - 1; ++i) {
        if (t[i] == u'\\' && i + 1 < t.size() - 1)
            ++i;
        value += t[i];
    }
    return true;
}

bool GSettingsWallpaper::get(const QString& key, QString& value) {
    // gsettings prints the value as GVariant text followed by a newline, e.g. 'zoom'; unquote
    // trims that newline.
    const CommandResult r = m_runner.run(gsettings, {QStringLiteral("get"), schema(), key});
    return r.ok() && unquote(QString::fromUtf8(r.output), value);
}

bool GSettingsWallpaper::set(const QString& key, const QString& value) {
    // The value travels as one process argument, so it needs GVariant quoting only, no shell
    // quoting.
    return m_runner.run(gsettings, {QStringLiteral("set"), schema(), key, quote(value)}).ok();
}

bool GSettingsWallpaper::setWallpaper(const QString& path) {
    if (m_flavour == Flavour::Mate)
        return set(QStringLiteral("picture-filename"), path);
    // A refused picture-uri fails the whole call, so SystemWallpaper moves on to its next backend.
    if (!set(QStringLiteral("picture-uri"), uriFromPath(path)))
        return false;
    if (m_flavour == Flavour::Gnome) {
        // Only GNOME 42 and later know the dark variant; older ones refuse the key, which is fine.
        set(QStringLiteral("picture-uri-dark"), uriFromPath(path));
    }
    // "none" hides any picture: a wallpaper we set would never show.
    QString options;
    // Only when a picture is being set; clearing leaves the options alone. A failed read or a
    // failed switch to zoom still returns true.
    if (!path.isEmpty() && get(QStringLiteral("picture-options"), options) && options == QLatin1String("none"))
        set(QStringLiteral("picture-options"), QStringLiteral("zoom"));
    return true;
}

bool GSettingsWallpaper::currentWallpaper(QString& path, int* style) {
    QString value;
    // A MATE path is returned as stored, and an empty one means no wallpaper.
    if (m_flavour == Flavour::Mate) {
        if (!get(QStringLiteral("picture-filename"), value))
            return false;
        path = value;
    } else {
        if (!get(QStringLiteral("picture-uri"), value))
            return false;
        path = pathFromUri(value);
        // A user who set only the dark picture still has a wallpaper.
        QString dark;
        if (path.isEmpty() && m_flavour == Flavour::Gnome && get(QStringLiteral("picture-uri-dark"), dark))
            path = pathFromUri(dark);
    }
    // An unreadable picture-options falls back to stretched instead of failing the whole read.
    if (style) {
        QString options;
        *style = get(QStringLiteral("picture-options"), options) ? styleFromOptions(options) : WallpaperStretched;
    }
    return true;
}
