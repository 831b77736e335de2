#include "shell/process_launch.h"

#include "foundation/missing_hook.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace qv {
namespace {

ProcessStarter& installed_starter()
{
    static ProcessStarter starter;
    return starter;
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
    QStringList arguments;
    for (const std::string& argument : launch.arguments)
        arguments << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(launch.program), arguments,
                                   QString::fromStdString(launch.workingFolder));
}

void set_process_starter(ProcessStarter starter)
{
    installed_starter() = std::move(starter);
}

bool has_process_starter()
{
    return static_cast<bool>(installed_starter());
}

} // namespace qv
