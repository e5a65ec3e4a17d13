/*
 * Registers the skins and render subcommands, in that order, in the command list.
 */
#include "AreaCommands.h"

#include "Command.h"
#include "skin/RenderCommand.h"
#include "skin/SkinsCommand.h"

void addSkinCommands(CommandList& commands) {
    commands.push_back(std::make_unique<SkinsCommand>());
    commands.push_back(std::make_unique<RenderCommand>());
}
