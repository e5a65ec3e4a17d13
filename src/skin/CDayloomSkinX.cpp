/*
 * Builds a skin from its INI file. The style and layout file names are read from the SkinConfig
 * section and resolved against the INI file's folder, and the style is loaded before the layout
 * because the layout reads its item styles from it. Drawing needs a MonthGrid set through
 * SetMonthGrid. GetNextDrawItem then pulls items from the layout, drops hidden ones, shifts them
 * by the positions the style stores, and fills in text, style and icons from the grid, the lunar
 * host or the plugin host. Settings go to the style object and are saved when the skin is
 * destroyed.
 */
#include "skin/CDayloomSkinX.h"

#include "core/DateFormat.h"
#include "l10n/Localization.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Trace.h"
#include "plugin_host/LunarHost.h"
#include "plugin_host/PluginHost.h"
#include "skin/CDayloomFormaterX.h"
#include "skin/CDayloomStyleX.h"
#include "skin/MonthGrid.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int EventIconSize = 16;

// A value of the skin INI file, or nothing when it is too short to name a file.
QString iniFileValue(const IniFile& ini, const char* key) {
    const QString value = ini.path(QStringLiteral("SkinConfig"), QString::fromLatin1(key));
    // A value of one character or less counts as missing, which makes InitData report the skin as
    // incomplete.
    return value.size() > 1 ? value : QString();
}

QByteArray local8(const QString& s) {
    return s.toLocal8Bit();
}
} // namespace

CDayloomSkinX::CDayloomSkinX(const QString& iniPath) : m_iniPath(iniPath) {
    // completeBaseName keeps every dot but the last: "blue.night.ini" gives the name "blue.night".
    const QFileInfo info(iniPath);
    m_name = info.completeBaseName();
    const IniFile ini = IniFile::load(iniPath);
    const QString folder = info.absolutePath() + u'/';
    const QString layout = iniFileValue(ini, "Layout");
    const QString style = iniFileValue(ini, "Style");
    if (!layout.isEmpty())
        m_layoutPath = folder + layout;
    if (!style.isEmpty())
        m_stylePath = folder + style;
    // The shared event icon strip is cut into 16-by-16 icons; fillCalendarItem picks from it by
    // each cell's iconIndex.
    m_eventIcons.load(DefaultEventIconsPath(), EventIconSize, EventIconSize, IconStrip::DefaultKey);
    InitData();
}

CDayloomSkinX::~CDayloomSkinX() {
    // Settings changed through the setters reach the style file only here.
    if (m_style && m_style->IsChanged())
        m_style->SaveDocument();
}

QString CDayloomSkinX::DefaultEventIconsPath() {
    return ProgramFolder() + QStringLiteral("res/eventicons.bmp");
}

bool CDayloomSkinX::InitData() {
    // m_loaded is cleared first, so IsLoaded is false after any failed reload.
    m_loaded = false;
    m_loadError.clear();
    if (m_stylePath.isEmpty() || m_layoutPath.isEmpty()) {
        // The message tells an INI file that exists but names no files apart from one that is
        // missing or is not a file.
        m_loadError = QFileInfo(m_iniPath).isFile()
                          ? l10n::Text(QStringLiteral("The skin file names no style or no layout file."))
                          : l10n::Text(QStringLiteral("The skin file is missing or cannot be read."));
        trace("CDayloomSkinX::InitData->%s", qPrintable(m_loadError));
        return false;
    }
    // The style comes first because the layout takes a pointer to it and reads item styles from it
    // while loading.
    auto style = std::make_unique<CDayloomStyleX>(m_stylePath);
    if (!style->IsLoaded()) {
        m_loadError = QStringLiteral("%1: %2").arg(m_stylePath, style->GetLoadError());
        trace("CDayloomSkinX::InitData->Init style fail: %s.", local8(m_stylePath).constData());
        return false;
    }
    auto layout = std::make_unique<CDayloomFormaterX>(m_layoutPath, style.get());
    if (!layout->IsLoaded()) {
        m_loadError = QStringLiteral("%1: %2").arg(m_layoutPath, layout->GetLoadError());
        trace("CDayloomSkinX::InitData->Init formater fail: %s.", local8(m_layoutPath).constData());
        return false;
    }
    // The members are replaced only when both files have loaded, and only then is the grid's
    // visible range worked out again.
    m_layout = std::move(layout);
    m_style = std::move(style);
    m_loaded = true;
    trace("CDayloomSkinX::InitData->Success.");
    if (m_grid)
        ComputeVisibleRange();
    return true;
}

