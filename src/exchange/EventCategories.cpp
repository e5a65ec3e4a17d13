/*
 * Maps the fixed category names to their list positions, numbered from 1, with the first name used
 * as the default.
 */
#include "exchange/EventCategories.h"

namespace {
const char* const categoryNames[] = {"Appointment", "Memorial Day", "Phone",      "Conference", "Holiday",
                                     "Birthday",    "Competion",    "Curriculum", "Personal"};
}

namespace EventCategories {

QStringList names() {
    QStringList list;
    for (const char* name : categoryNames)
        list << QString::fromLatin1(name);
    return list;
}

int number(const QString& category) {
    const int index = int(names().indexOf(category));
    // Unknown or empty names count as 1, the same number as the first category.
    return index < 0 ? 1 : index + 1;
}

QString defaultName() {
    return QString::fromLatin1(categoryNames[0]);
}

} // namespace EventCategories
