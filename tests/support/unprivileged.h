#pragma once
// Running a step of a test as a user without root's rights, for the cases
// where file permissions must stop a write (root may write anywhere).

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace qv_test {

// Runs fn as an unprivileged user: as root, in a child process that gives up
// root's rights first (user and group "nobody"). Gives fn's result; false
// when the child could not give them up.
inline bool run_unprivileged(const std::function<bool()>& fn)
{
    if (::geteuid() != 0)
        return fn();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ::_exit(fn() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace qv_test
