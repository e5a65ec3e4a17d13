#pragma once

#include "skin/CellRect.h"
#include "skin/StyleData.h"

#include <QImage>
#include <QString>

class CDayloomSkinX;
class MonthGrid;
struct DrawItem;

// Draws a skin's items into a picture (an ARGB32 premultiplied image). Item rectangles are in
// skin pixels; the picture is in device pixels, `scale` device pixels to the skin pixel, so the
// calendar stays sharp on HiDPI screens.
class CalendarRenderer {
public:
    CalendarRenderer() = default;

    // Not owned. Hands the grid to the skin as its month on show; either may be null.
    void SetSkin(CDayloomSkinX* skin, MonthGrid* grid);
    CDayloomSkinX* GetSkin() const { return m_skin; }
    void SetScale(qreal scale);
    qreal GetScale() const { return m_scale; }

    // Every shown item of the skin in turn.
    void DrawAllItems(QImage& target);
    void DrawOneItem(QImage& target, const DrawItem& item);
    void DrawEventsList(QImage& target, const DrawItem& item);
    // One cell composed on a copy of what lies below and laid back with the style's opacity.
    // False (nothing drawn) for a rectangle of all zeros or without area.
    bool DrawCell(QImage& target, const QString& text, const CellRect& rect, const StyleData& style, int radius);
    // The credit line just below the work area's bottom right corner.
    void DrawCreditBox(QImage& target, const CellRect& workArea, const QString& text);
    static StyleData CreditBoxStyle();
    static CellRect CreditBoxRect(const CellRect& workArea);
    // Union of the rectangles of all shown items after their group offsets; all zero without a
    // skin or items. In skin pixels.
    CellRect GetItemsBounds();

    // The device-pixel rectangle of a skin-pixel one.
    QRect toDevice(const CellRect& rect) const;

private:
    CDayloomSkinX* m_skin = nullptr;
    qreal m_scale = 1.0;
};
