#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CommandResult {
    bool started = false;
    int exitCode = -1;
    QByteArray output; // standard output

    bool ok() const { return started && exitCode == 0; }
};

// Runs a desktop's own tool (gsettings, xfconf-query, swaymsg, ...). Never through a shell, so
// file names reach the tool as one argument whatever they hold. Tests substitute a recorder.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    virtual CommandResult run(const QString& program, const QStringList& arguments) = 0;
};

// The real one: QProcess with a time-out, so a hung desktop tool cannot freeze a render.
class ProcessRunner : public CommandRunner {
public:
    explicit ProcessRunner(int timeoutMs = 10000) : m_timeoutMs(timeoutMs) {}
    CommandResult run(const QString& program, const QStringList& arguments) override;

private:
    int m_timeoutMs;
};
