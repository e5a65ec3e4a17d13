#pragma once

#include "Command.h"

class ContentPlugin;

// What the plugin subcommands share: the --plugin option opened as a content plugin library.
class PluginCommand : public Command {
protected:
    // A bare file name ("stratell.dll") is looked for in the program's plugins folder.
    static QString pluginPath(const QString& option);
    // False, with the reason on stderr, when the library cannot be loaded.
    static bool open(ContentPlugin& plugin, const QString& option, CommandContext& context);
};
