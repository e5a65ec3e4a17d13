#pragma once

#include <QString>

#include <pugixml.hpp>

class CCalendarEvent;

// Reading and writing one Event element of the events file.
namespace EventXml {

// Fills `record` (which the caller constructs with its defaults and owner) from an Event element:
// unknown and empty children are skipped, names compare ignoring case, and a date-time text that
// breaks the grammar leaves the field alone. `noSubject` is the localised default subject.
void read(const pugi::xml_node& element, CCalendarEvent& record, const QString& noSubject);

// Fills an empty Event element with the children for `record` (Inteval below 1 is written as 1).
void fill(pugi::xml_node event, const CCalendarEvent& record);

} // namespace EventXml
