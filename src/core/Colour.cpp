/*
 * Parses and prints the RRGGBB text of skin files for the packed colour value.
 */
#include "core/Colour.h"

std::optional<Colour> Colour::fromHex(QStringView text) {
    text = text.trimmed();
    if (text.startsWith(u'#'))
        text = text.mid(1);
    if (text.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Shifts pick out RR, GG and BB; fromRgb masks each to one byte.
    return fromRgb(int(rgb >> 16), int(rgb >> 8), int(rgb));
}

QString Colour::toHex() const {
    return QString::asprintf("%02X%02X%02X", red(), green(), blue());
}
