/*
 * Loads a CalendarStyle XML document, from a file or from bytes, and caches its Config, Position
 * and DisplayOption values in members, while style entries are looked up in the kept document by
 * type on each request. finishLoad resets every cached field before reading, so a reload replaces
 * earlier values instead of merging with them. Setters change the cached value first and, only
 * when the style is loaded (and, for named entries, the name can be an element), also edit the
 * in-memory document and set m_changed. SaveDocument writes that document back to m_path. When the
 * file gives no screen area, the shared work-area source fills it in.
 */
#include "skin/CDayloomStyleX.h"

#include "l10n/Localization.h"
#include "platform/Trace.h"
#include "skin/SkinImage.h"
#include "xml/XmlDocument.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

namespace {
// Returns an empty rect unless the application object is a QGuiApplication, since screens can only
// be queried through one; with no primary screen it is empty too.
CellRect primaryWorkArea() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return CellRect();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? CellRect::fromQRect(screen->availableGeometry()) : CellRect();
}

// Shared by every style object and read only by finishLoad when no usable ScreenRes was loaded;
// setWorkAreaSource replaces it, and passing null restores primaryWorkArea.
CDayloomStyleX::WorkAreaSource g_workArea = &primaryWorkArea;

QByteArray utf8(const QString& s) {
    return s.toUtf8();
}

bool hasAttribute(const pugi::xml_node& node, const char* name) {
    return !node.attribute(name).empty();
}

int intAttribute(const pugi::xml_node& node, const char* name) {
    return ParseSkinInt(xml::attribute(node, name));
}

// Reuses an existing attribute, so calling a setter again overwrites the value instead of adding a
// second attribute of the same name; the text is stored as UTF-8.
void setAttribute(pugi::xml_node node, const char* name, const QString& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        a = node.append_attribute(name);
    a.set_value(utf8(value).constData());
}

// Returns the first child with that name, appending one only when none exists, so setters build
// paths such as Config/Wallpaper on demand and then keep editing the same element.
pugi::xml_node childOrNew(pugi::xml_node parent, const char* name) {
    pugi::xml_node child = parent.child(name);
    if (!child)
        child = parent.append_child(name);
    return child;
}

// Names that a later load can read back as elements; anything else is kept in memory only, so a
// setter never leaves a file that no longer parses.
bool isElementName(const QString& name) {
    if (name.isEmpty())
        return false;
    // The first character must be a letter or '_'; later ones may also be a digit, '-' or '.'. For
    // example "Calendar" passes, while "2Day" and "a b" fail.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool letter = c.isLetter() || c == u'_';
        const bool other = c.isDigit() || c == u'-' || c == u'.';
        if (!(letter || (i > 0 && other)))
            return false;
    }
    // Names beginning with "xml" in any case are rejected, so "XmlClock" stays in memory only.
    return !name.startsWith(QStringLiteral("xml"), Qt::CaseInsensitive);
}

// A value element counts only when it has content: an empty <Size/> leaves the field alone.
template <typename Visit> void forEachValue(const pugi::xml_node& part, Visit&& visit) {
    for (pugi::xml_node value = part.first_child(); value; value = value.next_sibling()) {
        // Skips comments and text, and also skips elements with no child node at all.
        if (value.type() != pugi::node_element || !value.first_child())
            continue;
        visit(QLatin1StringView(value.name()), xml::text(value));
    }
}

