/*
 * Implements plugin tag: loads the --plugin library and prints the result of stringByTag, which
 * takes the content string, the format and the two optional parameters in that order.
 */
#include "PluginTagCommand.h"

#include "plugin_host/ContentPlugin.h"

#include <QTextStream>

int PluginTagCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options =
        parse(arguments,
              {QStringLiteral("plugin"), QStringLiteral("content"), QStringLiteral("format"), QStringLiteral("param1"),
               QStringLiteral("param2")},
              {QStringLiteral("plugin"), QStringLiteral("content"), QStringLiteral("format")}, context);
    if (!options)
        return UsageError;
    ContentPlugin plugin;
    if (!open(plugin, options->value(QStringLiteral("plugin")), context))
        return Failure;
    // No error path follows loading: whatever stringByTag returns is printed and the status is
    // success.
    context.out << plugin.stringByTag(
                       options->value(QStringLiteral("content")), options->value(QStringLiteral("format")),
                       options->value(QStringLiteral("param1")), options->value(QStringLiteral("param2")))
                << '\n';
    return Success;
}
