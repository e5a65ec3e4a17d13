#pragma once

#include "exchange/ExchangeProgress.h"

#include <QString>
#include <QStringList>

class AutomationConnector;
class CCalendarEventProvider;

// What an export run did, for the page or the command-line tool to show.
struct ExportResult {
    bool ok = false;
    int exported = 0;
    QString message; // the sentence for the user, already filled in
    QString reason;  // what went wrong, for details; empty on success
};

// Exports the events of a store whose category is among the chosen ones, in file order.
class ExportRun {
public:
    explicit ExportRun(CCalendarEventProvider& store) : m_store(store) {}

    void setProgress(ExchangeProgress progress) { m_progress = std::move(progress); }
    // Not owned; the platform's when none is set.
    void setConnector(AutomationConnector* connector) { m_connector = connector; }

    // `format` is an export format code (calendar application, text, web page or XML copy);
    // `path` is ignored for the calendar application. An event without a category counts as
    // "Appointment". Stops at the first event that cannot be exported.
    ExportResult run(int format, const QString& path, const QStringList& categories);

    // The page's format choices 0 to 3 (calendar application, text, web page, XML) as codes.
    static int formatForChoice(int choice);
    // The save dialog's filter, localised, and the default extension of a format.
    static QString fileFilter();
    static QString defaultExtension(int format);
    static QString suggestedFileName() { return QStringLiteral("Dayloom Events"); }

private:
    CCalendarEventProvider& m_store;
    AutomationConnector* m_connector = nullptr;
    ExchangeProgress m_progress;
};