// One picture at random from the files below the pattern's folder whose extension matches.
QString pickFromPattern(const QString& pattern) {
    const QFileInfo info(pattern);
    const QString folder = info.path();
    const QString suffix = info.fileName().mid(info.fileName().indexOf(QStringLiteral("*.")) + 1);
    QStringList found;
    // A pattern at the top of a large tree ("/*.jpg") must not stall the render walking the disk.
    constexpr int MaxFilesSeen = 20000;
    int seen = 0;
    QDirIterator it(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    // The limit counts files visited, not matches, and the walk goes into every subfolder, so at
    // most 20000 files are looked at.
    while (it.hasNext() && seen++ < MaxFilesSeen) {
        const QString file = it.next();
        if (file.endsWith(suffix, Qt::CaseInsensitive))
            found.push_back(file);
    }
    if (found.isEmpty())
        return QString();
    // Sorting makes the choice depend only on the set of files and the random value, not on the
    // order the iterator returns them; bounded(n) gives an index from 0 to n-1.
    found.sort();
    return found.at(int(QRandomGenerator::global()->bounded(int(found.size()))));
}

// Only 1, 2 and 3 map to a placement; 0, negatives and anything larger become StyleBgNatural.
int modeFromFile(int value) {
    switch (value) {
    case 1:
        return StyleBgStretch;
    case 2:
        return StyleBgCentre;
    case 3:
        return StyleBgTile;
    default:
        return StyleBgNatural;
    }
}

// The inverse of modeFromFile; an unknown mode is written as 0 and so reads back as
// StyleBgNatural.
int modeToFile(int mode) {
    switch (mode) {
    case StyleBgStretch:
        return 1;
    case StyleBgCentre:
        return 2;
    case StyleBgTile:
        return 3;
    default:
        return 0;
    }
}
} // namespace

CDayloomStyleX::CDayloomStyleX(const QString& path) : m_path(path) {
    InitData();
}

CDayloomStyleX::~CDayloomStyleX() = default;

void CDayloomStyleX::setWorkAreaSource(WorkAreaSource source) {
    g_workArea = source ? source : &primaryWorkArea;
}

// Backslashes become '/', and empty, rooted ("/x") or drive-letter ("C:x") names come back
// unchanged. Anything else is prefixed with folder, which must end in '/': "img\\a.png" with
// folder "/s/" gives "/s/img/a.png".
QString CDayloomStyleX::AbsolutePath(const QString& name, const QString& folder) {
    QString path = name;
    path.replace(u'\\', u'/');
    if (path.isEmpty() || path.startsWith(u'/') || (path.size() >= 2 && path[1] == u':' && path[0].isLetter()))
        return path;
    return folder + path;
}

// An empty path fails with a localized message before anything is parsed, leaving m_doc and the
// cached values as they were while m_loaded reads false.
bool CDayloomStyleX::InitData() {
    m_loaded = false;
    m_loadError.clear();
    if (m_path.isEmpty()) {
        m_loadError = l10n::Text(QStringLiteral("No style file is named."));
        return false;
    }
    auto doc = std::make_unique<xml::Document>();
    const xml::LoadStatus status = doc->loadFile(m_path);
    return finishLoad(std::move(doc), status.ok ? QString() : status.message);
}

// m_path is kept, so relative names in the bytes resolve against the folder of the current path;
// with no path they stay relative.
bool CDayloomStyleX::InitDataFromBytes(const QByteArray& bytes) {
    m_loaded = false;
    m_loadError.clear();
    auto doc = std::make_unique<xml::Document>();
    const xml::LoadStatus status = doc->loadBytes(bytes);
    return finishLoad(std::move(doc), status.ok ? QString() : status.message);
}

bool CDayloomStyleX::finishLoad(std::unique_ptr<xml::Document> doc, const QString& error) {
    // The folder is set even when loading failed, so AbsolutePath uses the new path's folder
    // afterwards.
    m_folder = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath() + u'/';
    if (!error.isEmpty()) {
        m_loadError = error;
        trace("CDayloomStyleX::InitData->Load fail: %s.", qPrintable(error));
        // Dropping the document makes every setter stop writing to it; cached positions and
        // options from an earlier load are not cleared on this path.
        m_doc.reset();
        return false;
    }
    const pugi::xml_node root = doc->root();
    if (QLatin1StringView(root.name()) != QLatin1StringView("CalendarStyle")) {
        m_loadError =
            l10n::Text(QStringLiteral("The file is not a style file: its root element is not CalendarStyle."));
        trace("CDayloomStyleX::InitData->Not a style file.");
        m_doc.reset();
        return false;
    }
    m_doc = std::move(doc);
    m_positions.clear();
    m_displayOptions.clear();
    m_wallpaperImage.clear();
    m_wallpaperStyle = 0;
    // Margins default to 10 on each side unless the Position element gives L, T, R or B.
    m_margins = CellRect{10, 10, 10, 10};
    m_screenRes = CellRect();
    m_iconList.clear();
    // Unknown root children are ignored; children are read in document order, so a later Config
    // value overwrites an earlier one.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        const QLatin1StringView name(child.name());
        if (name == QLatin1StringView("Config"))
            readConfig(child);
        else if (name == QLatin1StringView("Position"))
            readPositions(child);
        else if (name == QLatin1StringView("DisplayOption"))
            readDisplayOptions(child);
    }
    // When the file gave no ScreenRes, or only an empty one, the work-area source decides.
    if (m_screenRes.isEmpty())
        m_screenRes = g_workArea();
    // Cleared last, so a freshly loaded document never counts as changed.
    m_changed = false;
    m_loaded = true;
    trace("CDayloomStyleX::InitData->Success.");
    return true;
}

