#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The "Dashboard" icon set of the weather plugins: condition glyphs drawn to sit over the "Sun"
// (or a moon phase) of the sky layer, so the sun shows behind a few clouds and a clear sky is empty.
namespace weathericons {

// Every condition icon both weather plugins name, plus "Sun".
QStringList conditionNames();

// The icon `name` (a condition, "Sun", or a moon phase "0" to "27"); null for unknown names.
QImage draw(const QString& name, int size);

} // namespace weathericons
