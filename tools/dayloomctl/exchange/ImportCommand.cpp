/*
 * Runs the import subcommand: checks --from and --log, opens the existing events file, hands both
 * paths to ImportRun and turns its result into output and an exit status.
 */
#include "ImportCommand.h"

#include "EventsSession.h"
#include "exchange/ImportRun.h"

#include <QTextStream>

int ImportCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options =
        parse(arguments, {QStringLiteral("from"), QStringLiteral("log")}, {QStringLiteral("from")}, context);
    if (!options)
        return UsageError;
    EventsSession session(context, EventsSession::Mode::OpenExisting);
    if (!session.ok())
        return Failure;
    const QString log =
        options->has(QStringLiteral("log")) ? options->value(QStringLiteral("log")) : ImportRun::defaultLogPath();
    const ImportResult result = ImportRun(session.store()).run(options->value(QStringLiteral("from")), log);
    // The totals line is printed and stdout flushed before any error text, so it comes first even
    // when the import failed.
    if (!result.totalsLine.isEmpty())
        context.out << result.totalsLine << "\n";
    context.out.flush();
    if (result.ok)
        return Success;
    context.err << result.message << "\n";
    if (!result.reason.isEmpty())
        context.err << result.reason << "\n";
    context.err.flush();
    return Failure;
}
