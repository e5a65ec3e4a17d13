/*
 * Holds one plugin's ini path and the file's contents as loaded at construction; value and
 * intValue read them, setValue edits them in memory, and save writes them back to the same path.
 */
#include "common/PluginSettings.h"

#include "platform/Folders.h"

// m_path is declared before m_ini, so it is already set when IniFile::load reads it here.
PluginSettings::PluginSettings(const QString& pluginName) : m_path(pathFor(pluginName)), m_ini(IniFile::load(m_path)) {}

QString PluginSettings::pathFor(const QString& pluginName) {
    return ConfigFolder() + pluginName + QStringLiteral(".ini");
}

bool PluginSettings::save(QString* error) const {
    return m_ini.save(m_path, error);
}

QString PluginSettings::iconSet() const {
    return m_ini.value(QStringLiteral("Weather"), QStringLiteral("Skin"), QStringLiteral("Dashboard"));
}
