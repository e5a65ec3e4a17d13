/*
 * Lays out a six-week grid of day cells around a reference month and marks which cells have
 * events. The constructor and SetReferenceDate run build, which assigns each cell its date and
 * flags, and then markEvents, which asks the event provider for the whole grid and flags every day
 * an event touches. Because build resets each cell, including its event marks, every call to build
 * is followed by markEvents. FindDay and GetDay turn skin day designations into cells. FillEvents
 * uses the same numbering to fill an EventsList with the earliest events that fit.
 */
#include "skin/MonthGrid.h"

#include "core/Clock.h"
#include "core/WeekdayMask.h"
#include "events/CalendarEventProvider.h"
#include "platform/Settings.h"
#include "skin/EventsList.h"
#include "skin/StyleData.h"

#include <algorithm>

namespace {
// The end of a range that includes `day`; on the last day there is, its last second.
DateTime dayAfter(const DateTime& day) {
    const DateTime next = day.date().addDays(1);
    return next.isValid() ? next : day.date().addSeconds(24 * 60 * 60 - 1);
}
} // namespace

MonthGrid::MonthGrid(const DateTime& referenceDate)
    : m_workDays(settings::readInt(QStringLiteral("Calendar"), QStringLiteral("WorkDay"))) {
    // Resets the visible range to all 42 cells before the cells are rebuilt.
    SetReferenceDate(referenceDate);
}

MonthGrid::~MonthGrid() = default;

void MonthGrid::SetReferenceDate(const DateTime& referenceDate) {
    m_today = Clock::instance().now().date();
    m_reference = referenceDate.isValid() ? referenceDate.date() : m_today;
    m_firstVisible = 0;
    m_lastVisible = CellCount - 1;
    build();
    markEvents();
}

void MonthGrid::SetWorkDayMask(int mask) {
    m_workDays = mask;
    // build clears the event marks along with the flags, so markEvents has to run again after it.
    build();
    markEvents();
}

void MonthGrid::SetEventProvider(CCalendarEventProvider* provider) {
    m_events = provider;
    markEvents();
}

void MonthGrid::build() {
    const DateTime first = m_reference.firstDayOfMonth();
    // Cell 0 lies (dayOfWeek - 1) days before the 1st; when the 1st has dayOfWeek 4, the grid
    // starts 3 days earlier.
    m_firstDayNumber = first.dayNumber() - (first.dayOfWeek() - 1);
    for (int i = 0; i < CellCount; ++i) {
        DayCell& cell = m_cells[size_t(i)];
        cell = DayCell();
        // Near the first representable date this date can be invalid; such a cell keeps no flags
        // and is skipped when events are marked.
        cell.date = first.addDays(m_firstDayNumber + i - first.dayNumber());
        if (!cell.date.isValid())
            continue;
        if (WeekdayMask::contains(m_workDays, cell.date.dayOfWeek()))
            cell.flags |= DayFlagWorkDay;
        else
            cell.flags |= DayFlagOffDay | DayFlagWorkDay;
        if (cell.date.month() != m_reference.month() || cell.date.year() != m_reference.year())
            cell.flags |= DayFlagOtherMonth;
        if (cell.date == m_today)
            cell.flags |= DayFlagToday;
    }
}

void MonthGrid::markEvents() {
    for (DayCell& cell : m_cells) {
        cell.hasEvents = false;
        cell.iconCode = 0;
    }
    if (!m_events)
        return;
    // The query covers only valid cells, so it never asks for a date that cannot exist.
    const DayCell* firstValid = nullptr;
    const DayCell* lastValid = nullptr;
    for (const DayCell& cell : m_cells) {
        if (!cell.date.isValid())
            continue;
        if (!firstValid)
            firstValid = &cell;
        lastValid = &cell;
    }
    if (!firstValid)
        return;
    m_events->GetEventsList(firstValid->date, dayAfter(lastValid->date), [this](const CCalendarEvent& event) {
        if (!event.StartDateTime.isValid())
            return;
        const std::int64_t base = m_firstDayNumber;
        // Cell indexes come from day-number offsets; values outside 0..41 are clamped below.
        std::int64_t first = event.StartDateTime.dayNumber() - base;
        std::int64_t last = first;
        if (event.EndDateTime.isValid() && event.EndDateTime > event.StartDateTime) {
            // An event ending at midnight does not occupy the day it ends on.
            last = event.EndDateTime.dayNumber() - base - (event.EndDateTime.secondsOfDay() == 0 ? 1 : 0);
            last = std::max(last, first);
        }
        first = std::max<std::int64_t>(first, 0);
        last = std::min<std::int64_t>(last, CellCount - 1);
        for (std::int64_t i = first; i <= last; ++i) {
            DayCell& cell = m_cells[size_t(i)];
            cell.hasEvents = true;
            // The first event delivered with an icon from 1 to 255 keeps the cell's icon, and
            // later ones do not replace it.
            if (cell.iconIndex() == 0 && event.Icon >= 1 && event.Icon <= 0xFF)
                cell.iconCode = event.Icon | (event.LargeIcon ? DayCell::IconFillBit : 0);
        }
    });
}

