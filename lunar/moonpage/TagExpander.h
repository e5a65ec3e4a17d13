#pragma once

#include "LunarCalendar.h"

#include <string>
#include <string_view>

namespace moonpage {

// Expands the tags of a format (TAGS.md) for one lunar day.
class TagExpander {
public:
    // `iconFolder` ends with a separator; empty when the icons cannot be found.
    TagExpander(const LunarDate& date, std::u16string iconFolder);

    std::u16string expand(std::u16string_view format) const;
    // The icon of the day's festival, else of its solar term; empty on other days.
    std::u16string iconPath() const;

private:
    LunarDate m_date;
    std::u16string m_iconFolder;
};

} // namespace moonpage
