#pragma once

#include "skin/CellRect.h"
#include "skin/EventsList.h"
#include "skin/StyleData.h"

#include <QMap>
#include <QString>

#include <memory>

struct DayCell;

enum DrawItemKind {
    DrawItemCalendar = 1,
    DrawItemEvents = 2,
    DrawItemPlugin = 3,
};

// One thing to draw, as the layout file describes it and the skin completes it.
struct DrawItem {
    int kind = DrawItemCalendar;
    // Null (all zero) when the item has no Rect.
    CellRect rect;
    // Calendar items: the day cell shown (owned by the month grid); may be null.
    DayCell* cell = nullptr;
    // Events items with DrawEventsList: the listed events.
    std::unique_ptr<EventsList> events;
    // style.type doubles as the item's style number: 0 none of its own, StyleTypeInline its own.
    StyleData style;
    QString text;
    QMap<QString, QString> properties;

    QString GetProperty(const QString& name) const { return properties.value(name); }
    // -1 when missing or empty; otherwise the leading decimal number (0 when there is none).
    int GetPropertyInt(const QString& name) const;
    // "yes", "true" or "1", any case.
    bool GetPropertyBool(const QString& name) const;
};
