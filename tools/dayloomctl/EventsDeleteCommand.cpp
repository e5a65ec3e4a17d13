/*
 * Implements events delete. The store is given a record that holds only the UID. An unknown UID
 * exits with 1 as not found, and a successful deletion is saved before returning.
 */
#include "EventsDeleteCommand.h"

#include "EventsSession.h"

#include <QTextStream>

int EventsDeleteCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options = parse(arguments, {QStringLiteral("uid")}, {QStringLiteral("uid")}, context);
    if (!options)
        return UsageError;
    EventsSession session(context, EventsSession::Mode::OpenExisting);
    if (!session.ok())
        return Failure;
    CCalendarEvent record;
    record.UID = options->value(QStringLiteral("uid"));
    if (!session.store().DeleteEvent(record))
        return session.noSuchEvent(record.UID);
    return session.save() ? Success : Failure;
}
