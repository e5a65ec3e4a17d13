#pragma once

#include "core/DateTime.h"

#include <QString>

// A calendar day given as YYYY-MM-DD; an invalid value for anything else.
DateTime parseDayOption(const QString& text);
