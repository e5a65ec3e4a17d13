/*
 * Manages the login autostart entry: enable writes a new entry or corrects its Exec= line, verify
 * compares that line with this program, and disable deletes the entry. Both enable and verify go
 * through check, which reads the entry, takes the program path out of Exec= and rewrites that one
 * line when it names another path.
 */
#include "platform/AutoStart.h"

#include "platform/Folders.h"
#include "platform/Trace.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace autostart {

namespace {
// The desktop entry rules: an argument holding a reserved character is double-quoted, with
// ", `, $ and \ escaped inside the quotes.
QString quoteExec(const QString& path) {
    // Any reserved character quotes the whole path: /opt/My App/dayloom becomes "/opt/My
    // App/dayloom", and a $ inside it becomes \$.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (const QChar c : path)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes)
        return path;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// The program path of an Exec= value: its first argument, unquoted.
QString execProgram(const QString& exec) {
    const QString value = exec.trimmed();
    // An unquoted value ends at its first space, so only the program is compared, not its
    // arguments.
    if (!value.startsWith(u'"'))
        return value.section(u' ', 0, 0);
    QString path;
    for (qsizetype i = 1; i < value.size(); ++i) {
        // A backslash takes the next character literally; a missing closing quote takes the rest
        // of the value.
        if (value[i] == u'\\' && i + 1 < value.size())
            path += value[++i];
        else if (value[i] == u'"')
            break;
        else
            path += value[i];
    }
    return path;
}

bool writeEntry(const QStringList& lines) {
    QDir().mkpath(QFileInfo(entryPath()).absolutePath());
    // QSaveFile writes beside the entry and replaces it only on commit, so a failed write leaves
    // the old entry as it was.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(u'\n').toUtf8() + '\n');
    return file.commit();
}

QStringList newEntry(const QString& programPath) {
    return {QStringLiteral("[Desktop Entry]"),
            QStringLiteral("Type=Application"),
            QStringLiteral("Name=Dayloom"),
            QStringLiteral("Comment=Desktop calendar"),
            QStringLiteral("Exec=") + quoteExec(programPath),
            QStringLiteral("Terminal=false"),
            QStringLiteral("X-GNOME-Autostart-enabled=true")};
}

// Index of the Exec= line of the [Desktop Entry] group, or -1.
qsizetype execLine(const QStringList& lines) {
    bool inEntry = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(u'['))
            inEntry = line == u"[Desktop Entry]";
        else if (inEntry && line.startsWith(u"Exec") && line.mid(4).trimmed().startsWith(u'='))
            return i;
    }
    return -1;
}
} // namespace

QString entryPath() {
    return XdgConfigHome() + QStringLiteral("autostart/dayloom.desktop");
}

namespace {
enum class Check { NoEntry, Same, Rewritten, NotRewritten };

Check check(const QString& programPath) {
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return Check::NoEntry;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    file.close();
    // The final newline leaves an empty last element; dropping it keeps a rewrite from adding a
    // blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const qsizetype exec = execLine(lines);
    if (exec < 0)
        return Check::NoEntry;
    const QString line = lines[exec];
    if (execProgram(line.mid(line.indexOf(u'=') + 1)).compare(programPath, Qt::CaseInsensitive) == 0)
        return Check::Same;
    // Only the Exec= line changes; every other key and group is written back as it was read.
    lines[exec] = QStringLiteral("Exec=") + quoteExec(programPath);
    if (writeEntry(lines))
        return Check::Rewritten;
    trace("autostart::verify->Cannot rewrite %s.", qPrintable(entryPath()));
    return Check::NotRewritten;
}
} // namespace

bool verify(const QString& programPath) {
    return check(programPath) == Check::Same;
}

bool enable(const QString& programPath) {
    switch (check(programPath)) {
    case Check::Same:
    case Check::Rewritten:
        return true;
    case Check::NotRewritten:
        return false;
    case Check::NoEntry:
        break;
    }
    // Also reached when the file exists but has no Exec= line; the whole file is then replaced by
    // a fresh entry.
    return writeEntry(newEntry(programPath));
}

bool disable() {
    return !QFile::exists(entryPath()) || QFile::remove(entryPath());
}

} // namespace autostart
