/*
 * Implements occurrences: validates the --from and --to days, opens the existing events file and
 * prints each event GetEventsList delivers for that span as one tab-separated line.
 */
#include "OccurrencesCommand.h"

#include "DayOption.h"
#include "EventFields.h"
#include "EventsSession.h"

#include <QTextStream>

int OccurrencesCommand::run(const QStringList& arguments, CommandContext& context) {
    const QStringList names{QStringLiteral("from"), QStringLiteral("to")};
    // The same list serves as allowed and required options, so both days must be given.
    const auto options = parse(arguments, names, names, context);
    if (!options)
        return UsageError;
    const DateTime from = parseDayOption(options->value(QStringLiteral("from")));
    if (!from.isValid())
        return usageError(context,
                          QStringLiteral("--from is not a date: \"%1\"").arg(options->value(QStringLiteral("from"))));
    const DateTime to = parseDayOption(options->value(QStringLiteral("to")));
    if (!to.isValid())
        return usageError(context,
                          QStringLiteral("--to is not a date: \"%1\"").arg(options->value(QStringLiteral("to"))));
    // Equal days pass; only a --to before --from is refused, and this happens before the events
    // file is opened.
    if (to < from)
        return usageError(context, QStringLiteral("--to is earlier than --from"));

    EventsSession session(context, EventsSession::Mode::OpenExisting);
    if (!session.ok())
        return Failure;
    session.store().GetEventsList(from, to, [&](const CCalendarEvent& e) {
        // UID and subject go through oneLine so each delivery stays on a single output line.
        context.out << EventFields::oneLine(e.UID) << '\t' << EventFields::dateTime(e.StartDateTime) << '\t'
                    << EventFields::dateTime(e.EndDateTime) << '\t' << EventFields::oneLine(e.Subject) << '\n';
    });
    return Success;
}
