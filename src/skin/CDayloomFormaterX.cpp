/*
 * Reads a layout from a file or a byte buffer, keeps the parsed document alive and hands out its
 * Item elements one by one as DrawItem objects. begin() resets all state, and finishLoad() checks
 * the root and collects the item nodes. GetNextDrawItem walks those nodes with a cursor that
 * Reset() rewinds. Item styles come from the optional CDayloomStyleX, and the layout may override
 * them inline.
 */
#include "skin/CDayloomFormaterX.h"

#include "l10n/Localization.h"
#include "platform/Trace.h"
#include "skin/CDayloomStyleX.h"
#include "xml/XmlDocument.h"

#include <QFileInfo>

#include <vector>

// The nodes are handles into m_doc, so m_doc must outlive them; next is the index of the node
// GetNextDrawItem reads next.
struct CDayloomFormaterX::Items {
    std::vector<pugi::xml_node> nodes;
    size_t next = 0;
};

namespace {
bool has(const pugi::xml_node& node, const char* name) {
    return !node.attribute(name).empty();
}

// Copies an attribute into the item's properties when the layout gives it.
void keep(DrawItem& item, const pugi::xml_node& node, const char* name) {
    if (const pugi::xml_attribute a = node.attribute(name))
        item.properties.insert(QString::fromLatin1(name), xml::toQString(a.value()));
}

int intAttribute(const pugi::xml_node& node, const char* name) {
    return ParseSkinInt(xml::attribute(node, name));
}
} // namespace

CDayloomFormaterX::CDayloomFormaterX(const QString& path, CDayloomStyleX* style)
    : m_path(path), m_style(style), m_items(std::make_unique<Items>()) {
    InitData();
}

CDayloomFormaterX::~CDayloomFormaterX() = default;

bool CDayloomFormaterX::begin() {
    m_loaded = false;
    m_loadError.clear();
    m_startDay = QStringLiteral("1");
    m_endDay.clear();
    m_startWeekDay = 0;
    m_endWeekDay = 0;
    m_showOtherMonth = 0;
    // This folder, with its trailing slash, prefixes IconImage names; with no path it is empty.
    m_folder = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath() + u'/';
    m_items->nodes.clear();
    m_items->next = 0;
    return true;
}

bool CDayloomFormaterX::InitData() {
    begin();
    if (m_path.isEmpty()) {
        m_loadError = l10n::Text(QStringLiteral("No layout file is named."));
        return false;
    }
    auto doc = std::make_unique<xml::Document>();
    const xml::LoadStatus status = doc->loadFile(m_path);
    return finishLoad(std::move(doc), status.ok ? QString() : status.message);
}

bool CDayloomFormaterX::InitDataFromBytes(const QByteArray& bytes) {
    begin();
    auto doc = std::make_unique<xml::Document>();
    const xml::LoadStatus status = doc->loadBytes(bytes);
    return finishLoad(std::move(doc), status.ok ? QString() : status.message);
}

bool CDayloomFormaterX::finishLoad(std::unique_ptr<xml::Document> doc, const QString& error) {
    // On failure m_doc is dropped, m_loaded stays false and the item list stays empty from
    // begin().
    if (!error.isEmpty()) {
        m_loadError = error;
        trace("CDayloomFormaterX::InitData->Load fail: %s.", qPrintable(error));
        m_doc.reset();
        return false;
    }
    const pugi::xml_node root = doc->root();
    // Only a root named CalendarDrawItems supplies the day range; when that element is nested
    // deeper, the defaults from begin() stay (StartDay "1", the rest empty or 0).
    if (QLatin1StringView(root.name()) == QLatin1StringView("CalendarDrawItems")) {
        if (has(root, "StartDay"))
            m_startDay = xml::attribute(root, "StartDay");
        if (has(root, "EndDay"))
            m_endDay = xml::attribute(root, "EndDay");
        m_startWeekDay = intAttribute(root, "StartWeekDay");
        m_endWeekDay = intAttribute(root, "EndWeekDay");
        m_showOtherMonth = intAttribute(root, "ShowOtherMonth");
    } else if (!xml::selectNode(root, "//CalendarDrawItems")) {
        m_loadError = l10n::Text(QStringLiteral("The file is not a layout file: it has no CalendarDrawItems element."));
        trace("CDayloomFormaterX::InitData->Get draw items list is null.");
        m_doc.reset();
        return false;
    }
    // The XPath takes the Item children of every CalendarDrawItems element in the document, in
    // document order.
    const pugi::xpath_node_set items = xml::select(root, "//CalendarDrawItems/Item");
    m_items->nodes.reserve(items.size());
    for (const pugi::xpath_node& item : items)
        m_items->nodes.push_back(item.node());
    // The document is kept after the handles are collected because the handles point into it.
    m_doc = std::move(doc);
    m_loaded = true;
    trace("CDayloomFormaterX::InitData->Success.");
    return true;
}

