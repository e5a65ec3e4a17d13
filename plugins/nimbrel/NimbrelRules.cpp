#include "NimbrelRules.h"

#include "NimbrelConditions.h"

#include <utility>

namespace nimbrel {

content::Dialect dialect() {
    content::Dialect d;
    d.pairSeparator = u',';
    d.cutSelectorAtComma = false;
    d.zeroSelectsDayOne = true;
    d.temperatureRangeTN = true;
    return d;
}

weathericon::Rules iconRules() {
    weathericon::Rules rules;
    rules.dialect = dialect();
    rules.iconName = conditionIcon;
    rules.showsSunOrMoon = showsSunOrMoon;
    rules.otherSkyUsesTableIcon = true;
    rules.dayNightCodes = true;
    // The stored times are local already, as the clock is: shifting them by the zone again would
    // put the night into the afternoon. Only a pair written the wrong way round is put right.
    rules.adjustSunTimes = [](QTime& sunrise, QTime& sunset) {
        if (sunrise > sunset)
            std::swap(sunrise, sunset);
    };
    return rules;
}

} // namespace nimbrel