QString CDayloomSkinX::GetLoadErrorMessage() const {
    QString message = l10n::String(32804);
    // The %s in the localized message is replaced by the INI path.
    message.replace(QStringLiteral("%s"), m_iniPath);
    return message;
}

void CDayloomSkinX::SetMonthGrid(MonthGrid* grid) {
    m_grid = grid;
    // The range depends on both the grid and the layout, so it is recomputed whenever a grid is
    // set.
    ComputeVisibleRange();
}

void CDayloomSkinX::ComputeVisibleRange() {
    if (!m_grid)
        return;
    // The whole grid is visible unless the layout narrows it, and without a layout that is the
    // result.
    m_grid->SetVisibleRange(0, MonthGrid::CellCount - 1);
    if (!m_layout)
        return;
    DateTime first = m_grid->GetReferenceDate();
    const DayCell* lastCell = m_grid->GetDay(MonthGrid::CellCount);
    DateTime last = lastCell ? lastCell->date : first;
    // A StartDay or EndDay that FindDay cannot match leaves that bound at its default.
    if (!m_layout->GetStartDay().isEmpty())
        if (const DayCell* cell = m_grid->FindDay(m_layout->GetStartDay()))
            first = cell->date;
    if (!m_layout->GetEndDay().isEmpty())
        if (const DayCell* cell = m_grid->FindDay(m_layout->GetEndDay()))
            last = cell->date;
    if (m_layout->GetStartWeekDay() > 0)
        first = first.addDays(std::min(m_layout->GetStartWeekDay(), 7) - first.dayOfWeek());
    if (m_layout->GetEndWeekDay() > 0)
        last = last.addDays(std::min(m_layout->GetEndWeekDay(), 7) - last.dayOfWeek());
    const int firstIndex = m_grid->IndexOf(first);
    const int lastIndex = m_grid->IndexOf(last);
    // A date outside the grid gives a negative index, and that bound falls back to the first or
    // last cell.
    m_grid->SetVisibleRange(firstIndex < 0 ? 0 : firstIndex, lastIndex < 0 ? MonthGrid::CellCount - 1 : lastIndex);
}

void CDayloomSkinX::ResetItems() {
    if (m_layout)
        m_layout->Reset();
}

bool CDayloomSkinX::FormatDayText(const DateTime& date, QString& text) {
    // Text without a '%' is left as it is and false is returned, just as for an invalid date.
    if (!date.isValid() || !text.contains(u'%'))
        return false;
    QString pattern = text;
    bool upper = false;
    bool lower = false;
    int keepLeft = -1;
    int keepRight = -1;
    // Only the first "%u" or "%o" counts, and "%u" wins when both appear; the modifier letter is
    // dropped, so "%ux" becomes "%x" and the result is later changed in case.
    if (const qsizetype at = pattern.indexOf(QStringLiteral("%u")); at >= 0) {
        upper = true;
        pattern.remove(at + 1, 1);
    } else if (const qsizetype at = pattern.indexOf(QStringLiteral("%o")); at >= 0) {
        lower = true;
        pattern.remove(at + 1, 1);
    }
    auto twoDigits = [&pattern](qsizetype at) {
        // Two digits must follow the modifier letter; otherwise the result is -1 and the marker
        // stays in the pattern.
        if (at + 3 >= pattern.size())
            return -1;
        const char16_t a = pattern[at + 2].unicode();
        const char16_t b = pattern[at + 3].unicode();
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return -1;
        return (a - '0') * 10 + (b - '0');
    };
    if (const qsizetype at = pattern.indexOf(QStringLiteral("%r")); at >= 0) {
        // "%r05d" keeps the last five characters of the result and leaves "%d" in the pattern;
        // "%l" works the same way from the left.
        if (const int n = twoDigits(at); n >= 0) {
            keepRight = n;
            pattern.remove(at + 1, 3);
        }
    }
    if (const qsizetype at = pattern.indexOf(QStringLiteral("%l")); at >= 0) {
        if (const int n = twoDigits(at); n >= 0) {
            keepLeft = n;
            pattern.remove(at + 1, 3);
        }
    }
    QString result = DateFormat::format(date, pattern, QLocale());
    if (upper)
        result = QLocale().toUpper(result);
    else if (lower)
        result = QLocale().toLower(result);
    // Case is changed before any cut, and the left cut comes before the right one: with keepLeft 4
    // and keepRight 2, "Monday" becomes "Mond" and then "nd".
    if (keepLeft >= 0)
        result = result.left(keepLeft);
    if (keepRight >= 0)
        result = result.right(keepRight);
    text = result;
    return true;
}

