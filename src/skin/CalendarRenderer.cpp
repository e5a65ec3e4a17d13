/*
 * Draws skin items into a picture. DrawAllItems walks the skin's draw items, and DrawOneItem sends
 * each one either to DrawEventsList, which draws one cell per listed event row, or straight to
 * DrawCell. DrawCell copies the device-pixel area under the cell and paints background, border,
 * icon and text onto that copy in skin pixels, using the copy's device pixel ratio. layBack then
 * writes the copy back with the style's opacity. The only state is the skin and scale set by
 * SetSkin and SetScale; the skin's item walk is reset before each pass, and GetItemsBounds resets
 * it again afterwards.
 */
#include "skin/CalendarRenderer.h"

#include "skin/CDayloomSkinX.h"
#include "skin/DrawItem.h"
#include "skin/IconStrip.h"
#include "skin/MonthGrid.h"
#include "skin/SkinFont.h"
#include "skin/SkinImage.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Alpha is clamped to 0..255, so a computed opacity out of range still gives a valid colour.
QColor toQColor(Colour c, int alpha = 255) {
    return QColor(c.red(), c.green(), c.blue(), std::clamp(alpha, 0, 255));
}

// Filling icons are painted on the key colour; those pixels are not part of the picture.
QImage withoutKey(const QImage& icon) {
    // Converting to non-premultiplied ARGB32 lets pixels be compared with the plain qRgb key,
    // whose alpha is 255, so only fully opaque key pixels match and become fully transparent.
    QImage out = icon.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(IconStrip::DefaultKey.red(), IconStrip::DefaultKey.green(), IconStrip::DefaultKey.blue());
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return out;
}

// Maps the style's alignment bits to Qt flags; for example Right|Center gives AlignRight and
// Bottom|Middle gives AlignBottom. Text wraps unless Ellipsis is set without Vertical.
int textFlags(int align) {
    int flags = 0;
    // When both bits are given the far edge wins, as the later setting.
    if (align & StyleAlignRight)
        flags |= Qt::AlignRight;
    else if (align & StyleAlignCenter)
        flags |= Qt::AlignHCenter;
    else
        flags |= Qt::AlignLeft;
    if (align & StyleAlignBottom)
        flags |= Qt::AlignBottom;
    else if (align & StyleAlignMiddle)
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignTop;
    // Vertical text replaces the one-line setting, so it wraps.
    const bool oneLine = (align & StyleAlignEllipsis) && !(align & StyleAlignVertical);
    if (!oneLine)
        flags |= Qt::TextWordWrap;
    return flags;
}

void drawText(QPainter& painter, const QString& text, const QRectF& content, const StyleData& style) {
    // A content box without area, for example when a border is thicker than half the cell, draws
    // no text.
    if (content.width() <= 0 || content.height() <= 0)
        return;
    const int align = style.font.align;
    const QFont font = SkinFont::create(style.font);
    // Saving and restoring the painter keeps the clip, font and rotation from leaking into later
    // drawing on the same cell.
    painter.save();
    painter.setClipRect(content, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(toQColor(style.font.color));
    painter.setRenderHint(QPainter::TextAntialiasing, style.font.quality);
    QRectF box = content;
    if (align & StyleAlignVertical) {
        // Lines run top to bottom and follow each other from right to left.
        painter.translate(content.right(), content.top());
        painter.rotate(90);
        box = QRectF(0, 0, content.height(), content.width());
    }
    QString shown = text;
    // Newlines become spaces so the text is one line, then it is cut to the box width using
    // metrics for the painter's device, which matches the device-pixel output.
    if ((align & StyleAlignEllipsis) && !(align & StyleAlignVertical)) {
        shown.replace(u'\n', u' ');
        shown = QFontMetricsF(font, painter.device()).elidedText(shown, Qt::ElideRight, box.width());
    }
    painter.drawText(box, textFlags(align), shown);
    painter.restore();
}

// Lays the composed cell back onto the picture: a copy, or one constant opacity for the whole
// cell, never the cell's own per-pixel alpha.
void layBack(QImage& target, const QImage& cell, const QRect& device, int transSetting) {
    // Only the part of the cell inside the picture is written back; dx and dy give where that part
    // starts inside the cell copy.
    const QRect area = device.intersected(target.rect());
    if (area.isEmpty())
        return;
    const int dx = area.left() - device.left();
    const int dy = area.top() - device.top();
    // Settings outside 1..99, including 0 and 100, copy the cell's bytes unchanged at 4 bytes per
    // pixel.
    if (transSetting < 1 || transSetting > 99) {
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(target.scanLine(area.top() + y) + area.left() * 4, cell.constScanLine(dy + y) + dx * 4,
                        size_t(area.width()) * 4);
        return;
    }
    // Every 8-bit channel, alpha included, is blended as (s*a + d*b + 127)/255, rounded to
    // nearest. For example, setting 80 gives a = 204 and b = 51, and a channel of 255 over 0 gives
    // (52020+127)/255 = 204. Blending two premultiplied pixels linearly keeps the result
    // premultiplied.
    const quint32 a = quint32(transSetting * 255 / 100);
    const quint32 b = 255 - a;
    for (int y = 0; y < area.height(); ++y) {
        auto* dst = reinterpret_cast<quint32*>(target.scanLine(area.top() + y)) + area.left();
        const auto* src = reinterpret_cast<const quint32*>(cell.constScanLine(dy + y)) + dx;
        for (int x = 0; x < area.width(); ++x) {
            const quint32 s = src[x];
            const quint32 d = dst[x];
            quint32 out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const quint32 sc = (s >> shift) & 0xFF;
                const quint32 dc = (d >> shift) & 0xFF;
                out |= ((sc * a + dc * b + 127) / 255) << shift;
            }
            dst[x] = out;
        }
    }
}
} // namespace

