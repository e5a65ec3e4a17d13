#include "AreaCommands.h"

#include "Command.h"

void addPluginCommands(CommandList&) {}
