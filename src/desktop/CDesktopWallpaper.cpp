/*
 * Renders the calendar as the desktop wallpaper and puts it on the desktop. The constructor
 * settles the screen geometry and fixes two bitmap paths named after the month. When it manages
 * files, it also removes older generated bitmaps. Compose fills a screen-sized picture in a fixed
 * order: desktop colour and background image, a shift that keeps the calendar inside the work
 * area, the skin's draw items, then the credit line. ComposeAndApply wraps Compose, remembers the
 * user's own wallpaper under General\PreWallpaper and hands the picture to WriteAndSet, which
 * reuses or alternates between the two paths. The file-scope work area and the one-entry wallpaper
 * cache are shared by every instance, so the style sees the work area of whichever instance was
 * constructed last.
 */
#include "desktop/CDesktopWallpaper.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "desktop/DeskRegions.h"
#include "desktop/DesktopPicture.h"
#include "desktop/RefreshSchedule.h"
#include "l10n/Localization.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "platform/Trace.h"
#include "platform/wallpaper/DesktopEnvironment.h"
#include "platform/wallpaper/WallpaperBackend.h"
#include "plugin_host/PluginHost.h"
#include "skin/BitmapFile.h"
#include "skin/CDayloomSkinX.h"
#include "skin/CDayloomStyleX.h"
#include "skin/DrawItem.h"
#include "skin/SkinImage.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdlib>

namespace {

// The style file asks for the work area through a plain function; it gets the one of the render
// under way.
CellRect g_workArea;
// Returns the copy stored by the latest constructor; as a free function it can be handed to
// CDayloomStyleX::setWorkAreaSource by name.
CellRect currentWorkArea() {
    return g_workArea;
}

// Settings section and key under which the user's own wallpaper path is remembered, written by
// ComposeAndApply and read back by DrawBackground and RestoreAtExit.
const QString generalSection = QStringLiteral("General");
const QString preWallpaper = QStringLiteral("PreWallpaper");

// The user's wallpaper is as big as the screen, too big for the skin images' cache, and decoding
// it is most of a render; every render uses the same file until the user picks another.
QImage loadWallpaper(const QString& path) {
    // A one-entry cache keyed by path, modification time and size.
    struct Entry {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        QImage image;
    };
    // Static, so the decoded image outlives each instance and is shared by all of them.
    static Entry last;
    const QFileInfo info(path);
    // A missing path or a directory yields a null image and leaves the cache as it was.
    if (!info.isFile())
        return QImage();
    // A file rewritten in place changes its time or size and is decoded again. The initial size of
    // -1 never matches a real file, so the first call always loads.
    if (last.path != path || last.modified != info.lastModified() || last.size != info.size()) {
        last = Entry{path, info.lastModified(), info.size(), SkinImage::LoadImage(path)};
    }
    return last.image;
}

// Needed in the constructor's initialiser list, where MonthGrid is built before any member exists.
DateTime shownMonth(const CDesktopWallpaper::Options& options) {
    return options.referenceDate.isValid() ? options.referenceDate : Clock::instance().now().date();
}

} // namespace

// The trailing slash lets callers append a file name directly.
QString CDesktopWallpaper::BitmapFolder() {
    return AppDataFolder() + QStringLiteral("Dayloom/");
}

bool CDesktopWallpaper::IsOwnBitmap(const QString& path) {
    // A case-sensitive substring test for the folder followed by "Dayloom". With a folder
    // "<folder>/Dayloom/", both "<folder>/Dayloom/Dayloom-Mar.bmp" and its "-2" twin match. An
    // empty path never does.
    return !path.isEmpty() && path.contains(BitmapFolder() + QStringLiteral("Dayloom"), Qt::CaseSensitive);
}

