// Tag expansion of the lunar library: any format, for any day the tables hold, and for records
// whose numbers are out of range.
#include "LunarCalendar.h"
#include "TagExpander.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    std::uint32_t seed;
    std::memcpy(&seed, data, 4);
    data += 4;
    size -= 4;

    moonpage::LunarDate date;
    if (seed & 0x80000000u) {
        // A record made up from the seed, numbers out of range included.
        date.year = int(seed & 0x3FFF);
        date.month = int((seed >> 14) & 0x1F) - 2;
        date.day = int((seed >> 19) & 0x3F) - 2;
        date.leap = (seed >> 25) & 1;
        date.festival = int((seed >> 26) & 0xF) - 2;
        date.term = int(seed & 0x1F) - 2;
    } else if (const auto day = moonpage::LunarCalendar::fromDayNumber(std::int64_t(seed % 80000))) {
        date = *day;
    }
    std::u16string format(size / 2, u'\0');
    std::memcpy(format.data(), data, format.size() * 2);
    const moonpage::TagExpander expander(date, u"/icons/");
    const std::u16string out = expander.expand(format);
    (void)expander.iconPath();
    // Expansion never eats plain text: every code unit that is not part of a tag survives.
    if (format.find(u'%') == std::u16string::npos && out != format)
        __builtin_trap();
    return 0;
}
