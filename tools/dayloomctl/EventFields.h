#pragma once

#include <QString>

class CCalendarEvent;
class DateTime;

// Text forms shared by the events commands.
namespace EventFields {
// "YYYY-MM-DDTHH:MM:SS", or "invalid".
QString dateTime(const DateTime& value);
// One line per record: tabs and line breaks become \t, \n and \r.
QString oneLine(const QString& text);
// "YYYY-MM-DDTHH:MM[:SS]" or "YYYY-MM-DD"; an invalid value when the text is not one.
DateTime parseDateTime(const QString& text);
// "Field<TAB>value" lines for every field of the record.
QString describe(const CCalendarEvent& record);
} // namespace EventFields
