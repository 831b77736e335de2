#pragma once
// Writes a whole text into a file of /proc (a user namespace's maps, its
// setgroups switch) in one write, as the kernel takes them.

#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace qv_test {

// False when the file cannot be opened or takes less than the whole text.
inline bool write_proc_file(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

} // namespace qv_test
