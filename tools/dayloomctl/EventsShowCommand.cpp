/*
 * Implements events show. It looks up the --uid in the existing file and prints every field of
 * that event, or reports that no event has that UID and exits with 1.
 */
#include "EventsShowCommand.h"

#include "EventFields.h"
#include "EventsSession.h"

#include <QTextStream>

int EventsShowCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options = parse(arguments, {QStringLiteral("uid")}, {QStringLiteral("uid")}, context);
    if (!options)
        return UsageError;
    EventsSession session(context, EventsSession::Mode::OpenExisting);
    if (!session.ok())
        return Failure;
    const auto record = session.store().GetEvent(options->value(QStringLiteral("uid")));
    if (!record)
        return session.noSuchEvent(options->value(QStringLiteral("uid")));
    context.out << EventFields::describe(*record);
    return Success;
}
