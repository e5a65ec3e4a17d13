#pragma once

#include <QLocale>
#include <QString>

class DateTime;

// strftime-style formatting of a date-time. Day and month names, AM/PM and the
// locale-dependent conversions (%c %x %X) come from the given locale.
// A "#" between "%" and the conversion drops leading zeros (%#d, %#m, %#H, %#I ...)
// and, for %c and %x, selects the long form. %z and %Z give nothing: our values have no zone.
// Numbers are always ASCII digits. An unknown conversion is copied as written.
// An invalid date-time formats as an empty string.
namespace DateFormat {
QString format(const DateTime& value, QStringView pattern, const QLocale& locale = QLocale());
}
