/*
 * Finds sunrise and sunset from series approximations of the sun's declination and the equation of
 * time, as minutes after 00:00 UTC. Each time is computed twice, with the second pass done on the
 * day shifted by the whole days the first result fell before midnight. The minutes are then added
 * to today's midnight, moved by the zone offset, and formatted as "HH:MM".
 */
#include "NimbrelSun.h"

#include "core/DateFormat.h"
#include "core/DateTime.h"

#include <cmath>
#include <ctime>

namespace nimbrel {

namespace {

constexpr double DayAngle = 0.01721420602739726; // 2 pi / 365
constexpr double Zenith = 1.5853348924211113;    // 90.833 degrees: refraction and the sun's radius
constexpr double Radians = 0.017453292222222222;
constexpr double Degrees = 57.295780490442965;
constexpr double PolarLatitude = 66.4;

// Minutes after 00:00 UTC of sunrise (or sunset) on day k of the year; nothing when the sun
// stays up or down.
std::optional<double> timeValue(int k, double longitudeWest, double latitude, bool sunrise) {
    const double gamma = k * DayAngle;
    const double declination = 0.006918 - 0.399912 * std::cos(gamma) + 0.070257 * std::sin(gamma) -
                               0.006758 * std::cos(2 * gamma) + 0.000907 * std::sin(2 * gamma);
    const double equationOfTime = 229.18 * (0.000075 + 0.001868 * std::cos(gamma) - 0.032077 * std::sin(gamma) -
                                            0.014615 * std::cos(2 * gamma) - 0.040849 * std::sin(2 * gamma));
    const double phi = latitude * Radians;
    const double x = std::cos(Zenith) / (std::cos(phi) * std::cos(declination)) - std::tan(phi) * std::tan(declination);
    // A value outside -1 to 1 means the sun does not cross the horizon that day; the negated test
    // also rejects NaN.
    if (!(x >= -1.0 && x <= 1.0))
        return std::nullopt;
    double omega = std::acos(x);
    if (!sunrise)
        omega = -omega;
    // At longitude 243.6 with omega at 90 degrees this gives (243.6 - 90) * 4 + 720 = 1334.4
    // minutes minus the equation of time, about 22:14 UTC.
    return (longitudeWest - omega * Degrees) * 4 + 720 - equationOfTime;
}

std::optional<double> twoPasses(int n, double longitudeWest, double latitude, bool sunrise) {
    const std::optional<double> first = timeValue(sunrise ? n - 1 : n, longitudeWest, latitude, sunrise);
    if (!first)
        return std::nullopt;
    // A first result of -1500 minutes gives t = 25 hours, so the second pass uses day n - 2.
    const int t = static_cast<int>(-*first / 60);
    return timeValue(n - 1 - t / 24, longitudeWest, latitude, sunrise);
}

QString localTime(double t, const DateTime& today, int zoneHoursWest) {
    const double hours = t / 60;
    const int h = static_cast<int>(hours);
    const double minutes = (hours - h) * 60;
    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>((minutes - m) * 60);
    // A zone of -8 adds eight hours, so 22:14 UTC lands 30 hours after midnight and shows as
    // 06:14.
    const DateTime at = today.date().addSeconds(std::int64_t(h - zoneHoursWest) * 3600 + m * 60 + s);
    return DateFormat::format(at, u"%H:%M");
}

} // namespace

std::optional<SunTimes> sunTimes(double longitudeWest, double latitude, const DateTime& today, int zoneHoursWest) {
    // The negated comparison also rejects a latitude of NaN.
    if (!today.isValid() || !(std::abs(latitude) <= PolarLatitude) || !std::isfinite(longitudeWest))
        return std::nullopt;
    const int n = today.dayOfYear();
    const std::optional<double> rise = twoPasses(n, longitudeWest, latitude, true);
    const std::optional<double> set = twoPasses(n, longitudeWest, latitude, false);
    if (!rise || !set)
        return std::nullopt;
    return SunTimes{localTime(*rise, today, zoneHoursWest), localTime(*set, today, zoneHoursWest)};
}

int localZoneHoursWest() {
    // The POSIX timezone value is in seconds west of UTC; integer division drops any half hour, so
    // -28800 gives -8.
    tzset();
    return static_cast<int>(timezone / 3600);
}

} // namespace nimbrel
