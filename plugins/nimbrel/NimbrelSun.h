#pragma once

#include <QString>

#include <optional>

class DateTime;

namespace nimbrel {

struct SunTimes {
    QString sunrise; // "HH:MM", local time
    QString sunset;
};

// Sunrise and sunset on the day of `today` for a place at `longitudeWest` (degrees west of
// Greenwich counted 0 to 360, so 116.4 E is 243.6) and `latitude` (north positive), shown in the
// zone `zoneHoursWest` hours west of UTC. Nothing beyond the polar circles, where the sun may not
// rise or set at all.
std::optional<SunTimes> sunTimes(double longitudeWest, double latitude, const DateTime& today, int zoneHoursWest);

// The local zone's standard offset in whole hours west of UTC (-8 in China).
int localZoneHoursWest();

} // namespace nimbrel
