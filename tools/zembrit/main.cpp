// zembrit PLUGIN: loads the content plugin library PLUGIN and shows its preference dialog.
#include "l10n/Localization.h"
#include "platform/Settings.h"
#include "platform/SharedLibrary.h"
#include "plugin_host/ContentPlugin.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

namespace {

// Started from the preferences window, so a failure is shown where the user is looking;
// on the offscreen platform (tests, scripts) stderr is enough.
void complain(const QString& text) {
    QTextStream(stderr) << "zembrit: " << text << '\n';
    if (QGuiApplication::platformName() != u"offscreen")
        QMessageBox::warning(nullptr, l10n::Text(QStringLiteral("Dayloom")), text);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 1 || arguments.constFirst().isEmpty() || arguments.constFirst().startsWith(u'-')) {
        QTextStream(stderr) << "usage: zembrit PLUGIN\n  Shows the preference dialog of a content plugin library.\n";
        return 2;
    }
    setUiLanguage(settings::readInt(QStringLiteral("General"), QStringLiteral("Language")));
    l10n::Start(UiLanguage());

    const QString path = SharedLibrary::platformFileName(arguments.constFirst());
    ContentPlugin plugin;
    if (!plugin.load(path)) {
        complain(l10n::Text(QStringLiteral("Cannot load the plugin \"%1\": %2")).arg(path, plugin.errorString()));
        return 1;
    }
    if (!plugin.hasPreference()) {
        complain(l10n::Text(QStringLiteral("The plugin \"%1\" has no preferences to set.")).arg(path));
        return 1;
    }
    plugin.showPreference();
    return 0;
}
