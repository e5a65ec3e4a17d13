/*
 * Declares the plugin tag subcommand, which needs --plugin, --content and --format and accepts
 * --param1 and --param2; library loading comes from PluginCommand.
 */
#pragma once

#include "PluginCommand.h"

class PluginTagCommand final : public PluginCommand {
public:
    QString name() const override { return QStringLiteral("plugin tag"); }
    QString summary() const override {
        return QStringLiteral("Expands the tags of a format against a content string.");
    }
    QString synopsis() const override {
        return QStringLiteral("--plugin FILE --content TEXT --format FMT [--param1 P] [--param2 P]");
    }
    int run(const QStringList& arguments, CommandContext& context) override;
};
