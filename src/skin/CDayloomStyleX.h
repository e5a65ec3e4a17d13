#pragma once

#include "skin/CellRect.h"
#include "skin/IconStrip.h"
#include "skin/StyleData.h"

#include <QMap>
#include <QPoint>
#include <QString>

#include <memory>

namespace pugi {
class xml_node;
}
namespace xml {
class Document;
}

// A skin's style file: the styles of its cells and its skin-wide settings. Setters change the
// document in memory; SaveDocument writes it back. A file that failed to load is never written.
class CDayloomStyleX {
public:
    explicit CDayloomStyleX(const QString& path);
    ~CDayloomStyleX();
    CDayloomStyleX(const CDayloomStyleX&) = delete;
    CDayloomStyleX& operator=(const CDayloomStyleX&) = delete;

    bool InitData();
    // Reads the style from bytes instead of the file (names stay relative to the file's folder).
    bool InitDataFromBytes(const QByteArray& bytes);
    bool IsLoaded() const { return m_loaded; }
    bool IsChanged() const { return m_changed; }
    QString GetPath() const { return m_path; }
    // The folder of the style file, with a trailing "/".
    QString GetFolder() const { return m_folder; }
    // Why loading failed, in the program's words; empty after a successful load.
    QString GetLoadError() const { return m_loadError; }

    QString GetStyleName(int type) const;
    // Reads the style of that type over `out`: only what the file states replaces out's fields.
    bool GetStyleByType(int type, StyleData& out) const;
    static StyleData GetDefaultStyle();
    bool SaveStyle(const StyleData& style);

    QPoint GetPosition(const QString& name) const;
    void SetPosition(const QPoint& point, const QString& name);
    CellRect GetCalendarMargins() const { return m_margins; }
    bool GetConfigValue(const QString& name, QString& text) const;
    bool GetDisplayOption(const QString& name) const;
    void SetDisplayOption(const QString& name, bool on);
    QString GetWallpaperImage() const { return m_wallpaperImage; }
    void SetWallpaperImage(const QString& path);
    int GetWallpaperStyle() const { return m_wallpaperStyle; }
    void SetWallpaperStyle(int style);
    CellRect GetScreenRes() const { return m_screenRes; }
    void SetScreenRes(const CellRect& rect);

    bool LoadIconList(const QString& path, int iconSize, Colour key);
    const IconStrip& GetIconList() const { return m_iconList; }

    bool SaveDocument();

    // Reads one Style element (of the style file or inline in a layout) over `out`, relative file
    // names taken against `folder`, and sets the part flags as a lookup does.
    static void ReadStyleElement(const pugi::xml_node& element, StyleData& out, const QString& folder);
    // A file name from a skin file made absolute against a folder; "\" reads as "/".
    static QString AbsolutePath(const QString& name, const QString& folder);

    // Where the work area comes from when the file states no screen rectangle; the desktop output
    // installs the real one. Defaults to the primary screen's available geometry.
    using WorkAreaSource = CellRect (*)();
    static void setWorkAreaSource(WorkAreaSource source);

private:
    bool finishLoad(std::unique_ptr<xml::Document> doc, const QString& error);
    void readConfig(const pugi::xml_node& config);
    void readPositions(const pugi::xml_node& position);
    void readDisplayOptions(const pugi::xml_node& options);

    QString m_path;
    QString m_folder;
    std::unique_ptr<xml::Document> m_doc;
    bool m_loaded = false;
    bool m_changed = false;
    QString m_loadError;
    QMap<QString, QPoint> m_positions;
    QMap<QString, bool> m_displayOptions;
    QString m_wallpaperImage;
    int m_wallpaperStyle = 0;
    CellRect m_margins{10, 10, 10, 10};
    CellRect m_screenRes;
    IconStrip m_iconList;
};
