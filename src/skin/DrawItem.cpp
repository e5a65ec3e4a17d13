/*
 * Reads an item's string properties as a number or a flag; a missing property reads as empty,
 * giving -1 or false.
 */
#include "skin/DrawItem.h"

#include "skin/StyleData.h"

int DrawItem::GetPropertyInt(const QString& name) const {
    const QString value = properties.value(name);
    if (value.isEmpty())
        return -1;
    return ParseSkinInt(value);
}

bool DrawItem::GetPropertyBool(const QString& name) const {
    const QString value = properties.value(name);
    return value.compare(u"yes", Qt::CaseInsensitive) == 0 || value.compare(u"true", Qt::CaseInsensitive) == 0 ||
           value == u"1";
}