std::unique_ptr<DrawItem> CDayloomSkinX::GetNextDrawItem(bool rectOnly) {
    // Without a style, a layout or a grid there are no items.
    if (!m_style || !m_layout || !m_grid)
        return nullptr;
    // Hidden items and calendar items that fillCalendarItem rejects are skipped, so each call
    // gives the next item to draw, or null after the last.
    while (std::unique_ptr<DrawItem> item = m_layout->GetNextDrawItem(rectOnly)) {
        const QString group = item->GetProperty(QStringLiteral("Group"));
        const QString pluginType = item->GetProperty(QStringLiteral("PluginType"));
        bool shown = false;
        // A Group name decides visibility before the kind does; a plugin item without a group is
        // shown by the option named after its PluginType.
        if (!group.isEmpty())
            shown = GetDisplayOption(group);
        else if (item->kind == DrawItemCalendar)
            shown = GetDisplayOption(QStringLiteral("Calendar"));
        else if (item->kind == DrawItemEvents)
            shown = GetDisplayOption(QStringLiteral("Events"));
        else if (item->kind == DrawItemPlugin)
            shown = GetDisplayOption(pluginType);
        if (!shown) {
            if (!rectOnly)
                trace("Item neednot draw, kind: %d, Text: %s", item->kind, qPrintable(item->text));
            continue;
        }

        QPoint offset;
        // The offset follows the same choice: the group first, then the name for the kind; a
        // plugin item without a PluginType is not moved.
        if (!group.isEmpty())
            offset = GetPosition(group);
        else if (item->kind == DrawItemPlugin)
            offset = pluginType.isEmpty() ? QPoint() : GetPosition(pluginType);
        else if (item->kind == DrawItemEvents)
            offset = GetPosition(QStringLiteral("Events"));
        else
            offset = GetPosition(QStringLiteral("Calendar"));
        // An item without a rectangle stays without one, so it keeps drawing nothing.
        if (!item->rect.isNull())
            item->rect = item->rect.translated(offset.x(), offset.y());
        if (rectOnly)
            return item;

        // A style number above 0 means the layout chose a style, so the fill functions do not
        // apply their default styles.
        const bool hasStyle = item->style.type > 0;
        const bool lunar = item->GetPropertyBool(QStringLiteral("Lunar"));
        const bool useIcon = item->GetPropertyBool(QStringLiteral("UseIcon"));
        IconStrip ownIcons;
        const QString iconImage = item->GetProperty(QStringLiteral("IconImage"));
        // An item's own IconImage strip, cut by its Width and Height, takes the place of the
        // style's icon list in appendIcons.
        if (!iconImage.isEmpty())
            ownIcons.load(iconImage, item->GetPropertyInt(QStringLiteral("Width")),
                          item->GetPropertyInt(QStringLiteral("Height")), IconStrip::DefaultKey);

        switch (item->kind) {
        case DrawItemCalendar:
            if (!fillCalendarItem(*item, hasStyle, lunar, useIcon, ownIcons))
                continue;
            break;
        case DrawItemEvents:
            fillEventsItem(*item, hasStyle);
            break;
        case DrawItemPlugin:
            fillPluginItem(*item, hasStyle, useIcon);
            break;
        }
        return item;
    }
    return nullptr;
}

