/*
 * Wraps one dlopen handle: load unloads any earlier library, maps the Windows-style name to a
 * shared-object path, and stores dlerror's text on failure; resolve looks up symbols, and the
 * destructor closes the handle.
 */
#include "SharedLibrary.h"

#include "platform/Trace.h"

#include <dlfcn.h>

SharedLibrary::~SharedLibrary() {
    unload();
}

bool SharedLibrary::load(const QString& path) {
    unload();
    m_path = platformFileName(path);
    m_error.clear();
    // RTLD_LOCAL: two plugins may export the same names without one shadowing the other.
    m_handle = dlopen(m_path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* reason = dlerror();
        m_error = reason ? QString::fromLocal8Bit(reason) : QStringLiteral("cannot load %1").arg(m_path);
        trace("SharedLibrary::load-->%s", qPrintable(m_error));
        return false;
    }
    return true;
}

void SharedLibrary::unload() {
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
}

void* SharedLibrary::resolve(const char* name) const {
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

// "plugins\moonpage.dll" becomes "plugins/moonpage.so"; other names only get their backslashes
// turned into slashes.
QString SharedLibrary::platformFileName(const QString& name) {
    QString result = name;
    result.replace(u'\\', u'/');
    if (result.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
        result = result.left(result.size() - 4) + QStringLiteral(".so");
    return result;
}
