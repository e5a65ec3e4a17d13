#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running instance per user, under a name. The lock is a file in $XDG_RUNTIME_DIR that
// a killed process leaves behind; it is taken over once its process is gone.
class SingleInstance {
public:
    explicit SingleInstance(const QString& name = QStringLiteral("Dayloom"));
    ~SingleInstance();

    // True when this process now holds the lock, false when another live process does.
    bool acquire();
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