// A null credit text takes the localised default; an empty one stays empty, and DrawCredit then
// draws nothing.
CDesktopWallpaper::CDesktopWallpaper(WallpaperBackend& desktop, const Options& options)
    : MonthGrid(shownMonth(options)), m_desktop(desktop), m_screen(options.screen),
      m_desktopColour(options.desktopColour),
      m_creditText(options.creditText.isNull() ? l10n::Text(QStringLiteral("Dayloom desktop calendar"))
                                               : options.creditText) {
    // The session is queried only when no size was given. A failed query falls back to 1920x1080
    // at ratio 1 with the whole screen as work area.
    if (m_screen.size.isEmpty() && !ScreenGeometry::query(DesktopEnvironment::fromProcess(), m_screen)) {
        trace("CDesktopWallpaper::CDesktopWallpaper->No screen found, drawing for 1920x1080.");
        m_screen = ScreenGeometry{QSize(1920, 1080), QRect(0, 0, 1920, 1080), 1.0};
    }
    // An empty work area becomes the whole screen.
    if (m_screen.workArea.isEmpty())
        m_screen.workArea = QRect(QPoint(0, 0), m_screen.size);
    // A non-positive ratio is replaced by 1, so GetWorkArea never divides by zero or flips signs.
    if (m_screen.devicePixelRatio <= 0)
        m_screen.devicePixelRatio = 1.0;
    m_renderer.SetScale(m_screen.devicePixelRatio);
    // The work area is stored before the style receives the getter, so the style's first query
    // already sees this screen.
    g_workArea = GetWorkArea();
    CDayloomStyleX::setWorkAreaSource(currentWorkArea);

    // The month comes from the clock in the system locale, not from the reference date, so the
    // file names follow the real month. For example, in an English locale in March the names are
    // "Dayloom-Mar.bmp" and "Dayloom-Mar-2.bmp".
    const QString month = DateFormat::format(Clock::instance().now(), u"%b", QLocale());
    m_path = BitmapFolder() + QStringLiteral("Dayloom-%1.bmp").arg(month);
    m_alternatePath = BitmapFolder() + QStringLiteral("Dayloom-%1-2.bmp").arg(month);

    // Without manageFiles, no folder is made and nothing is deleted.
    if (!options.manageFiles)
        return;
    QDir().mkpath(BitmapFolder());
    // Earlier months' pictures go, but never the one on screen: deleting it blanks the desktop
    // until the new one is set.
    QStringList keep{m_path, m_alternatePath};
    // Whatever the desktop shows is kept, even an earlier month's picture. When it cannot be read,
    // only this month's two names are kept.
    QString current;
    if (GetCurrentWallpaper(current))
        keep << current;
    deleteGeneratedExcept(keep);
}

CDesktopWallpaper::~CDesktopWallpaper() = default;

CellRect CDesktopWallpaper::GetWorkArea() const {
    // Each device coordinate is divided by the ratio and rounded to the nearest integer. The right
    // and bottom edges are left + width and top + height, one past the last pixel. For example, a
    // 2560x1400 work area at (0,0) with ratio 2 gives {0, 0, 1280, 700}.
    const qreal r = m_screen.devicePixelRatio;
    const QRect& w = m_screen.workArea;
    const auto skin = [r](int v) { return static_cast<int>(std::lround(v / r)); };
    return CellRect{skin(w.left()), skin(w.top()), skin(w.left() + w.width()), skin(w.top() + w.height())};
}

void CDesktopWallpaper::deleteGeneratedExcept(const QStringList& keep) {
    const QDir folder(BitmapFolder());
    // Only .bmp files are listed; IsOwnBitmap narrows them further to the program's own bitmaps.
    const QStringList files = folder.entryList({QStringLiteral("*.bmp")}, QDir::Files);
    for (const QString& name : files) {
        const QString path = folder.absoluteFilePath(name);
        // Kept paths are matched by exact string. A failed removal is only traced, and the loop
        // goes on.
        if (IsOwnBitmap(path) && !keep.contains(path) && !QFile::remove(path))
            trace("CDesktopWallpaper::deleteGeneratedExcept->Cannot delete %s.", qPrintable(path));
    }
}

bool CDesktopWallpaper::GetCurrentWallpaper(QString& path, int* style) {
    return m_desktop.currentWallpaper(path, style);
}

bool CDesktopWallpaper::SetWallpaper(const QString& path) {
    return m_desktop.setWallpaper(path);
}

void CDesktopWallpaper::RestoreAtExit(WallpaperBackend& desktop) {
    if (settings::readBool(QStringLiteral("Calendar"), QStringLiteral("KeepWallPaper")))
        return;
    const QString previous = settings::readString(generalSection, preWallpaper);
    // Only a remembered path that is not one of ours is restored; otherwise the backend receives
    // an empty path.
    desktop.setWallpaper(!previous.isEmpty() && !IsOwnBitmap(previous) ? previous : QString());
}

void CDesktopWallpaper::DrawBackground(QImage& picture, CDayloomSkinX& skin, const QString& userWallpaper,
                                       int userStyle) {
    // A skin's own background wins, drawn with the skin's style.
    QString path = skin.GetWallpaperImage();
    int style = skin.GetWallpaperStyle();
    if (path.isEmpty()) {
        path = userWallpaper;
        style = userStyle;
        // Still our own picture (the program was killed, say): the user's is the one remembered.
        if (IsOwnBitmap(path)) {
            // The remembered path is drawn stretched because no style is stored with it.
            path = settings::readString(generalSection, preWallpaper);
            style = WallpaperStretched;
        }
        // When the remembered path is ours too, nothing is drawn, so an old calendar picture is
        // never nested inside the new one.
        if (IsOwnBitmap(path))
            path.clear();
    }
    // With no image, the picture keeps only the desktop colour.
    if (path.isEmpty())
        return;
    const QImage image = loadWallpaper(path);
    if (image.isNull()) {
        trace("CDesktopWallpaper::DrawBackground->Cannot load %s.", qPrintable(path));
        return;
    }
    DesktopPicture::drawWallpaper(picture, image, style);
}

