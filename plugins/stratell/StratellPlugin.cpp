// The six entry points the calendar looks up by name.
#include "PreferenceDialog.h"
#include "StratellFeed.h"
#include "common/PluginModule.h"
#include "common/PluginSettings.h"
#include "common/PluginString.h"
#include "common/WeatherIcon.h"
#include "l10n/Localization.h"
#include "plugin_api/dayloom_plugin_api.h"
#include "platform/Trace.h"

#include <QApplication>

#include <memory>
#include <type_traits>

extern "C" {
// C linkage keeps the plain names under which the calendar looks these up.
DAYLOOM_EXPORT int32_t GetContent(DayloomString* content, const uint16_t* param1, const uint16_t* param2);
DAYLOOM_EXPORT int32_t GetDefaulInterval(void);
DAYLOOM_EXPORT DayloomString* GetPlugInDesc(DayloomString* result);
DAYLOOM_EXPORT DayloomString* GetStringByTAG(DayloomString* result, const DayloomString* content,
                                             const DayloomString* format, const uint16_t* param1,
                                             const uint16_t* param2);
DAYLOOM_EXPORT DayloomString* GetImage(DayloomString* result, const DayloomString* content, const uint16_t* param1,
                                       const uint16_t* param2);
DAYLOOM_EXPORT void ShowPreference(void);
}

// Each entry point must keep exactly the function type from the host's API header. Any mismatch
// stops the build here.
static_assert(std::is_same_v<decltype(&GetContent), DayloomGetContentFn>);
static_assert(std::is_same_v<decltype(&GetDefaulInterval), DayloomGetDefaulIntervalFn>);
static_assert(std::is_same_v<decltype(&GetPlugInDesc), DayloomGetPlugInDescFn>);
static_assert(std::is_same_v<decltype(&GetStringByTAG), DayloomGetStringByTAGFn>);
static_assert(std::is_same_v<decltype(&GetImage), DayloomGetImageFn>);
static_assert(std::is_same_v<decltype(&ShowPreference), DayloomShowPreferenceFn>);

namespace {
// Every entry point except GetDefaulInterval calls this first, before any localised text or
// settings are used.
void start() {
    plugin::StartModule(stratell::LanguageSection);
}
} // namespace

// No exception may cross into the calendar: each entry point catches everything.
int32_t GetContent(DayloomString* content, const uint16_t* param1, const uint16_t* /*param2*/) {
    try {
        start();
        (void)param1;
        QString text;
        const int result = stratell::fetchContent(text);
        // content is written only on success and only when the host passed one. The status is
        // returned either way.
        if (result == 0 && content)
            plugin::assignString(content, text);
        return result;
    } catch (...) {
        trace("stratell::GetContent-->unexpected exception");
        // An exception is reported to the host as a failed download.
        return stratell::DownloadFailed;
    }
}

int32_t GetDefaulInterval(void) {
    return 180;
}

DayloomString* GetPlugInDesc(DayloomString* result) {
    try {
        start();
        return plugin::buildString(
            result, l10n::Text(QStringLiteral(
                        "Yahoo! Weather, include weather forecast for major cities of all countries of the world.")));
    } catch (...) {
        // On an exception an initialised empty string is returned, so the host still receives a
        // usable result.
        dayloom_string_init(result);
        return result;
    }
}

DayloomString* GetStringByTAG(DayloomString* result, const DayloomString* content, const DayloomString* format,
                              const uint16_t* param1, const uint16_t* param2) {
    try {
        start();
        // Tags are expanded with the feed's dialect, so pairs split at ';' just as buildContent
        // writes them.
        return plugin::buildString(result, content::expandTags(plugin::toQString(content), plugin::toQString(format),
                                                               plugin::fromUtf16z(param1), plugin::fromUtf16z(param2),
                                                               stratell::dialect()));
    } catch (...) {
        dayloom_string_init(result);
        return result;
    }
}

DayloomString* GetImage(DayloomString* result, const DayloomString* content, const uint16_t* /*param1*/,
                        const uint16_t* param2) {
    try {
        start();
        // param2 is passed on to iconName. The name then becomes a path inside the icon set saved
        // in the settings.
        const QString name =
            weathericon::iconName(plugin::toQString(content), plugin::fromUtf16z(param2), stratell::iconRules());
        const PluginSettings settings(stratell::PluginName);
        return plugin::buildString(result, weathericon::iconPath(plugin::PluginDirectory(), settings.iconSet(), name));
    } catch (...) {
        dayloom_string_init(result);
        return result;
    }
}

void ShowPreference(void) {
    try {
        start();
        // A host without widgets of its own (or with none at all) still gets the dialog.
        std::unique_ptr<QApplication> ownApplication;
        // Without any application object, one is created for the dialog and destroyed when this
        // function returns. argc and argv are static because QApplication keeps references to
        // them.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "stratell";
            static char* argv[] = {name, nullptr};
            ownApplication = std::make_unique<QApplication>(argc, argv);
        } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            trace("stratell::ShowPreference-->the host has no widget application");
            return;
        }
        PreferenceDialog dialog;
        // Modal. The dialog saves its own settings on OK, so nothing goes back to the host.
        dialog.exec();
    } catch (...) {
        trace("stratell::ShowPreference-->unexpected exception");
    }
}
