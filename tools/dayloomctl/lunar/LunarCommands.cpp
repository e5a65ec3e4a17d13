#include "AreaCommands.h"

#include "Command.h"

void addLunarCommands(CommandList&) {}
