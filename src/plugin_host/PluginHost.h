#pragma once

#include <QString>

// What the skin and the wallpaper composer use of the content-plugin host; CDayloomPlugin is the
// real one, tests put in their own.
class PluginHost {
public:
    virtual ~PluginHost() = default;
    // Loads the plugin chosen for `category` (or the library at `path`); true at once when that
    // category's plugin is already loaded.
    virtual bool LoadPlugin(const QString& category, const QString& path = QString()) = 0;
    // Minutes between fetches; 0 when nothing is loaded.
    virtual int UpdateInterval() = 0;
    // 0: `content` was served from memory or from a fresh enough cache entry; 2: no plugin or no
    // cache; 3: not cached or stale. `force` serves a cache entry however old.
    virtual int ReadCache(QString& content, const QString& param1, const QString& param2, bool force) = 0;
    // Fetches through the plugin: 0 on success, else the plugin's error number (and `content` holds
    // the last cached content, if any).
    virtual int GetContent(QString& content, const QString& param1, const QString& param2) = 0;
    virtual QString StringByTag(const QString& content, const QString& format, const QString& param1,
                                const QString& param2) = 0;
    virtual QString Image(const QString& content, const QString& param1, const QString& param2) = 0;
    // Called after every fetch made for a draw item, so the main window can show the result.
    virtual void notifyUpdated(int code) { (void)code; }
};
