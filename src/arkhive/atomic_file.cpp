/*
 * Writes a file through a hidden temporary file in the target's folder, which commit syncs, closes
 * and renames over the target, so the target holds either its old content or the whole new one.
 * Calls go open, any number of write, then commit; a failed write makes commit fail. abandon, also
 * run by open and the destructor, closes the temporary file and deletes it. write_file_atomically
 * runs that sequence for one buffer.
 */
#include "arkhive/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arkhive {
namespace {

// Shared by every writer in the process, so temporary names from one process differ; the process
// id keeps other processes apart.
std::atomic<unsigned> g_temp_counter{0};

// "a/b.zip" gives "a", "/b.zip" gives "/", "b.zip" gives ".".
std::string folder_of(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

void sync_folder(const std::string& path)
{
    const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir); // best effort: not every file system syncs folders
        ::close(dir);
    }
}

} // namespace

atomic_file_writer::~atomic_file_writer() { abandon(); }

bool atomic_file_writer::open(const std::string& path)
{
    abandon();
    if (path.empty() || path.back() == '/')
        return false;
    target_ = path;
    failed_ = false;
    // Up to 100 names are tried; only EEXIST moves on to the next, and any other open error ends
    // at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A short name of its own, so a long target name cannot make it too long.
        temp_ = folder_of(path) + "/.arkhive" + std::to_string(::getpid()) + "_" +
                std::to_string(g_temp_counter++) + ".tmp";
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            break;
        if (errno != EEXIST) {
            temp_.clear();
            return false;
        }
    }
    if (fd_ < 0) {
        temp_.clear();
        return false;
    }
    // A replaced file keeps its permissions.
    struct stat st {};
    // Only an existing regular file's mode bits are copied; a new target keeps 0666 less the
    // umask.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd_, st.st_mode & 07777);
    return true;
}

bool atomic_file_writer::write(const void* data, std::size_t size)
{
    if (fd_ < 0 || failed_)
        return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool atomic_file_writer::commit()
{
    if (fd_ < 0 || failed_) {
        abandon();
        return false;
    }
    // Both results are taken before deciding, so the descriptor is closed even when fsync fails.
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        abandon();
        return false;
    }
    // Cleared before anything can call abandon, since after the rename this name belongs to the
    // target and must not be unlinked.
    temp_.clear();
    sync_folder(target_);
    return true;
}

void atomic_file_writer::abandon()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool write_file_atomically(const std::string& path, const void* data, std::size_t size)
{
    atomic_file_writer writer;
    return writer.open(path) && writer.write(data, size) && writer.commit();
}

} // namespace arkhive
