/*
 * Implements export. It first checks that the format and the other options fit together, then
 * opens the existing events file. For ics it writes one event with ICalendarWriter; for the other
 * formats it passes the chosen categories and the format to ExportRun for the whole store.
 * Messages are either localized strings with the output file filled in or the run's own result
 * text. Option errors exit with 2, while a missing event or a failed write exits with 1.
 */
#include "ExportCommand.h"

#include "EventsSession.h"
#include "events/RecurrenceDescription.h"
#include "exchange/EventCategories.h"
#include "exchange/ExportDispatcher.h"
#include "exchange/ExportRun.h"
#include "exchange/ICalendarWriter.h"
#include "l10n/Localization.h"

#include <QTextStream>

namespace {
const QString formatOption = QStringLiteral("format");
const QString outOption = QStringLiteral("out");
const QString uidOption = QStringLiteral("uid");
const QString categoriesOption = QStringLiteral("categories");

// Prints the message, and the reason on its own line when there is one. It returns Failure so
// callers can return its result directly.
int failed(CommandContext& context, const QString& message, const QString& reason) {
    context.err << message << "\n";
    if (!reason.isEmpty())
        context.err << reason << "\n";
    context.err.flush();
    return Failure;
}
} // namespace

int ExportCommand::run(const QStringList& arguments, CommandContext& context) {
    const auto options =
        parse(arguments, {formatOption, outOption, uidOption, categoriesOption}, {formatOption, outOption}, context);
    if (!options)
        return UsageError;
    // Maps the --format word to the exporter's format constant. Only these four words are
    // accepted; any other is a usage error.
    static const QHash<QString, int> formats = {{QStringLiteral("ics"), ICalendarFormat},
                                                {QStringLiteral("html"), HtmlFormat},
                                                {QStringLiteral("txt"), TextFormat},
                                                {QStringLiteral("xml"), XmlCopyFormat}};
    const QString formatName = options->value(formatOption);
    if (!formats.contains(formatName))
        return usageError(context, QStringLiteral("--format takes ics, html, txt or xml, not \"%1\"").arg(formatName));
    const int format = formats.value(formatName);
    const QString out = options->value(outOption);
    if (out.isEmpty())
        return usageError(context, QStringLiteral("--out needs a file name"));
    // ics writes a single event and so needs --uid, --uid applies only to ics, and --categories
    // applies only to the other formats. All three rules are checked before the file is opened, so
    // a wrong combination never touches it.
    if (format == ICalendarFormat && !options->has(uidOption))
        return usageError(context, QStringLiteral("--format ics writes one event: name it with --uid"));
    if (format != ICalendarFormat && options->has(uidOption))
        return usageError(context, QStringLiteral("--uid goes with --format ics only"));
    if (format == ICalendarFormat && options->has(categoriesOption))
        return usageError(context, QStringLiteral("--categories does not go with --format ics"));

    EventsSession session(context, EventsSession::Mode::OpenExisting);
    if (!session.ok())
        return Failure;

    if (format == ICalendarFormat) {
        const QString uid = options->value(uidOption);
        const auto record = session.store().GetEvent(uid);
        if (!record)
            return session.noSuchEvent(uid);
        QString error;
        if (!ICalendarWriter().writeFile(*record, out, &error))
            return failed(context, RecurrenceDescription::fill(l10n::String(32882), {out}), out + ": " + error);
        context.out << RecurrenceDescription::fill(l10n::String(32881), {out}) << "\n";
        return Success;
    }

    // By default every category name from EventCategories is exported. --categories replaces that
    // list: "Work, Home,,x" gives Work, Home and x, because empty parts are dropped and each name
    // is trimmed.
    QStringList categories = EventCategories::names();
    if (options->has(categoriesOption)) {
        categories.clear();
        for (const QString& name : options->value(categoriesOption).split(u',', Qt::SkipEmptyParts))
            categories << name.trimmed();
    }
    // ExportRun reports both success and failure through the result's message and reason, which
    // are printed as they are.
    const ExportResult result = ExportRun(session.store()).run(format, out, categories);
    if (!result.ok)
        return failed(context, result.message, result.reason);
    context.out << result.message << "\n";
    return Success;
}
