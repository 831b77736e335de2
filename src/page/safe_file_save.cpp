#include "page/safe_file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <system_error>

namespace qv {

namespace {

constexpr int kNameAttempts = 100;

std::string error_text(int error)
{
    return std::system_category().message(error);
}

// The file a path names, following symbolic links; the path itself when it
// names no link (or a link to nothing yet).
std::string resolved_target(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string out(real);
    std::free(real);
    return out;
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new temporary file beside the target ("." + name + "." + random digits),
// created with the usual permissions; -1 with errno set when none can be.
int create_temporary(const std::string& target, std::string& temporary)
{
    const std::size_t slash = target.rfind('/');
    const std::string head = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = head + "." + name + "." + std::to_string(random() % 1000000000u) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool write_all(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void sync_folder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // best effort: some file systems cannot sync a folder
    ::close(fd);
}

} // namespace

bool save_file_safely(const std::string& path, std::string_view data, std::string& error)
{
    error.clear();
    const std::string target = resolved_target(path);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        error = error_text(EISDIR);
        return false;
    }
    // A file the user may not write is not replaced behind his back.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        error = error_text(errno);
        return false;
    }

    std::string temporary;
    const int fd = create_temporary(target, temporary);
    if (fd < 0) {
        error = error_text(errno);
        return false;
    }

    bool ok = write_all(fd, data);
    if (ok && exists)
        ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    if (ok)
        ok = ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = error_text(failure);
        return false;
    }
    sync_folder(folder_of(target));
    return true;
}

} // namespace qv
