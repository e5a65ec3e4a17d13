/*
 * Registers the content, tag and image plugin subcommands, in that order, in the command list.
 */
#include "AreaCommands.h"

#include "PluginContentCommand.h"
#include "PluginImageCommand.h"
#include "PluginTagCommand.h"

void addPluginCommands(CommandList& commands) {
    commands.push_back(std::make_unique<PluginContentCommand>());
    commands.push_back(std::make_unique<PluginTagCommand>());
    commands.push_back(std::make_unique<PluginImageCommand>());
}
