/*
 * Splits the input into content, format and Param2, sets the hour of a fixed clock from the first
 * byte, and picks one of two rule sets from that byte's top bit. It then runs tag expansion and
 * the weather icon choice on the three texts. The icon name must be empty, "Sun", or a number from
 * 0 to 48.
 */
#include "common/ContentString.h"
#include "common/WeatherIcon.h"
#include "core/Clock.h"
#include "core/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}

// Codes 0 to 48 get their own number as a name, so 7 gives "7"; any other code gets an empty name.
QString tableIcon(int code) {
    return code >= 0 && code <= 48 ? QString::number(code) : QString();
}
} // namespace

// Three texts separated by zero bytes: content, format, Param2. The first byte picks the dialect
// and the hour of the clock.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // Made once and installed on each run; for example, first byte 0x9A (154) gives hour 10 and,
    // because bit 7 is set, the regional rules.
    static FixedClock clock(DateTime::fromParts(2026, 12, 7, 12, 0, 0));
    Clock::setInstance(&clock);
    clock.set(DateTime::fromParts(2026, 12, 7, data[0] % 24, 30, 0));
    const bool regional = data[0] & 0x80;

    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QList<QByteArray> parts = bytes.split('\0');
    // Missing parts read as empty, so input with no zero byte is content only.
    const QString content = QString::fromUtf8(parts.value(0));
    const QString format = QString::fromUtf8(parts.value(1));
    const QString param2 = QString::fromUtf8(parts.value(2));

    weathericon::Rules rules;
    rules.dialect = regional ? content::Dialect{u',', false, true, true} : content::Dialect{u';', true, false, false};
    rules.iconName = tableIcon;
    rules.showsSunOrMoon = [](int code) { return code % 3 == 0; };
    rules.otherSkyUsesTableIcon = regional;
    rules.day0FallsBackToDay1 = !regional;
    rules.dayNightCodes = regional;

    const QString expanded = content::expandTags(content, format, QString(), param2, rules.dialect);
    // Text without any "%" is copied as it is (or dropped with a missing day).
    if (!format.contains(u'%'))
        check(expanded.isEmpty() || expanded == format);

    const QString icon = weathericon::iconName(content, param2, rules);
    bool number = false;
    const int value = icon.toInt(&number);
    check(icon.isEmpty() || icon == u"Sun" || (number && value >= 0 && value <= 48));
    Clock::setInstance(nullptr);
    return 0;
}
