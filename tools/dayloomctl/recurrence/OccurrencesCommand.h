/*
 * Declares the occurrences subcommand, which needs both --from and --to as YYYY-MM-DD; the summary
 * describes the span as FROM at midnight up to TO at midnight.
 */
#pragma once

#include "Command.h"

class OccurrencesCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("occurrences"); }
    QString summary() const override {
        return QStringLiteral("What the calendar shows from FROM 00:00 up to TO 00:00, one line per delivery in "
                              "delivery order: UID TAB start TAB end TAB subject.");
    }
    QString synopsis() const override { return QStringLiteral("--from YYYY-MM-DD --to YYYY-MM-DD"); }
    int run(const QStringList& arguments, CommandContext& context) override;
};
