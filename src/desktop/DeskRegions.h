#pragma once

#include "core/DateTime.h"

#include <QRect>
#include <QString>

// Where a render put the clickable days and event lines, for the desktop double-click. The desk
// handler implements it; a render without one skips the regions.
class DeskRegions {
public:
    virtual ~DeskRegions() = default;
    virtual void ClearRegions() = 0;
    // Rectangles in screen (device) pixels of the picture.
    virtual void AddDayRegion(const QRect& rect, const DateTime& date) = 0;
    virtual void AddEventRegion(const QRect& rect, const QString& uid) = 0;
};
