/*
 * Reads the saved UI language and starts localisation with it, then checks the autostart entry
 * against programPath and returns the outcome.
 */
#include "app/Startup.h"

#include "l10n/Localization.h"
#include "platform/AutoStart.h"
#include "platform/Settings.h"

namespace startup {

StartupState prepare(const QString& programPath) {
    StartupState state;
    setUiLanguage(settings::readInt(QStringLiteral("General"), QStringLiteral("Language")));
    l10n::Start(UiLanguage());
    state.autoRun = autostart::verify(programPath);
    return state;
}

} // namespace startup
