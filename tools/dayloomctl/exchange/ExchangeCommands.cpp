/*
 * Adds the export and import commands to the tool's list, export first.
 */
#include "AreaCommands.h"

#include "Command.h"
#include "ExportCommand.h"
#include "ImportCommand.h"

void addExchangeCommands(CommandList& commands) {
    commands.push_back(std::make_unique<ExportCommand>());
    commands.push_back(std::make_unique<ImportCommand>());
}
