#include "foundation/system_error_text.h"

#include <system_error>

namespace qv {

std::string system_message(int code)
{
    std::string text = std::system_category().message(code);
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string with_path(const std::string& message, const std::string& path)
{
    return path.empty() ? message : message + " " + path;
}

} // namespace qv
