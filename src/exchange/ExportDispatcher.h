#pragma once

#include <QString>

#include <memory>

class AutomationConnector;
class CCalendarEvent;
class CCalendarEventProvider;
class EventListWriter;
class OutlookEventProvider;
class QSaveFile;

// Export format codes, as stored by the export page and the editor.
enum ExportFormat {
    ICalendarFormat = 1,
    OutlookFormat = 2,
    TextFormat = 3,
    RichTextFormat = 4, // never offered, refused
    HtmlFormat = 5,
    XmlCopyFormat = 6,
};

// Hands each event to the writer of the chosen format. A list file (text, web page) gets its
// header with the first event and its footer in finish(); it replaces the old file only then.
class ExportDispatcher {
public:
    // `path` is the output file (ignored for the calendar application). `connector` is not owned.
    ExportDispatcher(int format, const QString& path, AutomationConnector* connector = nullptr);
    // Finishes when finish() was not called.
    ~ExportDispatcher();
    ExportDispatcher(const ExportDispatcher&) = delete;
    ExportDispatcher& operator=(const ExportDispatcher&) = delete;

    // Writes one event; `format` 0 keeps the current one.
    bool Dispatch(CCalendarEvent& record, int format = 0);
    // Footer written and file in place; false when that failed (the old file then stays).
    bool finish();
    // Drops a list file that is not complete; the old file stays.
    void cancel();

    QString path() const { return m_path; }
    // Why the last dispatch or finish failed.
    QString lastError() const { return m_lastError; }
    // The calendar application's own message about its failure, if it gave one.
    QString outlookMessage() const;

private:
    bool dispatchList(const CCalendarEvent& record, int format);
    bool copyDocument(const CCalendarEvent& record);
    bool fail(const QString& reason);

    int m_format;
    std::unique_ptr<OutlookEventProvider> m_outlook;
    AutomationConnector* m_connector;
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<EventListWriter> m_writer;
    int m_writerFormat = 0;
    CCalendarEventProvider* m_copiedStore = nullptr;
    bool m_finished = false;
    bool m_finishedOk = false;
    QString m_lastError;
};
