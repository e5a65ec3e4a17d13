// The entry points of the regional weather plugin.
#include "NimbrelConditions.h"
#include "NimbrelPreferenceDialog.h"
#include "NimbrelRules.h"
#include "NimbrelSun.h"
#include "NimbrelWeather.h"
#include "common/ContentString.h"
#include "common/PluginModule.h"
#include "common/PluginSettings.h"
#include "common/PluginString.h"
#include "common/WeatherIcon.h"
#include "core/Clock.h"
#include "l10n/Localization.h"
#include "plugin_api/dayloom_plugin_api.h"

#include <QApplication>

#include <memory>
#include <type_traits>

namespace {

// PluginName selects the settings that GetContent, GetImage and ShowPreference read;
// LanguageSection is the language section that each text-producing entry point passes to
// StartModule before doing anything else.
const QString PluginName = QStringLiteral("nimbrel");
const QString LanguageSection = QStringLiteral("Nimbrel");

} // namespace

extern "C" {

// The content string is written only when fetchContent returns 0; on any other result the caller's
// string is left untouched and the result is passed back to the caller.
DAYLOOM_EXPORT int32_t GetContent(DayloomString* content, const uint16_t*, const uint16_t*) {
    plugin::StartModule(LanguageSection);
    QString text;
    const int result = nimbrel::fetchContent(plugin::PluginDirectory(), PluginSettings(PluginName),
                                             Clock::instance().now(), nimbrel::localZoneHoursWest(), text);
    if (result == 0)
        plugin::assignString(content, text);
    return result;
}

// Returns the constant without calling StartModule, because no text is produced.
DAYLOOM_EXPORT int32_t GetDefaulInterval(void) {
    return nimbrel::DefaultInterval;
}

DAYLOOM_EXPORT DayloomString* GetPlugInDesc(DayloomString* result) {
    plugin::StartModule(LanguageSection);
    return plugin::buildString(result, l10n::Text(QStringLiteral("Include weather forecast for all cities and "
                                                                 "countries of China.")));
}

DAYLOOM_EXPORT DayloomString* GetStringByTAG(DayloomString* result, const DayloomString* content,
                                             const DayloomString* format, const uint16_t* param1,
                                             const uint16_t* param2) {
    plugin::StartModule(LanguageSection);
    // The content, the format and both nul-terminated UTF-16 parameters are turned into QStrings
    // and expanded under the plugin's dialect, which sets "," between pairs and makes day 0 read
    // day 1.
    return plugin::buildString(result, content::expandTags(plugin::toQString(content), plugin::toQString(format),
                                                           plugin::fromUtf16z(param1), plugin::fromUtf16z(param2),
                                                           nimbrel::dialect()));
}

DAYLOOM_EXPORT DayloomString* GetImage(DayloomString* result, const DayloomString* content, const uint16_t*,
                                       const uint16_t* param2) {
    plugin::StartModule(LanguageSection);
    // The icon name comes from the content and Param2 under iconRules, and the file is then looked
    // up in the icon set stored in the settings.
    const QString name =
        weathericon::iconName(plugin::toQString(content), plugin::fromUtf16z(param2), nimbrel::iconRules());
    return plugin::buildString(
        result, weathericon::iconPath(plugin::PluginDirectory(), PluginSettings(PluginName).iconSet(), name));
}

DAYLOOM_EXPORT void ShowPreference(void) {
    plugin::StartModule(LanguageSection);
    // Widgets need a QApplication: the options program has one; a caller without any gets one here.
    if (QCoreApplication::instance() && !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // own is declared before the dialog, so the dialog is destroyed first and the QApplication
    // made here outlives every widget.
    std::unique_ptr<QApplication> own;
    // Static storage keeps argc and argv valid for as long as the QApplication that holds them
    // exists.
    static int argc = 1;
    static char name[] = "nimbrel";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        own = std::make_unique<QApplication>(argc, argv);
    // The dialog changes these settings and saves them only when OK is pressed.
    PluginSettings settings(PluginName);
    NimbrelPreferenceDialog dialog(plugin::PluginDirectory(), settings);
    dialog.exec();
}

} // extern "C"

// Each export is checked against the API's function pointer type, so a signature that drifts from
// the API fails to compile.
static_assert(std::is_same_v<decltype(&GetContent), DayloomGetContentFn>);
static_assert(std::is_same_v<decltype(&GetDefaulInterval), DayloomGetDefaulIntervalFn>);
static_assert(std::is_same_v<decltype(&GetPlugInDesc), DayloomGetPlugInDescFn>);
static_assert(std::is_same_v<decltype(&GetStringByTAG), DayloomGetStringByTAGFn>);
static_assert(std::is_same_v<decltype(&GetImage), DayloomGetImageFn>);
static_assert(std::is_same_v<decltype(&ShowPreference), DayloomShowPreferenceFn>);