void CDayloomStyleX::readConfig(const pugi::xml_node& config) {
    for (pugi::xml_node child = config.first_child(); child; child = child.next_sibling()) {
        const QLatin1StringView name(child.name());
        if (name == QLatin1StringView("Wallpaper")) {
            m_wallpaperImage = AbsolutePath(xml::attribute(child, "Image"), m_folder);
            m_wallpaperStyle = intAttribute(child, "Style");
        } else if (name == QLatin1StringView("ScreenRes")) {
            const int x = intAttribute(child, "X");
            const int y = intAttribute(child, "Y");
            // The file holds X, Y, W and H, turned into edges: X=0, Y=0, W=1920, H=1080 gives {0,
            // 0, 1920, 1080}. SetScreenRes writes width and height back, which keeps this round
            // trip stable.
            m_screenRes = CellRect{x, y, x + intAttribute(child, "W"), y + intAttribute(child, "H")};
        } else if (name == QLatin1StringView("IconList")) {
            QString image = xml::attribute(child, "Image");
            image.replace(u'\\', u'/');
            // The image name is appended to the style folder directly rather than through
            // AbsolutePath; a Size of 0 makes LoadIconList use the image height.
            if (!image.isEmpty())
                LoadIconList(m_folder + image, intAttribute(child, "Size"),
                             ParseColor(xml::attribute(child, "TransColor")));
        }
    }
}

void CDayloomStyleX::readPositions(const pugi::xml_node& position) {
    for (pugi::xml_node child = position.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString name = xml::name(child);
        m_positions.insert(name, QPoint(intAttribute(child, "X"), intAttribute(child, "Y")));
        // The margins come from attributes on the Position element itself, not on the child, and
        // are read only when a child named Calendar (in any case) exists; each missing attribute
        // keeps its default.
        if (name.compare(u"Calendar", Qt::CaseInsensitive) == 0) {
            if (hasAttribute(position, "L"))
                m_margins.left = intAttribute(position, "L");
            if (hasAttribute(position, "T"))
                m_margins.top = intAttribute(position, "T");
            if (hasAttribute(position, "R"))
                m_margins.right = intAttribute(position, "R");
            if (hasAttribute(position, "B"))
                m_margins.bottom = intAttribute(position, "B");
        }
    }
}

