#pragma once

#include <QString>

// What a plugin sets up once per load: its user-interface language and its localised texts.
namespace plugin {

// The language of General\Language in the program's settings (the user's default when unset or
// not positive), and the texts of `languageSection` (e.g. "Stratell") in the program's language
// files. Later calls do nothing, so every entry point may call it first.
void StartModule(const QString& languageSection);
// The language StartModule chose; 0 before it ran.
int ModuleLanguage();

// The folder of the loaded plugin library, with a trailing "/": where its data files and
// weathericons/ live.
QString PluginDirectory();

// A control's text of a dialog of the plugin from the language file's `dialog` section (id 0 is
// the caption; a static label without an id is looked up by its English text), else `english`.
QString DialogText(const QString& dialog, int controlId, const QString& english);
// A numbered message of the plugin, else `english`.
QString PluginString(unsigned id, const QString& english);

} // namespace plugin
