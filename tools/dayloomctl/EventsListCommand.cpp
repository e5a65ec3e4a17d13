/*
 * Implements events list. It takes no options, opens the existing file and prints one
 * tab-separated line per record until NextEvent returns nothing.
 */
#include "EventsListCommand.h"

#include "EventFields.h"
#include "EventsSession.h"

#include <QTextStream>

int EventsListCommand::run(const QStringList& arguments, CommandContext& context) {
    if (!parse(arguments, {}, {}, context))
        return UsageError;
    EventsSession session(context, EventsSession::Mode::OpenExisting);
    if (!session.ok())
        return Failure;
    CCalendarEventProviderX& store = session.store();
    // Restarted first so that the walk begins at the first record.
    store.RestartWalk();
    while (const auto record = store.NextEvent()) {
        context.out << EventFields::oneLine(record->UID) << '\t' << EventFields::dateTime(record->StartDateTime) << '\t'
                    << EventFields::dateTime(record->EndDateTime) << '\t' << EventFields::oneLine(record->Subject)
                    << '\n';
    }
    return Success;
}
