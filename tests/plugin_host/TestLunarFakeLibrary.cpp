// Stand-ins for a lunar library, built as "full", "other" (same exports, other answers) and
// "partial" (the day export only).
#include "plugin_api/dayloom_plugin_api.h"

#include <cstring>

namespace {
#if defined(FAKE_OTHER)
// Written to values[0] by GetLunarCalendarDay, so a test can tell which build answered: 1 for full
// and partial, 2 for other.
constexpr int32_t marker = 2;
[[maybe_unused]] const char16_t text[] = u"other";
#else
constexpr int32_t marker = 1;
[[maybe_unused]] const char16_t text[] = u"full";
#endif

// Frees the array GetStringByTAG allocated; it is handed over as result->release.
[[maybe_unused]] void release(DayloomString* self) {
    delete[] const_cast<uint16_t*>(self->data);
}
} // namespace

extern "C" {

// Returns 0 for a date whose status is nonzero; otherwise it marks the day and returns 1.
DAYLOOM_EXPORT int32_t GetLunarCalendarDay(DayloomLunarDay* day, DayloomDate date) {
    if (date.status != 0)
        return 0;
    day->values[0] = marker;
    return 1;
}

#if !defined(FAKE_PARTIAL)
DAYLOOM_EXPORT DayloomString* GetStringByTAG(DayloomString* result, const DayloomLunarDay*, const DayloomString*) {
    // Length without the terminating zero: u"full" has 5 units, so the length is 4.
    const size_t length = sizeof text / sizeof text[0] - 1;
    uint16_t* data = new uint16_t[length];
    std::memcpy(data, text, length * sizeof(uint16_t));
    result->data = data;
    result->length = int32_t(length);
    result->release = release;
    result->opaque = nullptr;
    return result;
}

// Points into static text, which stays valid while the library is loaded.
DAYLOOM_EXPORT const uint16_t* GetImage(const DayloomLunarDay*, const DayloomString*, int32_t) {
    return reinterpret_cast<const uint16_t*>(text);
}
#endif
}
