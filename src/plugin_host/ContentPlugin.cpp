/*
 * Wraps one content library. Each call resolves its export through entry() and lends the QString
 * arguments for the length of the call. Any string the plugin builds is copied before being
 * released through the plugin's allocator. unload() drops every resolved pointer before the
 * library goes, and load() unloads first, so pointers from a previous library are never called.
 */
#include "plugin_host/ContentPlugin.h"

namespace {

// A string lent to the plugin for the length of one call; it owns nothing.
DayloomString borrowed(const QString& text) {
    DayloomString s;
    dayloom_string_init(&s);
    if (!text.isEmpty()) {
        s.data = reinterpret_cast<const uint16_t*>(text.utf16());
        s.length = static_cast<int32_t>(text.size());
    }
    return s;
}

// Relies on QString::utf16() ending in a zero; the pointer stays valid only while the string is
// unchanged.
const uint16_t* zeroTerminated(const QString& text) {
    return reinterpret_cast<const uint16_t*>(text.utf16());
}

// Copies what the plugin built and hands the storage back to the plugin's own allocator.
QString taken(DayloomString* s) {
    // A null result from the plugin gives an empty string, and nothing is released.
    if (!s)
        return QString();
    QString text;
    // Empty or negative lengths give an empty string, but the storage is still released.
    if (s->data && s->length > 0)
        text = QString(reinterpret_cast<const QChar*>(s->data), s->length);
    dayloom_string_release(s);
    return text;
}

} // namespace

template <typename Function> Function ContentPlugin::entry(Function& slot, const char* name) {
    // Only a found pointer is kept, so a missing export is looked up again on every call, unlike
    // in CLunar.
    if (!slot && m_library.isLoaded())
        slot = m_library.resolveAs<Function>(name);
    return slot;
}

bool ContentPlugin::load(const QString& path) {
    unload();
    return m_library.load(path);
}

void ContentPlugin::unload() {
    m_getContent = nullptr;
    m_getDefaultInterval = nullptr;
    m_getDescription = nullptr;
    m_getStringByTag = nullptr;
    m_getImage = nullptr;
    m_showPreference = nullptr;
    m_library.unload();
}

int ContentPlugin::getContent(QString& content, const QString& param1, const QString& param2) {
    const DayloomGetContentFn fetch = entry(m_getContent, "GetContent");
    if (!fetch)
        return MissingEntryPoint;
    DayloomString built;
    dayloom_string_init(&built);
    const int code = fetch(&built, zeroTerminated(param1), zeroTerminated(param2));
    // The built string is copied and released whatever the code; only a 0 code replaces `content`,
    // so on error the caller's previous content survives.
    const QString text = taken(&built);
    if (code == 0)
        content = text;
    return code;
}

int ContentPlugin::defaultInterval() {
    const DayloomGetDefaulIntervalFn ask = entry(m_getDefaultInterval, "GetDefaulInterval");
    // Without the export the interval is 0.
    return ask ? ask() : 0;
}

QString ContentPlugin::description() {
    const DayloomGetPlugInDescFn describe = entry(m_getDescription, "GetPlugInDesc");
    if (!describe)
        return QString();
    DayloomString result;
    return taken(describe(&result));
}

QString ContentPlugin::stringByTag(const QString& content, const QString& format, const QString& param1,
                                   const QString& param2) {
    const DayloomGetStringByTAGFn expand = entry(m_getStringByTag, "GetStringByTAG");
    if (!expand)
        return QString();
    const DayloomString contentView = borrowed(content);
    const DayloomString formatView = borrowed(format);
    DayloomString result;
    return taken(expand(&result, &contentView, &formatView, zeroTerminated(param1), zeroTerminated(param2)));
}

QString ContentPlugin::image(const QString& content, const QString& param1, const QString& param2) {
    const DayloomGetImageFn image = entry(m_getImage, "GetImage");
    if (!image)
        return QString();
    const DayloomString contentView = borrowed(content);
    DayloomString result;
    return taken(image(&result, &contentView, zeroTerminated(param1), zeroTerminated(param2)));
}

bool ContentPlugin::hasPreference() {
    return entry(m_showPreference, "ShowPreference") != nullptr;
}

void ContentPlugin::showPreference() {
    if (const DayloomShowPreferenceFn show = entry(m_showPreference, "ShowPreference"))
        show();
}
