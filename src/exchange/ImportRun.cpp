/*
 * Imports the events of another XML events file into the store one at a time, logging each result.
 * run() opens the log first and gives up if it cannot. It reads the source with a
 * CCalendarEventProviderX set not to create a missing file, adds each event as a copy owned by the
 * store, and saves the store only when something was added. The log is committed last, so its
 * failure is reported only when nothing else failed.
 */
#include "exchange/ImportRun.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "events/CalendarEvent.h"
#include "events/CalendarEventProviderX.h"
#include "events/RecurrenceDescription.h"
#include "l10n/Localization.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace {

// The log is UTF-16 little-endian with a byte-order mark, like the text export.
class Log {
public:
    explicit Log(const QString& path) : m_file(path) {}

    bool open() {
        QDir().mkpath(QFileInfo(m_file.fileName()).absolutePath());
        // The folder is created first. The two bytes are the UTF-16LE byte-order mark, and failing
        // to write them counts as failing to open.
        return m_file.open(QIODevice::WriteOnly) && m_file.write("\xFF\xFE", 2) == 2;
    }
    void write(const QString& text) {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        m_file.write(encoder.encode(text));
    }
    bool commit() { return m_file.commit(); }
    QString errorString() const { return m_file.errorString(); }

private:
    QSaveFile m_file;
};

QString failure(const QString& importPath) {
    return RecurrenceDescription::fill(l10n::String(32884), {importPath});
}

} // namespace

QString ImportRun::defaultLogPath() {
    return AppDataFolder() + QStringLiteral("Dayloom/importlog.txt");
}

QString ImportRun::fileFilter() {
    return l10n::Text(QStringLiteral("XML File (*.xml)|*.xml|All files (*.*)|*.*|"));
}

ImportResult ImportRun::run(const QString& importPath, const QString& logPath) {
    ImportResult result;
    if (importPath.isEmpty()) {
        result.message = l10n::String(32885);
        result.reason = QStringLiteral("No file chosen");
        return result;
    }
    Log log(logPath);
    if (!log.open()) {
        result.message = failure(importPath);
        result.reason = logPath + QStringLiteral(": ") + log.errorString();
        return result;
    }
    log.write(QStringLiteral("Dayloom import log\r\nCreate at: %1\r\n\r\n")
                  .arg(DateFormat::format(Clock::instance().now(), u"%Y-%m-%d %H:%M:%S")));

    CCalendarEventProviderX source;
    source.setCreateMissingFile(false);
    const bool loaded = source.InitData(importPath);
    if (loaded) {
        source.RestartWalk();
        int number = 0;
        while (std::unique_ptr<CCalendarEvent> record = source.NextEvent()) {
            // The copy is re-owned by the target store before AddEvent. A false return counts as
            // refused and is logged as possibly already present.
            CCalendarEvent copy = *record;
            copy.setOwner(&m_store);
            const bool added = m_store.AddEvent(copy);
            // Exactly one of the two counters grows for each event, so imported plus refused
            // equals the number of events read.
            ++(added ? result.imported : result.refused);
            log.write((added ? QStringLiteral("Import success: %1\r\n")
                             : QStringLiteral("Hasnot been import(Maybe already exist): %1\r\n"))
                          .arg(record->Subject));
            if (m_progress)
                m_progress({++number, record->Subject, added});
        }
        source.CleanUp();
    } else {
        // A file that exists but fails to load reports the reader's own error; a missing file
        // reports No such file. Either way the totals line below is still written, showing 0 and
        // 0.
        result.reason = QFileInfo::exists(importPath) ? source.lastError() : QStringLiteral("No such file");
    }
    result.totalsLine = QStringLiteral("Total %1 events have been import, %2 events have't import.")
                            .arg(result.imported)
                            .arg(result.refused);
    log.write(QStringLiteral("\r\n\r\n") + result.totalsLine + QStringLiteral("\r\n"));

    bool saved = true;
    // Nothing imported means nothing to save, so saved stays true and a run where every event was
    // refused can still succeed.
    if (result.imported > 0) {
        saved = m_store.SaveFile();
        if (!saved) {
            // Only the XML store offers lastError; any other store, or an empty error, gets the
            // generic reason.
            const auto* xmlStore = dynamic_cast<const CCalendarEventProviderX*>(&m_store);
            result.reason = xmlStore && !xmlStore->lastError().isEmpty()
                                ? xmlStore->lastError()
                                : QStringLiteral("The events file could not be saved");
        }
    }
    // A log that fails to commit fails the run only when loading and saving worked, so an earlier
    // reason is not overwritten. logPath stays empty in that case.
    if (log.commit()) {
        result.logPath = logPath;
    } else if (loaded && saved) {
        result.reason = logPath + QStringLiteral(": ") + log.errorString();
        saved = false;
    }
    result.ok = loaded && saved;
    result.message = result.ok ? RecurrenceDescription::fill(l10n::String(32883), {importPath}) : failure(importPath);
    return result;
}
