#pragma once

#include "plugin_api/dayloom_plugin_api.h"

#include <QString>

// Conversions at the plugin boundary.
namespace plugin {

// Builds `text` into `result` (uninitialised storage) with a release function of this library,
// and returns `result`.
DayloomString* buildString(DayloomString* result, const QString& text);
// Releases what `target` holds, then builds `text` into it.
void assignString(DayloomString* target, const QString& text);

QString toQString(const DayloomString* s);
// A zero-terminated UTF-16 text; nullptr reads as empty.
QString fromUtf16z(const uint16_t* text);

} // namespace plugin
