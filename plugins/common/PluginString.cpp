/*
 * Copies text across the plugin boundary: buildString gives a DayloomString a new UTF-16 array
 * together with releaseBuilt to free it, and toQString and fromUtf16z copy incoming text into a
 * QString.
 */
#include "common/PluginString.h"

#include <cstring>

namespace plugin {

namespace {
void releaseBuilt(DayloomString* s) {
    delete[] static_cast<uint16_t*>(s->opaque);
}
} // namespace

DayloomString* buildString(DayloomString* result, const QString& text) {
    dayloom_string_init(result);
    // An empty text allocates nothing and returns the string as dayloom_string_init left it.
    if (text.isEmpty())
        return result;
    auto* data = new uint16_t[static_cast<size_t>(text.size())];
    std::memcpy(data, text.utf16(), static_cast<size_t>(text.size()) * sizeof(uint16_t));
    result->data = data;
    result->length = static_cast<int32_t>(text.size());
    result->release = releaseBuilt;
    result->opaque = data;
    return result;
}

void assignString(DayloomString* target, const QString& text) {
    dayloom_string_release(target);
    buildString(target, text);
}

QString toQString(const DayloomString* s) {
    // A null string, a null data pointer or a length of zero or less reads as empty.
    if (!s || !s->data || s->length <= 0)
        return QString();
    return QString(reinterpret_cast<const QChar*>(s->data), s->length);
}

QString fromUtf16z(const uint16_t* text) {
    return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
}

} // namespace plugin
