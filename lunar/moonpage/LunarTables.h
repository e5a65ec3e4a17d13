#pragma once

#include <cstdint>

namespace moonpage {

// Month lengths of the lunar years 1900-2100 and the days of the 24 solar terms in the Gregorian
// years 1900-2100 (China Standard Time). scripts/lunar_verify.py checks both against the new moons
// and the sun's longitude.
inline constexpr int firstYear = 1900;
inline constexpr int lunarYearCount = 201;
inline constexpr int termYearCount = 201;

extern const std::uint32_t lunarYears[lunarYearCount];
extern const std::uint8_t termBaseDay[24];
extern const std::uint64_t termYears[termYearCount];

} // namespace moonpage