DayCell* MonthGrid::GetCell(int index) {
    return index >= 0 && index < CellCount ? &m_cells[size_t(index)] : nullptr;
}

const DayCell* MonthGrid::GetCell(int index) const {
    return index >= 0 && index < CellCount ? &m_cells[size_t(index)] : nullptr;
}

int MonthGrid::IndexOf(const DateTime& date) const {
    if (!date.isValid())
        return -1;
    const std::int64_t i = date.dayNumber() - m_firstDayNumber;
    // Returns -1 outside the grid, and GetCell(-1) returns null, so FindDay yields null for dates
    // outside the grid.
    return i >= 0 && i < CellCount ? int(i) : -1;
}

void MonthGrid::SetVisibleRange(int first, int last) {
    // Each end is clamped into 0..41 on its own.
    m_firstVisible = std::clamp(first, 0, CellCount - 1);
    m_lastVisible = std::clamp(last, 0, CellCount - 1);
}

DayCell* MonthGrid::FindDay(const QString& designation) {
    const QString d = designation.trimmed();
    if (d.isEmpty())
        return GetCell(IndexOf(m_reference));
    if (d.startsWith(u'+') || d.startsWith(u'-'))
        return GetCell(IndexOf(m_today.addDays(ParseSkinInt(d))));
    return GetDay(ParseSkinInt(d));
}

DayCell* MonthGrid::GetDay(int n) {
    if (n == 0)
        return GetCell(IndexOf(m_reference));
    if (n < 0)
        return nullptr;
    // n counts from the first visible cell. With visible cells 3..40, n = 5 is cell 7 and n = 39
    // would be cell 41, which is past the range, so it returns null. The 64-bit sum keeps a huge n
    // from overflowing.
    const qint64 index = qint64(m_firstVisible) + n - 1;
    if (index > m_lastVisible || index >= CellCount)
        return nullptr;
    return GetCell(int(index));
}

void MonthGrid::FillEvents(EventsList& list, int firstDay, int lastDay) {
    const DayCell* first = GetDay(firstDay);
    const DayCell* last = GetDay(lastDay);
    if (!first || !last || !m_events)
        return;
    if (!first->date.isValid() || !last->date.isValid())
        return;
    // The store delivers file order, occurrence by occurrence; a list read top to bottom must show the
    // soonest events, so keep the earliest that fit (ties in delivery order) and add them by start.
    const size_t capacity = size_t(std::max(0, list.capacity() - list.count()));
    if (capacity == 0)
        return;
    std::vector<CCalendarEvent> earliest;
    m_events->GetEventsList(first->date.date(), dayAfter(last->date), [&](const CCalendarEvent& event) {
        if (!list.accepts(event))
            return;
        // Once the vector is full, an event that does not start strictly earlier than the last one
        // kept would be inserted and then popped at once.
        if (earliest.size() == capacity && !(event.StartDateTime < earliest.back().StartDateTime))
            return;
        // upper_bound puts an event after every kept event with the same start. With capacity 2
        // and starts 9, 7, 7, 5, the vector becomes [9], then [7, 9], then [7, 7], then [5, 7],
        // and the first 7 stays.
        const auto at = std::upper_bound(
            earliest.begin(), earliest.end(), event.StartDateTime,
            [](const DateTime& start, const CCalendarEvent& kept) { return start < kept.StartDateTime; });
        earliest.insert(at, event);
        if (earliest.size() > capacity)
            earliest.pop_back();
    });
    for (const CCalendarEvent& event : earliest)
        list.AddEvent(event);
}
