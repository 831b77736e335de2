#pragma once
// A child program in a process space of its own (a PID namespace with its own
// /proc): it sees no process of the machine but its own children. A program
// that refuses to start beside another instance of its user finds none there,
// so two test runs on one machine (two clones of the sources, two builds) keep
// apart: Orca looks for any process of its user named "orca" and ends when it
// finds one. Used by start_child (child_program.h) between fork and exec.
//
// The process that forked stays in the test's space as the program's keeper:
// the test holds its process id, a request to end (SIGTERM) is passed on to
// the program, and the keeper ends as the program ends, with its exit status
// (128 + the signal's number when a signal ended it). The program is the
// first process of its space: when it ends, the kernel ends what it left.
//
// As root the kernel gives such a space directly; otherwise through a user
// namespace of the test's own in which the user is itself. Where neither is
// allowed (a container without the right), the program runs in the test's
// space as other children do.

#include <string>

#include "support/proc_file.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv_test {

// What a user namespace maps, prepared before the fork (nothing may allocate
// memory after it): the user and group as themselves.
struct OwnProcessSpace {
    bool asRoot = ::geteuid() == 0;
    std::string userMap = std::to_string(::geteuid()) + " " + std::to_string(::geteuid()) + " 1\n";
    std::string groupMap = std::to_string(::getegid()) + " " + std::to_string(::getegid()) + " 1\n";
};

namespace own_process_space_detail {

// Into new process and mount namespaces (and a user namespace when not
// root); false when the kernel refuses.
inline bool unshare_spaces(const OwnProcessSpace& space)
{
    if (space.asRoot)
        return ::unshare(CLONE_NEWPID | CLONE_NEWNS) == 0;
    if (::unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNS) != 0)
        return false;
    return qv_test::write_proc_file("/proc/self/setgroups", "deny") && qv_test::write_proc_file("/proc/self/uid_map", space.userMap)
           && qv_test::write_proc_file("/proc/self/gid_map", space.groupMap);
}

} // namespace own_process_space_detail

// Called in a freshly forked child before its exec. Returns in the process
// that goes on to exec the program: true in the first process of a space of
// its own (its parent, the keeper, is outside it: getppid() is 0), false in
// the child itself when the kernel gives no such space. The keeper never
// returns.
inline bool enter_own_process_space(const OwnProcessSpace& space)
{
    using namespace own_process_space_detail;
    if (!unshare_spaces(space))
        return false;
    // The new /proc is mounted in this space alone.
    ::mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr);
    sigset_t passedOn;
    sigemptyset(&passedOn);
    sigaddset(&passedOn, SIGTERM);
    sigaddset(&passedOn, SIGCHLD);
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &passedOn, &before);
    const pid_t program = ::fork();
    if (program < 0)
        ::_exit(127);
    if (program == 0) {
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        // Ended with its keeper: the first process of a space takes from
        // outside no signal it has no handler for, but SIGKILL.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr);
        return true;
    }
    // The keeper holds nothing of the test's open (a pipe whose end the test
    // waits to see closed).
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    for (;;) {
        const int got = ::sigwaitinfo(&passedOn, nullptr);
        if (got == SIGTERM)
            ::kill(program, SIGTERM);
        int status = 0;
        if (::waitpid(program, &status, WNOHANG) == program)
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
}

} // namespace qv_test
