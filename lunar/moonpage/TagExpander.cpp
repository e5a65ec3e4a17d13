/*
 * Expands one lunar day into text. The constructor fixes the date and icon folder, and `expand`
 * then scans a format once, replacing each `%` tag with a name from LunarNames, a plain number or
 * the icon path. `iconPath` picks the festival's icon before the solar term's, so a day with both
 * shows the festival.
 */
#include "TagExpander.h"

#include "LunarNames.h"

#include <string>
#include <utility>

namespace moonpage {

namespace {

// `to_string` yields only ASCII digits and a minus sign, so widening each char to char16_t keeps
// the text exact, e.g. -6 gives u"-6".
std::u16string number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

TagExpander::TagExpander(const LunarDate& date, std::u16string iconFolder)
    : m_date(date), m_iconFolder(std::move(iconFolder)) {}

std::u16string TagExpander::iconPath() const {
    if (m_iconFolder.empty())
        return {};
    std::string stem;
    // The festival wins over the term; with folder "/lib/icons/" and term 23 the result is
    // "/lib/icons/" plus the stem from termIcon plus ".png".
    if (m_date.festival >= 0)
        stem = LunarNames::festivalIcon(m_date.festival);
    else if (m_date.term >= 0)
        stem = LunarNames::termIcon(m_date.term);
    else
        return {};
    return m_iconFolder + std::u16string(stem.begin(), stem.end()) + u".png";
}

std::u16string TagExpander::expand(std::u16string_view format) const {
    // A record that holds no day (month 0) expands every tag to nothing.
    const bool known = m_date.month != 0;
    std::u16string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
        // A lone `%` at the very end has no tag letter after it, so it is copied like ordinary
        // text.
        if (c != u'%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char16_t tag = format[++i];
        if (tag == u'%') {
            out += u'%';
            continue;
        }
        std::u16string value;
        // The value is computed even for an unknown day and only dropped at the end, so literal
        // text and unrecognised tags still come through when `known` is false.
        switch (tag) {
        case u'Y':
            value = LunarNames::sexagenaryYear(m_date.year) + u"年";
            break;
        case u'G':
            value = LunarNames::sexagenaryYear(m_date.year);
            break;
        case u'Z':
            value = LunarNames::zodiac(m_date.year);
            break;
        case u'm':
            value = LunarNames::month(m_date.month, m_date.leap);
            break;
        case u'd':
            value = LunarNames::day(m_date.day);
            break;
        case u'F':
            value = LunarNames::festival(m_date.festival);
            break;
        case u'T':
            value = LunarNames::term(m_date.term);
            break;
        case u'C':
            // Festival first, then term, then the day's name: a day with neither gives the same
            // text as %d.
            value = m_date.festival >= 0 ? std::u16string(LunarNames::festival(m_date.festival))
                    : m_date.term >= 0   ? std::u16string(LunarNames::term(m_date.term))
                                         : LunarNames::day(m_date.day);
            break;
        case u'y':
            value = number(m_date.year);
            break;
        case u'M':
            // The month number carries no leap mark; %L reports that separately as "1" or "0".
            value = number(m_date.month);
            break;
        case u'D':
            value = number(m_date.day);
            break;
        case u'L':
            value = m_date.leap ? u"1" : u"0";
            break;
        case u'I':
            value = iconPath();
            break;
        default:
            // Not ours: left as written, so a stray percent sign survives.
            out += u'%';
            out += tag;
            continue;
        }
        if (known)
            out += value;
    }
    return out;
}

} // namespace moonpage
