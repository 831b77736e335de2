#include "foundation/whole_file.h"

#include "foundation/file_holder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace qv {

bool read_whole_file(const std::string& path, std::string& data, std::string& error)
{
    data.clear();
    file_holder file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = std::system_category().message(errno);
        return false;
    }
    // One allocation for a regular file; other files grow as they are read.
    struct stat st {};
    if (::fstat(::fileno(file.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        data.append(buffer, got);
    if (std::ferror(file.get()) != 0) {
        error = std::system_category().message(errno);
        data.clear();
        return false;
    }
    return true;
}

} // namespace qv
