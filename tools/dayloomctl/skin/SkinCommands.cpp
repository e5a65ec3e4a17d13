#include "AreaCommands.h"

#include "Command.h"

void addSkinCommands(CommandList&) {}
