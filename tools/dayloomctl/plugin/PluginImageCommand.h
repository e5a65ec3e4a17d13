/*
 * Declares the plugin image subcommand; --plugin and --content are required, the two parameters
 * optional, and library loading comes from PluginCommand.
 */
#pragma once

#include "PluginCommand.h"

class PluginImageCommand final : public PluginCommand {
public:
    QString name() const override { return QStringLiteral("plugin image"); }
    QString summary() const override {
        return QStringLiteral("Prints the icon path the plugin gives for a content string.");
    }
    QString synopsis() const override {
        return QStringLiteral("--plugin FILE --content TEXT [--param1 P] [--param2 P]");
    }
    int run(const QStringList& arguments, CommandContext& context) override;
};
