/*
 * Declares events list. Its empty synopsis leaves only the command's words in the usage line.
 */
#pragma once

#include "Command.h"

class EventsListCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("events list"); }
    QString summary() const override {
        return QStringLiteral("One line per event in file order: UID, start, end, subject, separated by TAB.");
    }
    QString synopsis() const override { return QStringLiteral(""); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