int CDayloomFormaterX::itemCount() const {
    return int(m_items->nodes.size());
}

void CDayloomFormaterX::Reset() {
    if (m_loaded)
        m_items->next = 0;
}

std::unique_ptr<DrawItem> CDayloomFormaterX::GetNextDrawItem(bool rectOnly) {
    if (!m_loaded)
        return nullptr;
    if (m_items->next >= m_items->nodes.size()) {
        trace("CDayloomFormaterX::GetNextDrawItem->All nodes returned, hr=%d.", 1);
        return nullptr;
    }
    const pugi::xml_node node = m_items->nodes[m_items->next++];
    auto item = std::make_unique<DrawItem>();

    const QString type = xml::attribute(node, "Type");
    // Type is compared without regard to case; any other value, or no Type at all, makes a
    // calendar item.
    if (type.compare(u"Events", Qt::CaseInsensitive) == 0)
        item->kind = DrawItemEvents;
    else if (type.compare(u"Plugin", Qt::CaseInsensitive) == 0)
        item->kind = DrawItemPlugin;
    else
        item->kind = DrawItemCalendar;
    if (item->kind == DrawItemPlugin)
        keep(*item, node, "PluginType");
    keep(*item, node, "Group");

    if (const pugi::xml_node rect = node.child("Rect")) {
        const int x = intAttribute(rect, "X");
        const int y = intAttribute(rect, "Y");
        item->rect.left = x;
        item->rect.top = y;
        // A missing W or H leaves right or bottom at 0, not at x or y: X=10 with W=50 gives right
        // 60, while X=10 with no W gives right 0.
        item->rect.right = has(rect, "W") ? x + intAttribute(rect, "W") : 0;
        item->rect.bottom = has(rect, "H") ? y + intAttribute(rect, "H") : 0;
        keep(*item, rect, "Round");
    }
    // With rectOnly the item stops here, after its kind, PluginType, Group and rectangle.
    if (rectOnly)
        return item;

    // These list attributes are copied only when the events item has DrawEventsList.
    if (item->kind == DrawItemEvents && has(node, "DrawEventsList")) {
        keep(*item, node, "DrawEventsList");
        keep(*item, node, "StartDay");
        keep(*item, node, "EndDay");
        keep(*item, node, "Spacing");
        keep(*item, node, "Category");
    }
    if (item->kind == DrawItemPlugin) {
        keep(*item, node, "Param1");
        keep(*item, node, "Param2");
    }
    item->text = xml::attribute(node, "Text");
    if (has(node, "IconImage")) {
        QString image = xml::attribute(node, "IconImage");
        // Backslashes become slashes and the name is taken relative to the layout folder:
        // "icons\sun.bmp" becomes m_folder + "icons/sun.bmp".
        image.replace(u'\\', u'/');
        item->properties.insert(QStringLiteral("IconImage"), m_folder + image);
        keep(*item, node, "Width");
        keep(*item, node, "Height");
    }
    if (has(node, "UseIcon")) {
        keep(*item, node, "UseIcon");
        keep(*item, node, "Stretch");
    }
    keep(*item, node, "Lunar");
    keep(*item, node, "Day");
    // The presence of Localization alone, whatever its value, makes Text a key for l10n::Text.
    if (has(node, "Localization"))
        item->text = l10n::Text(item->text);

    if (const pugi::xml_node style = node.child("Style")) {
        const int number = intAttribute(style, "Type");
        item->style.type = number;
        if (m_style)
            m_style->GetStyleByType(number, item->style);
        // Set again after the lookup, so the item keeps the layout's number whatever the lookup
        // wrote into the style.
        item->style.type = number;
        // A Style element with children lays those settings over the looked-up style and marks the
        // style as inline.
        if (style.first_child()) {
            CDayloomStyleX::ReadStyleElement(style, item->style, m_folder);
            item->style.type = StyleTypeInline;
        }
    }
    return item;
}
