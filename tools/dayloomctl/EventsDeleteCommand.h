/*
 * Declares events delete, which takes a single required --uid option.
 */
#pragma once

#include "Command.h"

class EventsDeleteCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("events delete"); }
    QString summary() const override { return QStringLiteral("Deletes the event with that UID."); }
    QString synopsis() const override { return QStringLiteral("--uid UID"); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
