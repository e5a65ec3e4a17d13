/*
 * Declares the export subcommand, whose help text offers one event as iCalendar with --uid, or the
 * events of the chosen categories as HTML, text or XML; run is defined elsewhere.
 */
#pragma once

#include "Command.h"

class ExportCommand final : public Command {
public:
    QString name() const override { return QStringLiteral("export"); }
    QString summary() const override {
        return QStringLiteral("Writes one event as iCalendar (--uid), or the events of the chosen categories "
                              "(default: all nine) as a web page, text list or XML copy.");
    }
    QString synopsis() const override {
        return QStringLiteral("--format ics|html|txt|xml --out PATH [--uid UID] [--categories NAME,NAME...]");
    }
    int run(const QStringList& arguments, CommandContext& context) override;
};
