/*
 * Drives one export: run() checks the format code and that the store is loaded, then walks the
 * store's events in order. Each event whose category is among the chosen ones goes to an
 * ExportDispatcher, with progress reported after each. The first failure cancels the dispatcher
 * and ends the run, and the run counts as done only after finish() succeeds. The static helpers
 * turn the page's choice index into a format code and supply the save dialog's filter and default
 * extensions.
 */
#include "exchange/ExportRun.h"

#include "events/CalendarEvent.h"
#include "events/CalendarEventProvider.h"
#include "events/RecurrenceDescription.h"
#include "exchange/EventCategories.h"
#include "exchange/ExportDispatcher.h"
#include "l10n/Localization.h"

int ExportRun::formatForChoice(int choice) {
    static const int codes[] = {OutlookFormat, TextFormat, HtmlFormat, XmlCopyFormat};
    // Choice 2 gives HtmlFormat; choice 4 or -1 gives 0, which run() then refuses as an unknown
    // format.
    return choice >= 0 && choice < 4 ? codes[choice] : 0;
}

QString ExportRun::fileFilter() {
    return l10n::Text(QStringLiteral("Web page file (*.htm,*.html)|*.htm;*.html|Text Format file (*.txt)|*.txt;|XML "
                                     "File (*.xml)|*.xml;|All files(*.*)|*.*|"));
}

QString ExportRun::defaultExtension(int format) {
    switch (format) {
    case HtmlFormat:
        return QStringLiteral("htm");
    case TextFormat:
        return QStringLiteral("txt");
    case XmlCopyFormat:
        return QStringLiteral("xml");
    case ICalendarFormat:
        return QStringLiteral("ics");
    default:
        return {};
    }
}

ExportResult ExportRun::run(int format, const QString& path, const QStringList& categories) {
    ExportDispatcher dispatcher(format, path, m_connector);
    ExportResult result;
    // Every failure path goes through this. It cancels the dispatcher so a partial list file is
    // dropped, and it prefers the calendar application's own message over the generic localised
    // one filled in with the path.
    const auto failed = [&](const QString& reason) {
        dispatcher.cancel();
        result.reason = reason;
        const QString own = dispatcher.outlookMessage();
        result.message = own.isEmpty() ? RecurrenceDescription::fill(l10n::String(32882), {dispatcher.path()}) : own;
        return result;
    };
    if (format != OutlookFormat && format != TextFormat && format != HtmlFormat && format != XmlCopyFormat)
        return failed(QStringLiteral("Unknown export format %1").arg(format));
    if (!m_store.IsLoaded())
        return failed(QStringLiteral("The events file is not loaded"));

    // Rewinds the walk so a second run on the same store starts again from the first event.
    m_store.RestartWalk();
    int number = 0;
    while (std::unique_ptr<CCalendarEvent> record = m_store.NextEvent()) {
        // Only the exported copy takes the default category.
        if (record->Category.isEmpty())
            record->Category = EventCategories::defaultName();
        // Compared whole: a category of the user's own that is part of another name is not that one.
        if (!categories.contains(record->Category))
            continue;
        // The progress number counts only events that passed the category filter, so the first
        // dispatched event is 1 even when earlier ones were skipped.
        const bool done = dispatcher.Dispatch(*record);
        if (m_progress)
            m_progress({++number, record->Subject, done});
        if (!done)
            return failed(dispatcher.lastError());
        ++result.exported;
    }
    if (!dispatcher.finish())
        return failed(dispatcher.lastError());
    result.ok = true;
    result.message = RecurrenceDescription::fill(l10n::String(32881), {dispatcher.path()});
    return result;
}
