#pragma once

#include "common/ContentString.h"
#include "common/WeatherIcon.h"

// How the regional weather plugin reads its content string: "," between pairs, the whole Param2
// as the day, day 0 reading day 1, "%TN" as "low~high", day and night codes in "C1".
namespace nimbrel {

content::Dialect dialect();
weathericon::Rules iconRules();

} // namespace nimbrel