bool CDayloomSkinX::fillCalendarItem(DrawItem& item, bool hasStyle, bool lunar, bool useIcon,
                                     const IconStrip& ownIcons) {
    const QString day = item.GetProperty(QStringLiteral("Day"));
    DayCell* cell = nullptr;
    // Without a Day property the item is bound to no cell and formats the grid's reference date.
    if (!day.isEmpty()) {
        cell = m_grid->FindDay(day);
        if (!cell) {
            trace("CDayloomSkinX::GetNextDrawItem->Get an calendar item, but get correspond day fail, Text: %s, "
                  "Day: %s, Lundar: %d.",
                  qPrintable(item.text), qPrintable(day), int(lunar));
            return false;
        }
        // Other-month cells are dropped unless the layout's ShowOtherMonth is non-zero.
        if (!m_layout->GetShowOtherMonth() && (cell->GetFlags() & DayFlagOtherMonth)) {
            trace("CDayloomSkinX::GetNextDrawItem->Get an calendar item, item is other month, Text: %s, Day: %s, "
                  "Lundar: %d.",
                  qPrintable(item.text), qPrintable(day), int(lunar));
            return false;
        }
        trace("CDayloomSkinX::GetNextDrawItem->Get an calendar item, Text: %s, Day: %s, Lundar: %d.",
              qPrintable(item.text), qPrintable(day), int(lunar));
    }
    item.cell = cell;
    const DateTime date = cell ? cell->date : m_grid->GetReferenceDate();

    if (lunar) {
        // A lunar item without a host or without a lunar day is still drawn, with empty text.
        if (!m_lunarHost) {
            item.text.clear();
            return true;
        }
        LunarDay lunarDay;
        if (!m_lunarHost->GetLunarDay(lunarDay, date)) {
            item.text.clear();
            return true;
        }
        // With UseIcon the lunar library's image list supplies the icons, and the text stays as
        // written.
        if (useIcon) {
            appendIcons(item.style, m_lunarHost->GetImage(lunarDay, item.text), ownIcons);
            return true;
        }
        item.text.remove(u'#');
        const QString holiday = lunarDay.holiday();
        const QString term = lunarDay.term();
        // Only text that is exactly "%d" once '#' is removed becomes the holiday, or failing that
        // the term; any other text is expanded by the lunar library.
        if (!holiday.isEmpty() && item.text == u"%d") {
            item.text = holiday;
            if (!hasStyle)
                m_style->GetStyleByType(StyleTypeLunarHoliday, item.style);
        } else if (!term.isEmpty() && item.text == u"%d") {
            item.text = term;
            if (!hasStyle)
                m_style->GetStyleByType(StyleTypeLunarTerm, item.style);
        } else {
            if (!hasStyle)
                m_style->GetStyleByType(StyleTypeLunarDay, item.style);
            item.text = m_lunarHost->GetStringByTAG(lunarDay, item.text);
        }
        return true;
    }

    if (cell && !hasStyle) {
        const int flags = cell->GetFlags();
        // The day-state styles are applied in this order, so the Today style is applied last.
        m_style->GetStyleByType(StyleTypeGeneralDay, item.style);
        if (flags & DayFlagOffDay)
            m_style->GetStyleByType(StyleTypeOffDay, item.style);
        if (flags & DayFlagOtherMonth)
            m_style->GetStyleByType(StyleTypeOtherMonth, item.style);
        if (flags & DayFlagHasEvents)
            m_style->GetStyleByType(StyleTypeHasEvents, item.style);
        if (flags & DayFlagToday)
            m_style->GetStyleByType(StyleTypeToday, item.style);
        const int icon = cell->iconIndex();
        // iconIndex is 1-based; 0, or an index past the strip's count, gives no icon.
        if (icon >= 1 && icon <= m_eventIcons.count()) {
            item.style.iconImage = m_eventIcons.icon(icon - 1);
            item.style.iconFill = cell->iconFills() ? 1 : 0;
        }
    }
    FormatDayText(date, item.text);
    if (useIcon) {
        // The formatted text stays on the item: a skin whose digit strip is missing still shows the day.
        QString list;
        // Each digit becomes ",d": the text "15" gives ",1,5", so appendIcons joins icons 1 and 5.
        for (QChar c : std::as_const(item.text))
            if (c.unicode() >= '0' && c.unicode() <= '9')
                list += u',' + c;
        appendIcons(item.style, list, ownIcons);
    }
    return true;
}

