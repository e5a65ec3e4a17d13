#pragma once

#include "Command.h"

// "lunar --date YYYY-MM-DD": the lunar day of a date as the lunar library chosen in the settings
// sees it: lunar year, month, leap flag, day, festival, solar term.
class LunarCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("lunar"); }
    QString summary() const override {
        return QStringLiteral("Prints the lunar year, month, leap flag (0/1), day, festival and solar term of a date.");
    }
    QString synopsis() const override { return QStringLiteral("--date YYYY-MM-DD"); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
