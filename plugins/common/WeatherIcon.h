#pragma once

#include "common/ContentString.h"

#include <QString>
#include <QTime>

#include <cstdint>
#include <functional>
#include <optional>

class DateTime;

// The icon-path rule of GetImage: condition code, sun-or-moon layer, moon phase, night test.
namespace weathericon {

struct Rules {
    content::Dialect dialect;
    // The icon of a condition code; empty for codes outside the table.
    std::function<QString(int code)> iconName;
    // Codes whose sky can show the sun or the moon.
    std::function<bool(int code)> showsSunOrMoon;
    // Other codes on the sun-or-moon layer: the table's icon (true) or no icon (false).
    bool otherSkyUsesTableIcon = false;
    // Day 0 with code 3200 ("not available") uses day 1's code.
    bool day0FallsBackToDay1 = false;
    // "C1" may hold "day-night"; the part after "-" counts at night.
    bool dayNightCodes = false;
    // Lets a plugin shift its stored sunrise and sunset before the night test (both parsed).
    std::function<void(QTime& sunrise, QTime& sunset)> adjustSunTimes;
};

// 0..27: the phase of the moon at `secondsSinceEpoch` (UTC), counted from a known new moon.
int moonPhase(std::int64_t secondsSinceEpoch);

// "6:12 am", "18:40", "06:12:30 PM", or the locale's own AM/PM words; nothing when not a time.
std::optional<QTime> parseTimeOfDay(const QString& text);

// Night when the time of day of `now` is not strictly between sunrise and sunset. Day when either
// is missing or unreadable.
bool isNight(const QString& content, const DateTime& now, const Rules& rules);

// The icon name for GetImage (without folder and extension), using Clock::instance().
QString iconName(const QString& content, const QString& param2, const Rules& rules);

// PluginDirectory() + "weathericons/" + iconSet + "/" + iconName + ".png".
QString iconPath(const QString& pluginDirectory, const QString& iconSet, const QString& iconName);

} // namespace weathericon
