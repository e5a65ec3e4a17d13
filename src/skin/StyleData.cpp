/*
 * Holds the helpers shared by the style records: the default background colour, style type names,
 * and parsing of colours and whole numbers from skin files. The parsers never fail. Short or
 * malformed text gives black or a partial value, and out-of-range numbers are clamped, so a
 * damaged skin file still loads.
 */
#include "skin/StyleData.h"

#include <limits>

Colour DesktopBackgroundColour() {
    // The classic desktop blue: skins were laid out against it.
    return Colour::fromRgb(0x3A, 0x6E, 0xA5);
}

bool StyleBackground::isDefault() const {
    // A colour the file states is drawn even when it happens to equal the desktop colour.
    return !colorSet && color == DesktopBackgroundColour() && image.isEmpty() && bgTrans == 100;
}

QString GetStyleTypeName(int type) {
    static const char* const names[] = {
        "Default",
        "Background",
        "General day",
        "Day in other month",
        "Off day",
        "Today",
        "Holiday",
        "Day have event(s)",
        "Year",
        "Month",
        "Week",
        "Events list",
        "Lunar calendar day",
        "Lunar holiday",
        "Lunar term",
        "Lunar custom1",
        "Lunar custom2",
        "Custom1",
        "Custom2",
        "Custom3",
        "Custom4",
        "Custom5",
        "Custom6",
        "Custom7",
        "Custom8",
        "Custom9",
    };
    if (type < 0)
        return QString();
    // Custom10 is numbered 32 and is not in the table; the numbers 26 to 31 and those above 32
    // fall through to "Default".
    if (type == StyleTypeCustom10)
        return QStringLiteral("Custom10");
    if (type < int(std::size(names)))
        return QString::fromLatin1(names[type]);
    return QStringLiteral("Default");
}

namespace {
int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// A pair of hexadecimal digits; reading stops at the first character that is not one.
int hexPair(QStringView pair) {
    int value = 0;
    for (QChar c : pair) {
        const int d = hexDigit(c);
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return value;
}
} // namespace

Colour ParseColor(QStringView text) {
    if (text.size() < 6)
        return Colour();
    // Characters after the sixth are ignored, and any text of 6 or more characters gives a colour.
    return Colour::fromRgb(hexPair(text.mid(0, 2)), hexPair(text.mid(2, 2)), hexPair(text.mid(4, 2)));
}

QString FormatColor(Colour colour) {
    return QString::asprintf("%02X%02X%02X", colour.red(), colour.green(), colour.blue());
}

int ParseSkinInt(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Capping at INT_MAX + 1 rather than INT_MAX lets "-2147483648" and anything more negative
        // come out as INT_MIN once negated.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            value = qint64(std::numeric_limits<int>::max()) + 1;
    }
    if (negative)
        value = -value;
    // Positive values are capped here: "99999999999" gives INT_MAX, and "  +12abc" gives 12.
    if (value > std::numeric_limits<int>::max())
        value = std::numeric_limits<int>::max();
    return int(value);
}
