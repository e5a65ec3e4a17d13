#pragma once

#include <memory>
#include <vector>

class Command;
using CommandList = std::vector<std::unique_ptr<Command>>;

// Each area of the tool adds its commands here; every area lives in its own folder with a
// commands.cmake that adds its sources and libraries to dayloom_dayloomctl.
void addRecurrenceCommands(CommandList& commands); // occurrences, next
void addExchangeCommands(CommandList& commands);   // export, import
void addSkinCommands(CommandList& commands);       // skins, render
void addLunarCommands(CommandList& commands);      // lunar
void addPluginCommands(CommandList& commands);     // plugin content, tag, image
