/*
 * Reads a file to its end in 64 KiB chunks with POSIX read, either by path or through a descriptor
 * the caller has open; the path version opens, delegates and closes.
 */
#include "foundation/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace qv {

bool read_whole_file(const std::string& path, std::string& data, std::string& error)
{
    data.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::system_category().message(errno);
        return false;
    }
    const bool read = read_whole_open_file(fd, data, error);
    ::close(fd);
    return read;
}

bool read_whole_open_file(int fd, std::string& data, std::string& error)
{
    data.clear();
    // One allocation for a regular file; other files grow as they are read.
    struct stat st {};
    // A failed fstat only skips the reservation.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read cut short by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = std::system_category().message(errno);
            // Bytes read before the failure are dropped, so data is empty whenever false is
            // returned.
            data.clear();
            return false;
        }
        if (got == 0)
            return true;
        data.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace qv