void CDayloomSkinX::fillEventsItem(DrawItem& item, bool hasStyle) {
    trace("CDayloomSkinX::GetNextDrawItem->Get an events item, Text: %s", qPrintable(item.text));
    // Without DrawEventsList the item stays plain text and gets no list.
    if (!item.GetPropertyBool(QStringLiteral("DrawEventsList")))
        return;
    auto list = std::make_unique<EventsList>();
    list->startDay = item.GetPropertyInt(QStringLiteral("StartDay"));
    list->endDay = item.GetPropertyInt(QStringLiteral("EndDay"));
    list->spacing = item.GetPropertyInt(QStringLiteral("Spacing"));
    list->category = item.GetProperty(QStringLiteral("Category"));
    list->rect = item.rect;
    // The grid fills the list for the item's StartDay and EndDay.
    m_grid->FillEvents(*list, list->startDay, list->endDay);
    if (!hasStyle)
        m_style->GetStyleByType(StyleTypeEventsList, item.style);
    // The ellipsis flag is added even to an alignment the layout's own style gives.
    item.style.font.align |= StyleAlignEllipsis;
    item.events = std::move(list);
}

void CDayloomSkinX::fillPluginItem(DrawItem& item, bool hasStyle, bool useIcon) {
    trace("CDayloomSkinX::GetNextDrawItem->Get an plugin item, Text: %s", qPrintable(item.text));
    if (!hasStyle)
        m_style->GetStyleByType(StyleTypeDefault, item.style);
    // Without a plugin host the text is cleared; with a missing Param1 or PluginType, or a plugin
    // that will not load, the layout's text is kept unexpanded.
    if (!m_pluginHost) {
        item.text.clear();
        return;
    }
    const QString pluginType = item.GetProperty(QStringLiteral("PluginType"));
    const QString param1 = item.GetProperty(QStringLiteral("Param1"));
    const QString param2 = item.GetProperty(QStringLiteral("Param2"));
    if (param1.isEmpty() || pluginType.isEmpty() || !m_pluginHost->LoadPlugin(pluginType))
        return;
    const QString content = GetContentFromPlugin(param1, param2);
    // The item's text serves as the format whose tags the plugin expands from the content.
    item.text = m_pluginHost->StringByTag(content, item.text, param1, param2);
    if (useIcon) {
        const QString image = m_pluginHost->Image(content, param1, param2);
        // An empty image name leaves the background unchanged.
        if (!image.isEmpty()) {
            item.style.background.image = image;
            item.style.background.mode =
                item.GetPropertyBool(QStringLiteral("Stretch")) ? StyleBgStretch : StyleBgNatural;
            item.style.flags |= StyleFlagBackground;
        }
    }
}

QString CDayloomSkinX::GetContentFromPlugin(const QString& param1, const QString& param2) {
    QString content;
    // A fresh cache entry, read without force, avoids a fetch; otherwise the plugin fetches at
    // once and the host is told the code even on failure, when content holds whatever GetContent
    // left in it.
    if (m_pluginHost->ReadCache(content, param1, param2, false) == 0) {
        trace("CDayloomSkin::GetContentFromPlugin->Get local content success, Param1: %s, Param2: %s",
              qPrintable(param1), qPrintable(param2));
        return content;
    }
    const int code = m_pluginHost->GetContent(content, param1, param2);
    m_pluginHost->notifyUpdated(code);
    return content;
}

