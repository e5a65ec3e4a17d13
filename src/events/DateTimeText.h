#pragma once

#include "core/DateTime.h"

#include <string_view>

class QByteArray;

// The date-time text of the events file: "YYYY-MM-DDTHH:MM:SSZ", local wall-clock time; the "Z"
// is a fixed letter, never a conversion to or from UTC.
namespace DateTimeText {

enum class Result {
    Refused, // breaks the grammar: the field keeps the value it had
    Invalid, // grammatical but no real date-time: the field becomes invalid
    Valid,
};

// Reads `text`; on Valid and Invalid stores into `field`, on Refused leaves it alone.
Result read(std::string_view text, DateTime& field);

// Writes into a buffer of at least 21 bytes and returns the length (20). An invalid value is
// written as a text that reads back as invalid.
int write(const DateTime& value, char* buffer);
QByteArray write(const DateTime& value);

} // namespace DateTimeText
