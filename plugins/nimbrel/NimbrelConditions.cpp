/*
 * Maps each weather condition code 0 to 28 to a Chinese name and an icon name through one table
 * indexed directly by the code, and also holds the city codes the preference dialog offers first.
 * The name and icon lookups share the same bounds check, so any code outside the table gives an
 * empty string instead of reading past the array. The list of icons keeps each name once, in the
 * order it first appears in the table.
 */
#include "NimbrelConditions.h"

#include <QStringList>

namespace nimbrel {

namespace {

struct Condition {
    const char16_t* name;
    const char* icon;
};

constexpr Condition Conditions[] = {
    {u"晴", "None"},
    {u"多云", "Few Clouds"},
    {u"阴", "Many Clouds"},
    {u"阵雨", "Showers"},
    {u"雷阵雨", "Thunderstorms"},
    {u"雷雨冰雹", "Thunderstorms"},
    {u"雨夹雪", "Snowy Rain"},
    {u"小雨", "Showers"},
    {u"中雨", "Showers"},
    {u"大雨", "Rain"},
    {u"暴雨", "Rain"},
    {u"大暴雨", "Rain"},
    {u"特大暴雨", "Rain"},
    {u"阵雪", "Snow"},
    {u"小雪", "Flurries"},
    {u"中雪", "Snow"},
    {u"大雪", "Snow"},
    {u"暴雪", "Snow"},
    {u"雾", "Fog"},
    {u"冻雨", "Hail"},
    {u"沙尘", "Haze"},
    {u"小雨转中雨", "Showers"},
    {u"小雨转大雨", "Rain"},
    {u"中雨转暴雨", "Rain"},
    {u"大雨转暴雨", "Rain"},
    {u"暴雨转中雨", "Rain"},
    {u"小雪转中雪", "Flurries"},
    {u"中雪转大雪", "Snow"},
    {u"中雪转暴雪", "Snow"},
};
// Adding or removing a row without changing MaxConditionCode fails the build, so the bound in
// inTable always lands on a real row.
static_assert(std::size(Conditions) == MaxConditionCode + 1);

constexpr int PredefinedCities[] = {92,   1429, 1592, 502,  1452, 2156, 1742, 1472, 1566, 600, 1457, 146, 517,  1171,
                                    548,  550,  406,  1158, 692,  2140, 155,  1177, 525,  178, 509,  857, 1762, 875,
                                    1771, 1987, 860,  1705, 1804, 45,   1553, 1217, 810,  303, 539,  49,  1048};
// The preference dialog walks these codes in this order and skips any code that is absent from the
// city list file.
static_assert(std::size(PredefinedCities) == 41);

bool inTable(int code) {
    return code >= 0 && code <= MaxConditionCode;
}

} // namespace

QString conditionName(int code) {
    return inTable(code) ? QString::fromUtf16(Conditions[code].name) : QString();
}

QString conditionIcon(int code) {
    return inTable(code) ? QString::fromLatin1(Conditions[code].icon) : QString();
}

// By table position these are 晴, 多云, 阵雨, 雷阵雨, 阵雪 and 沙尘; every other code, including any code
// outside the table, gives false.
bool showsSunOrMoon(int code) {
    switch (code) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 13:
    case 20:
        return true;
    default:
        return false;
    }
}

// Keeps the first appearance of each icon, so "Thunderstorms" is listed once, at the place of code
// 4, and "Showers" once, at the place of code 3.
QStringList conditionIcons() {
    QStringList icons;
    for (const Condition& c : Conditions) {
        const QString icon = QString::fromLatin1(c.icon);
        if (!icons.contains(icon))
            icons.append(icon);
    }
    return icons;
}

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const int> predefinedCities() {
    return PredefinedCities;
}

} // namespace nimbrel
