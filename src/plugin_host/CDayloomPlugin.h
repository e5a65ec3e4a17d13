#pragma once

#include "plugin_host/PluginHost.h"
#include "plugin_host/ContentPlugin.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace xml {
class Document;
}

// The content-plugin host: loads the plugin chosen for a category, serves its content from memory
// (within one render) or from the cache file, fetches when stale, and wraps the plugin's tag and
// image calls. The main window resets it after every render.
class CDayloomPlugin : public PluginHost {
public:
    // Told after each fetch made for a draw item: the plugin's result code and this host.
    using UpdatedCallback = std::function<void(int code, CDayloomPlugin& host)>;

    CDayloomPlugin();
    ~CDayloomPlugin() override;
    CDayloomPlugin(const CDayloomPlugin&) = delete;
    CDayloomPlugin& operator=(const CDayloomPlugin&) = delete;

    bool LoadPlugin(const QString& category, const QString& path = QString()) override;
    // Unloads the library and forgets content, entry points, interval and the cache document.
    void Reset();
    // With no category the loaded file; else Plugin\<category> of the settings.
    QString PluginFile(const QString& category = QString()) const;
    int UpdateInterval() override;
    int GetContent(QString& content, const QString& param1, const QString& param2) override;
    int ReadCache(QString& content, const QString& param1, const QString& param2, bool force) override;
    void WriteCache(const QString& content, const QString& param1, const QString& param2);
    // Drops cached content: all of it, one category's plugin, and/or one Param1.
    void ClearCache(const QString& category = QString(), const QString& param1 = QString());
    // The plugin's name in the catalogue; empty when not listed or nothing is loaded.
    QString DisplayName() const;
    QString Description();
    QString StringByTag(const QString& content, const QString& format, const QString& param1,
                        const QString& param2) override;
    QString Image(const QString& content, const QString& param1, const QString& param2) override;
    // Starts the plugin options program on the loaded plugin, without waiting. False when nothing
    // is loaded or the program could not be started.
    bool ShowOptions();

    void notifyUpdated(int code) override;
    void setUpdatedCallback(UpdatedCallback callback) { m_updated = std::move(callback); }

    QString category() const { return m_category; }
    bool isLoaded() const { return m_plugin.isLoaded(); }
    QString libraryPath() const { return m_plugin.path(); }

    static QString cachePath();
    static QString catalogPath();
    // "P" + Param1 when that is an XML element name, else nothing (such content is not cached).
    static std::optional<QString> cacheElementName(const QString& param1);

private:
    bool loadCache();
    bool saveCache();

    ContentPlugin m_plugin;
    QString m_lastContent;
    std::optional<QString> m_lastParam1;
    QString m_category;
    QString m_file;
    int m_interval = -1;
    std::unique_ptr<xml::Document> m_cache;
    bool m_cacheBroken = false;
    UpdatedCallback m_updated;
};

// The skin's way to the content of one plugin draw item: from memory or the cache when fresh,
// else fetched at once, and the host told about the fetch.
QString GetContentFromPlugin(PluginHost& host, const QString& param1, const QString& param2);
