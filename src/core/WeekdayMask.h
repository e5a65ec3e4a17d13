#pragma once

// Sets of weekdays: bit 0 = Sunday ... bit 6 = Saturday.
namespace WeekdayMask {
constexpr int EveryDay = 127;
// Monday to Friday, the default working week.
constexpr int DefaultWorkDays = 62;

// dayOfWeek: 1 = Sunday ... 7 = Saturday.
constexpr int bit(int dayOfWeek) {
    return 1 << (dayOfWeek - 1);
}
constexpr bool contains(int mask, int dayOfWeek) {
    return dayOfWeek >= 1 && dayOfWeek <= 7 && (mask & bit(dayOfWeek));
}
constexpr int complement(int mask) {
    return (mask ^ EveryDay) & EveryDay;
}
constexpr int count(int mask) {
    int n = 0;
    for (int d = 1; d <= 7; ++d)
        n += contains(mask, d) ? 1 : 0;
    return n;
}
} // namespace WeekdayMask
