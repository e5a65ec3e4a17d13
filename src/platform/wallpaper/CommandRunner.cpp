/*
 * Runs one desktop tool as a child process with no standard input. It waits at most the time-out
 * for the tool to start and again for it to finish, then returns its standard output and exit
 * code.
 */
#include "platform/wallpaper/CommandRunner.h"

#include "platform/Trace.h"

#include <QProcess>

CommandResult ProcessRunner::run(const QString& program, const QStringList& arguments) {
    CommandResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(m_timeoutMs)) {
        trace("ProcessRunner::run->Cannot start %s.", qPrintable(program));
        return result;
    }
    result.started = true;
    process.closeWriteChannel();
    // On time-out the child is killed and briefly reaped; the result stays started with exitCode
    // -1, so ok() is false.
    if (!process.waitForFinished(m_timeoutMs)) {
        trace("ProcessRunner::run->%s timed out.", qPrintable(program));
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.output = process.readAllStandardOutput();
    // A crash yields -1, so ok() is false even then.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}
