#include "common/PluginModule.h"

#include "core/LanguageId.h"
#include "l10n/Localization.h"
#include "platform/Settings.h"
#include "platform/Trace.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace plugin {

namespace {
int startedLanguage = 0;
} // namespace

void StartModule(const QString& languageSection) {
    if (startedLanguage != 0)
        return;
    int language = settings::readInt(QStringLiteral("General"), QStringLiteral("Language"), 0);
    if (language <= 0)
        language = userDefaultLanguageId();
    startedLanguage = language;
    // The language files are the program's, so a plugin speaks the language the calendar speaks.
    const bool loaded = l10n::Start(language, languageSection);
    trace("plugin::StartModule->%s language %d %s", qPrintable(languageSection), language,
          loaded ? "loaded" : "English");
}

int ModuleLanguage() {
    return startedLanguage;
}

QString PluginDirectory() {
    // This code is linked into the plugin module, so its own address names the module's file.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&PluginDirectory), &info) || !info.dli_fname)
        return QString();
    const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
    const QString canonical = file.canonicalFilePath();
    QString folder = QFileInfo(canonical.isEmpty() ? file.absoluteFilePath() : canonical).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString DialogText(const QString& dialog, int controlId, const QString& english) {
    const QString key = controlId == -1 ? english : QString::number(controlId);
    return l10n::DialogItemText(dialog, key).value_or(english);
}

QString PluginString(unsigned id, const QString& english) {
    return l10n::FindString(id).value_or(english);
}

} // namespace plugin
