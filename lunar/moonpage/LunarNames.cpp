/*
 * Turns the numbers of a LunarDate and its year into Chinese text and icon names. Festival and
 * term names are looked up by index in the order LunarCalendar hands out, with an empty view
 * outside the range. The stem-branch name and the zodiac animal come from the year's place in the
 * 10-year and 12-year cycles. Month and day names are built from fixed characters, and icon names
 * join a prefix to a one-based, two-digit number.
 */
#include "LunarNames.h"

#include <cstdio>

namespace moonpage {

namespace {

constexpr std::u16string_view festivals[LunarCalendar::festivalCount] = {
    u"春节", u"元宵节", u"端午节", u"七夕节", u"中元节", u"中秋节", u"重阳节", u"腊八节", u"小年", u"除夕",
};
constexpr std::u16string_view terms[LunarCalendar::termCount] = {
    u"小寒", u"大寒", u"立春", u"雨水", u"惊蛰", u"春分", u"清明", u"谷雨", u"立夏", u"小满", u"芒种", u"夏至",
    u"小暑", u"大暑", u"立秋", u"处暑", u"白露", u"秋分", u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至",
};
constexpr char16_t stems[] = u"甲乙丙丁戊己庚辛壬癸";
constexpr char16_t branches[] = u"子丑寅卯辰巳午未申酉戌亥";
constexpr std::u16string_view animals[12] = {u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇",
                                             u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};
constexpr std::u16string_view monthNames[12] = {u"正", u"二", u"三", u"四", u"五", u"六",
                                                u"七", u"八", u"九", u"十", u"冬", u"腊"};
constexpr char16_t digits[] = u"〇一二三四五六七八九十";

// Years before 4 AD never reach here; the modulo stays positive for the tables' range.
int cycle(int year, int length) {
    // Year 4 starts both cycles: 2024 gives 2020 % 10 = 0 and 2020 % 12 = 4, so 甲辰 and 龙.
    return ((year - 4) % length + length) % length;
}

std::string numbered(const char* prefix, int index) {
    char buffer[32];
    // festivalIcon(0) gives "festival-01" and termIcon(23) gives "term-24".
    std::snprintf(buffer, sizeof buffer, "%s-%02d", prefix, index + 1);
    return buffer;
}

} // namespace

std::u16string_view LunarNames::festival(int index) {
    return index >= 0 && index < LunarCalendar::festivalCount ? festivals[index] : std::u16string_view();
}

std::u16string_view LunarNames::term(int index) {
    return index >= 0 && index < LunarCalendar::termCount ? terms[index] : std::u16string_view();
}

std::u16string LunarNames::sexagenaryYear(int year) {
    return {stems[cycle(year, 10)], branches[cycle(year, 12)]};
}

std::u16string_view LunarNames::zodiac(int year) {
    return animals[cycle(year, 12)];
}

std::u16string LunarNames::month(int month, bool leap) {
    if (month < 1 || month > 12)
        return {};
    // For example, (4, true) gives 闰四月 and (11, false) gives 冬月.
    std::u16string text = leap ? u"闰" : u"";
    return text + std::u16string(monthNames[month - 1]) + u"月";
}

std::u16string LunarNames::day(int day) {
    if (day < 1 || day > 30)
        return {};
    // Day 10 is 初十, using digits[10]; days 11-19 are 十 plus a digit, and days 21-29 are 廿 plus a
    // digit.
    if (day <= 10)
        return {u'初', digits[day]};
    if (day < 20)
        return {u'十', digits[day - 10]};
    if (day == 20)
        return u"二十";
    if (day < 30)
        return {u'廿', digits[day - 20]};
    return u"三十";
}

std::string LunarNames::festivalIcon(int index) {
    return numbered("festival", index);
}

std::string LunarNames::termIcon(int index) {
    return numbered("term", index);
}

} // namespace moonpage
