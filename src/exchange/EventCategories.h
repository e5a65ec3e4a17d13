#pragma once

#include <QString>
#include <QStringList>

// The fixed categories the editor and the export page offer, in their list order.
namespace EventCategories {
// The English names, which are also what the events file stores.
QStringList names();
// 1 "Appointment" ... 9 "Personal", compared exactly; anything else is 1.
int number(const QString& category);
// What an event without a category counts as.
QString defaultName();
} // namespace EventCategories
