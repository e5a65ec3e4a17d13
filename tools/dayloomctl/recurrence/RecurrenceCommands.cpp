#include "AreaCommands.h"

#include "Command.h"

void addRecurrenceCommands(CommandList&) {}
