/*
 * Sends events one at a time to the chosen export target: an iCalendar file, the automation-backed
 * provider, a text or HTML list file, or a copy of the event's whole events file. List formats
 * keep one open file and writer across calls, so the header is written with the first event, while
 * the footer and commit happen in finish, which the destructor also runs; cancel discards the file
 * instead. Once the run is finished or cancelled, further dispatches are refused. Each failure
 * records its reason through fail for the caller to read.
 */
#include "exchange/ExportDispatcher.h"

#include "events/CalendarEvent.h"
#include "events/CalendarEventProviderX.h"
#include "exchange/HtmlEventWriter.h"
#include "exchange/ICalendarWriter.h"
#include "exchange/OutlookEventProvider.h"
#include "exchange/TextEventWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

// For OutlookFormat the given path is ignored and the provider's target name is kept instead.
ExportDispatcher::ExportDispatcher(int format, const QString& path, AutomationConnector* connector)
    : m_format(format), m_connector(connector),
      m_path(format == OutlookFormat ? OutlookEventProvider::targetName() : path) {}

ExportDispatcher::~ExportDispatcher() {
    finish();
}

QString ExportDispatcher::outlookMessage() const {
    return m_outlook ? m_outlook->lastMessage() : QString();
}

// Returns false, so callers can write an attempt followed by "|| fail(reason)" and keep the reason
// of the last failure.
bool ExportDispatcher::fail(const QString& reason) {
    m_lastError = reason;
    return false;
}

bool ExportDispatcher::Dispatch(CCalendarEvent& record, int format) {
    // A format of 0 keeps the one already in use, so the format may be chosen once at
    // construction.
    if (format != 0)
        m_format = format;
    if (m_finished)
        return fail(QStringLiteral("The export is already finished"));
    switch (m_format) {
    case ICalendarFormat: {
        QString error;
        return ICalendarWriter().writeFile(record, m_path, &error) || fail(error);
    }
    case OutlookFormat: {
        if (!m_outlook)
            m_outlook = std::make_unique<OutlookEventProvider>(m_connector);
        CCalendarEventProvider* const owner = record.owner();
        // Saving goes through the record's owner, so the provider is swapped in for the save and
        // the original owner is put back whether or not the save succeeded.
        record.setOwner(m_outlook.get());
        const bool saved = record.Save();
        record.setOwner(owner);
        if (saved)
            return true;
        // An empty provider message is reported as an incomplete event.
        return fail(m_outlook->lastMessage().isEmpty() ? QStringLiteral("The event is incomplete")
                                                       : m_outlook->lastMessage());
    }
    case TextFormat:
    case HtmlFormat:
        return dispatchList(record, m_format);
    case XmlCopyFormat:
        return copyDocument(record);
    default:
        return fail(QStringLiteral("Unknown export format %1").arg(m_format));
    }
}

bool ExportDispatcher::dispatchList(const CCalendarEvent& record, int format) {
    // The first list record opens the file and writes the header; later records reuse both.
    if (!m_writer) {
        if (m_path.isEmpty())
            return fail(QStringLiteral("No output file"));
        m_file = std::make_unique<QSaveFile>(m_path);
        if (!m_file->open(QIODevice::WriteOnly)) {
            const QString reason = m_file->errorString();
            // The file is dropped after a failed open, so the next record tries again.
            m_file.reset();
            return fail(reason);
        }
        if (format == HtmlFormat)
            m_writer = std::make_unique<HtmlEventWriter>(*m_file);
        else
            m_writer = std::make_unique<TextEventWriter>(*m_file);
        m_writerFormat = format;
        if (!m_writer->writeHeader())
            return fail(m_file->errorString());
    } else if (format != m_writerFormat) {
        // A text list and an HTML list cannot share one file, so a change of format during the run
        // is refused.
        return fail(QStringLiteral("One file holds one list format"));
    }
    return m_writer->writeEvent(record) || fail(m_file->errorString());
}

// The copy holds the whole document whatever the filter, so one save per store is enough.
bool ExportDispatcher::copyDocument(const CCalendarEvent& record) {
    CCalendarEventProvider* const store = record.owner();
    if (m_path.isEmpty())
        return fail(QStringLiteral("No output file"));
    if (!store)
        return fail(QStringLiteral("The event belongs to no events file"));
    // Compared by pointer: a store already copied in this run is not saved again, and its further
    // records count as done.
    if (store == m_copiedStore)
        return true;
    if (!store->SaveFile(m_path)) {
        // Only the XML store offers a detailed reason; other stores get a general message.
        const auto* xmlStore = dynamic_cast<const CCalendarEventProviderX*>(store);
        return fail(xmlStore && !xmlStore->lastError().isEmpty() ? xmlStore->lastError()
                                                                 : QStringLiteral("The copy could not be saved"));
    }
    m_copiedStore = store;
    return true;
}

bool ExportDispatcher::finish() {
    // Repeated calls, including the one from the destructor, return the first result without
    // writing again.
    if (m_finished)
        return m_finishedOk;
    m_finished = true;
    if (!m_writer)
        return m_finishedOk = true;
    bool ok = m_writer->writeFooter();
    // The writer refers to the file, so it is destroyed before the file is committed and released.
    m_writer.reset();
    // Commit is attempted even when the footer failed, and either failure makes the result false.
    ok = m_file->commit() && ok;
    if (!ok)
        fail(m_file->errorString());
    m_file.reset();
    return m_finishedOk = ok;
}

void ExportDispatcher::cancel() {
    m_finished = true;
    m_writer.reset();
    // QSaveFile discards its temporary data, so the target file keeps its earlier contents.
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}
