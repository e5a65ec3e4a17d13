/*
 * Declares the import subcommand: --from names the events file to take events from, and --log
 * optionally replaces the default log path; run is defined in ImportCommand.cpp.
 */
#pragma once

#include "Command.h"

class ImportCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("import"); }
    QString summary() const override {
        return QStringLiteral("Adds the events of another events file that are not there yet, writes the import "
                              "log and prints its totals line.");
    }
    QString synopsis() const override { return QStringLiteral("--from PATH [--log PATH]"); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
