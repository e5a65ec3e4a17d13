#pragma once

#include "events/CalendarEvent.h"
#include "skin/CellRect.h"

#include <QString>

#include <vector>

// The events of an events item: a column of rows, one per event, that never runs below the
// item's rectangle.
class EventsList {
public:
    CellRect rect;
    int spacing = 0;
    // When not empty, only events of exactly this category are listed.
    QString category;
    // Day numbers as MonthGrid::GetDay takes them; -1 finds no day.
    int startDay = -1;
    int endDay = -1;

    // How many rows fit: the rectangle's height divided by the spacing; none for a spacing below 1.
    int capacity() const;
    // Whether the category filter lets the event in.
    bool accepts(const CCalendarEvent& event) const { return category.isEmpty() || event.Category == category; }
    // Adds a copy of the event unless its category is filtered out or the list is full; false then.
    bool AddEvent(const CCalendarEvent& event);
    int count() const { return int(m_rows.size()); }
    const std::vector<CCalendarEvent>& rows() const { return m_rows; }
    // Empty for an index outside the list.
    CellRect GetRowRect(int row) const;
    // The row template with %DT#format#, %TL and %CT filled in for that row; empty outside the list.
    QString GetRowText(int row, const QString& rowTemplate) const;
    // The same for one event, so callers can format a row they hold.
    static QString FormatRow(const CCalendarEvent& event, const QString& rowTemplate);

private:
    std::vector<CCalendarEvent> m_rows;
};
