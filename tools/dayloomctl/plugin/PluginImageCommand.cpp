/*
 * Implements plugin image: loads the --plugin library and prints what its image call returns for
 * --content and the two optional parameters.
 */
#include "PluginImageCommand.h"

#include "plugin_host/ContentPlugin.h"

#include <QTextStream>

int PluginImageCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options =
        parse(arguments,
              {QStringLiteral("plugin"), QStringLiteral("content"), QStringLiteral("param1"), QStringLiteral("param2")},
              {QStringLiteral("plugin"), QStringLiteral("content")}, context);
    if (!options)
        return UsageError;
    ContentPlugin plugin;
    if (!open(plugin, options->value(QStringLiteral("plugin")), context))
        return Failure;
    // Once the library has loaded, the command reports success whatever image returns, an empty
    // string included.
    context.out << plugin.image(options->value(QStringLiteral("content")), options->value(QStringLiteral("param1")),
                                options->value(QStringLiteral("param2")))
                << '\n';
    return Success;
}