void CalendarRenderer::SetSkin(CDayloomSkinX* skin, MonthGrid* grid) {
    m_skin = skin;
    // The grid is handed over only when both pointers are set; a null grid leaves the skin untold.
    if (m_skin && grid)
        m_skin->SetMonthGrid(grid);
}

void CalendarRenderer::SetScale(qreal scale) {
    // Zero, negative, NaN or infinite scales fall back to 1.0.
    m_scale = (scale > 0 && std::isfinite(scale)) ? scale : 1.0;
}

QRect CalendarRenderer::toDevice(const CellRect& rect) const {
    if (m_scale == 1.0)
        return rect.toQRect();
    // Each edge is scaled and rounded on its own, so cells that share an edge value also share the
    // device edge. For example, at scale 1.5, 10..30 maps to 15..45 and the next cell, 30..50,
    // maps to 45..75.
    const int left = int(std::lround(rect.left * m_scale));
    const int top = int(std::lround(rect.top * m_scale));
    const int right = int(std::lround(rect.right * m_scale));
    const int bottom = int(std::lround(rect.bottom * m_scale));
    return QRect(left, top, right - left, bottom - top);
}

void CalendarRenderer::DrawAllItems(QImage& target) {
    if (!m_skin)
        return;
    m_skin->ResetItems();
    // Each item is freed after drawing; the walk stops at the first null item.
    while (const std::unique_ptr<DrawItem> item = m_skin->GetNextDrawItem(false))
        DrawOneItem(target, *item);
}

void CalendarRenderer::DrawOneItem(QImage& target, const DrawItem& item) {
    // An events item whose DrawEventsList property is yes, true or 1 draws its list rows. Any
    // other item is a single cell whose corner radius is the Round property, -1 when absent, which
    // DrawCell fills as a square.
    if (item.kind == DrawItemEvents && item.GetPropertyBool(QStringLiteral("DrawEventsList"))) {
        DrawEventsList(target, item);
        return;
    }
    DrawCell(target, item.text, item.rect, item.style, item.GetPropertyInt(QStringLiteral("Round")));
}

void CalendarRenderer::DrawEventsList(QImage& target, const DrawItem& item) {
    if (!item.events)
        return;
    // Each row uses the item's text as its row template and the item's style, with square corners.
    for (int row = 0; row < item.events->count(); ++row)
        DrawCell(target, item.events->GetRowText(row, item.text), item.events->GetRowRect(row), item.style, 0);
}

