#pragma once

#include "core/DateTime.h"

class CCalendarEvent;

// How a recurring series ends, in the terms other calendar programs use: they count occurrences
// where Occurrence counts periods, and take an inclusive last day where EndDate is exclusive.
struct SeriesEnd {
    enum class Kind {
        Endless,
        Count, // exactly `count` occurrences
        Until, // no occurrence after `lastDay`
        Never, // the rule produces no day at all
    };
    Kind kind = Kind::Endless;
    int count = 0;
    DateTime lastDay;

    static SeriesEnd of(const CCalendarEvent& event);
};
