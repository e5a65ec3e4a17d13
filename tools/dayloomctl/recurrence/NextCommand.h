/*
 * Declares the next subcommand; --uid is required and --from optional, and per its summary a
 * missing occurrence shows only in the exit status.
 */
#pragma once

#include "Command.h"

class NextCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("next"); }
    QString summary() const override {
        return QStringLiteral("The next occurrence of an event on or after FROM (default today): start TAB end TAB "
                              "reminder time (empty without a reminder). Exit status 1 when there is none.");
    }
    QString synopsis() const override { return QStringLiteral("--uid UID [--from YYYY-MM-DD]"); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
