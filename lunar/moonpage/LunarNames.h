#pragma once

#include "LunarCalendar.h"

#include <string>
#include <string_view>

namespace moonpage {

// The Chinese names the library shows.
class LunarNames {
public:
    static std::u16string_view festival(int index);    // 春节 ... 除夕; empty for -1
    static std::u16string_view term(int index);        // 小寒 ... 冬至; empty for -1
    static std::u16string sexagenaryYear(int year);    // 丙午 for 2026
    static std::u16string_view zodiac(int year);       // 马 for 2026
    static std::u16string month(int month, bool leap); // 正月 ... 腊月, 闰六月
    static std::u16string day(int day);                // 初一 ... 三十
    // The ASCII file stem of the icon of a festival or term, e.g. "festival-06", "term-24".
    static std::string festivalIcon(int index);
    static std::string termIcon(int index);
};

} // namespace moonpage
