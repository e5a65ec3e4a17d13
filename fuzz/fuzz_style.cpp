/*
 * Loads arbitrary bytes as a style that has no file behind it. A refused style must return false
 * from GetStyleByType and leave the given StyleData alone, which the marker font size of 42 shows.
 * For an accepted style, every type from -1 to 33 is read into a copy of the defaults, followed by
 * StyleTypeToday read into the same copy; a copy saved for a positive type must then read back.
 * The position and display-option setters must read back, and SaveDocument must fail.
 */
#include "skin/CDayloomStyleX.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // No file behind it: nothing may be written, whatever the setters do.
    CDayloomStyleX style{QString()};
    if (!style.InitDataFromBytes(bytes)) {
        StyleData untouched;
        untouched.font.size = 42;
        check(!style.GetStyleByType(2, untouched) && untouched.font.size == 42);
        return 0;
    }
    for (int type = -1; type <= 33; ++type) {
        StyleData cascade = CDayloomStyleX::GetDefaultStyle();
        style.GetStyleByType(type, cascade);
        style.GetStyleByType(StyleTypeToday, cascade);
        (void)style.GetStyleName(type);
        cascade.type = type;
        if (type > 0 && style.SaveStyle(cascade)) {
            StyleData back = CDayloomStyleX::GetDefaultStyle();
            check(style.GetStyleByType(type, back));
        }
    }
    QString text;
    (void)style.GetConfigValue(QStringLiteral("DisplayName"), text);
    style.SetPosition(QPoint(3, 4), QStringLiteral("Calendar"));
    check(style.GetPosition(QStringLiteral("Calendar")) == QPoint(3, 4));
    style.SetDisplayOption(QStringLiteral("Weather"), false);
    check(!style.GetDisplayOption(QStringLiteral("Weather")));
    style.SetScreenRes(CellRect{0, 0, 640, 480});
    style.SetWallpaperStyle(1);
    check(!style.SaveDocument());
    return 0;
}
