#pragma once

#include "platform/wallpaper/ScreenGeometry.h"
#include "skin/CalendarRenderer.h"
#include "skin/MonthGrid.h"

#include <QColor>
#include <QImage>
#include <QString>

class CCalendarEventProvider;
class CDayloomSkinX;
class DeskRegions;
class RefreshSchedule;
class WallpaperBackend;

// How one render is drawn.
struct WallpaperOptions {
    // The screen in device pixels; queried from the session when empty.
    ScreenGeometry screen;
    // Under everything, where no wallpaper covers the screen.
    QColor desktopColour = QColor(0x2b, 0x3a, 0x4a);
    // The month shown; today when invalid.
    DateTime referenceDate = DateTime::invalid();
    // Null: the program's own credit line; empty: none.
    QString creditText;
    // Deletes earlier generated bitmaps; off for renders that only make a picture.
    bool manageFiles = true;
};

// The calendar as the desktop wallpaper, for one render: composes a screen-sized picture (the
// user's wallpaper or the skin's background, the calendar, the credit line), writes it as a
// bitmap in the application-data folder and makes it the desktop's wallpaper. It is the month
// grid the skin draws.
class CDesktopWallpaper : public MonthGrid {
public:
    using Options = WallpaperOptions;

    // desktop: reads and sets the wallpaper (not owned). Fixes the bitmap path, makes its folder
    // and deletes earlier generated bitmaps that the desktop is not showing.
    CDesktopWallpaper(WallpaperBackend& desktop, const Options& options);
    explicit CDesktopWallpaper(WallpaperBackend& desktop) : CDesktopWallpaper(desktop, Options()) {}
    ~CDesktopWallpaper() override;

    // AppDataFolder() + "Dayloom/Dayloom-<month abbreviation>.bmp"; renders that change the
    // picture alternate with the "-2" name, since desktops cache pictures by file name.
    QString GetBitmapPath() const { return m_path; }
    QString GetAlternatePath() const { return m_alternatePath; }
    static QString BitmapFolder();
    // True for the program's own generated bitmaps, which are never remembered as the user's.
    static bool IsOwnBitmap(const QString& path);

    // The whole render: compose, remember the user's wallpaper, write when changed, set. False when
    // the picture could not be written or shown; GetLastMessage() then holds what to tell the user.
    bool ComposeAndApply(CDayloomSkinX& skin, CCalendarEventProvider* store, DeskRegions* desk,
                         RefreshSchedule* scheduler);
    // The picture alone, touching neither files nor the desktop (except the skin's style, which
    // the work-area step may change). userWallpaper: what stands for the user's wallpaper.
    QImage Compose(CDayloomSkinX& skin, CCalendarEventProvider* store, DeskRegions* desk, RefreshSchedule* scheduler,
                   const QString& userWallpaper, int userStyle = 2);

    bool GetCurrentWallpaper(QString& path, int* style = nullptr);
    bool SetWallpaper(const QString& path);
    // Puts the user's wallpaper back unless Calendar\KeepWallPaper is set.
    static void RestoreAtExit(WallpaperBackend& desktop);

    // The steps of Compose, public for the benchmark and the tests.
    void DrawBackground(QImage& picture, CDayloomSkinX& skin, const QString& userWallpaper, int userStyle);
    void KeepCalendarInWorkArea(CDayloomSkinX& skin);
    void DrawItems(QImage& picture, CDayloomSkinX& skin, DeskRegions* desk, RefreshSchedule* scheduler);
    void DrawCredit(QImage& picture);
    // Writes when the picture differs from the file shown now and sets it; see ComposeAndApply.
    bool WriteAndSet(const QImage& picture, const QString& currentPath, bool currentKnown);

    const ScreenGeometry& GetScreen() const { return m_screen; }
    // The work area in skin pixels (device pixels divided by the device pixel ratio).
    CellRect GetWorkArea() const;
    CalendarRenderer& GetRenderer() { return m_renderer; }
    QString GetLastMessage() const { return m_lastMessage; }
    // The path written or set by the last WriteAndSet.
    QString GetShownPath() const { return m_shownPath; }

private:
    void deleteGeneratedExcept(const QStringList& keep);

    WallpaperBackend& m_desktop;
    ScreenGeometry m_screen;
    QColor m_desktopColour;
    QString m_creditText;
    QString m_path;
    QString m_alternatePath;
    QString m_shownPath;
    QString m_lastMessage;
    CalendarRenderer m_renderer;
};
