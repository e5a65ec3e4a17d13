/*
 * Declares events add. Times may leave out the seconds, and --all-day is a flag that takes no
 * value.
 */
#pragma once

#include "Command.h"

class EventsAddCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("events add"); }
    QString summary() const override { return QStringLiteral("Adds an event and prints its new UID."); }
    QString synopsis() const override {
        return QStringLiteral("--subject S --start YYYY-MM-DDTHH:MM[:SS] --end YYYY-MM-DDTHH:MM[:SS] [--category C] "
                              "[--description D] [--all-day]");
    }
    int run(const QStringList& arguments, CommandContext& context) override;
};