void CDayloomStyleX::readDisplayOptions(const pugi::xml_node& options) {
    for (pugi::xml_node child = options.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            m_displayOptions.insert(xml::name(child), xml::text(child) == u"true");
}

namespace {
pugi::xml_node findStyle(const pugi::xml_node& root, int type) {
    // Searches every StyleList in document order, and the first match wins. Type is trimmed and
    // parsed as a double, so " 3 " and "3.0" match type 3, while "3.5" and non-numbers never
    // match.
    for (pugi::xml_node list = root.child("StyleList"); list; list = list.next_sibling("StyleList")) {
        for (pugi::xml_node style = list.child("Style"); style; style = style.next_sibling("Style")) {
            bool ok = false;
            const double value = xml::attribute(style, "Type").trimmed().toDouble(&ok);
            if (ok && value == type)
                return style;
        }
    }
    return pugi::xml_node();
}
} // namespace

QString CDayloomStyleX::GetStyleName(int type) const {
    if (m_doc) {
        const pugi::xml_node style = findStyle(m_doc->root(), type);
        const pugi::xml_node name = style.child("DisplayName");
        if (name)
            return xml::text(name);
    }
    // Used without a document, without a matching Style, or when the match has no DisplayName.
    return GetStyleTypeName(type);
}

bool CDayloomStyleX::GetStyleByType(int type, StyleData& out) const {
    if (!m_loaded || !m_doc)
        return false;
    // The type and built-in name are written into out even when no style node is found; the
    // remaining fields keep whatever the caller passed in.
    out.type = type;
    out.displayName = GetStyleTypeName(type);
    const pugi::xml_node style = findStyle(m_doc->root(), type);
    if (!style) {
        trace("CDayloomStyleX::GetStyleByType->Get style node fail, type: %d.", type);
        return false;
    }
    ReadStyleElement(style, out, m_folder);
    return true;
}

// Works on copies of out's font, background and border and sets a flag only for a part that ends
// up different from what came in, so reading onto an earlier style flags only the parts this
// element changes.
void CDayloomStyleX::ReadStyleElement(const pugi::xml_node& element, StyleData& out, const QString& folder) {
    if (hasAttribute(element, "TransSetting"))
        out.transSetting = intAttribute(element, "TransSetting");
    if (const pugi::xml_node name = element.child("DisplayName"))
        out.displayName = xml::text(name);

    StyleFont font = out.font;
    StyleBackground background = out.background;
    StyleBorder border = out.border;
    for (pugi::xml_node part = element.first_child(); part; part = part.next_sibling()) {
        const QLatin1StringView partName(part.name());
        if (partName == QLatin1StringView("Font")) {
            forEachValue(part, [&](QLatin1StringView name, const QString& text) {
                if (name == QLatin1StringView("Face")) {
                    font.face = text;
                } else if (name == QLatin1StringView("File")) {
                    // Appends "##" and the absolute font file to the current face, so order
                    // matters: Face "Arial" then File "f.ttf" with folder "/s/" gives
                    // "Arial##/s/f.ttf", while a Face after File discards the file.
                    font.face = font.face + QStringLiteral("##") + AbsolutePath(text, folder);
                } else if (name == QLatin1StringView("Size")) {
                    font.size = ParseSkinInt(text);
                } else if (name == QLatin1StringView("Color")) {
                    font.color = ParseColor(text);
                } else if (name == QLatin1StringView("Align")) {
                    font.align = ParseSkinInt(text);
                } else if (name == QLatin1StringView("Weight")) {
                    font.weight = ParseSkinInt(text);
                } else if (name == QLatin1StringView("Quarlity")) {
                    // Only the value 0 turns quality off; other values never turn it back on.
                    if (ParseSkinInt(text) == 0)
                        font.quality = false;
                }
            });
        } else if (partName == QLatin1StringView("BackGround")) {
            forEachValue(part, [&](QLatin1StringView name, const QString& text) {
                if (name == QLatin1StringView("BgTrans")) {
                    background.bgTrans = ParseSkinInt(text);
                } else if (name == QLatin1StringView("Color")) {
                    background.color = ParseColor(text);
                    // Records that a colour was given, so SaveStyle writes it even when it equals
                    // the desktop colour.
                    background.colorSet = true;
                } else if (name == QLatin1StringView("Image")) {
                    QString image = AbsolutePath(text.trimmed(), folder);
                    if (image.contains(QStringLiteral("*.")))
                        image = pickFromPattern(image);
                    background.image = image;
                } else if (name == QLatin1StringView("BgMode")) {
                    background.mode = modeFromFile(ParseSkinInt(text));
                }
            });
        } else if (partName == QLatin1StringView("Border")) {
            forEachValue(part, [&](QLatin1StringView name, const QString& text) {
                if (name == QLatin1StringView("Size"))
                    border.size = ParseSkinInt(text);
                else if (name == QLatin1StringView("Color"))
                    border.color = ParseColor(text);
            });
        }
    }
    // A background counts only when it both changed and is not the default; a border needs a
    // non-zero size or colour; any font change counts.
    if (!(background == out.background) && !background.isDefault())
        out.flags |= StyleFlagBackground;
    if (!(font == out.font))
        out.flags |= StyleFlagFont;
    if (!(border == out.border) && (border.size != 0 || border.color.value != 0))
        out.flags |= StyleFlagBorder;
    out.font = font;
    out.background = background;
    out.border = border;
}

StyleData CDayloomStyleX::GetDefaultStyle() {
    return StyleData();
}

bool CDayloomStyleX::SaveStyle(const StyleData& style) {
    // Types of 0 or below are rejected, and so is an unloaded style.
    if (!m_loaded || !m_doc || style.type <= 0)
        return false;
    pugi::xml_node root = m_doc->root();
    const pugi::xml_node old = findStyle(root, style.type);
    // A new type goes into the first StyleList, which is created when there is none.
    pugi::xml_node parent = old ? old.parent() : childOrNew(root, "StyleList");
    // The new node is placed just before the old one, so the style keeps its position; the old
    // node is removed only after the new one is complete.
    pugi::xml_node node = old ? parent.insert_child_before("Style", old) : parent.append_child("Style");
    if (!node)
        return false;
    auto number = [](int v) { return QString::number(v); };
    setAttribute(node, "Type", number(style.type));
    if (style.transSetting != 100)
        setAttribute(node, "TransSetting", number(style.transSetting));
    if (style.displayName != GetStyleTypeName(style.type))
        xml::appendTextElement(node, "DisplayName", style.displayName);

    // Only values that differ from the defaults are written, which keeps a saved style as short as
    // possible.
    const StyleFont defaultFont;
    pugi::xml_node font = node.append_child("Font");
    if (style.font.face != defaultFont.face)
        xml::appendTextElement(font, "Face", style.font.face);
    if (style.font.size != defaultFont.size)
        xml::appendTextElement(font, "Size", number(style.font.size));
    if (style.font.color.value != 0)
        xml::appendTextElement(font, "Color", FormatColor(style.font.color));
    if (style.font.weight != defaultFont.weight)
        xml::appendTextElement(font, "Weight", number(style.font.weight));
    if (!style.font.quality)
        xml::appendTextElement(font, "Quarlity", QStringLiteral("0"));
    if (style.font.align != defaultFont.align)
        xml::appendTextElement(font, "Align", number(style.font.align));

    const StyleBackground& bg = style.background;
    if (!bg.isDefault()) {
        pugi::xml_node background = node.append_child("BackGround");
        // The colour is written when it was set explicitly or differs from the desktop colour.
        if (bg.colorSet || !(bg.color == DesktopBackgroundColour()))
            xml::appendTextElement(background, "Color", FormatColor(bg.color));
        if (!bg.image.isEmpty())
            xml::appendTextElement(background, "Image", bg.image);
        if (bg.bgTrans != 100)
            xml::appendTextElement(background, "BgTrans", number(bg.bgTrans));
        // BgMode is always written once the BackGround element exists.
        xml::appendTextElement(background, "BgMode", number(modeToFile(bg.mode)));
    }
    if (style.border.size != 0 || style.border.color.value != 0) {
        pugi::xml_node border = node.append_child("Border");
        if (style.border.color.value != 0)
            xml::appendTextElement(border, "Color", FormatColor(style.border.color));
        if (style.border.size != 0)
            xml::appendTextElement(border, "Size", number(style.border.size));
    }
    if (old)
        parent.remove_child(old);
    m_changed = true;
    return true;
}

QPoint CDayloomStyleX::GetPosition(const QString& name) const {
    // An unknown name reads as (0, 0).
    return m_positions.value(name, QPoint(0, 0));
}

void CDayloomStyleX::SetPosition(const QPoint& point, const QString& name) {
    // Comparing with GetPosition makes storing (0, 0) under an unknown name a no-op.
    if (GetPosition(name) == point)
        return;
    m_positions.insert(name, point);
    // Names that cannot be elements, or an unloaded style, change only the in-memory value and
    // leave m_changed untouched.
    if (!m_loaded || !m_doc || !isElementName(name))
        return;
    pugi::xml_node child = childOrNew(childOrNew(m_doc->root(), "Position"), utf8(name).constData());
    setAttribute(child, "X", QString::number(point.x()));
    setAttribute(child, "Y", QString::number(point.y()));
    m_changed = true;
}

bool CDayloomStyleX::GetConfigValue(const QString& name, QString& text) const {
    if (!m_doc)
        return false;
    pugi::xml_node node = m_doc->root().child("Config");
    // The name is a '/'-separated path below Config with empty steps skipped, and each step takes
    // the first child of that name; a missing step returns false and leaves text unchanged.
    for (const QString& step : name.split(u'/', Qt::SkipEmptyParts)) {
        node = node.child(utf8(step).constData());
        if (!node)
            return false;
    }
    // An empty name is refused here instead of returning the Config element's own text.
    if (!node || name.isEmpty())
        return false;
    text = xml::text(node);
    return true;
}

bool CDayloomStyleX::GetDisplayOption(const QString& name) const {
    // Options that were never set read as true.
    return m_displayOptions.value(name, true);
}

void CDayloomStyleX::SetDisplayOption(const QString& name, bool on) {
    if (GetDisplayOption(name) == on)
        return;
    m_displayOptions.insert(name, on);
    if (!m_loaded || !m_doc || !isElementName(name))
        return;
    pugi::xml_node option = childOrNew(childOrNew(m_doc->root(), "DisplayOption"), utf8(name).constData());
    // Replaces the element's text, so an option already in the file is overwritten rather than
    // duplicated.
    option.text().set(on ? "true" : "false");
    m_changed = true;
}

void CDayloomStyleX::SetWallpaperImage(const QString& path) {
    if (path == m_wallpaperImage)
        return;
    m_wallpaperImage = path;
    if (!m_loaded || !m_doc)
        return;
    setAttribute(childOrNew(childOrNew(m_doc->root(), "Config"), "Wallpaper"), "Image", path);
    m_changed = true;
}

void CDayloomStyleX::SetWallpaperStyle(int style) {
    // Only the three placements exist; anything else would be read back as a placement next time.
    if (style < 0 || style > 2 || style == m_wallpaperStyle)
        return;
    m_wallpaperStyle = style;
    if (!m_loaded || !m_doc)
        return;
    setAttribute(childOrNew(childOrNew(m_doc->root(), "Config"), "Wallpaper"), "Style", QString::number(style));
    m_changed = true;
}

void CDayloomStyleX::SetScreenRes(const CellRect& rect) {
    if (rect == m_screenRes)
        return;
    m_screenRes = rect;
    if (!m_loaded || !m_doc)
        return;
    pugi::xml_node node = childOrNew(childOrNew(m_doc->root(), "Config"), "ScreenRes");
    setAttribute(node, "X", QString::number(rect.left));
    setAttribute(node, "Y", QString::number(rect.top));
    // Width and height are stored, so readConfig adds them back to X and Y.
    setAttribute(node, "W", QString::number(rect.width()));
    setAttribute(node, "H", QString::number(rect.height()));
    m_changed = true;
}

bool CDayloomStyleX::LoadIconList(const QString& path, int iconSize, Colour key) {
    const QImage image = SkinImage::LoadImage(path);
    if (image.isNull()) {
        trace("CDayloomStyleX::LoadIconList->Load fail: %s.", qPrintable(path));
        return false;
    }
    // A size of 0 or below uses the image height, giving square cells as tall as the strip.
    const int size = iconSize > 0 ? iconSize : image.height();
    IconStrip strip;
    // The current icon list is replaced only when the strip accepts the image, so a failure here
    // keeps the previous icons.
    if (!strip.setImage(image, size, size, key))
        return false;
    m_iconList = strip;
    return true;
}

// Needs a path and a loaded document; m_changed is cleared only after a successful write, so a
// failed save can be tried again.
bool CDayloomStyleX::SaveDocument() {
    if (m_path.isEmpty() || !m_loaded || !m_doc)
        return false;
    QString error;
    if (!m_doc->saveFile(m_path, &error)) {
        trace("CDayloomStyleX::SaveDocument->Save fail: %s.", qPrintable(error));
        return false;
    }
    m_changed = false;
    return true;
}
