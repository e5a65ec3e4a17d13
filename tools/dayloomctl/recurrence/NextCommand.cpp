/*
 * Implements next: settles the --from day, finds the event by UID in the existing events file, and
 * prints one start, end and reminder line when an occurrence on or after that day exists.
 */
#include "NextCommand.h"

#include "DayOption.h"
#include "EventFields.h"
#include "EventsSession.h"
#include "core/Clock.h"
#include "events/Recurrence.h"

#include <QTextStream>

int NextCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options =
        parse(arguments, {QStringLiteral("uid"), QStringLiteral("from")}, {QStringLiteral("uid")}, context);
    if (!options)
        return UsageError;
    // The default day comes from Clock::instance(), and a bad --from is refused before the events
    // file is opened.
    DateTime from = Clock::instance().now().date();
    if (options->has(QStringLiteral("from"))) {
        from = parseDayOption(options->value(QStringLiteral("from")));
        if (!from.isValid())
            return usageError(
                context, QStringLiteral("--from is not a date: \"%1\"").arg(options->value(QStringLiteral("from"))));
    }

    EventsSession session(context, EventsSession::Mode::OpenExisting);
    if (!session.ok())
        return Failure;
    const QString uid = options->value(QStringLiteral("uid"));
    const auto record = session.store().GetEvent(uid);
    if (!record)
        return session.noSuchEvent(uid);
    // A recurring event defers to recurrence::nextOccurrence, and the record's times are printed
    // only after it succeeds; a one-off event passes when valid and its start day is not before
    // --from, so a start later that same day counts.
    if (record->EnableRecurrence) {
        if (!recurrence::nextOccurrence(*record, from))
            return Failure;
    } else if (!record->IsValid() || record->StartDateTime.date() < from) {
        // A single event is its own one occurrence.
        return Failure;
    }
    context.out << EventFields::dateTime(record->StartDateTime) << '\t' << EventFields::dateTime(record->EndDateTime)
                << '\t' << (record->EnableReminder ? EventFields::dateTime(record->ReminderTime) : QString()) << '\n';
    return Success;
}