void CDayloomSkinX::appendIcons(StyleData& style, const QString& iconList, const IconStrip& ownIcons) const {
    // An item's own strip, when loaded, is used instead of the style's icon list.
    const IconStrip& strip = ownIcons.isNull() ? m_style->GetIconList() : ownIcons;
    QStringList numbers;
    const qsizetype comma = iconList.indexOf(u',');
    // Without a comma, the whole list but its first character is one number ("#3" gives 3); with
    // commas, everything before the first comma is ignored, so "x,2,7" gives 2 and 7.
    if (comma < 0) {
        if (iconList.size() > 1)
            numbers.push_back(iconList.mid(1));
    } else {
        numbers = iconList.mid(comma + 1).split(u',');
    }
    for (const QString& number : std::as_const(numbers)) {
        if (number.trimmed().isEmpty())
            continue;
        // Numbers that name no icon in the strip are skipped.
        const QImage icon = strip.icon(ParseSkinInt(number));
        if (icon.isNull())
            continue;
        const QImage& before = style.iconImage;
        // Each icon is joined to the right of the ones before it, at the height of the tallest:
        // 16-by-16 then 16-by-20 gives 32-by-20.
        QImage joined(before.width() + icon.width(), std::max(before.height(), icon.height()),
                      QImage::Format_ARGB32_Premultiplied);
        joined.fill(Qt::transparent);
        QPainter painter(&joined);
        if (!before.isNull())
            painter.drawImage(0, 0, before);
        painter.drawImage(before.width(), 0, icon);
        painter.end();
        style.iconImage = joined;
    }
    // iconFill becomes 1 whenever any icon image is present, including one set earlier from an
    // event icon.
    if (!style.iconImage.isNull())
        style.iconFill = 1;
}

bool CDayloomSkinX::GetDisplayOption(const QString& name) const {
    // Without a style every item is shown.
    return m_style ? m_style->GetDisplayOption(name) : true;
}
void CDayloomSkinX::SetDisplayOption(const QString& name, bool on) {
    if (m_style)
        m_style->SetDisplayOption(name, on);
}
QPoint CDayloomSkinX::GetPosition(const QString& name) const {
    return m_style ? m_style->GetPosition(name) : QPoint();
}
void CDayloomSkinX::SetPosition(const QPoint& point, const QString& name) {
    if (m_style)
        m_style->SetPosition(point, name);
}
QString CDayloomSkinX::GetWallpaperImage() const {
    return m_style ? m_style->GetWallpaperImage() : QString();
}
void CDayloomSkinX::SetWallpaperImage(const QString& path) {
    if (m_style)
        m_style->SetWallpaperImage(path);
}
int CDayloomSkinX::GetWallpaperStyle() const {
    return m_style ? m_style->GetWallpaperStyle() : 0;
}
void CDayloomSkinX::SetWallpaperStyle(int style) {
    if (m_style)
        m_style->SetWallpaperStyle(style);
}
CellRect CDayloomSkinX::GetScreenRes() const {
    return m_style ? m_style->GetScreenRes() : CellRect();
}
void CDayloomSkinX::SetScreenRes(const CellRect& rect) {
    if (m_style)
        m_style->SetScreenRes(rect);
}
CellRect CDayloomSkinX::GetCalendarMargins() const {
    // Without a style the margins are 10 on each side.
    return m_style ? m_style->GetCalendarMargins() : CellRect{10, 10, 10, 10};
}
bool CDayloomSkinX::GetConfigValue(const QString& name, QString& text) const {
    return m_style && m_style->GetConfigValue(name, text);
}
bool CDayloomSkinX::IsStyleChanged() const {
    return m_style && m_style->IsChanged();
}

QStringList CDayloomSkinX::ListSkins() {
    return ListSkins(ProgramFolder() + QStringLiteral("skin/"));
}

QStringList CDayloomSkinX::ListSkins(const QString& folder) {
    QStringList skins;
    // Subfolders are searched too, and every .ini file counts as a skin, whatever the case of its
    // suffix.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (file.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
            skins.push_back(file);
    }
    // The walk's order depends on the file system; menus want the same order every time.
    std::sort(skins.begin(), skins.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return skins;
}

std::unique_ptr<CDayloomSkinX> CDayloomSkinX::LoadSkin(const QString& iniPath) {
    auto skin = std::make_unique<CDayloomSkinX>(iniPath);
    // A skin that fails to load is dropped, so callers get null rather than a half-loaded skin.
    if (!skin->IsLoaded())
        return nullptr;
    return skin;
}

QString CDayloomSkinX::SkinPathForName(const QString& name) {
    // The name maps only to an INI file directly in skin/, not to one in a subfolder.
    return ProgramFolder() + QStringLiteral("skin/") + name + QStringLiteral(".ini");
}
