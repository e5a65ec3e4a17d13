/*
 * Registers the lunar subcommand in the tool's command list.
 */
#include "AreaCommands.h"

#include "Command.h"
#include "lunar/LunarCommand.h"

void addLunarCommands(CommandList& commands) {
    commands.push_back(std::make_unique<LunarCommand>());
}
