#pragma once
// A real, small file system for a step of a test, so that the system itself
// refuses for want of room (no fault hook): a tmpfs of a few pages mounted in
// a child process's own mount namespace. Root mounts it there directly; any
// other user through a user namespace of its own. The child then gives up
// every capability, so file permissions bind it as they bind an ordinary
// user (root included). The mount goes with the child.

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

#include "support/proc_file.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv_test {

struct SmallFileSystemRun {
    // Why the file system could not be made (the test is then skipped); "" when fn ran.
    std::string skipped;
    // What fn gave, or why the child failed.
    std::string report;
    // The child ran fn to its end.
    bool ok = false;
};

namespace small_file_system_detail {

// Everything written to fd until its writers close it.
inline std::string read_until_closed(int fd)
{
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            out.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    }
    return out;
}

// Mounts the tmpfs of that many bytes on folder in a mount namespace of this
// process's own, with a folder of that name in it mounted read-only when one
// is named; "" or why it could not.
inline std::string mount_small_tmpfs(const std::string& folder, std::size_t bytes,
                                     const std::string& read_only_folder = {})
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return "no mount namespace of its own may be made here";
        if (!qv_test::write_proc_file("/proc/self/setgroups", "deny") ||
            !qv_test::write_proc_file("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !qv_test::write_proc_file("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return "the user namespace's ids cannot be mapped";
    }
    // Nothing mounted here shows outside.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "the mounts cannot be made private";
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("qv-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        return "no tmpfs may be mounted here";
    if (!read_only_folder.empty()) {
        const std::string locked = folder + "/" + read_only_folder;
        if (::mkdir(locked.c_str(), 0755) != 0 || ::mount(locked.c_str(), locked.c_str(), nullptr, MS_BIND, nullptr) != 0
            || ::mount(nullptr, locked.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return "no folder may be mounted read-only here";
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2] = {};
    if (::syscall(SYS_capset, &header, none) != 0)
        return "the capabilities cannot be given up";
    return {};
}

} // namespace small_file_system_detail

// Runs fn in a child process with a tmpfs of that many bytes (rounded up to
// whole pages) mounted on folder, an empty folder of the caller's; gives
// what fn returned. fn runs without any capability: a folder it makes
// read-only refuses new files to it.
inline SmallFileSystemRun run_on_small_file_system(const std::string& folder, std::size_t bytes,
                                                   const std::function<std::string(const std::string& mount)>& fn)
{
    SmallFileSystemRun run;
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
        run.report = "no pipe";
        return run;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_ends[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const std::string skipped = small_file_system_detail::mount_small_tmpfs(folder, bytes);
        const std::string out = skipped.empty() ? fn(folder) : skipped;
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(pipe_ends[1], out.data() + done, out.size() - done);
            if (n <= 0)
                ::_exit(3);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(skipped.empty() ? 0 : 77);
    }
    ::close(pipe_ends[1]);
    const std::string out = pid > 0 ? small_file_system_detail::read_until_closed(pipe_ends[0]) : std::string();
    ::close(pipe_ends[0]);
    int status = 0;
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 77)
        run.skipped = out;
    else if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.report = out;
        run.ok = true;
    } else
        run.report = "the child on the small file system failed (status " + std::to_string(status) + "): " + out;
    return run;
}

// Writes a file at path until its file system has no room left.
inline void fill_up(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string block(4096, 'f');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    while (fd >= 0 && ::write(fd, "f", 1) > 0) {
    }
    if (fd >= 0)
        ::close(fd);
}

// A small file system that stays mounted while the object lives: a child
// process mounts it (as run_on_small_file_system does, with a read-only
// folder in it when one is named) and waits in its mount namespace until the
// object goes. This process reaches it through the child's root
// (/proc/<child>/root), so it needs no namespace of its own and keeps its
// threads (a forked copy of a Qt program could not paint: the threads it
// waits for are not copied); its own rights stay as they are.
class MountedSmallFileSystem {
public:
    MountedSmallFileSystem(const std::string& folder, std::size_t bytes, const std::string& read_only_folder = {})
    {
        int ready[2];
        int done[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(done, O_CLOEXEC) != 0) {
            m_skipped = "no pipe";
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const std::string skipped = small_file_system_detail::mount_small_tmpfs(folder, bytes, read_only_folder);
            const std::string said = skipped.empty() ? std::string("+") : skipped;
            (void)!::write(ready[1], said.data(), said.size());
            ::close(ready[1]);
            char byte = 0;
            while (::read(done[0], &byte, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        m_done = done[1];
        const std::string said = m_pid > 0 ? small_file_system_detail::read_until_closed(ready[0]) : std::string();
        ::close(ready[0]);
        if (m_pid < 0)
            m_skipped = "no child process";
        else if (said != "+")
            m_skipped = said.empty() ? std::string("the child that mounts it failed") : said;
        else
            m_path = "/proc/" + std::to_string(m_pid) + "/root" + folder;
    }
    ~MountedSmallFileSystem()
    {
        if (m_done >= 0)
            ::close(m_done);
        int status = 0;
        while (m_pid > 0 && ::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    MountedSmallFileSystem(const MountedSmallFileSystem&) = delete;
    MountedSmallFileSystem& operator=(const MountedSmallFileSystem&) = delete;

    // Why it could not be mounted (a test is then skipped); "" once it is.
    const std::string& Skipped() const { return m_skipped; }
    // The mounted folder as this process reaches it.
    const std::string& Path() const { return m_path; }

private:
    pid_t m_pid = -1;
    int m_done = -1;
    std::string m_skipped;
    std::string m_path;
};

} // namespace qv_test
