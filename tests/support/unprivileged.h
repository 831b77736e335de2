#pragma once
// Running a step of a test as a user without root's rights, for the cases
// where file permissions must stop a write (root may write anywhere).

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include <grp.h>

#include <sys/wait.h>
#include <unistd.h>

namespace qv_test {

// The user and group a step runs as when the test runs as root ("nobody").
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

// Gives up root's rights in this process (a child about to run a step or a
// program): false when that fails. Nothing to give up when not root.
inline bool drop_root()
{
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedGroup) == 0 && ::setuid(kUnprivilegedUser) == 0;
}

// Hands a folder and everything in it to the unprivileged user, when root,
// so that a program run as that user writes in it.
inline void give_to_unprivileged(const std::string& folder)
{
    if (::geteuid() != 0)
        return;
    std::error_code ec;
    ::chown(folder.c_str(), kUnprivilegedUser, kUnprivilegedGroup);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        ::lchown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedGroup);
}

// Runs fn as an unprivileged user: as root, in a child process that gives up
// root's rights first (user and group "nobody"). Gives fn's result; false
// when the child could not give them up.
inline bool run_unprivileged(const std::function<bool()>& fn)
{
    if (::geteuid() != 0)
        return fn();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(kUnprivilegedGroup) != 0 || ::setuid(kUnprivilegedUser) != 0)
            ::_exit(2);
        ::_exit(fn() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace qv_test
