#include "AreaCommands.h"

#include "Command.h"

void addExchangeCommands(CommandList&) {}
