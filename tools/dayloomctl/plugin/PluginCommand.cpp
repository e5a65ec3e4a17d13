/*
 * Helpers shared by the plugin subcommands: resolving the --plugin option to a library path and
 * loading it, with load failures reported on stderr.
 */
#include "PluginCommand.h"

#include "l10n/Localization.h"
#include "platform/Folders.h"
#include "platform/SharedLibrary.h"
#include "plugin_host/ContentPlugin.h"

#include <QTextStream>

QString PluginCommand::pluginPath(const QString& option) {
    const QString path = SharedLibrary::platformFileName(option);
    // Only a forward slash marks a path; a name without one is looked up in the plugins folder
    // below the program folder.
    if (path.contains(u'/'))
        return path;
    return ProgramFolder() + QStringLiteral("plugins/") + path;
}

bool PluginCommand::open(ContentPlugin& plugin, const QString& option, CommandContext& context) {
    const QString path = pluginPath(option);
    if (plugin.load(path))
        return true;
    context.err << l10n::Text(QStringLiteral("Cannot load the plugin \"%1\": %2")).arg(path, plugin.errorString())
                << '\n';
    return false;
}
