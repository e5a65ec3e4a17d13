/*
 * Works out which weather icon a plugin shows for a content string and a selector. iconName reads
 * the condition code through the content tag expansion, splits day-night codes, and asks the
 * plugin's Rules for the table icon or for sun versus moon. isNight parses the sunrise and sunset
 * tags with parseTimeOfDay, and moonPhase turns the clock into a moon icon number. iconPath joins
 * an icon name into a file path under the plugin's weathericons folder.
 */
#include "common/WeatherIcon.h"

#include "core/Clock.h"
#include "core/DateTime.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace weathericon {

namespace {

// A new moon seen at 2005-05-08 08:48 UTC; 3.919350949421515e-7 is one over a 29.53-day cycle in seconds.
constexpr std::int64_t ReferenceNewMoon = 1115542080;
constexpr double CyclePerSecond = 3.919350949421515e-7;

// The moon icon is named by the bare phase number, e.g. "13".
QString moonIconName() {
    return QString::number(moonPhase(Clock::instance().secondsSinceEpoch()));
}

} // namespace

int moonPhase(std::int64_t secondsSinceEpoch) {
    double percent = static_cast<double>(secondsSinceEpoch - ReferenceNewMoon) * CyclePerSecond * 100.0;
    // Dates before the reference count backwards through the cycle instead of giving a negative phase.
    if (percent > 100.0 || percent < 0.0) {
        // A date before the reference gives a negative percent: -25 becomes fmod -25, then 75.
        percent = std::fmod(percent, 100.0);
        if (percent < 0.0)
            percent += 100.0;
    }
    // Truncating to whole percent and scaling by 0.279 maps 0..100 onto 0..27: 50 gives 13.95, so
    // 13, and exactly 100, which is left unwrapped, gives 27.9, so 27.
    const int p = static_cast<int>(percent);
    return static_cast<int>(std::floor(p * 0.279));
}

std::optional<QTime> parseTimeOfDay(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})[:.](\d{2})(?:[:.](\d{2}))?\s*(\S.*?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    // The suffix is lowered and its dots dropped, so "P.M." compares as "pm".
    const QString suffix = match.captured(4).toLower().remove(u'.');
    if (!suffix.isEmpty()) {
        const QLocale locale;
        const bool am = suffix == u"am" || suffix == u"a" || suffix == locale.amText().toLower().remove(u'.');
        const bool pm = suffix == u"pm" || suffix == u"p" || suffix == locale.pmText().toLower().remove(u'.');
        // With an AM/PM word the hour must be 0..12 and the word recognised; "13:00 pm" and "6:12
        // xyz" both fail.
        if ((!am && !pm) || hour > 12)
            return std::nullopt;
        // "12:05 am" becomes 0:05, "12:30 pm" stays 12:30, and "6:40 pm" becomes 18:40.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Without a suffix this is the only range check, so "25:00" and "7:60" fail here.
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}

bool isNight(const QString& content, const DateTime& now, const Rules& rules) {
    const QString sunriseText = content::expandTagsForSelector(content, QStringLiteral("%SR"), {}, rules.dialect);
    const QString sunsetText = content::expandTagsForSelector(content, QStringLiteral("%SS"), {}, rules.dialect);
    if (sunriseText.isEmpty() || sunsetText.isEmpty())
        return false;
    std::optional<QTime> sunrise = parseTimeOfDay(sunriseText);
    std::optional<QTime> sunset = parseTimeOfDay(sunsetText);
    if (!sunrise || !sunset)
        return false;
    if (rules.adjustSunTimes)
        rules.adjustSunTimes(*sunrise, *sunset);
    // Only whole seconds of `now` count.
    const QTime time = QTime::fromMSecsSinceStartOfDay(now.secondsOfDay() * 1000);
    // Night is any time at or before sunrise or at or after sunset: with 6:12 and 18:40, both 6:12
    // and 18:40 themselves are night and 12:00 is day.
    return !(time > *sunrise) || !(time < *sunset);
}

QString iconName(const QString& content, const QString& param2, const Rules& rules) {
    const content::ImageSelector chosen = content::imageSelector(param2);
    // A negative selector on a layer other than 0 shows the moon without looking at the content at
    // all.
    if (chosen.layer != 0 && content::leadingInteger(chosen.selector) < 0)
        return moonIconName();

    QString codeText = content::expandTags(content, QStringLiteral("%C1"), {}, chosen.selector, rules.dialect);
    // The fallback applies only to selector "0"; later days keep 3200.
    if (rules.day0FallsBackToDay1 && codeText == u"3200" && chosen.selector == u"0")
        codeText = content::expandTags(content, QStringLiteral("%C1"), {}, QStringLiteral("1"), rules.dialect);

    const DateTime now = Clock::instance().now();
    // The night test runs at most once per call, and only when a branch below needs it.
    std::optional<bool> night;
    auto nightNow = [&] {
        if (!night)
            night = isNight(content, now, rules);
        return *night;
    };
    if (rules.dayNightCodes) {
        const qsizetype dash = codeText.indexOf(u'-');
        // "28-27" gives "28" by day and "27" at night; a "-" at position 0 is not a split.
        if (dash >= 1)
            codeText = nightNow() ? codeText.mid(dash + 1) : codeText.left(dash);
    }
    bool numeric = false;
    const int code = content::leadingInteger(codeText, &numeric);
    // A day without a code has no icon; reading it as code 0 would show a thunderstorm.
    if (!numeric)
        return QString();

    // Layer 0 always shows the table's icon, with no sun or moon choice.
    if (chosen.layer == 0)
        return rules.iconName ? rules.iconName(code) : QString();
    if (rules.showsSunOrMoon && rules.showsSunOrMoon(code)) {
        // Only selectors "0" and "1" can show the moon at night; every later day shows "Sun".
        const bool todayOrNow = chosen.selector == u"0" || chosen.selector == u"1";
        return todayOrNow && nightNow() ? moonIconName() : QStringLiteral("Sun");
    }
    return rules.otherSkyUsesTableIcon && rules.iconName ? rules.iconName(code) : QString();
}

QString iconPath(const QString& pluginDirectory, const QString& iconSet, const QString& iconName) {
    // The icon set names a folder beside the others, never a way out of weathericons/.
    QString set = iconSet;
    // An icon set such as "../x" or "a/b" falls back to "Dashboard".
    if (set.isEmpty() || set.contains(u'/') || set.contains(u'\\') || set == u"." || set == u"..")
        set = QStringLiteral("Dashboard");
    return pluginDirectory + QStringLiteral("weathericons/") + set + u'/' + iconName + QStringLiteral(".png");
}

} // namespace weathericon