void CDesktopWallpaper::KeepCalendarInWorkArea(CDayloomSkinX& skin) {
    const CellRect work = GetWorkArea();
    // Keeps the skin's screen resolution in step with the work area; it is set only when the two
    // differ.
    if (skin.GetScreenRes() != work)
        skin.SetScreenRes(work);
    const CellRect bounds = m_renderer.GetItemsBounds();
    // The union equals the work area only when the items lie entirely inside it.
    if (bounds.united(work) == work)
        return;

    const CellRect margins = skin.GetCalendarMargins();
    int dx = 0;
    int dy = 0;
    // A negative margin pins that side: the skin's author wants it to hang over the edge.
    if (bounds.left < work.left && margins.left >= 0)
        dx = work.left - bounds.left + std::abs(margins.left);
    else if (bounds.right > work.right && margins.right >= 0)
        dx = -((bounds.right - work.right) + std::abs(margins.right));
    if (bounds.top < work.top && margins.top >= 0)
        dy = work.top - bounds.top + std::abs(margins.top);
    else if (bounds.bottom > work.bottom && margins.bottom >= 0)
        dy = -((bounds.bottom - work.bottom) + std::abs(margins.bottom));
    const CellRect moved = bounds.translated(dx, dy);
    // No move is made when neither axis needs one, or when the moved rectangle would be empty.
    if (moved.isEmpty() || (dx == 0 && dy == 0))
        return;

    // The Calendar and Events groups always move. Each plugin category listed in plugins.ini is
    // added, except lunar.
    QStringList names{QStringLiteral("Calendar"), QStringLiteral("Events")};
    const IniFile plugins = IniFile::load(ProgramFolder() + QStringLiteral("plugins.ini"));
    for (const QString& section : plugins.sections()) {
        if (section.compare(QLatin1String("lunar"), Qt::CaseInsensitive) == 0)
            continue;
        // Skins name the group of a category's items as people write it ("Weather" for the
        // category "weather"); a panel left behind would hang off the screen.
        const QString titled = section.left(1).toUpper() + section.mid(1);
        // The title-cased name (section "weather" gives "Weather") is moved only when the skin
        // stores a position under it.
        const bool titledStored = titled != section && !skin.GetPosition(titled).isNull();
        for (const QString& name : {section, titled}) {
            // Duplicates are skipped, so a section already written "Weather" is moved once.
            if ((name == section || titledStored) && !names.contains(name))
                names << name;
        }
    }
    // Every group shifts by the same offset, so their layout relative to one another is preserved.
    for (const QString& name : names)
        skin.SetPosition(skin.GetPosition(name) + QPoint(dx, dy), name);
    trace("CDesktopWallpaper::KeepCalendarInWorkArea->Moved the calendar by %d, %d.", dx, dy);
}

void CDesktopWallpaper::DrawItems(QImage& picture, CDayloomSkinX& skin, DeskRegions* desk, RefreshSchedule* scheduler) {
    skin.ResetItems();
    if (desk)
        desk->ClearRegions();
    // All plugin entries are marked removed before the walk. Each drawn plugin item adds its
    // category back, and Purge at the end drops the categories no item re-added.
    if (scheduler)
        scheduler->MarkRemoved(RefreshSchedule::PluginEntry);
    while (std::unique_ptr<DrawItem> item = skin.GetNextDrawItem(false)) {
        m_renderer.DrawOneItem(picture, *item);
        // The interval comes from the plugin host and is the same for every category. Only named
        // categories with a positive interval are scheduled.
        if (scheduler && item->kind == DrawItemPlugin && skin.GetPluginHost()) {
            const QString category = item->GetProperty(QStringLiteral("PluginType"));
            const int interval = skin.GetPluginHost()->UpdateInterval();
            if (!category.isEmpty() && interval > 0)
                scheduler->Add(RefreshSchedule::PluginEntry, category, static_cast<std::uint32_t>(interval));
        }
        if (!desk)
            continue;
        // Regions are converted to device pixels, the unit DeskRegions expects. Cells without a
        // valid date get no day region.
        if (item->kind == DrawItemCalendar && item->cell && item->cell->date.isValid()) {
            desk->AddDayRegion(m_renderer.toDevice(item->rect), item->cell->date);
        } else if (item->kind == DrawItemEvents && item->events) {
            const auto& rows = item->events->rows();
            for (int i = 0; i < static_cast<int>(rows.size()); ++i)
                desk->AddEventRegion(m_renderer.toDevice(item->events->GetRowRect(i)), rows[i].UID.left(63));
        }
    }
    if (scheduler)
        scheduler->Purge();
}

