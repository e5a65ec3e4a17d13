// The importer: any bytes as the file to import load or are refused without touching the target
// when refused; whatever is imported then writes as iCalendar with short CR LF lines and as a web
// page and text list.
#include "events/CalendarEvent.h"
#include "events/CalendarEventProviderX.h"
#include "exchange/HtmlEventWriter.h"
#include "exchange/ICalendarWriter.h"
#include "exchange/ImportRun.h"
#include "exchange/TextEventWriter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
// Made on first call and kept for the whole process; it is the home folder and holds the input,
// the target calendar and the log of every run.
QTemporaryDir& home() {
    static QTemporaryDir dir;
    return dir;
}

bool writeBytes(const QString& path, const char* data, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data, size) == size;
}

void checkCalendarText(const QByteArray& text) {
    if (!text.startsWith("BEGIN:VCALENDAR\r\n") || !text.endsWith("END:VCALENDAR\r\n"))
        std::abort();
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        // Splitting on LF leaves the CR at the end of each line, so a line without one came from a
        // bare LF; more than 75 bytes before the CR is too long.
        if (!line.endsWith('\r') || line.size() - 1 > 75)
            std::abort();
    }
}
} // namespace

// libFuzzer calls this once before the first input, so every run sees these variables.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Settings and folders of the temporary home, never the real user's.
    const QByteArray root = home().path().toUtf8();
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = home().filePath(QStringLiteral("import.xml"));
    const QString target = home().filePath(QStringLiteral("calendar.xml"));
    // Each run overwrites the target with an empty calendar, so events from earlier runs cannot be
    // counted in this one.
    static const QByteArray empty = "<?xml version=\"1.0\"?>\n<CalendarEvents/>\n";
    if (!writeBytes(input, reinterpret_cast<const char*>(data), qint64(size)) ||
        !writeBytes(target, empty.constData(), empty.size()))
        std::abort();

    CCalendarEventProviderX store;
    if (!store.InitData(target))
        std::abort();
    const ImportResult result = ImportRun(store).run(input, home().filePath(QStringLiteral("log.txt")));
    // The target starts empty, so the walk below must find exactly result.imported events. A
    // failed import must report zero imported and zero refused, and so it leaves none.
    if (!result.ok && (result.imported != 0 || result.refused != 0))
        std::abort();

    QBuffer html, text;
    html.open(QIODevice::WriteOnly);
    text.open(QIODevice::WriteOnly);
    HtmlEventWriter htmlWriter(html);
    TextEventWriter textWriter(text);
    htmlWriter.writeHeader();
    textWriter.writeHeader();
    int walked = 0;
    store.RestartWalk();
    // Each event must give well-formed iCalendar text; the output of the HTML and text writers is
    // not checked, and they only must not crash.
    while (const auto event = store.NextEvent()) {
        ++walked;
        checkCalendarText(ICalendarWriter().text(*event));
        htmlWriter.writeEvent(*event);
        textWriter.writeEvent(*event);
    }
    if (walked != result.imported)
        std::abort();
    store.CleanUp();
    return 0;
}
