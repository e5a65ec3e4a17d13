#pragma once

#include <QString>

// Start at login through the XDG autostart entry ~/.config/autostart/dayloom.desktop, whose
// Exec= line holds the program path.
namespace autostart {

QString entryPath();

// The start-up check: when the entry exists and names this program (ignoring case), returns true;
// when it names another path (the program was moved), rewrites it to this program and returns
// false; when there is no entry, changes nothing and returns false.
bool verify(const QString& programPath);

// The preference page's switch: create (or correct) the entry, or delete it.
bool enable(const QString& programPath);
bool disable();

} // namespace autostart
