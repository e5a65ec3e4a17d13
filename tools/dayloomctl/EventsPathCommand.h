/*
 * Declares events path, which takes no options and prints where the events file is.
 */
#pragma once

#include "Command.h"

class EventsPathCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("events path"); }
    QString summary() const override { return QStringLiteral("Prints where the events file lives."); }
    QString synopsis() const override { return QStringLiteral(""); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
