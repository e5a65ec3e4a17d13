/*
 * Loads arbitrary bytes as a layout and checks its draw-item walk. A refused layout gives no item.
 * An accepted one gives itemCount() items on a full pass, after which the rectangle pass is empty
 * too. After Reset, a rectangle pass must return items at the same rectangles, in the same order,
 * and then stop.
 */
#include "skin/CDayloomFormaterX.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CDayloomFormaterX layout(QString(), nullptr);
    if (!layout.InitDataFromBytes(bytes)) {
        check(!layout.GetNextDrawItem(false));
        return 0;
    }
    // A full pass and a rectangle pass see the same items in the same places.
    int count = 0;
    std::vector<CellRect> rects;
    while (auto item = layout.GetNextDrawItem(false)) {
        (void)item->GetPropertyInt(QStringLiteral("Round"));
        (void)item->GetPropertyBool(QStringLiteral("UseIcon"));
        rects.push_back(item->rect);
        ++count;
    }
    check(count == layout.itemCount());
    check(!layout.GetNextDrawItem(true));
    layout.Reset();
    for (const CellRect& rect : rects) {
        auto item = layout.GetNextDrawItem(true);
        check(item && item->rect == rect);
    }
    check(!layout.GetNextDrawItem(true));
    return 0;
}
