#pragma once

#include "core/Colour.h"

#include <QImage>
#include <QString>

// Style type numbers: the Type attribute of a Style element.
enum StyleType {
    StyleTypeDefault = 0,
    StyleTypeBackground = 1,
    StyleTypeGeneralDay = 2,
    StyleTypeOtherMonth = 3,
    StyleTypeOffDay = 4,
    StyleTypeToday = 5,
    StyleTypeHoliday = 6,
    StyleTypeHasEvents = 7,
    StyleTypeYear = 8,
    StyleTypeMonth = 9,
    StyleTypeWeek = 10,
    StyleTypeEventsList = 11,
    StyleTypeLunarDay = 12,
    StyleTypeLunarHoliday = 13,
    StyleTypeLunarTerm = 14,
    StyleTypeLunarCustom1 = 15,
    StyleTypeLunarCustom2 = 16,
    StyleTypeCustom1 = 17,
    StyleTypeCustom9 = 25,
    StyleTypeCustom10 = 32,
    // A layout item that carries its own Style element with content.
    StyleTypeInline = 999,
};

// StyleData::flags
enum StyleFlag {
    StyleFlagBackground = 1,
    StyleFlagFont = 4,
    StyleFlagBorder = 16,
};

// StyleFont::align bits
enum StyleAlign {
    StyleAlignLeft = 0,
    StyleAlignCenter = 1,
    StyleAlignRight = 2,
    StyleAlignTop = 0,
    StyleAlignMiddle = 4,
    StyleAlignBottom = 8,
    StyleAlignEllipsis = 16,
    StyleAlignVertical = 32,
};

// StyleFont::weight bits; 1 (or 0) is regular.
enum StyleWeight {
    StyleWeightRegular = 1,
    StyleWeightBold = 2,
    StyleWeightItalic = 4,
    StyleWeightUnderline = 8,
    StyleWeightStrikeOut = 16,
};

// StyleBackground::mode
enum StyleBgMode {
    StyleBgStretch = 0,
    StyleBgTile = 1,
    StyleBgCentre = 2,
    StyleBgNatural = 3,
};

// The colour a cell background has when a style names none; stands in for the desktop colour of
// the system the skins were made on.
Colour DesktopBackgroundColour();

struct StyleBackground {
    Colour color = DesktopBackgroundColour();
    QString image; // full path, or empty
    int bgTrans = 100;
    int mode = StyleBgStretch;
    bool colorSet = false;

    // No stated colour, the desktop colour, no image, fully opaque: a style without a BackGround.
    bool isDefault() const;
    friend bool operator==(const StyleBackground&, const StyleBackground&) = default;
};

struct StyleFont {
    // A family, optionally followed by "##" and a font file used when the family is not installed.
    QString face = QStringLiteral("Arial");
    int weight = StyleWeightRegular;
    int size = 7; // points
    Colour color;
    int align = StyleAlignMiddle;
    bool quality = true;

    friend bool operator==(const StyleFont&, const StyleFont&) = default;
};

struct StyleBorder {
    int size = 0;
    Colour color;

    friend bool operator==(const StyleBorder&, const StyleBorder&) = default;
};

// The look of one cell. A value: copies carry their own icon image.
struct StyleData {
    int type = StyleTypeDefault;
    QString displayName = QStringLiteral("Default");
    int transSetting = 100;
    // Set per draw item by the skin, never read from a file. Null when the cell has no icon.
    QImage iconImage;
    // Non-zero: the icon fills the cell and the text is not drawn; zero: a corner marker.
    int iconFill = 0;
    StyleBackground background;
    StyleFont font;
    StyleBorder border;
    int flags = 0;
};

// The standard display name of a style type: "Default" for numbers without a name, empty for
// negative ones.
QString GetStyleTypeName(int type);

// "RRGGBB"; shorter text is black, a pair that is not hexadecimal reads as the digits it starts with.
Colour ParseColor(QStringView text);
// Six upper-case hexadecimal digits.
QString FormatColor(Colour colour);
// Whole numbers as skin files hold them: leading blanks and sign, then digits up to the first
// other character; no digits is 0. Out-of-range values are clamped.
int ParseSkinInt(QStringView text);
