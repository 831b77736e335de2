#pragma once
// A program that a test program starts as a child of its own (an X server, a
// window manager): the kernel ends it when the test program ends without
// ending it (an abort), so none outlives a test run. Its standard input is
// /dev/null, its output goes to a descriptor or to /dev/null, and a failed
// exec is reported as an error naming the program. It may run as the
// unprivileged user when the test runs as root (unprivileged.h).

#include "support/own_process_space.h"
#include "support/unprivileged.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv_test {

struct ChildStart {
    // The program (looked for on the PATH) and its arguments.
    std::vector<std::string> args;
    // Standard output and error; -1: /dev/null.
    int output = -1;
    // Descriptors the program keeps across the exec (the ends it writes to).
    std::vector<int> keepOpen;
    // "NAME=value" set in the program's environment.
    std::vector<std::string> environment;
    // Its current folder; "": the test's.
    std::string folder;
    // Run without root's rights (as the unprivileged user) when the test
    // runs as root: a desktop session's programs that refuse a second
    // instance of their user (a screen reader) keep apart from the machine's.
    bool unprivileged = false;
    // In a process space of its own (own_process_space.h): such a program
    // keeps apart from another test run's too. Its process id is then its
    // keeper's, which passes SIGTERM on and ends with the program's status.
    bool ownProcessSpace = false;
};

// The child's process id, or -1 with what went wrong in error.
inline pid_t start_child(const ChildStart& start, std::string& error)
{
    // A failed exec writes its errno to failed.
    int failed[2];
    if (pipe2(failed, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    std::vector<std::string> args = start.args;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = start.environment;
    const OwnProcessSpace space;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        pid_t expectedParent = parent;
        int deathSignal = SIGTERM;
        if (start.ownProcessSpace) {
            // The keeper ends with the test.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            if (enter_own_process_space(space)) {
                expectedParent = 0;
                deathSignal = SIGKILL;
            }
        }
        // Before the parent-death signal: a change of user clears it.
        if (start.unprivileged && !drop_root())
            _exit(127);
        if (!start.folder.empty() && chdir(start.folder.c_str()) != 0)
            _exit(127);
        prctl(PR_SET_PDEATHSIG, deathSignal);
        if (getppid() != expectedParent)
            _exit(127);
        const int devNull = open("/dev/null", O_RDWR);
        const int output = start.output >= 0 ? start.output : devNull;
        dup2(devNull, 0);
        dup2(output, 1);
        dup2(output, 2);
        for (const int fd : start.keepOpen)
            fcntl(fd, F_SETFD, 0);
        for (std::string& variable : environment)
            putenv(variable.data());
        execvp(argv[0], argv.data());
        const int execError = errno;
        (void)!write(failed[1], &execError, sizeof execError);
        _exit(127);
    }
    close(failed[1]);
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        close(failed[0]);
        return -1;
    }
    int execError = 0;
    const bool execFailed = read(failed[0], &execError, sizeof execError) == sizeof execError;
    close(failed[0]);
    if (!execFailed)
        return pid;
    waitpid(pid, nullptr, 0);
    error = execError == ENOENT ? start.args[0] + " is not installed (scripts/install-deps.sh installs it)"
                                : "cannot start " + start.args[0] + ": " + std::strerror(execError);
    return -1;
}

// Asks the child to end and waits for it, at most the deadline (in one
// block: a descriptor of the process becomes readable when it ends); one
// that is still there then is killed.
inline void end_child(pid_t pid, std::chrono::seconds deadline)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    bool ended = false;
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process >= 0) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{process, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left.count()));
            if (ready >= 0 || errno != EINTR) {
                ended = ready > 0;
                break;
            }
        }
        close(process);
    }
    if (!ended)
        kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Waits until the descriptor can be read or the time is up: 1, 0 when the
// time is up, -1 on an error.
inline int poll_until(int fd, std::chrono::steady_clock::time_point end)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return 0;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready >= 0 || errno != EINTR)
            return ready > 0 ? 1 : ready;
    }
}

// The first line a child writes to the descriptor (an X server its display,
// a message bus its address) without its line end, read within the deadline;
// "" when none came (the child ended, or the time is up).
inline std::string read_first_line(int fd, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::string text;
    while (text.find('\n') == std::string::npos) {
        if (poll_until(fd, end) <= 0)
            return {};
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        text.append(buffer, static_cast<std::size_t>(n));
    }
    text.erase(text.find('\n'));
    return text;
}

// The whole text written so far to a descriptor of a file (a child's
// output kept in memory, memfd_create), read from its start.
inline std::string output_text(int fd)
{
    std::string text;
    char buffer[512];
    ssize_t n;
    while (fd >= 0 && (n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

} // namespace qv_test
