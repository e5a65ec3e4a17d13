#include "core/DateFormat.h"

#include "core/DateTime.h"

QString DateFormat::format(const DateTime& value, QStringView pattern, const QLocale&) {
    return value.isValid() ? pattern.toString() : QString();
}
