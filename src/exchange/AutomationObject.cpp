/*
 * Supplies the system's only automation connector, which creates nothing and reports why in a
 * translated sentence naming the requested identifier.
 */
#include "exchange/AutomationObject.h"

#include "events/RecurrenceDescription.h"
#include "l10n/Localization.h"

namespace {
class NoAutomation final : public AutomationConnector {
public:
    AutomationResult create(const QString& programmaticId) override {
        return AutomationResult::failure(RecurrenceDescription::fill(
            l10n::Text(QStringLiteral("No application provides \"%s\" on this system")), {programmaticId}));
    }
};
} // namespace

AutomationConnector& AutomationConnector::platform() {
    // A function-local static, built on the first call and shared by every caller.
    static NoAutomation connector;
    return connector;
}
