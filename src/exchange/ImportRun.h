#pragma once

#include "exchange/ExchangeProgress.h"

#include <QString>

class CCalendarEventProvider;

// What an import run did, for the page or the command-line tool to show.
struct ImportResult {
    bool ok = false;
    int imported = 0;
    int refused = 0;
    QString message;    // the sentence for the user, already filled in
    QString reason;     // what went wrong, for details; empty on success
    QString logPath;    // the log written, empty when none could be
    QString totalsLine; // the last line of the log
};

// Adds the events of another events file to a store, skipping those whose UID it already holds,
// and logs each one in a UTF-16 text file.
class ImportRun {
public:
    explicit ImportRun(CCalendarEventProvider& store) : m_store(store) {}

    void setProgress(ExchangeProgress progress) { m_progress = std::move(progress); }

    // Imports `importPath`, writes the log to `logPath` and saves the store. A file that cannot be
    // read imports nothing and is reported as a failure; the log then shows 0 and 0.
    ImportResult run(const QString& importPath, const QString& logPath = defaultLogPath());

    // Dayloom/importlog.txt in the application-data folder.
    static QString defaultLogPath();
    // The localised filter of the open dialog.
    static QString fileFilter();

private:
    CCalendarEventProvider& m_store;
    ExchangeProgress m_progress;
};
