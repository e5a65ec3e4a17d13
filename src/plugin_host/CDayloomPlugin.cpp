/*
 * Hosts one content plugin at a time and keeps its fetched texts in an XML cache, lastcontent.xml,
 * in the application-data folder. LoadPlugin chooses the library, either from the settings for a
 * category or from an explicit path, after resetting all state. GetContentFromPlugin asks
 * ReadCache first, which answers from the single remembered result for a repeated Param1 or from a
 * cache entry younger than the update interval. Only on a miss does it call GetContent, which
 * fetches from the plugin and stores the result through WriteCache. When the plugin fails,
 * GetContent falls back to the cache however stale. ClearCache and Reset drop the remembered
 * result so the next request fetches.
 */
#include "plugin_host/CDayloomPlugin.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "platform/Trace.h"
#include "xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

namespace {

const QString PluginSection = QStringLiteral("Plugin");
// WriteCache writes with this pattern and parseUpdateTime reads it back, so the two must stay in
// step: month/day/year, then 24-hour time.
const QString TimePattern = QStringLiteral("%m/%d/%Y %H:%M:%S");

// The captures come in month, day, year order and are passed to fromParts as year, month, day; any
// other shape, including trailing text, yields an invalid DateTime, which ReadCache treats as a
// missing entry.
DateTime parseUpdateTime(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s+(\d{1,2}):(\d{1,2}):(\d{1,2})\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return DateTime::invalid();
    return DateTime::fromParts(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt(),
                               m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
}

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

// Decides whether a Param1 can become an XML element name.
bool isNameChar(QChar c) {
    return isNameStart(c) || c.isDigit() || c.isMark() || c == u'-' || c == u'.' || c == QChar(0xB7);
}

// The library's own file name as the settings and the catalogue spell it ("stratell.dll").
QString fileNameOf(const QString& path) {
    // When the path has neither kind of slash, lastIndexOf gives -1, so mid(0) returns the whole
    // path.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

} // namespace

CDayloomPlugin::CDayloomPlugin() = default;
CDayloomPlugin::~CDayloomPlugin() = default;

QString CDayloomPlugin::cachePath() {
    return AppDataFolder() + QStringLiteral("Dayloom/lastcontent.xml");
}

QString CDayloomPlugin::catalogPath() {
    return ProgramFolder() + QStringLiteral("plugins.ini");
}

// The P prefix lets a Param1 that starts with a digit still form a valid element name, and an
// empty Param1 gives "P"; any character outside isNameChar makes the Param1 uncacheable.
std::optional<QString> CDayloomPlugin::cacheElementName(const QString& param1) {
    for (const QChar c : param1) {
        if (!isNameChar(c))
            return std::nullopt;
    }
    return QStringLiteral("P") + param1;
}

// With an empty path, the library named in the settings for the category is loaded from plugins/
// in the program folder, and asking again for the category already loaded returns at once; with a
// path, the category is only recorded.
bool CDayloomPlugin::LoadPlugin(const QString& category, const QString& path) {
    QString libraryPath = path;
    QString file;
    if (libraryPath.isEmpty()) {
        if (m_plugin.isLoaded() && category.compare(m_category, Qt::CaseInsensitive) == 0)
            return true;
        file = PluginFile(category);
        if (file.isEmpty())
            return false;
        libraryPath = ProgramFolder() + QStringLiteral("plugins/") + file;
    } else {
        file = fileNameOf(libraryPath);
    }
    // Reset runs before the load, so a failed load leaves no library, category, file or cache
    // behind.
    Reset();
    if (!m_plugin.load(libraryPath)) {
        trace("CDayloomPlugin::LoadPlugin-->%s", qPrintable(m_plugin.errorString()));
        return false;
    }
    m_category = category;
    m_file = file;
    UpdateInterval();
    return true;
}

void CDayloomPlugin::Reset() {
    m_plugin.unload();
    m_lastContent.clear();
    m_lastParam1.reset();
    m_category.clear();
    m_file.clear();
    m_interval = -1;
    m_cache.reset();
    m_cacheBroken = false;
}

QString CDayloomPlugin::PluginFile(const QString& category) const {
    if (category.isEmpty())
        return m_file;
    return settings::pluginForCategory(category);
}

// A settings entry under [Plugin], keyed by the file name, wins when it is at least 1; otherwise
// the plugin's default applies. Only a positive value is reused by later calls.
int CDayloomPlugin::UpdateInterval() {
    if (m_interval > 0)
        return m_interval;
    if (m_file.isEmpty() || !m_plugin.isLoaded())
        return 0;
    m_interval = settings::readInt(PluginSection, m_file, 0);
    if (m_interval < 1)
        m_interval = m_plugin.defaultInterval();
    return m_interval;
}

// Loads the cache at most once. A file that exists but fails to parse, or lacks the DayloomPlugIn
// root, sets m_cacheBroken so that saveCache moves it aside instead of overwriting it.
bool CDayloomPlugin::loadCache() {
    if (m_cache)
        return true;
    const QString path = cachePath();
    if (!QFileInfo::exists(path))
        return false;
    auto document = std::make_unique<xml::Document>();
    const xml::LoadStatus status = document->loadFile(path);
    if (!status.ok || xml::name(document->root()) != u"DayloomPlugIn") {
        trace("CDayloomPlugin::loadCache-->%s: %s", qPrintable(path), qPrintable(status.message));
        m_cacheBroken = true;
        return false;
    }
    m_cache = std::move(document);
    return true;
}

// Expects m_cache to hold a document.
bool CDayloomPlugin::saveCache() {
    const QString path = cachePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (m_cacheBroken && QFileInfo::exists(path)) {
        // Content is easily fetched again, but a file we could not read is kept for whoever wants it.
        const QString aside = path + QStringLiteral(".broken");
        QFile::remove(aside);
        if (!QFile::rename(path, aside))
            return false;
        m_cacheBroken = false;
    }
    QString error;
    if (!m_cache->saveFile(path, &error)) {
        trace("CDayloomPlugin::saveCache-->%s", qPrintable(error));
        return false;
    }
    return true;
}

// Returns 0 with content set, 2 when no cache can serve (no interval, no file, no readable cache
// file), and 3 when there is no usable entry. force skips the in-memory shortcut and accepts stale
// entries.
int CDayloomPlugin::ReadCache(QString& content, const QString& param1, const QString& /*param2*/, bool force) {
    if (!force && m_lastParam1 && param1.compare(*m_lastParam1, Qt::CaseInsensitive) == 0) {
        content = m_lastContent;
        return 0;
    }
    if (m_interval < 1 || m_file.isEmpty())
        return 2;
    if (!loadCache())
        return 2;
    const std::optional<QString> element = cacheElementName(param1);
    if (!element)
        return 3;
    const pugi::xml_node entry = xml::selectNode(m_cache->root(), "/DayloomPlugIn/Plugin[@File=$file]/*[name()=$name]",
                                                 {{"file", m_file}, {"name", *element}});
    if (!entry)
        return 3;
    QByteArray cached;
    // Only CDATA children make up the content; the UpdateTime element is read separately below.
    for (const pugi::xml_node child : entry.children()) {
        if (child.type() == pugi::node_cdata)
            cached += child.value();
    }
    const DateTime updated = parseUpdateTime(xml::text(entry.child("UpdateTime")));
    const QString text = QString::fromUtf8(cached);
    if (!updated.isValid() || text.isEmpty())
        return 3;
    // With an interval of 60, an entry 3599 seconds old gives 59 minutes and is fresh; at 3600
    // seconds, 60 > 60 fails and the entry is stale.
    const std::int64_t seconds = Clock::instance().now().seconds() - updated.seconds();
    // An entry stamped in the future (the clock was put back) would otherwise never go stale.
    const bool fresh = seconds >= 0 && m_interval > seconds / 60;
    if (!fresh && !force)
        return 3;
    content = m_lastContent = text;
    m_lastParam1 = param1;
    return 0;
}

int CDayloomPlugin::GetContent(QString& content, const QString& param1, const QString& param2) {
    // A repeated Param1 reuses the last result, even when that is an empty text left by a failure.
    if (m_lastParam1 && param1.compare(*m_lastParam1, Qt::CaseInsensitive) == 0) {
        content = m_lastContent;
        return 0;
    }
    m_lastParam1 = param1;
    QString fetched;
    // A non-zero code is the plugin's error number and is handed back to the caller unchanged.
    const int code = m_plugin.getContent(fetched, param1, param2);
    if (code != 0) {
        // Draw what we had, however old; and a later item with this Param1 in the same render
        // gets the same, not the content of some other Param1.
        if (ReadCache(content, param1, param2, true) != 0)
            m_lastContent.clear();
        m_lastParam1 = param1;
        return code;
    }
    content = fetched;
    WriteCache(content, param1, param2);
    m_lastContent = content;
    return 0;
}

// Replaces every element named for Param1 under this plugin's entry with one fresh CDATA element
// stamped with the current time. A Param1 that cannot form an element name, or an empty file name,
// writes nothing.
void CDayloomPlugin::WriteCache(const QString& content, const QString& param1, const QString& /*param2*/) {
    const std::optional<QString> element = cacheElementName(param1);
    if (!element || m_file.isEmpty())
        return;
    // A missing or broken cache is replaced by a new document; m_cacheBroken stays set, so
    // saveCache still moves the unreadable file aside.
    if (!loadCache()) {
        m_cache = std::make_unique<xml::Document>();
        m_cache->doc().append_child("DayloomPlugIn");
    }
    pugi::xml_node root = m_cache->root();
    pugi::xml_node plugin = xml::selectNode(root, "./Plugin[@File=$file]", {{"file", m_file}});
    if (!plugin) {
        plugin = root.append_child("Plugin");
        plugin.append_attribute("File").set_value(m_file.toUtf8().constData());
    }
    // Queries again after each removal, until no element with that name remains.
    for (pugi::xml_node old = xml::selectNode(plugin, "./*[name()=$name]", {{"name", *element}}); old;
         old = xml::selectNode(plugin, "./*[name()=$name]", {{"name", *element}}))
        plugin.remove_child(old);
    const pugi::xml_node entry = xml::appendCDataElement(plugin, element->toUtf8().constData(), content);
    xml::appendTextElement(entry, "UpdateTime", DateFormat::format(Clock::instance().now(), TimePattern, QLocale::c()));
    saveCache();
}

// An empty category clears every plugin's entries, and an empty Param1 clears the whole plugin
// entry. A Param1 that cannot form an element name removes nothing and leaves the file unsaved.
void CDayloomPlugin::ClearCache(const QString& category, const QString& param1) {
    if (loadCache()) {
        QString query = QStringLiteral("/DayloomPlugIn/Plugin");
        if (!category.isEmpty())
            query += QStringLiteral("[@File=$file]");
        const std::optional<QString> element = cacheElementName(param1);
        if (!param1.isEmpty())
            query += QStringLiteral("/*[name()=$name]");
        if (param1.isEmpty() || element) {
            const pugi::xpath_node_set found =
                xml::select(m_cache->root(), query.toUtf8().constData(),
                            {{"file", PluginFile(category)}, {"name", element.value_or(QString())}});
            for (const pugi::xpath_node& node : found)
                node.node().parent().remove_child(node.node());
            saveCache();
        }
    }
    // The next request must fetch, not reuse what this render already had.
    if (!m_lastContent.isEmpty())
        Reset();
    else
        m_lastParam1.reset();
}

// Finds the catalogue key under the loaded category whose value names the same library after
// platformFileName, compared case-insensitively; the result is empty when the library is not
// listed.
QString CDayloomPlugin::DisplayName() const {
    if (m_file.isEmpty() || m_category.isEmpty())
        return QString();
    const IniFile catalog = IniFile::load(catalogPath());
    const QString loaded = SharedLibrary::platformFileName(m_file);
    for (const QString& key : catalog.keys(m_category)) {
        const QString listed = SharedLibrary::platformFileName(catalog.value(m_category, key));
        if (listed.compare(loaded, Qt::CaseInsensitive) == 0)
            return key;
    }
    return QString();
}

QString CDayloomPlugin::Description() {
    return m_plugin.description();
}

QString CDayloomPlugin::StringByTag(const QString& content, const QString& format, const QString& param1,
                                    const QString& param2) {
    return m_plugin.stringByTag(content, format, param1, param2);
}

QString CDayloomPlugin::Image(const QString& content, const QString& param1, const QString& param2) {
    return m_plugin.image(content, param1, param2);
}

// The options are shown by a separate program, zembrit, in the program folder, which is given the
// library's path; this call returns without waiting for it.
bool CDayloomPlugin::ShowOptions() {
    if (!m_plugin.isLoaded())
        return false;
    const QString program = ProgramFolder() + QStringLiteral("zembrit");
    const bool started = QProcess::startDetached(program, {m_plugin.path()});
    if (!started)
        trace("CDayloomPlugin::ShowOptions-->cannot start %s", qPrintable(program));
    return started;
}

void CDayloomPlugin::notifyUpdated(int code) {
    if (m_updated)
        m_updated(code, *this);
}

// The cache is tried first, so notifyUpdated fires only after a real fetch and reports that
// fetch's code.
QString GetContentFromPlugin(PluginHost& host, const QString& param1, const QString& param2) {
    QString content;
    if (host.ReadCache(content, param1, param2, false) == 0)
        return content;
    const int code = host.GetContent(content, param1, param2);
    host.notifyUpdated(code);
    return content;
}
