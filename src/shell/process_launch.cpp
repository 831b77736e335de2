/*
 * Routes detached and watched starts through two replaceable function hooks, each kept in a
 * function-local static. start_detached and start_watched call the installed hook, or report it
 * missing and return false. start_process_detached and start_process_watched are the QProcess
 * starts meant to be installed. A watched process lives on the heap until it finishes, then passes
 * its exit code, or nothing after a crash, to the callback.
 */
#include "shell/process_launch.h"

#include "foundation/missing_hook.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace qv {
namespace {

ProcessStarter& installed_starter()
{
    // A function-local static exists at its first use whatever the order of static initialization,
    // and it starts empty until set_process_starter fills it.
    static ProcessStarter starter;
    return starter;
}

ProcessWatcher& installed_watcher()
{
    static ProcessWatcher watcher;
    return watcher;
}

QStringList arguments_of(const ProcessLaunch& launch)
{
    QStringList arguments;
    for (const std::string& argument : launch.arguments)
        arguments << QString::fromStdString(argument);
    return arguments;
}

} // namespace

bool start_detached(const ProcessLaunch& launch)
{
    if (!installed_starter()) {
        QV_MISSING_HOOK("process_starter");
        return false;
    }
    return installed_starter()(launch);
}

bool start_process_detached(const ProcessLaunch& launch)
{
    return QProcess::startDetached(QString::fromStdString(launch.program), arguments_of(launch),
                                   QString::fromStdString(launch.workingFolder));
}

bool start_watched(const ProcessLaunch& launch, ProcessEnded ended)
{
    if (!installed_watcher()) {
        QV_MISSING_HOOK("process_watcher");
        return false;
    }
    return installed_watcher()(launch, std::move(ended));
}

bool start_process_watched(const ProcessLaunch& launch, ProcessEnded ended)
{
    // Owned by no one: it deletes itself when the program ends, and a program
    // still running when Quillvane quits is left running.
    auto* process = new QProcess;
    process->setProgram(QString::fromStdString(launch.program));
    process->setArguments(arguments_of(launch));
    process->setWorkingDirectory(QString::fromStdString(launch.workingFolder));
    // The child writes to this program's own output, and its input is the null device, so it never
    // reads this program's input.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended = std::move(ended)](int exitCode, QProcess::ExitStatus status) {
                         // The process is deleted later rather than at once, because it is still
                         // emitting finished while this lambda runs.
                         process->deleteLater();
                         if (ended)
                             ended(status == QProcess::NormalExit ? std::optional<int>(exitCode) : std::nullopt);
                     });
    process->start();
    // A failed start does not emit finished, so the process is deleted here and ended is never
    // called.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

void set_process_watcher(ProcessWatcher watcher)
{
    installed_watcher() = std::move(watcher);
}

bool has_process_watcher()
{
    return static_cast<bool>(installed_watcher());
}

ProcessWatcher process_watcher()
{
    return installed_watcher();
}

void set_process_starter(ProcessStarter starter)
{
    installed_starter() = std::move(starter);
}

bool has_process_starter()
{
    return static_cast<bool>(installed_starter());
}

ProcessStarter process_starter()
{
    return installed_starter();
}

} // namespace qv
