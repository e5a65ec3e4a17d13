#pragma once

#include <QString>

// A library loaded at run time by file name, its exports looked up by plain name. Missing files
// and missing exports are "no result", never an error shown to the user.
class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Unloads what was loaded, then loads `path` (after platformFileName). False on failure.
    bool load(const QString& path);
    void unload();
    bool isLoaded() const { return m_handle != nullptr; }
    QString path() const { return m_path; }
    // Why the last load failed.
    QString errorString() const { return m_error; }

    // The export's address, or nullptr.
    void* resolve(const char* name) const;
    template <typename Function> Function resolveAs(const char* name) const {
        return reinterpret_cast<Function>(resolve(name));
    }

    // Catalogues and settings written on Windows name "stratell.dll": read it as this platform's
    // library ("stratell.so"). Backslashes become slashes.
    static QString platformFileName(const QString& name);

private:
    void* m_handle = nullptr;
    QString m_path;
    QString m_error;
};
