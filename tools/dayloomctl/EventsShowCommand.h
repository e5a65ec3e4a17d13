/*
 * Declares events show, which takes one required --uid and prints each field as a name, a tab and
 * a value.
 */
#pragma once

#include "Command.h"

class EventsShowCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("events show"); }
    QString summary() const override {
        return QStringLiteral("Every field of one event, one field per line: name TAB value.");
    }
    QString synopsis() const override { return QStringLiteral("--uid UID"); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
