#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A 32-bit colour: red in the low byte, then green, then blue.
struct Colour {
    std::uint32_t value = 0;

    static constexpr Colour fromRgb(int r, int g, int b) {
        return {std::uint32_t(r & 0xFF) | std::uint32_t(g & 0xFF) << 8 | std::uint32_t(b & 0xFF) << 16};
    }
    constexpr int red() const { return int(value & 0xFF); }
    constexpr int green() const { return int(value >> 8 & 0xFF); }
    constexpr int blue() const { return int(value >> 16 & 0xFF); }

    // Six hexadecimal digits RRGGBB, as skin files write colours; nothing for anything else.
    static std::optional<Colour> fromHex(QStringView text);
    QString toHex() const;

    friend constexpr bool operator==(Colour, Colour) = default;
};
