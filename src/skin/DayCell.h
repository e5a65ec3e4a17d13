#pragma once

#include "core/DateTime.h"

// DayCell::GetFlags bits
enum DayFlag {
    DayFlagWorkDay = 1,
    DayFlagOtherMonth = 2,
    DayFlagOffDay = 4,
    DayFlagToday = 8,
    DayFlagHasEvents = 256,
};

// One day of the month grid.
struct DayCell {
    // Icon code bit: the event icon fills the cell instead of marking a corner.
    static constexpr int IconFillBit = 0x10000;

    DateTime date;
    bool hasEvents = false;
    // Low 8 bits: 1-based index into the event icon strip, 0 none; IconFillBit: large icon.
    int iconCode = 0;
    // Filled in by the grid from the reference date, today and the work-day mask.
    int flags = 0;

    int GetFlags() const { return flags | (hasEvents ? DayFlagHasEvents : 0); }
    int iconIndex() const { return iconCode & 0xFF; }
    bool iconFills() const { return (iconCode & IconFillBit) != 0; }
};
