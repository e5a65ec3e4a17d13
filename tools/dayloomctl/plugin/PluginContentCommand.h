/*
 * Declares the plugin content subcommand, which takes the --plugin option handled by PluginCommand
 * plus two optional parameters handed on to the plugin.
 */
#pragma once

#include "PluginCommand.h"

class PluginContentCommand final : public PluginCommand {
public:
    QString name() const override { return QStringLiteral("plugin content"); }
    QString summary() const override {
        return QStringLiteral("Fetches the plugin's content string now (no cache) and prints it.");
    }
    QString synopsis() const override { return QStringLiteral("--plugin FILE [--param1 P] [--param2 P]"); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
