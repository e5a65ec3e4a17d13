/*
 * Copies a boundary string into a QString; empty without data.
 */
#include "LunarHost.h"

QString LunarDay::text(const DayloomString& s) {
    if (!s.data || s.length <= 0)
        return QString();
    return QString(reinterpret_cast<const QChar*>(s.data), s.length);
}
