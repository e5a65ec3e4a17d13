#pragma once

#include <QString>

#include <span>

// The settings profile: integer and string values grouped in sections, stored through QSettings
// (organisation "Quorvik", application "Dayloom"; ~/.config/Quorvik/Dayloom.conf on Linux).
namespace settings {

enum class Type { Int, Bool, String };

struct Definition {
    const char* section;
    const char* value;
    Type type;
    int defaultInt;
    const char* defaultString;
};

// Every setting with a fixed name and a fixed default, in one place. Settings whose default
// depends on the running system (General\Language, Plugin\<category>) are answered by
// the functions below; Plugin\<plugin file> and AutoRefresh\<entry> have per-name values.
std::span<const Definition> table();
const Definition* find(const QString& section, const QString& value);

int readInt(const QString& section, const QString& value, int defaultValue);
QString readString(const QString& section, const QString& value, const QString& defaultValue);
bool writeInt(const QString& section, const QString& value, int number);
bool writeString(const QString& section, const QString& value, const QString& text);
bool remove(const QString& section, const QString& value);
// Forgets every stored value, so every setting reads its default again.
bool removeAll();

// With the default of the table (or the system-dependent default).
int readInt(const QString& section, const QString& value);
QString readString(const QString& section, const QString& value);
bool readBool(const QString& section, const QString& value);

// The plugin file chosen for a content category; "weather" defaults to "stratell.dll",
// or "nimbrel.dll" when the UI language is 2052.
QString pluginForCategory(const QString& category);

// Where the profile lives on this platform (a file on Linux).
QString location();

} // namespace settings

// The UI language identifier loaded at start-up, held for the whole process (1033 until set).
int UiLanguage();
void setUiLanguage(int languageId);

// The skin to load: Calendar\SkinFile when set and present, else the default skin of the
// program folder (the lunar one when the UI language is 2052).
QString GetSkinFile();
