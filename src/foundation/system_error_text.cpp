#include "foundation/system_error_text.h"

#include "foundation/lang_strings.h"

#include <cerrno>
#include <system_error>

namespace qv {

namespace {

// The errors a user meets when a file cannot be written or read, by the name
// their language text has in the bundle's [system_errors] section.
const char* error_name(int code)
{
    switch (code) {
    case ENOSPC: return "ENOSPC";
    case EDQUOT: return "EDQUOT";
    case EACCES: return "EACCES";
    case EPERM: return "EPERM";
    case EROFS: return "EROFS";
    case EFBIG: return "EFBIG";
    case EIO: return "EIO";
    case ENOENT: return "ENOENT";
    case ENOTDIR: return "ENOTDIR";
    case EISDIR: return "EISDIR";
    case ELOOP: return "ELOOP";
    case ENAMETOOLONG: return "ENAMETOOLONG";
    case ENOMEM: return "ENOMEM";
    default: return nullptr;
    }
}

} // namespace

std::string system_message(int code)
{
    std::string text;
    if (const char* name = error_name(code); name != nullptr && lang_section_text("system_errors", name, text))
        return text;
    text = std::system_category().message(code);
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string with_path(const std::string& message, const std::string& path)
{
    return path.empty() ? message : message + " " + path;
}

} // namespace qv
