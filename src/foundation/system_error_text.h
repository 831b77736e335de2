#pragma once
// The text the file tools keep for a failed system call: the system's own
// message, and after a blank the path or paths concerned.

#include <string>

namespace qv {

// The system's message for an error code (errno), without surrounding blanks:
// the interface language's text for the errors of files that the language
// bundle holds, else the system's own.
std::string system_message(int code);

// message, and when path is not empty a blank and the path.
std::string with_path(const std::string& message, const std::string& path);

} // namespace qv
