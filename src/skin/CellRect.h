#pragma once

#include <QRect>

#include <algorithm>

// A rectangle as skin files state it: right and bottom are exclusive edges, so a cell of
// X=10 W=20 spans 10..30 and neighbouring cells share an edge value.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    // All four coordinates zero: an item without a rectangle, which draws nothing.
    bool isNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // No area to draw into.
    bool isEmpty() const { return right <= left || bottom <= top; }

    CellRect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Union of two rectangles; an empty one adds nothing.
    CellRect united(const CellRect& other) const {
        if (other.isEmpty())
            return *this;
        if (isEmpty())
            return other;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    QRect toQRect() const { return QRect(left, top, width(), height()); }
    static CellRect fromQRect(const QRect& r) {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    friend bool operator==(const CellRect&, const CellRect&) = default;
};