bool CalendarRenderer::DrawCell(QImage& target, const QString& text, const CellRect& rect, const StyleData& style,
                                int radius) {
    // Returns before the image is touched when the rectangle is null or empty or the picture is
    // null.
    if (rect.isNull() || rect.isEmpty() || target.isNull())
        return false;
    // Converting first means the cell copy and the target share one 4-byte-per-pixel format, which
    // layBack's loops rely on.
    if (target.format() != QImage::Format_ARGB32_Premultiplied)
        target.convertTo(QImage::Format_ARGB32_Premultiplied);
    const QRect device = toDevice(rect);
    // Rounding can leave nothing at small scales; for example, at 0.3 a cell 10..11 maps to 3..3.
    if (device.isEmpty())
        return false;
    // w and h stay in skin pixels; the copy's device pixel ratio of m_scale makes the painter map
    // them onto the device-sized image.
    const int w = rect.width();
    const int h = rect.height();

    // The copy holds what is already drawn below, so transparent parts of the cell keep it.
    QImage cell = target.copy(device);
    cell.setDevicePixelRatio(m_scale);
    {
        QPainter painter(&cell);
        const QRect whole(0, 0, w, h);

        if (style.flags & StyleFlagBackground) {
            const StyleBackground& bg = style.background;
            // A bgTrans of 0 counts as fully opaque (100); for example, 60 gives fill alpha 153.
            const int t = std::clamp(bg.bgTrans == 0 ? 100 : bg.bgTrans, 0, 100);
            if (bg.colorSet) {
                const QColor fill = toQColor(bg.color, t * 255 / 100);
                if (radius < 1) {
                    painter.fillRect(whole, fill);
                } else {
                    painter.setRenderHint(QPainter::Antialiasing, true);
                    SkinImage::FillRoundRect(painter, fill, 0, 0, w, h, radius);
                    painter.setRenderHint(QPainter::Antialiasing, false);
                }
            }
            // The image goes on top of the colour. Centre mode halves the leftover space, which is
            // negative when the image is larger: a 60-wide image in a 40-wide cell starts at x =
            // -10.
            if (!bg.image.isEmpty()) {
                const QImage image = SkinImage::LoadImage(bg.image);
                switch (bg.mode) {
                case StyleBgStretch:
                    SkinImage::DrawImageStretched(image, w, h, t, painter);
                    break;
                case StyleBgTile:
                    SkinImage::DrawImageTiled(image, CellRect{0, 0, w, h}, t, painter);
                    break;
                case StyleBgCentre:
                    SkinImage::DrawImageAt(image, (w - image.width()) / 2, (h - image.height()) / 2, t, painter);
                    break;
                default:
                    SkinImage::DrawImageAt(image, 0, 0, t, painter);
                    break;
                }
            }
        }

        QRect content = whole;
        if ((style.flags & StyleFlagBorder) && style.border.size > 0) {
            // The pen lies inside the cell, so the frame never spills onto the neighbours.
            const int s = std::min(style.border.size, (std::min(w, h) + 1) / 2);
            const QColor pen = toQColor(style.border.color);
            painter.fillRect(QRect(0, 0, w, s), pen);
            painter.fillRect(QRect(0, h - s, w, s), pen);
            painter.fillRect(QRect(0, s, s, h - 2 * s), pen);
            painter.fillRect(QRect(w - s, s, s, h - 2 * s), pen);
            // The content box shrinks by the full stated size, not the capped one, so it can lose
            // all area; the icon and text then skip drawing.
            content = whole.adjusted(style.border.size, style.border.size, -style.border.size, -style.border.size);
        }

        // A filling icon replaces the text even when the content box is too small to show the
        // icon.
        const bool fillingIcon = !style.iconImage.isNull() && style.iconFill;
        if (!style.iconImage.isNull() && content.width() > 0 && content.height() > 0) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const int align = style.font.align;
            if (style.iconFill) {
                const QImage icon = withoutKey(style.iconImage);
                // An icon larger than the content box is scaled down to it on that axis alone,
                // then placed by the same alignment bits as text.
                const int iw = std::min(icon.width(), content.width());
                const int ih = std::min(icon.height(), content.height());
                int x = content.left();
                if (align & StyleAlignRight)
                    x = content.left() + content.width() - iw;
                else if (align & StyleAlignCenter)
                    x = content.left() + (content.width() - iw) / 2;
                int y = content.top();
                if (align & StyleAlignBottom)
                    y = content.top() + content.height() - ih;
                else if (align & StyleAlignMiddle)
                    y = content.top() + (content.height() - ih) / 2;
                painter.drawImage(QRect(x, y, iw, ih), icon);
            } else {
                // A corner mark of at most 10 skin pixels and at most half the cell. It sits top
                // right for left-aligned text and top left for centred or right-aligned text, away
                // from where the text starts; for example, a 30x16 cell gives s = 8.
                const int s = std::min({10, w / 2, h / 2});
                const int x = (align & (StyleAlignCenter | StyleAlignRight)) ? 0 : w - s;
                if (s > 0)
                    painter.drawImage(QRect(x, 0, s, s), style.iconImage);
            }
        }

        if (!text.isEmpty() && !fillingIcon)
            drawText(painter, text, content, style);
    }
    cell.setDevicePixelRatio(1.0);
    layBack(target, cell, device, style.transSetting);
    return true;
}

StyleData CalendarRenderer::CreditBoxStyle() {
    StyleData style;
    style.font.face = QStringLiteral("Arial");
    style.font.size = 8;
    style.font.weight = StyleWeightRegular;
    style.font.color = Colour();
    style.font.align = StyleAlignCenter | StyleAlignMiddle;
    style.font.quality = false;
    style.background.color = Colour::fromRgb(255, 255, 255);
    style.background.colorSet = true;
    // Setting 80 blends the box at 204/255 over what lies below.
    style.transSetting = 80;
    style.flags = StyleFlagBackground;
    return style;
}

CellRect CalendarRenderer::CreditBoxRect(const CellRect& workArea) {
    // A strip 240 wide and 14 high, 2 pixels below the work area and ending 10 pixels left of its
    // right edge; for example, right 1920 and bottom 1040 give 1670..1910 by 1042..1056.
    return {workArea.right - 250, workArea.bottom + 2, workArea.right - 10, workArea.bottom + 16};
}

void CalendarRenderer::DrawCreditBox(QImage& target, const CellRect& workArea, const QString& text) {
    DrawCell(target, text, CreditBoxRect(workArea), CreditBoxStyle(), 0);
}

CellRect CalendarRenderer::GetItemsBounds() {
    CellRect bounds;
    if (!m_skin)
        return bounds;
    m_skin->ResetItems();
    // Items with an empty rectangle add nothing, and the final reset lets the next walk start from
    // the first item.
    while (const std::unique_ptr<DrawItem> item = m_skin->GetNextDrawItem(true))
        bounds = bounds.united(item->rect);
    m_skin->ResetItems();
    return bounds;
}
