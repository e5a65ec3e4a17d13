/*
 * Prints the path a session would open, without opening it: the --events value when given,
 * otherwise the store's default path.
 */
#include "EventsPathCommand.h"

#include "events/CalendarEventProviderX.h"

#include <QTextStream>

int EventsPathCommand::run(const QStringList& arguments, CommandContext& context) {
    if (!parse(arguments, {}, {}, context))
        return UsageError;
    context.out << (context.eventsPath.isEmpty() ? CCalendarEventProviderX::defaultPath() : context.eventsPath) << '\n';
    return Success;
}
