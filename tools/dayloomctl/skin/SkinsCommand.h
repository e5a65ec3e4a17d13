/*
 * Declares the skins subcommand; it takes no options, which is why its synopsis is an empty
 * string.
 */
#pragma once

#include "Command.h"

class SkinsCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("skins"); }
    QString summary() const override {
        return QStringLiteral("Lists the skins of the program folder: name, then the skin file.");
    }
    QString synopsis() const override { return QString(); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
