#include "platform/SingleInstance.h"

#include "platform/Trace.h"

#include <QDir>
#include <QLockFile>

#include <unistd.h>

namespace {
QString lockFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    // Without a runtime folder, a per-user name in the shared temporary folder.
    return QDir::tempPath() + QStringLiteral("/dayloom-%1").arg(getuid());
}
} // namespace

SingleInstance::SingleInstance(const QString& name) {
    const QString folder = lockFolder();
    QDir().mkpath(folder);
    m_path = folder + u'/' + name + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never stale by age: a long-running instance keeps its lock; a dead one is detected by its pid.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    if (m_lock->isLocked())
        return true;
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->removeStaleLockFile() && m_lock->tryLock(0))
        return true;
    trace("SingleInstance::acquire->%s is held by another process.", qPrintable(m_path));
    return false;
}
