/*
 * Implements render, which draws the desktop picture CDesktopWallpaper would compose and saves it
 * as BMP or PNG, leaving the real desktop alone. run checks every option first, then loads the
 * skin from a scratch copy of its folder, attaches the lunar library and a content plugin host,
 * opens the existing events file, composes through StandInDesktop, which reports the --background
 * image as the current wallpaper, and writes the file. Every check or load failure returns before
 * anything is written; success prints the output path and the picture's size.
 */
#include "skin/RenderCommand.h"

#include "EventFields.h"
#include "EventsSession.h"
#include "core/Clock.h"
#include "desktop/CDesktopWallpaper.h"
#include "platform/Settings.h"
#include "platform/wallpaper/WallpaperBackend.h"
#include "l10n/Localization.h"
#include "plugin_host/CDayloomPlugin.h"
#include "plugin_host/CLunar.h"
#include "skin/BitmapFile.h"
#include "skin/CDayloomSkinX.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>

namespace {

// The picture only: the given image stands for the user's wallpaper, and nothing is ever set.
class StandInDesktop : public WallpaperBackend {
public:
    explicit StandInDesktop(const QString& background) : m_background(background) {}
    QString name() const override { return QStringLiteral("stand-in"); }
    // Always refuses, so nothing can change the real wallpaper through this backend.
    bool setWallpaper(const QString&) override { return false; }
    // Reports the --background path, possibly empty, as the current wallpaper, always stretched,
    // and always succeeds.
    bool currentWallpaper(QString& path, int* style) override {
        path = m_background;
        if (style)
            *style = WallpaperStretched;
        return true;
    }

private:
    QString m_background;
};

// Big enough for an 8K screen; a mistyped size must not eat the machine's memory.
constexpr int maxSide = 16384;
// Sides may reach 16384, but the area is capped at 67,108,864 pixels: 16384x4096 passes while
// 16384x4097 fails.
constexpr qint64 maxPixels = qint64(8192) * 8192;

std::optional<QSize> parseSize(const QString& text) {
    // At most five digits per side keeps toInt far from overflow; the range checks below then
    // bound the real values.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
    // Zero sides are refused here as well, since the pattern alone allows 0x0.
    if (size.width() < 1 || size.height() < 1 || size.width() > maxSide || size.height() > maxSide ||
        qint64(size.width()) * size.height() > maxPixels)
        return std::nullopt;
    return size;
}

std::optional<QRect> parseRect(const QString& text) {
    // X and Y may be negative, measured from the picture's top left; width and height must be at
    // least 1.
    static const QRegularExpression re(QStringLiteral("^(-?\\d{1,5}),(-?\\d{1,5}),(\\d{1,5}),(\\d{1,5})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch() || m.captured(3).toInt() < 1 || m.captured(4).toInt() < 1)
        return std::nullopt;
    return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

// Copies a folder tree; false when any file could not be copied.
bool copyTree(const QString& from, const QString& to) {
    const QDir source(from);
    // A failed mkpath or copy stops the walk at once; the caller then draws from the original
    // folder, and the partial copy lies inside the temporary folder that is removed with it.
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries = source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = to + u'/' + entry.fileName();
        // Folders recurse; files are copied with QFile::copy, which does not overwrite an existing
        // target.
        if (entry.isDir() ? !copyTree(entry.absoluteFilePath(), target)
                          : !QFile::copy(entry.absoluteFilePath(), target))
            return false;
    }
    return true;
}

QString skinPath(const QString& value) {
    // Empty option: the file GetSkinFile returns; an existing file: its absolute path; anything
    // else is treated as a skin name for SkinPathForName.
    if (value.isEmpty())
        return GetSkinFile();
    if (QFileInfo(value).isFile())
        return QFileInfo(value).absoluteFilePath();
    return CDayloomSkinX::SkinPathForName(value);
}

} // namespace

int RenderCommand::run(const QStringList& arguments, CommandContext& context) {
    // Only --out is required; every optional value is checked below before any file is touched.
    const auto options =
        parse(arguments, {"out", "skin", "date", "size", "background", "work-area", "scale"}, {"out"}, context);
    if (!options)
        return UsageError;

    const QString out = options->value("out");
    // The suffix is lowered, so picture.PNG is accepted too; it also chooses the writer at the
    // end.
    const QString suffix = QFileInfo(out).suffix().toLower();
    if (suffix != u"bmp" && suffix != u"png")
        return usageError(context, QStringLiteral("--out must name a .bmp or .png file"));

    WallpaperOptions wallpaperOptions;
    wallpaperOptions.manageFiles = false;
    if (options->has("date")) {
        const QString text = options->value("date");
        // The day is checked as a full date-time at midnight, and the length test further requires
        // exactly ten characters.
        const DateTime date = EventFields::parseDateTime(text + QStringLiteral("T00:00:00"));
        if (text.size() != 10 || !date.isValid())
            return usageError(context, QStringLiteral("--date takes YYYY-MM-DD, not \"%1\"").arg(text));
        wallpaperOptions.referenceDate = date;
    }
    // Without --size the picture is 1920x1080.
    QSize size(1920, 1080);
    if (options->has("size")) {
        const auto parsed = parseSize(options->value("size"));
        if (!parsed)
            return usageError(context, QStringLiteral("--size takes WIDTHxHEIGHT, each 1 to %1, at most %2 pixels")
                                           .arg(maxSide)
                                           .arg(maxPixels));
        size = *parsed;
    }
    qreal scale = 1.0;
    if (options->has("scale")) {
        bool ok = false;
        scale = options->value("scale").toDouble(&ok);
        if (!ok || scale < 1.0 || scale > 4.0)
            return usageError(context, QStringLiteral("--scale takes a device pixel ratio from 1 to 4"));
    }
    // Without --work-area the work area is the whole picture, starting at the origin.
    QRect workArea(QPoint(0, 0), size);
    if (options->has("work-area")) {
        const auto parsed = parseRect(options->value("work-area"));
        if (!parsed)
            return usageError(context, QStringLiteral("--work-area takes X,Y,WIDTH,HEIGHT in pixels of the picture"));
        workArea = *parsed;
    }
    wallpaperOptions.screen = ScreenGeometry{size, workArea, scale};

    const QString background = options->value("background");
    // An empty --background is allowed and passed on as it is; a non-empty one must be an existing
    // file.
    if (!background.isEmpty() && !QFileInfo(background).isFile()) {
        context.err << QStringLiteral("There is no background image \"%1\".").arg(background) << '\n';
        return Failure;
    }

    // Moving the calendar into the work area changes the skin's style file; a picture made on the
    // side must not, so the skin is drawn from a copy of its folder.
    const QString ini = skinPath(options->value("skin"));
    QTemporaryDir scratch;
    QString loadFrom = ini;
    // When the temporary folder cannot be made or the copy fails, the skin is loaded from its own
    // folder after all.
    if (scratch.isValid() && copyTree(QFileInfo(ini).absolutePath(), scratch.path() + QStringLiteral("/skin")))
        loadFrom = scratch.path() + QStringLiteral("/skin/") + QFileInfo(ini).fileName();
    std::unique_ptr<CDayloomSkinX> skin = CDayloomSkinX::LoadSkin(loadFrom);
    if (!skin && loadFrom != ini)
        skin = CDayloomSkinX::LoadSkin(ini); // names files outside its folder
    if (!skin) {
        // A skin built from the original path supplies the error text, so the messages name the
        // user's file rather than the copy.
        CDayloomSkinX failed(ini);
        context.err << failed.GetLoadErrorMessage() << '\n';
        if (!failed.GetLoadError().isEmpty())
            context.err << failed.GetLoadError() << '\n';
        return Failure;
    }

    CLunar lunar;
    // The lunar library is optional here: when it cannot be loaded the skin gets no lunar host and
    // drawing continues.
    if (lunar.SetPlugInFile(settings::readString(QStringLiteral("Calendar"), QStringLiteral("LunarPlugin"))))
        skin->SetLunarHost(&lunar);
    // Content comes as in the wallpaper pass: from the cache while fresh, else fetched. A failed
    // fetch still draws (the last cached content, if any) and is told on the error stream.
    CDayloomPlugin plugins;
    plugins.setUpdatedCallback([&context](int code, CDayloomPlugin& host) {
        // Only nonzero codes are reported, naming the plugin by its display name, or by its file
        // when the display name is empty.
        if (code != 0)
            context.err << l10n::Text(QStringLiteral("Get plugin \"%1\" content failed. Error code: %2."))
                               .arg(host.DisplayName().isEmpty() ? host.PluginFile() : host.DisplayName())
                               .arg(code)
                        << '\n';
    });
    skin->SetPluginHost(&plugins);

    std::optional<EventsSession> events;
    // The events file must exist; when it cannot be opened the command fails before composing.
    events.emplace(context, EventsSession::Mode::OpenExisting);
    if (!events->ok())
        return Failure;

    StandInDesktop desktop(background);
    CDesktopWallpaper wallpaper(desktop, wallpaperOptions);
    const QImage picture = wallpaper.Compose(*skin, &events->store(), nullptr, nullptr, background);
    // The skin is released as soon as the picture exists, while lunar and plugins, whose addresses
    // it was given, are still alive.
    skin.reset();
    // A null picture is reported as lack of memory for the requested size.
    if (picture.isNull()) {
        context.err
            << QStringLiteral("There is not enough memory for a picture of %1x%2.").arg(size.width()).arg(size.height())
            << '\n';
        return Failure;
    }

    QString error;
    bool written = false;
    if (suffix == u"bmp") {
        written = SaveBitmapFile(picture, out, &error);
    } else {
        QSaveFile file(out);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // save leaves any existing file at that path as it was.
        written = file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
        if (!written)
            error = file.errorString();
    }
    if (!written) {
        context.err << QStringLiteral("Cannot write \"%1\": %2").arg(out, error) << '\n';
        return Failure;
    }
    // Width and height are read from the composed image itself, not from --size.
    context.out << out << '\t' << picture.width() << '\t' << picture.height() << '\n';
    return Success;
}
