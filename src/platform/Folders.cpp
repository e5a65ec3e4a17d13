/*
 * Finds the program's own folder and the XDG data and config folders, each returned with a
 * trailing slash.
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Empty means there is no override; calling setProgramFolder with an empty folder clears it.
QString overriddenProgramFolder;

QString withSlash(QString path) {
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString xdgFolder(const char* variable, const QString& fallbackUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    // The XDG rules ignore relative paths.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return withSlash(value);
    return withSlash(QDir::homePath() + u'/' + fallbackUnderHome);
}
} // namespace

QString ProgramFolder() {
    if (!overriddenProgramFolder.isEmpty())
        return overriddenProgramFolder;
    // Without a QCoreApplication the path comes from the /proc/self/exe link. canonicalFilePath is
    // empty for a missing file, and in that case the unresolved path is used.
    QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                               : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QString resolved = QFileInfo(exe).canonicalFilePath();
    return withSlash(QFileInfo(resolved.isEmpty() ? exe : resolved).absolutePath());
}

void setProgramFolder(const QString& folder) {
    overriddenProgramFolder = folder.isEmpty() ? QString() : withSlash(QDir::cleanPath(folder));
}

QString AppDataFolder() {
    const QString folder = xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
    // Created on every call, unlike the config folders.
    QDir().mkpath(folder);
    return folder;
}

QString XdgConfigHome() {
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString ConfigFolder() {
    return XdgConfigHome() + QStringLiteral("Quorvik/");
}
