#pragma once

#include <QString>

#include <span>

// The site's weather conditions: the numbers in its condition image names are these codes.
namespace nimbrel {

constexpr int MaxConditionCode = 28;

// The Chinese name of a code; empty outside 0..28.
QString conditionName(int code);
// The icon of a code; empty outside 0..28.
QString conditionIcon(int code);
// Clear, cloudy, shower and thunder skies and blowing sand show the sun or the moon.
bool showsSunOrMoon(int code);

// Every icon name the table uses, each once.
QStringList conditionIcons();

// The codes of the cities offered first in the preference dialog, in their order.
std::span<const int> predefinedCities();

} // namespace nimbrel
