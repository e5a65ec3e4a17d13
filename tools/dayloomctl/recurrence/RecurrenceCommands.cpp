/*
 * Registers the occurrences and next subcommands, in that order, in the command list.
 */
#include "AreaCommands.h"

#include "Command.h"
#include "NextCommand.h"
#include "OccurrencesCommand.h"

void addRecurrenceCommands(CommandList& commands) {
    commands.push_back(std::make_unique<OccurrencesCommand>());
    commands.push_back(std::make_unique<NextCommand>());
}
