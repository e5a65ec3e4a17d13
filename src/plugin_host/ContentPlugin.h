#pragma once

#include "platform/SharedLibrary.h"
#include "plugin_api/dayloom_plugin_api.h"

#include <QString>

// One content plugin library and its six entry points, with the strings converted at the
// boundary. Entry points are looked up on first use; a missing one gives the "no result" value.
class ContentPlugin {
public:
    ContentPlugin() = default;
    ContentPlugin(const ContentPlugin&) = delete;
    ContentPlugin& operator=(const ContentPlugin&) = delete;

    bool load(const QString& path);
    void unload();
    bool isLoaded() const { return m_library.isLoaded(); }
    QString path() const { return m_library.path(); }
    QString errorString() const { return m_library.errorString(); }

    // 0 and `content` set, or the plugin's error number with `content` unchanged; 2 when the
    // library or its GetContent is missing.
    int getContent(QString& content, const QString& param1, const QString& param2);
    // Minutes; 0 without the export.
    int defaultInterval();
    QString description();
    QString stringByTag(const QString& content, const QString& format, const QString& param1, const QString& param2);
    QString image(const QString& content, const QString& param1, const QString& param2);
    bool hasPreference();
    void showPreference();

    static constexpr int MissingEntryPoint = 2;

private:
    template <typename Function> Function entry(Function& slot, const char* name);

    SharedLibrary m_library;
    DayloomGetContentFn m_getContent = nullptr;
    DayloomGetDefaulIntervalFn m_getDefaultInterval = nullptr;
    DayloomGetPlugInDescFn m_getDescription = nullptr;
    DayloomGetStringByTAGFn m_getStringByTag = nullptr;
    DayloomGetImageFn m_getImage = nullptr;
    DayloomShowPreferenceFn m_showPreference = nullptr;
};
