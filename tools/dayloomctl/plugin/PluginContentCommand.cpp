/*
 * Implements plugin content: loads the --plugin library and prints the string its getContent call
 * fills, passing --param1 and --param2 through.
 */
#include "PluginContentCommand.h"

#include "l10n/Localization.h"
#include "plugin_host/ContentPlugin.h"

#include <QTextStream>

int PluginContentCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options =
        parse(arguments, {QStringLiteral("plugin"), QStringLiteral("param1"), QStringLiteral("param2")},
              {QStringLiteral("plugin")}, context);
    if (!options)
        return UsageError;
    ContentPlugin plugin;
    if (!open(plugin, options->value(QStringLiteral("plugin")), context))
        return Failure;
    QString content;
    const int code =
        plugin.getContent(content, options->value(QStringLiteral("param1")), options->value(QStringLiteral("param2")));
    // Any nonzero code counts as failure; the message names the --plugin option as typed, not the
    // resolved path, and nothing goes to stdout.
    if (code != 0) {
        context.err << l10n::Text(QStringLiteral("Get plugin \"%1\" content failed. Error code: %2."))
                           .arg(options->value(QStringLiteral("plugin")))
                           .arg(code)
                    << '\n';
        return Failure;
    }
    context.out << content << '\n';
    return Success;
}
