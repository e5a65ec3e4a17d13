#pragma once

#include "core/DateTime.h"
#include "skin/DayCell.h"

#include <QString>

#include <array>
#include <cstdint>

class CCalendarEventProvider;
class EventsList;

// The month being drawn: six weeks of days starting on the Sunday on or before the 1st of the
// reference date's month, and the range of those days that the layout shows.
class MonthGrid {
public:
    static constexpr int CellCount = 42;

    // Today comes from the clock; the work-day mask from Calendar\WorkDay, read here.
    explicit MonthGrid(const DateTime& referenceDate);
    virtual ~MonthGrid();
    MonthGrid(const MonthGrid&) = delete;
    MonthGrid& operator=(const MonthGrid&) = delete;

    // Rebuilds the cells for another month (and re-reads today), keeping the event store.
    void SetReferenceDate(const DateTime& referenceDate);
    DateTime GetReferenceDate() const { return m_reference; }
    DateTime GetToday() const { return m_today; }
    int GetWorkDayMask() const { return m_workDays; }
    void SetWorkDayMask(int mask);

    // The store that FillEvents asks and that marks days with events and icons (not owned; may be
    // null, then no day has events). Marks the cells at once.
    void SetEventProvider(CCalendarEventProvider* provider);
    CCalendarEventProvider* GetEventProvider() const { return m_events; }

    DayCell* GetCell(int index);
    const DayCell* GetCell(int index) const;
    // Index of the cell of a date, or -1 outside the grid.
    int IndexOf(const DateTime& date) const;

    // The visible range as cell indexes; 0 and 41 for a new grid.
    void SetVisibleRange(int first, int last);
    int GetFirstVisible() const { return m_firstVisible; }
    int GetLastVisible() const { return m_lastVisible; }

    // "" the reference date's cell; "+n"/"-n" today plus or minus n days; a number n: 0 the
    // reference date, n >= 1 the n-th visible day. Null when the day is outside the grid or past
    // the visible range.
    DayCell* FindDay(const QString& designation);
    DayCell* GetDay(int n);

    // Adds the occurrences of days first..last (numbered as for GetDay, last included) to the
    // list, which applies its own category and capacity limits. Nothing when a day is not found.
    virtual void FillEvents(EventsList& list, int firstDay, int lastDay);

private:
    void build();
    void markEvents();

    DateTime m_reference;
    DateTime m_today;
    int m_workDays;
    std::array<DayCell, CellCount> m_cells;
    // Day number of cell 0, kept apart from its date, which may lie before the first date there is.
    std::int64_t m_firstDayNumber = 0;
    int m_firstVisible = 0;
    int m_lastVisible = CellCount - 1;
    CCalendarEventProvider* m_events = nullptr;
};
