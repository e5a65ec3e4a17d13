// The three exports Dayloom looks up in the lunar library; everything else stays hidden.
#include "LunarCalendar.h"
#include "LunarNames.h"
#include "TagExpander.h"
#include "plugin_api/dayloom_plugin_api.h"

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

using moonpage::LunarCalendar;
using moonpage::LunarDate;

namespace {

void releaseOwned(DayloomString* self) {
    delete[] const_cast<uint16_t*>(self->data);
}

// Builds `text` into the caller's string with our own allocator; an empty text owns nothing.
void buildString(DayloomString* target, std::u16string_view text) {
    dayloom_string_init(target);
    if (text.empty())
        return;
    uint16_t* data = new (std::nothrow) uint16_t[text.size()];
    if (!data)
        return;
    std::memcpy(data, text.data(), text.size() * sizeof(uint16_t));
    target->data = data;
    target->length = int32_t(text.size());
    target->release = releaseOwned;
}

std::u16string_view view(const DayloomString* s) {
    if (!s || !s->data || s->length <= 0)
        return {};
    return {reinterpret_cast<const char16_t*>(s->data), std::size_t(s->length)};
}

std::optional<LunarDate> dateOf(const DayloomDate& date) {
    if (date.status != 0 || !std::isfinite(date.oleDate) || std::fabs(date.oleDate) > 3.0e6)
        return std::nullopt;
    return LunarCalendar::fromDayNumber(std::int64_t(std::floor(date.oleDate)));
}

// What a record says about its day: the date it was filled for, or else its three numbers
// (a record a caller filled by hand still gets its names, without festival or term).
LunarDate recordDate(const DayloomLunarDay* day) {
    if (!day)
        return {};
    if (const auto date = dateOf(day->date))
        return *date;
    LunarDate date;
    const int year = day->values[0], month = day->values[1], dayOfMonth = day->values[2];
    if (year >= 1900 && year <= 2100 && month != 0 && month >= -12 && month <= 12 && dayOfMonth >= 1 &&
        dayOfMonth <= 30) {
        date.year = year;
        date.month = month < 0 ? -month : month;
        date.leap = month < 0;
        date.day = dayOfMonth;
    }
    return date;
}

std::u16string fromUtf8(const std::string& bytes) {
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= bytes.size()) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += extra + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            out += char16_t(0xD800 + (code >> 10));
            out += char16_t(0xDC00 + (code & 0x3FF));
        } else {
            out += char16_t(code);
        }
    }
    return out;
}

// The icons lie in icons/ beside this library, wherever the program put it.
std::u16string iconFolder() {
    static const std::u16string folder = [] {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<void*>(&iconFolder), &info) || !info.dli_fname)
            return std::u16string();
        std::error_code error;
        const std::filesystem::path icons = std::filesystem::path(info.dli_fname).parent_path() / "icons";
        if (!std::filesystem::is_directory(icons, error))
            return std::u16string();
        return fromUtf8(icons.string() + "/");
    }();
    return folder;
}

} // namespace

extern "C" {

DAYLOOM_EXPORT int32_t GetLunarCalendarDay(DayloomLunarDay* day, DayloomDate date) {
    if (!day)
        return 0;
    const auto lunar = dateOf(date);
    if (!lunar)
        return 0;
    // A record filled before is emptied first, so its strings are not lost.
    dayloom_lunar_day_release(day);
    day->values[0] = lunar->year;
    day->values[1] = lunar->leap ? -lunar->month : lunar->month;
    day->values[2] = lunar->day;
    buildString(&day->text1, moonpage::LunarNames::festival(lunar->festival));
    buildString(&day->text2, moonpage::LunarNames::term(lunar->term));
    day->date.reserved = nullptr;
    day->date.oleDate = date.oleDate;
    day->date.status = date.status;
    return 1;
}

DAYLOOM_EXPORT DayloomString* GetStringByTAG(DayloomString* result, const DayloomLunarDay* day,
                                             const DayloomString* format) {
    if (!result)
        return result;
    const moonpage::TagExpander expander(recordDate(day), iconFolder());
    buildString(result, expander.expand(view(format)));
    return result;
}

DAYLOOM_EXPORT const uint16_t* GetImage(const DayloomLunarDay* day, const DayloomString* format, int32_t) {
    thread_local std::u16string image;
    const moonpage::TagExpander expander(recordDate(day), iconFolder());
    const std::u16string_view text = view(format);
    image = text.empty() ? expander.iconPath() : expander.expand(text);
    return reinterpret_cast<const uint16_t*>(image.c_str());
}
}
