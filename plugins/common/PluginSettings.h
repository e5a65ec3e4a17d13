#pragma once

#include "platform/IniFile.h"

#include <QString>

// A plugin's own settings file, ConfigFolder() + "<plugin>.ini", read fresh on every construction
// so a change made by the preference dialog shows at the next call.
class PluginSettings {
public:
    explicit PluginSettings(const QString& pluginName);

    static QString pathFor(const QString& pluginName);
    QString path() const { return m_path; }

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const {
        return m_ini.value(section, key, defaultValue);
    }
    int intValue(const QString& section, const QString& key, int defaultValue = 0) const {
        return m_ini.intValue(section, key, defaultValue);
    }
    bool setValue(const QString& section, const QString& key, const QString& value) {
        return m_ini.setValue(section, key, value);
    }
    IniFile& ini() { return m_ini; }
    const IniFile& ini() const { return m_ini; }

    // Atomic; refuses to replace a file that could not be read.
    bool save(QString* error = nullptr) const;

    // The icon set chosen in the preference dialog: "Weather"/"Skin", default "Dashboard".
    QString iconSet() const;

private:
    QString m_path;
    IniFile m_ini;
};
