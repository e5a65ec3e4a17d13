#pragma once

#include "core/DateTime.h"
#include "skin/CellRect.h"
#include "skin/DrawItem.h"
#include "skin/IconStrip.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class CDayloomFormaterX;
class CDayloomStyleX;
class LunarHost;
class MonthGrid;
class PluginHost;

// A skin: the INI file that names a style file and a layout file, and the assembly of the things
// to draw for the month on show.
class CDayloomSkinX {
public:
    explicit CDayloomSkinX(const QString& iniPath);
    // Saves the style file when a setter changed it.
    ~CDayloomSkinX();
    CDayloomSkinX(const CDayloomSkinX&) = delete;
    CDayloomSkinX& operator=(const CDayloomSkinX&) = delete;

    bool InitData();
    bool IsLoaded() const { return m_loaded; }
    QString GetName() const { return m_name; }
    QString GetIniPath() const { return m_iniPath; }
    QString GetStylePath() const { return m_stylePath; }
    QString GetLayoutPath() const { return m_layoutPath; }
    // The message a caller shows when the skin did not load (numbered string 32804 with the INI path).
    QString GetLoadErrorMessage() const;
    // What went wrong, for logs and the command-line tool; empty when loaded.
    QString GetLoadError() const { return m_loadError; }

    // Hosts are not owned and may be null: their items then draw with empty texts.
    void SetLunarHost(LunarHost* host) { m_lunarHost = host; }
    void SetPluginHost(PluginHost* host) { m_pluginHost = host; }
    LunarHost* GetLunarHost() const { return m_lunarHost; }
    PluginHost* GetPluginHost() const { return m_pluginHost; }
    // Not owned; computes the grid's visible range from the layout.
    void SetMonthGrid(MonthGrid* grid);
    MonthGrid* GetMonthGrid() const { return m_grid; }
    // The program's event icons; loaded from DefaultEventIconsPath() at construction.
    void SetEventIcons(const IconStrip& icons) { m_eventIcons = icons; }
    const IconStrip& GetEventIcons() const { return m_eventIcons; }
    static QString DefaultEventIconsPath();

    void ResetItems();
    std::unique_ptr<DrawItem> GetNextDrawItem(bool rectOnly);
    // Formats a date with a strftime pattern and the %u %o %rNN %lNN modifiers; false, leaving
    // the text alone, for an invalid date or a text without "%".
    static bool FormatDayText(const DateTime& date, QString& text);

    bool GetDisplayOption(const QString& name) const;
    void SetDisplayOption(const QString& name, bool on);
    QPoint GetPosition(const QString& name) const;
    void SetPosition(const QPoint& point, const QString& name);
    QString GetWallpaperImage() const;
    void SetWallpaperImage(const QString& path);
    int GetWallpaperStyle() const;
    void SetWallpaperStyle(int style);
    CellRect GetScreenRes() const;
    void SetScreenRes(const CellRect& rect);
    CellRect GetCalendarMargins() const;
    bool GetConfigValue(const QString& name, QString& text) const;
    bool IsStyleChanged() const;
    CDayloomStyleX* GetStyle() const { return m_style.get(); }
    CDayloomFormaterX* GetLayout() const { return m_layout.get(); }

    // Every skin INI file below the program folder's skin/ folder, subfolders included.
    static QStringList ListSkins();
    // The same below any folder (for tests and the command-line tool).
    static QStringList ListSkins(const QString& folder);
    // A loaded skin, or null.
    static std::unique_ptr<CDayloomSkinX> LoadSkin(const QString& iniPath);
    // The INI path of a skin chosen by name ("Default/Default" or "Default"): skin/<name>.ini.
    static QString SkinPathForName(const QString& name);

private:
    void ComputeVisibleRange();
    bool fillCalendarItem(DrawItem& item, bool hasStyle, bool lunar, bool useIcon, const IconStrip& ownIcons);
    void fillEventsItem(DrawItem& item, bool hasStyle);
    void fillPluginItem(DrawItem& item, bool hasStyle, bool useIcon);
    // The content the host holds for the pair, fetched at once when it has none fresh enough.
    QString GetContentFromPlugin(const QString& param1, const QString& param2);
    void appendIcons(StyleData& style, const QString& iconList, const IconStrip& ownIcons) const;

    QString m_iniPath;
    QString m_name;
    QString m_stylePath;
    QString m_layoutPath;
    QString m_loadError;
    IconStrip m_eventIcons;
    LunarHost* m_lunarHost = nullptr;
    PluginHost* m_pluginHost = nullptr;
    MonthGrid* m_grid = nullptr;
    bool m_loaded = false;
    std::unique_ptr<CDayloomStyleX> m_style;
    std::unique_ptr<CDayloomFormaterX> m_layout;
};
