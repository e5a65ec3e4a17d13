/*
 * Implements events add. It checks the options, opens the events file (creating it if it is
 * missing), fills a new record, then adds it to the store, saves, and prints the record's UID. Any
 * error in the options exits with 2 before the file is touched.
 */
#include "EventsAddCommand.h"

#include "EventFields.h"
#include "EventsSession.h"
#include "core/Clock.h"
#include "l10n/Localization.h"

#include <QTextStream>

int EventsAddCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options = parse(arguments,
                               {QStringLiteral("subject"), QStringLiteral("start"), QStringLiteral("end"),
                                QStringLiteral("category"), QStringLiteral("description"), QStringLiteral("all-day!")},
                               {QStringLiteral("subject"), QStringLiteral("start"), QStringLiteral("end")}, context);
    if (!options)
        return UsageError;
    // Both values are parsed first so the order check below can compare them. Each one is reported
    // on its own if it fails.
    const DateTime start = EventFields::parseDateTime(options->value(QStringLiteral("start")));
    const DateTime end = EventFields::parseDateTime(options->value(QStringLiteral("end")));
    if (!start.isValid())
        return usageError(
            context,
            QStringLiteral("--start is not a date and time: \"%1\"").arg(options->value(QStringLiteral("start"))));
    if (!end.isValid())
        return usageError(
            context, QStringLiteral("--end is not a date and time: \"%1\"").arg(options->value(QStringLiteral("end"))));
    // An end equal to the start passes; only an end before the start is refused.
    if (end < start)
        return usageError(context, l10n::String(32853));
    if (options->value(QStringLiteral("subject")).isEmpty())
        return usageError(context, QStringLiteral("--subject must not be empty"));

    // CreateIfMissing lets the first add create a file named with --events.
    EventsSession session(context, EventsSession::Mode::CreateIfMissing);
    if (!session.ok())
        return Failure;
    CCalendarEvent record(&session.store());
    record.Subject = options->value(QStringLiteral("subject"));
    record.StartDateTime = start;
    record.EndDateTime = end;
    record.AllDayEvent = options->has(QStringLiteral("all-day"));
    // Without --category the record gets "Appointment"; a --category given with an empty value
    // stays empty.
    record.Category = options->has(QStringLiteral("category")) ? options->value(QStringLiteral("category"))
                                                               : QStringLiteral("Appointment");
    record.Description = options->value(QStringLiteral("description"));
    record.CreateTime = record.LastModifyTime = Clock::instance().now();
    // Nothing is saved if AddEvent fails. The code treats a store that is still dirty as a failed
    // save, which save() has already reported, and a clean store as a failed add, which is
    // reported here.
    if (!session.store().AddEvent(record) || !session.save()) {
        if (session.store().isDirty())
            return Failure; // save() has said why
        context.err << l10n::String(32851) << '\n';
        return Failure;
    }
    context.out << record.UID << '\n';
    return Success;
}