void CDesktopWallpaper::DrawCredit(QImage& picture) {
    if (!m_creditText.isEmpty())
        m_renderer.DrawCreditBox(picture, GetWorkArea(), m_creditText);
}

QImage CDesktopWallpaper::Compose(CDayloomSkinX& skin, CCalendarEventProvider* store, DeskRegions* desk,
                                  RefreshSchedule* scheduler, const QString& userWallpaper, int userStyle) {
    // The event provider and skin are set before any drawing; the renderer receives this object as
    // its month grid.
    SetEventProvider(store);
    m_renderer.SetSkin(&skin, this);
    QImage picture = DesktopPicture::create(m_screen.size, m_desktopColour);
    // A null picture means the allocation failed; it is returned as is, and ComposeAndApply
    // reports it.
    if (picture.isNull())
        return picture;
    DrawBackground(picture, skin, userWallpaper, userStyle);
    // Must run before DrawItems. It rewrites the skin's stored positions, and the items are then
    // drawn at the moved places.
    KeepCalendarInWorkArea(skin);
    DrawItems(picture, skin, desk, scheduler);
    // Drawn last, so the credit sits on top of the calendar.
    DrawCredit(picture);
    return picture;
}

bool CDesktopWallpaper::ComposeAndApply(CDayloomSkinX& skin, CCalendarEventProvider* store, DeskRegions* desk,
                                        RefreshSchedule* scheduler) {
    m_lastMessage.clear();
    QString current;
    // Stretched is used when the backend reports no style.
    int style = WallpaperStretched;
    const bool known = GetCurrentWallpaper(current, &style);
    // When the current wallpaper is unknown, the user's wallpaper is passed as empty, so only a
    // skin background can be drawn.
    const QImage picture = Compose(skin, store, desk, scheduler, known ? current : QString(), style);
    if (picture.isNull()) {
        trace("CDesktopWallpaper::ComposeAndApply->No memory for a %dx%d picture.", m_screen.size.width(),
              m_screen.size.height());
        m_lastMessage = l10n::String(32805);
        return false;
    }
    // Recorded only after a successful compose, and only when the path is not ours, so the
    // remembered path always names the user's picture.
    if (known && !IsOwnBitmap(current))
        settings::writeString(generalSection, preWallpaper, current);
    return WriteAndSet(picture, current, known);
}

bool CDesktopWallpaper::WriteAndSet(const QImage& picture, const QString& currentPath, bool currentKnown) {
    m_lastMessage.clear();
    // True when the desktop shows either of this month's two names.
    const bool showingOurs = currentKnown && (currentPath == m_path || currentPath == m_alternatePath);
    // Unchanged: leave the file and the desktop alone, so nothing flickers or reloads.
    const QStringList candidates = showingOurs ? QStringList{currentPath} : QStringList{m_path, m_alternatePath};
    for (const QString& candidate : candidates) {
        if (!SameAsBitmapFile(picture, candidate))
            continue;
        m_shownPath = candidate;
        // The same file is already on screen, so nothing is set.
        if (currentKnown && currentPath == candidate)
            return true;
        if (!SetWallpaper(candidate)) {
            m_lastMessage = l10n::String(32805);
            return false;
        }
        // A matching file that was not on screen is set, then every other generated bitmap is
        // removed.
        deleteGeneratedExcept({candidate});
        return true;
    }

    // Desktops keep showing a cached picture when its file is rewritten in place: a changed
    // picture takes the name not on screen now.
    const QString target = showingOurs && currentPath == m_path ? m_alternatePath : m_path;
    QString error;
    if (!SaveBitmapFile(picture, target, &error)) {
        trace("CDesktopWallpaper::WriteAndSet->Cannot write %s: %s", qPrintable(target), qPrintable(error));
        m_lastMessage = l10n::String(32805);
        return false;
    }
    // Recorded as soon as the file is written, even if setting it then fails.
    m_shownPath = target;
    if (!SetWallpaper(target)) {
        trace("CDesktopWallpaper::WriteAndSet->No desktop took %s.", qPrintable(target));
        m_lastMessage = l10n::String(32805);
        return false;
    }
    // Only now that the new picture is up may the old one go.
    deleteGeneratedExcept({target});
    return true;
}
