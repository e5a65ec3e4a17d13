/*
 * Loads one lunar library from the lunar folder and forwards the day, tag and image calls to it,
 * resolving each export through entry() on first use. Strings go out as borrowed views and come
 * back copied into QString, with the result storage handed back through dayloom_string_release.
 */
#include "CLunar.h"

#include "platform/Folders.h"
#include "platform/Trace.h"

namespace {

// A view of a QString as the boundary's string; owns nothing, so nobody releases it.
DayloomString borrowed(const QString& text) {
    // An empty QString keeps the initialized empty view; a non-empty one is valid only while
    // `text` lives unchanged.
    DayloomString s;
    dayloom_string_init(&s);
    if (!text.isEmpty()) {
        s.data = reinterpret_cast<const uint16_t*>(text.utf16());
        s.length = int32_t(text.size());
    }
    return s;
}

} // namespace

CLunar::~CLunar() {
    Unload();
}

bool CLunar::SetPlugInFile(const QString& fileName) {
    // Unloading first means a failed load leaves no library loaded, not the previous one.
    Unload();
    // An empty name would make the lunar folder itself the library.
    if (fileName.trimmed().isEmpty())
        return false;
    const QString path = ProgramFolder() + QStringLiteral("lunar/") + SharedLibrary::platformFileName(fileName);
    if (!m_library.load(path)) {
        trace("CLunar::SetPlugInFile-->Cannot load %s.", qPrintable(path));
        return false;
    }
    return true;
}

void CLunar::Unload() {
    // Pointers and flags are cleared along with the library, so each export is looked up again
    // after the next load.
    m_getDay = nullptr;
    m_getString = nullptr;
    m_getImage = nullptr;
    m_lookedDay = m_lookedString = m_lookedImage = false;
    m_library.unload();
}

template <typename Function> Function CLunar::entry(Function& cached, bool& looked, const char* name) {
    if (!looked && m_library.isLoaded()) {
        cached = m_library.resolveAs<Function>(name);
        // The flag is set even when the export is missing, so a missing export is searched for
        // once per load and then stays null.
        looked = true;
        if (!cached)
            trace("CLunar::entry-->No export %s.", name);
    }
    return cached;
}

int CLunar::GetLunarDay(LunarDay& day, const DateTime& date) {
    const auto getDay = entry(m_getDay, m_lookedDay, "GetLunarCalendarDay");
    if (!getDay)
        return 0;
    // Another library may not release what a reused record still holds: empty it here.
    day.clear();
    // An invalid date goes out as 0.0 with the last field 1; a valid one goes out as its OLE date
    // with 0.
    const DayloomDate value{nullptr, date.isValid() ? date.toOleDate() : 0.0, date.isValid() ? 0 : 1};
    return getDay(day.raw(), value) != 0 ? 1 : 0;
}

QString CLunar::GetStringByTAG(const LunarDay& day, const QString& format) {
    const auto getString = entry(m_getString, m_lookedString, "GetStringByTAG");
    if (!getString)
        return QString();
    const DayloomString formatString = borrowed(format);
    DayloomString result;
    dayloom_string_init(&result);
    getString(&result, day.raw(), &formatString);
    const QString text = LunarDay::text(result);
    dayloom_string_release(&result);
    return text;
}

QString CLunar::GetImage(const LunarDay& day, const QString& format) {
    const auto getImage = entry(m_getImage, m_lookedImage, "GetImage");
    if (!getImage)
        return QString();
    const DayloomString formatString = borrowed(format);
    const uint16_t* image = getImage(day.raw(), &formatString, 1);
    return image ? QString::fromUtf16(reinterpret_cast<const char16_t*>(image)) : QString();
}
